#include "game/common/EquipmentIntensifyResult.h"

#include "engine/AudioPlayer.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/data/GameEnums.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
constexpr const char* kSuccessWord = "ui_new/item/zbqh_qhcg_word.png";
constexpr const char* kCriticalWord = "ui_new/item/zbqh_qhbj_word.png";
constexpr const char* kSuccessSound = "sound/effect/intensify.mp3";

/// A gain as the result shows it, "+" before the figure (the result font's "D" glyph is a plus).
std::string gain(double value) { return "+" + formatNumber(value); }

void play(const char* sound) {
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->stopAllEffects();
        audio->playEffect(sound);
    }
}
}  // namespace

EquipmentIntensifyResult::EquipmentIntensifyResult() : BaseLayer(std::string(kLayout)) {
    setClassName("EquipmentIntensifyResult");
    isPassingCard = true;  // the strengthening it tells of stays in sight under it
}

void EquipmentIntensifyResult::registerEvents() {
    // The card itself, which takes the presses on it: the layout's root is the whole window behind it.
    onClick("panel_card", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

void EquipmentIntensifyResult::setResult(const IntensifyResult& result) {
    find<QKLabel>("txt_level")->setText(gain(result.level));
    const bool critical = result.level > result.asked;
    find<QKImage>("img_ok")->setTexture(critical ? kCriticalWord : kSuccessWord);
    if (critical)
        play_qianghuabaoji_shengxingchenggong();
    else
        play(kSuccessSound);

    // The first three attributes that changed, in type order.
    int slot = 1;
    for (int type = 1; type < static_cast<int>(data::EnumAttributeType::Max) && slot <= kSlots; ++type) {
        const auto it = result.change_attr.find(type);
        if (it == result.change_attr.end() || it->second == 0) continue;
        auto* icon = find<QKImage>("img_" + std::to_string(slot));
        icon->setTexture("ui_new/item/zbqh_attr_" + std::to_string(type) + ".png");
        icon->setVisible(true);
        auto* label = find<QKLabel>("att_" + std::to_string(slot));
        label->setText(gain(it->second));
        label->setVisible(true);
        ++slot;
    }
    for (; slot <= kSlots; ++slot) {
        find("img_" + std::to_string(slot))->setVisible(false);
        find("att_" + std::to_string(slot))->setVisible(false);
    }
}

}  // namespace nf
