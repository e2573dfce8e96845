#pragma once
// The sweep settings of one stage: three switches (automatic; with it, buy stamina and reset the day's challenges
// when they run out), how many sweeps they allow and what those cost in ingots, the purchases and resets still
// possible today, and the sweep. The switches are kept on the device.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf::campaign {

/// What the sweep settings count with: the stage's challenges and resets, the stamina record, today's allowances
/// and the prices.
struct AutoResetInput {
    int maxChallengeCount = 0, challengeCount = 0, resetCount = 0, consume = 0, difficulty = 1;
    int useQuickPassTimes = 0;
    /// The stamina held, what one purchase of it gives, and today's purchases made and allowed.
    int stamina = 0, staminaPerBuy = 0, todayBuyTime = 0, maxBuyTime = 0;
    int resetAllowance = 0;
    /// The day's free sweeps the VIP level gives, and the sweeps the sweep cards held pay for.
    int freeSweeps = 0, cardSweeps = 0;
    int sweepPrice = 0, resetPrice = 0;
    /// Whether the multiple sweep is open (its unlock or the VIP level); without it a request sweeps once.
    bool manySweeps = true;
    /// The price of the day's n-th stamina purchase, the last repeating, as the stand-in takes it.
    std::vector<int> buyPrices;
};

struct AutoResetSwitches {
    bool automatic = false, buyStamina = false, resetCount = false;
};

/// The sweeps the switches allow, their whole cost in ingots, and the purchases and resets left today; the reset and
/// the stamina purchases made before the sweeps, which a sweep cannot make itself.
struct AutoResetPlan {
    int count = 0, cost = 0, buysLeft = 0, resetsLeft = 0;
    int resets = 0, buys = 0;
};

AutoResetPlan planAutoReset(const AutoResetInput& in, const AutoResetSwitches& on);

class MissionAutoResetLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mission.MissionAutoResetLayer";
    static constexpr std::string_view kLayout = "campaign/MissionAutoResetLayer";
    static constexpr std::string_view kAutoKey = "mission.quickpass.selectAtuo",
                                      kTiliKey = "mission.quickpass.selectTili",
                                      kTimesKey = "mission.quickpass.selectTimes";

    MissionAutoResetLayer();

    void loadData(int stageId) { stageId_ = stageId; }
    void onShow() override;
    void refreshCost();
    void onQuickClickHandle();
    const AutoResetPlan& plan() const { return plan_; }
    AutoResetSwitches switches() const;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    AutoResetInput input() const;
    void toggle(std::string_view tick, std::string_view key);

    int stageId_ = 0;
    AutoResetPlan plan_;
};

}  // namespace nf::campaign
