/*
 * Lies over a screen during auto play and, after a wait, makes that screen take its next step.
 * setType drops any waiting step, binds the screen weakly, moves the seal, starts the light and,
 * if asked, sets a timer. When the timer fires, the overlay is closed first and the screen is
 * called afterwards. A tap or the removal of events cancels the waiting step.
 */
#include "game/features/campaign/TrusteeshipLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/TrustStep.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/ConstantTable.h"
#include "game/features/campaign/MissionManager.h"
#include "widgets/QKArmature.h"

namespace nf::campaign {
namespace {

ScreenRegistration<TrusteeshipLayer> trusteeshipLayerRegistration{std::string(TrusteeshipLayer::kPath)};

constexpr std::string_view kEffect = "effect/ui/trustOneKey";
// The breathing light is drawn around a seal of this width; a seal of another size takes it in proportion.
constexpr float kEffectSealWidth = 96;

std::string placeName(TrustSealPlace place) {
    switch (place) {
        case TrustSealPlace::TopLeft:
            return "place_top_left";
        case TrustSealPlace::TopRight:
            return "place_top_right";
        case TrustSealPlace::Foot:
            break;
    }
    return "place_foot";
}

// Zero and negative values count as not set: a step constant of 0 gives the default 1000 ms.
double constantOr(std::string_view key, double fallback) {
    const double value = data::ConstantData().getValue(key);
    return value > 0 ? value : fallback;
}

}  // namespace

TrusteeshipLayer::TrusteeshipLayer() : BaseLayer(std::string(kLayout)) { setClassName("TrusteeshipLayer"); }

double TrusteeshipLayer::stepDelayMs() { return constantOr("YiJianTuoGuanTime", kDefaultStepMs); }
double TrusteeshipLayer::talkWaitMs() { return constantOr("OneKeyAutoTalkWait", kDefaultTalkWaitMs); }

void TrusteeshipLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The overlay takes every touch: the root and the tap target answer, the caption stays hidden.
    ui->setTouchEnabled(true);
    find("img_di")->setTouchEnabled(true);
    find("img_txt")->setVisible(false);
}

void TrusteeshipLayer::registerEvents() {
    onClick("img_di", [this] {
        // The waiting step goes first, so it cannot fire once auto play has been told to stop.
        cancelStep();
        the<MissionManager>().stopTrustOnekey();
    });
}

void TrusteeshipLayer::removeEvents() {
    // The timer's callback captures this layer, so it must not outlive the layer's events.
    cancelStep();
    BaseLayer::removeEvents();
}

// An id of 0 means no timer, which makes repeated calls harmless and keeps stepPending true to the
// state.
void TrusteeshipLayer::cancelStep() {
    if (timer_ != 0) the<Director>().removeTimer(timer_);
    timer_ = 0;
}

void TrusteeshipLayer::placeSeal(TrustSealPlace place) {
    auto* seal = find("panel_onekey");
    auto* to = find(placeName(place));
    if (seal->getParent() == to) return;
    // Holds the seal alive between leaving one parent and joining the next.
    const auto keep = seal->shared();
    seal->removeFromParent();
    seal->setPosition({to->getSize().width / 2, to->getSize().height / 2});
    to->addChild(keep);
}

void TrusteeshipLayer::setType(std::weak_ptr<BaseLayer> screen, bool autoStep) {
    cancelStep();
    screen_ = std::move(screen);
    // Null both when the screen is gone and when it does not take part; either way the seal goes
    // to the foot.
    const auto* step = dynamic_cast<const TrustStep*>(screen_.lock().get());
    placeSeal(step ? step->trustSealPlace() : TrustSealPlace::Foot);
    auto* target = find("img_di");
    // The effect is made once and later calls only restart it. A target 144 wide gives a scale of
    // 144 / 96 = 1.5.
    if (!anim_) {
        const auto size = target->getSize();
        anim_ = kit::EffectPlayer::play(
            *target, kEffect, {.at = {size.width / 2, size.height / 2}, .scale = size.width / kEffectSealWidth});
    }
    if (auto* armature = dynamic_cast<QKArmature*>(anim_)) armature->playByIndex(0);
    if (!autoStep) return;
    timer_ = addTimer(stepDelayMs(), 1, [this](double) {
        // The timer has fired, so its id is cleared before closing can lead to cancelStep.
        timer_ = 0;
        // The overlay goes first; the screen it was bound to then takes its step, if it is still there.
        const auto screen = screen_.lock();
        // Closing may end this layer, so from here on only the local screen pointer is used, not
        // the members.
        the<MissionManager>().closeTrustOnekeyLayer();
        if (auto* step = dynamic_cast<TrustStep*>(screen.get())) step->onClickHandleForTrustLayer();
    });
}

}  // namespace nf::campaign
