/*
 * Drives the two smash-again buttons of a result screen. bind stores the screen and hides both
 * buttons, setEggType fixes the egg and the larger count, and draw shows the form that fits the
 * egg. A tap goes through check, which reads the current hammers or chances, then sends the
 * request and closes the screen.
 */
#include "game/features/gold_egg/GoldEggSmashAgain.h"

#include <algorithm>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::gold_egg {
namespace {

constexpr std::string_view kSilverHammer = "ui_new/zadan/img_yincz.png", kGoldHammer = "ui_new/zadan/img_jincz.png";

int costOf(int type) {
    // An egg without info, or without a number in its config, costs one hammer.
    const EggInfo* egg = eggs().getEggInfo(type);
    return egg ? egg->config.number.value_or(1) : 1;
}

}  // namespace

void GoldEggSmashAgain::bind(BaseLayer& screen) {
    screen_ = &screen;
    screen.find("getCardBtn")->setVisible(false);
    screen.find("getTenCardBtn")->setVisible(false);
    screen.onClick("getCardBtn", [this] { tap(1); });
    screen.onClick("getTenCardBtn", [this] { tap(times_); });
}

void GoldEggSmashAgain::setEggType(int type) {
    eggType_ = type;
    times_ = std::min(eggs().getMaxEggTimes(type), GoldEggManager::kMaxOffered);
    // The type and count are kept even before bind; only the label has to wait for a screen.
    if (!screen_) return;
    if (times_ > 1) screen_->find<QKLabel>("getTenCardBtn.txt_cs")->setText(format("zadan_smash_times", times_));
    screen_->find("getTenCardBtn")->setVisible(false);
}

void GoldEggSmashAgain::draw(bool shown) {
    if (!screen_) return;
    auto* once = screen_->find("getCardBtn");
    auto* many = screen_->find("getTenCardBtn");
    once->setVisible(shown);
    // The colour egg is paid in chances, so it has no hammer picture or cost, and only the single
    // smash is offered.
    if (eggType_ == GoldEggManager::ColorEgg) {
        many->setVisible(false);
        screen_->find("getCardBtn.img_cost")->setVisible(false);
        screen_->find("getCardBtn.txt_cost")->setVisible(false);
        auto* left = screen_->find<QKLabel>("getCardBtn.txt_cishu");
        left->setVisible(true);
        left->setText(format("goldEggMain_number0", eggs().getColorEggTimes()));
        return;
    }
    many->setVisible(shown && times_ > 1);
    screen_->find("getCardBtn.txt_cishu")->setVisible(false);
    const std::string hammer(eggType_ == GoldEggManager::SliverEgg ? kSilverHammer : kGoldHammer);
    for (const char* button : {"getCardBtn", "getTenCardBtn"}) {
        auto* picture = screen_->find<QKImage>(std::string(button) + ".img_cost");
        picture->setVisible(true);
        picture->setTexture(hammer);
        screen_->find(std::string(button) + ".txt_cost")->setVisible(true);
    }
    screen_->find<QKLabel>("getCardBtn.txt_cost")->setText(std::to_string(costOf(eggType_)));
    screen_->find<QKLabel>("getTenCardBtn.txt_cost")->setText(std::to_string(times_));
}

bool GoldEggSmashAgain::check(int t) const {
    if (eggType_ == GoldEggManager::ColorEgg) {
        if (t <= eggs().getColorEggTimes()) return true;
        toastMessage(data::text("goldEggMain_can_hammer"));
        return false;
    }
    // Widened to 64 bits before multiplying, so the product cannot overflow an int. At 2 hammers a
    // smash, 10 smashes need 20.
    if (eggs().getHammersHeld(eggType_) >= std::int64_t(costOf(eggType_)) * t) return true;
    toastMessage(format("goldEggItem_no_hammer", data::textListAt("goldEggItem_hammer_type", eggType_)));
    return false;
}

void GoldEggSmashAgain::tap(int t) {
    // A count below 1 is dropped silently; check shows its own toast when it refuses.
    if (!screen_ || t < 1 || !check(t)) return;
    eggs().RequestBreakGoldEgg(eggType_, t);
    // Closing comes last because this object is a member of the screen being closed.
    the<AlertManager>().closeLayer(*screen_);
}

}  // namespace nf::gold_egg
