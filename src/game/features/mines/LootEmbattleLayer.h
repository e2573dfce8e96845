#pragma once
// Robbing a mine: the robber's main line-up with the hit points it carries from fight to fight, against the miner's
// team in front and the guard's behind it. The target stays locked for two minutes at a time without a fight; a
// challenge starts the rob fight, cut off after ten minutes; back from it the beaten team is marked, the mine locked
// again, or after the robbery (or with too little mining left) a fresh target list asked and the screen closed.
#include <array>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"

namespace nf::mines {

class LootEmbattleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mines/miningArmyVSLayer";
    /// The lock's countdown and the fight's limit, in seconds.
    static constexpr int kLockSeconds = 120, kFightSeconds = 600;
    /// Enemy teams: 1 the miner, 2 the guard.
    static constexpr int kMiner = 1, kGuard = 2;

    LootEmbattleLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void onSceneEnter() override;

    void challenge(int team);
    /// Brings the other enemy team to the front; ignored while the panels move.
    void switchTeams();
    void resetBlood();
    void leave();

    int armyType() const { return armyType_; }
    bool beaten(int team) const { return armyRoleStatu_[std::size_t(team - 1)] == 0; }
    /// The lock's seconds left, none while it does not run.
    std::optional<int> lockLeft() const;
    bool fightLimitRuns() const { return tenMinuteTime_ != 0; }

private:
    void drawOwnTeam();
    void drawEnemyTeams();
    void showBtnUIdata();
    void showAttempts();
    void countdownTime();
    void stopLock();
    void tenMinuteTimeLimite();
    void stopFightLimit();
    void onFightResult(const std::vector<int>& result);
    void onFightLeft();
    void onChallengeRefused();
    /// Back in the town from a fight: the return's steps, once.
    void returnFromFight();
    void backFromFight();
    /// Whether the target's mining ends more than (or, after a fight, at least) the robbable time from now.
    double secondsLeft() const;
    void unlockAndClose();

    kit::LineupEditor editor_;
    int armyType_ = kMiner;
    std::array<int, 2> armyRoleStatu_{1, 1};
    int challengerole_ = 0;
    bool IsOnshow = true, istenMinute = false, isRobSuccess = false, ismoveEnd = false, opened_ = false;
    TimerId twoMinuteTimer_ = 0, tenMinuteTime_ = 0;
    int lockLeft_ = 0, fightLeft_ = 0;
    Vec2 guardPlace_{}, minerPlace_{};
};

}  // namespace nf::mines
