/*
 * Runs two popups that lead to paying: one shows the first top-up's rewards with a pay or a claim
 * button, the other only offers the way to the top-up screen. The first makes empty reward cells
 * in initUI, and onShow fills them and picks the button from the pay manager's state. Both bind
 * their close and cancel buttons through bindClose.
 */
#include "game/features/top_up/NeedFirstPayLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/RewardSlot.h"
#include "game/features/top_up/PayManager.h"
#include "widgets/QKButton.h"

namespace nf::top_up {
namespace {

ScreenRegistration<NeedFirstPayLayer> first{std::string(PayManager::kNeedFirstPayLayer)};
ScreenRegistration<NeedPayLayer> shortage{std::string(PayManager::kNeedPayLayer)};

constexpr float kEffectScale = 0.6f;
constexpr int kTopEffectZ = 10;

void bindClose(BaseLayer& screen) {
    auto* close = screen.find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(screen, *close);
    ADD_ALERT_CLOSE_LISTENER(screen, *screen.find("btn_cancel"));
}

}  // namespace

NeedFirstPayLayer::NeedFirstPayLayer() : BaseLayer(std::string(kLayout)) { setClassName("NeedFirstPayLayer"); }

void NeedFirstPayLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= kRewardCells; ++i) {
        auto* cell = find("panel_reward" + std::to_string(i));
        auto slot = kit::RewardSlot::create(std::nullopt);
        // onShow and the effects below find the slot by this name, as in "panel_reward1.reward",
        // so it must stay the same in all three places.
        slot->setName("reward");
        kit::RewardSlot::centreIn(*slot, *cell);  // inside the gift's ground
        cell->addChild(slot, 1);
    }
    auto* first = find("panel_reward1.reward");
    const Vec2 centre{first->getSize().width / 2, first->getSize().height / 2};
    // The two effects share the first cell's centre and sandwich its content: one is drawn behind
    // at -1, the other in front at 10.
    kit::EffectPlayer::play(*first, "firstPay_buttom", {.at = centre, .z = -1, .scale = kEffectScale});
    kit::EffectPlayer::play(*first, "firstPay_top", {.at = centre, .z = kTopEffectZ, .scale = kEffectScale});
    play_chuangonghunpoyidong();
}

void NeedFirstPayLayer::registerEvents() {
    bindClose(*this);
    onClick("btn_pay", [] { the<PayManager>().showPayHomeLayer(LayerTween::None); });
    onClick("btn_vip", [this] {
        the<PayManager>().showVipLayer(LayerTween::None);
        the<AlertManager>().closeLayer(*this);
    });
    onClick("btn_get", [this] {
        the<PayManager>().requestFirstChargeReward();
        the<AlertManager>().closeLayer(*this);
    });
}

void NeedFirstPayLayer::onShow() {
    BaseLayer::onShow();
    if (!isShow) return;
    auto& pay = the<PayManager>();
    const auto rewards = pay.getRewardListForFirstPay();
    // The shorter of the cells and the rewards sets the end: with two rewards, the cells after the
    // second are not filled, and rewards past the last cell are not shown.
    for (int i = 1; i <= kRewardCells && i <= rewards.length(); ++i)
        kit::loadIconNode(*find("panel_reward" + std::to_string(i) + ".reward"), *rewards.objectAt(i));
    const bool claimable = pay.getFirstChargeState();
    // Claiming and paying exclude each other, so exactly one of the two buttons is visible.
    find("btn_get")->setVisible(claimable);
    find("btn_pay")->setVisible(!claimable);
}

NeedPayLayer::NeedPayLayer() : BaseLayer(std::string(kLayout)) { setClassName("NeedPayLayer"); }

void NeedPayLayer::registerEvents() {
    bindClose(*this);
    onClick("btn_pay", [this] {
        the<PayManager>().showPayLayer(nullptr, LayerTween::None);
        // This popup closes itself by reference, since the pay screen has been opened just before
        // it.
        the<AlertManager>().closeLayer(*this);
    });
}

}  // namespace nf::top_up
