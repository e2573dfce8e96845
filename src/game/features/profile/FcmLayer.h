#pragma once
// The play-time limit: whether the player's real name is verified, today's counted play time and what income it
// leaves (all of it, half from three hours, none from five), the verification and the state query in the publisher's
// SDK, and the one-time reward for verifying.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"

namespace nf::profile {

/// Today's play time as hours (not wrapped at 24), minutes and seconds.
std::string playTimeText(double seconds);

class FcmLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.FcmLayer";
    static constexpr std::string_view kLayout = "profile/FangChenMi";
    static constexpr double kHalfIncomeFrom = 3 * 3600, kNoIncomeFrom = 5 * 3600;

    FcmLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void refreshUI();
    bool ticking() const { return timer_.has_value(); }

private:
    void refreshTimer();
    void rezhenClick();
    void brushClick();

    std::optional<TimerId> timer_;
    bool requery_ = false;
};

}  // namespace nf::profile
