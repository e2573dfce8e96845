#include "game/common/kit/StoryLine.h"

#include "engine/AudioPlayer.h"
#include "framework/core/SceneManager.h"
#include "game/common/BaseLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::kit {

namespace {

constexpr std::string_view kPlayerMark = "XX";
constexpr std::string_view kOwnPortraitFallback = "icon/rolebig/yunyi.png";
/// How far the words keep from each portrait's frame.
constexpr float kWordsMargin = 10;

/// The words wrap in the room beside the speaker's portrait: from its frame to where the other side's portrait,
/// hidden while this one speaks, has its outer edge. The portraits keep to the window's corners, so a narrow window
/// gives the words less room and a wide one more.
void fitWords(BaseLayer& box, QKLabel& words, bool leftSpeaks) {
    // A box not shown yet stands at the design width: its corners take the window's before the room is measured.
    if (auto* root = box.ui()) root->setContentSize(the<SceneManager>().stack().getWinSize());
    const auto* left = box.find("img_icon_1");
    const auto* right = box.find("img_icon_2");
    const auto* parent = words.getParent();
    if (!parent) return;
    const auto x = [parent](const engine::Node& portrait, float at) {
        return parent->convertToNodeSpace(portrait.convertToWorldSpace({at, 0})).x;
    };
    const float from = leftSpeaks ? x(*left, left->getContentSize().width) + kWordsMargin : x(*left, 0),
                to = leftSpeaks ? x(*right, right->getContentSize().width) : x(*right, 0) - kWordsMargin;
    if (to <= from) return;
    words.setTextAreaSize({to - from, words.getTextAreaSize().height});
    words.setPositionX(from);
}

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
    auto* words = box.find<QKLabel>("txt_text_" + side);
    fitWords(box, *words, line.position == kLeft);
    words->setText(withPlayerName(line.content, player.getPlayerName()));
    if (line.sound.empty()) return;
    if (auto* audio = engine::AudioPlayer::current()) {
        if (voice_) audio->stopEffect(*voice_);
        voice_ = audio->playEffect("sound/dia/" + line.sound);
    }
}

}  // namespace nf::kit
