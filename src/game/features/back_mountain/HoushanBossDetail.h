#pragma once
// The checkpoint held under the zone's lock: its leader, power, kill reward, enemies with the guild's hit points,
// the reward preview and the challenges left, with the line-up editor and the challenge. It runs the lock's two
// limits: 120 seconds of looking, then 600 seconds for the fight the challenge starts.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/EnemyGrid.h"
#include "game/common/kit/RewardGrid.h"
#include "game/features/back_mountain/HoushanScreens.h"

namespace nf::back_mountain {

class HoushanBossDetail final : public BaseLayer, public CheckpointScreen {
public:
    static constexpr std::string_view kLayout = "back_mountain/BossDetail";
    static constexpr int kWaitSeconds = 120, kFightSeconds = 600;

    HoushanBossDetail();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    /// Back in the town from the fight: the same as being shown again.
    void onSceneEnter() override;
    void setData(int zone, int checkpoint) override;
    void resetOpening() override;
    /// Stops both limits, gives the lock back and closes this screen with those above it.
    void closeLayer();

    int countdownLeft() const { return countdown_; }
    bool waiting() const { return countdownTimer_.has_value(); }
    bool fighting() const { return fightTimer_.has_value(); }

private:
    void showAgain();
    void startCountdown();
    void stopCountdown();
    void startFightLimit();
    void stopFightLimit();
    void attack();
    void fillEnemies();
    void fillRewards();

    int chapter_ = 0, bossIndex_ = 0;
    int countdown_ = kWaitSeconds, fightLeft_ = kFightSeconds;
    std::optional<TimerId> countdownTimer_, fightTimer_;
    bool istenMinute_ = false, Isclose_ = false;
    kit::EnemyGrid enemies_;
    kit::RewardGrid rewards_;
};

}  // namespace nf::back_mountain
