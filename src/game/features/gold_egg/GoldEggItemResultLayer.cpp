/*
 * Reveals one reward of the last smash: a start effect plays over an empty panel, then the framed
 * reward and the buttons appear. initUI hides what comes later and registerEvents starts the
 * effect. Both its frame updates and its end call reveal, which runs its body once. The egg type
 * may arrive before or after that, so setEggType and reveal both lead to showButtons. The reward
 * is copied at construction and stays the same afterwards.
 */
#include "game/features/gold_egg/GoldEggItemResultLayer.h"

#include <memory>

#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::gold_egg {
namespace {

const ScreenRegistration<GoldEggItemResultLayer> goldEggItemResultLayerRegistration{
    std::string(GoldEggItemResultLayer::kPath)};

constexpr std::string_view kStartEffect = "effect/NewCardEffect.xml", kResultEffect = "effect/NewCardEffect2.xml";
constexpr int kStartAnimation = 1;
constexpr float kNameGap = 16, kNameSize = 24, kNameStrokeWidth = 2;
constexpr Color3 kNameColour{243, 233, 210}, kNameStroke{43, 36, 32};
// Named so that reveal can stop the start effect while it is still playing.
constexpr const char* kStartName = "egg_item_start";

}  // namespace

// Counts from 1: index 1 is the first card, and 0 or anything past the list's end gives no reward.
std::optional<s2c::EggReward> resultAt(int index) {
    const auto& list = the<GoldEggManager>().getCardTypeList();
    if (index < 1 || index > int(list.size())) return std::nullopt;
    return list[std::size_t(index - 1)];
}

GoldEggItemResultLayer::GoldEggItemResultLayer(int cardType, int index)
    : BaseLayer(std::string(kLayout)), cardType_(cardType), roleIndex_(index), reward_(resultAt(index)) {
    setClassName("GoldEggItemResultLayer");
}

void GoldEggItemResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* name : {"img_quality_bg", "img_tdj", "txt_tips", "returnBtn"}) find(name)->setVisible(false);
    // Both effects and the name label are placed from this point, so it is read before any of them
    // is made.
    framePosition_ = find("img_quality_bg")->getPosition();
    play_zhaomu_chouquxiahun();
}

void GoldEggItemResultLayer::registerEvents() {
    // Bound before the effect starts, because the reveal can come during play and then draws
    // through smash_.
    smash_.bind(*this);
    onClick("returnBtn", [this] { the<AlertManager>().closeLayer(*this); });
    const engine::NodeRef self = shared();
    // Holds the layer by a reference that must be locked, so an effect that ends after the layer
    // is gone does nothing.
    const auto revealOnce = [self] {
        if (auto layer = self.lock<GoldEggItemResultLayer>()) layer->reveal();
    };
    auto* start = kit::EffectPlayer::play(*find("panel_content"), kStartEffect,
                                          {.at = framePosition_,
                                           .z = kBehind,
                                           .loop = false,
                                           .index = kStartAnimation,
                                           .name = kStartName,
                                           .onEnd = revealOnce});
    // play may give no armature, and then there are no frames to listen to.
    if (start)
        start->addZQListener(QKARMATURE_UPDATE, [revealOnce](QKArmature&, int frame) {
            // Tests for at least the reveal frame, not equality, so a skipped frame cannot miss
            // it; later updates end at the revealed_ check.
            if (frame >= kRevealFrame) revealOnce();
        });
}

void GoldEggItemResultLayer::reveal() {
    // A second run would add another name label and effect. The ui() test covers a callback that
    // comes when the UI is no longer there.
    if (revealed_ || !ui()) return;
    revealed_ = true;
    auto* content = find("panel_content");
    kit::EffectPlayer::stop(*content, kStartName);
    // Absent fields fall back to type 0 and number 1 before the lookup; no reward at all goes the
    // same way as one the tables lack.
    const auto display =
        reward_ ? data::getReward({reward_->resType.value_or(0), reward_->resId, reward_->number.value_or(1)})
                : std::nullopt;
    // A reward the tables do not know ends the reveal all the same, over an empty frame.
    auto* frame = find<QKImage>("img_quality_bg");
    frame->setVisible(true);
    auto* icon = find<QKImage>("img_icon");
    auto* number = find<QKLabel>("img_quality_bg.txt_num");
    if (display) {
        kit::EffectPlayer::play(*content, kResultEffect, {.at = framePosition_, .z = kBehind});
        frame->setTexture(data::GetColorIconByQuality(display->quality.value_or(1)));
        icon->setTexture(display->path.value_or(""));
        number->setText(std::to_string(display->number.value_or(1)));
        if (display->type == int(data::EnumDropType::GOODS)) kit::addPieceImg(*icon, *display);
        auto name = QKLabel::create();
        name->setFontSize(kNameSize);
        name->setFontFillColor(kNameColour);
        name->enableStroke(kNameStroke, kNameStrokeWidth);
        name->setText(display->name.value_or(""));
        // Anchored at its top centre, the name hangs below the frame: for a frame 100 high at y =
        // 300 its top is at 300 - 50 - 16 = 234.
        name->setAnchorPoint({0.5f, 1});
        name->setPosition({framePosition_.x, framePosition_.y - frame->getSize().height / 2 - kNameGap});
        content->addChild(name);
    } else {
        frame->setTexture(data::GetColorIconByQuality(1));
        icon->setVisible(false);
        number->setText("");
    }
    showButtons();
}

void GoldEggItemResultLayer::setEggType(int type) {
    // Passed on first, since showButtons reads the type back from smash_.
    smash_.setEggType(type);
    // A reveal that ended at once (no start light) draws its buttons for the egg now known.
    if (revealed_) showButtons();
}

void GoldEggItemResultLayer::showButtons() {
    // The grand prize mark and its tip need both a reward flagged special and the colour egg; with
    // any other egg they stay hidden.
    const bool grand = reward_ && reward_->isSpecial.value_or(0) == 1;
    const bool colour = smash_.eggType() == GoldEggManager::ColorEgg;
    find("txt_tips")->setVisible(colour && grand);
    find("img_tdj")->setVisible(colour && grand);
    smash_.draw(true);
    // The way out appears only now, as initUI hid it for the length of the start effect.
    find("returnBtn")->setVisible(true);
}

}  // namespace nf::gold_egg
