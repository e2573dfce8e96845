#include "game/common/kit/StoryLine.h"

#include "engine/AudioPlayer.h"
#include "game/common/BaseLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::kit {

namespace {

constexpr std::string_view kPlayerMark = "XX";
constexpr std::string_view kOwnPortraitFallback = "icon/rolebig/yunyi.png";

}  // namespace

std::string StoryLine::withPlayerName(std::string text, const std::string& name) {
    for (std::size_t at = text.find(kPlayerMark); at != std::string::npos;
         at = text.find(kPlayerMark, at + name.size()))
        text.replace(at, kPlayerMark.size(), name);
    return text;
}

void StoryLine::show(BaseLayer& box, const StoryLineInfo& line) {
    if (line.position != kLeft && line.position != kRight) return;
    const std::string side = std::to_string(line.position), other = line.position == kLeft ? "2" : "1";
    for (std::string_view part : {"img_icon_", "txt_name_", "txt_text_", "bg_name"}) {
        box.find(std::string(part) + side)->setVisible(true);
        box.find(std::string(part) + other)->setVisible(false);
    }
    auto& player = the<model::MainPlayer>();
    const bool own = line.image.empty() || line.image == "0";
    box.find<QKImage>("img_icon_" + side)
        ->setTexture(own ? player.getBigImagePath().value_or(std::string(kOwnPortraitFallback))
                         : "icon/rolebig/" + line.image + ".png");
    box.find<QKLabel>("txt_name_" + side)->setText(own ? player.getPlayerName() : line.name);
    box.find<QKLabel>("txt_text_" + side)->setText(withPlayerName(line.content, player.getPlayerName()));
    if (line.sound.empty()) return;
    if (auto* audio = engine::AudioPlayer::current()) {
        if (voice_) audio->stopEffect(*voice_);
        voice_ = audio->playEffect("sound/dia/" + line.sound);
    }
}

}  // namespace nf::kit
