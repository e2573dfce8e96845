#pragma once
// The overlay of one-key auto play: it covers the screen and takes every touch while the client plays by itself,
// and after a fixed wait tells the screen bound to it to take its next step. A tap on it stops the auto play.
#include <memory>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"

namespace nf::campaign {

class TrusteeshipLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mission.TrusteeshipLayer";
    static constexpr std::string_view kLayout = "campaign/OneKey";
    /// The wait before each step, and before story lines advance, when the constants do not say.
    static constexpr double kDefaultStepMs = 1000, kDefaultTalkWaitMs = 2000;

    TrusteeshipLayer();

    /// Binds the overlay to a screen; with autoStep it calls the screen's step once the wait is over, without it
    /// it only shows and blocks (inside a fight).
    /// The seal and its line stand where a screen that takes part asks (its `trustSealPlace`), else at the foot.
    void setType(std::weak_ptr<BaseLayer> screen, bool autoStep);
    /// Moves the seal and its line to one of the layout's places.
    void placeSeal(TrustSealPlace place);
    /// Whether a step is waiting to be taken.
    bool stepPending() const { return timer_ != 0; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    /// The wait before a step ("YiJianTuoGuanTime"), and before story lines advance ("OneKeyAutoTalkWait").
    static double stepDelayMs();
    static double talkWaitMs();

private:
    void cancelStep();

    std::weak_ptr<BaseLayer> screen_;
    TimerId timer_ = 0;
    QKWidget* anim_ = nullptr;
};

}  // namespace nf::campaign
