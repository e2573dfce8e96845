#pragma once
// One stage: its title and story, the enemy line-up, the drops, today's challenges and the recommended power, and
// its actions. Challenge and reset, sweep once and sweep many share one flow of checks: the multiple sweep's gate,
// stamina, the day's challenges (which leads to the reset offer), then the fight or the sweep's payment.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"
#include "game/common/kit/EnemyGrid.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"

namespace nf::data {
struct StageRow;
}

namespace nf::campaign {

struct StageState;

class MissionDetailLayer final : public BaseLayer, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.mission.MissionDetailLayer";
    static constexpr std::string_view kLayout = "campaign/MissionDetail";
    static constexpr int kMultipleSweep = 30311;  // the function that opens the multiple sweep
    static constexpr int kFreeSweepsBenefit = 2060, kResetsBenefit = 2020;
    static constexpr int kSweepCard = 30035;  // the card whose count the popup shows
    static constexpr std::string_view kRemindKey = "quick_need_money_tip";

    enum class Action { Attack, Reset, SweepOnce, SweepMany };

    MissionDetailLayer();

    void loadData(int stageId) { missionId_ = stageId; }
    int missionId() const { return missionId_; }
    void onShow() override;
    void refreshUI();
    /// One-key auto play's step: a tap on the challenge button.
    void onClickHandleForTrustLayer() override { act(Action::Attack); }
    void act(Action action);

    /// Sweeps a sweep many asks for on a three-star stage: 9 on a common stage, 5 on a normal boss, 3 on a master
    /// boss; another difficulty's boss takes the master's.
    static int sweepCapOf(int type, int difficulty);
    /// True when the stand-in has opened the multiple sweep or the VIP level reaches its setting.
    static bool multipleSweepOpen();
    /// multipleSweepOpen(); when closed, also offers that VIP level (OK opens the top-up list).
    static bool multipleSweepOpenOrOffer();
    /// The sweeps the sweep cards in the bag pay for.
    static int cardSweeps();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

private:
    void refreshQuickPass(const data::StageRow& row, int starLevel, int left);
    void resetOffer(const data::StageRow& row, const StageState& state);
    void sweep(const data::StageRow& row, int count);
    void close();

    int missionId_ = 0;
    int cap_ = 0;
    bool firstShow_ = true;
    kit::EnemyGrid enemies_;
    kit::RowList drops_;
    std::vector<data::RewardDisplay> rewards_;
};

}  // namespace nf::campaign
