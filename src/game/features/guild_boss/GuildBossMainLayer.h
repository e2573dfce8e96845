#pragma once
// The guild boss's full screen: before the fight window the guild's progress and the open button, in the window the
// four bosses with their hit points, buffs and revivals, the time left, the own cool-down, the leader's helper
// buttons and the sliding rankings, after it the result. A one-second tick keeps the countdowns and refreshes the
// model every minute, and a pushed state that the view does not show refreshes it at once; a hit pushed by the
// server floats over its boss (one's own hit, when it came during one's fight, on the return to the town).
#include <optional>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/trials/WuLinEnemyHurtLayer.h"
#include "messages/guild_boss.h"

namespace nf {
class QKWidget;
}

namespace nf::guild_boss {

class GuildBossMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuMain";
    static constexpr int TABTYPE_NONE = 0, TABTYPE_CISHU = 1, TABTYPE_SHANGHAI = 2;
    /// Ticks between two periodic refreshes.
    static constexpr int kRefreshTicks = 60;
    static constexpr float kPanelOut = -228;

    GuildBossMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void reShow() override;
    void removeUI() override;

    int currTabType() const { return currTabType_; }
    bool isRequestBrush() const { return isRequestBrush_; }
    bool rankingsOut() const { return attrLayerShow_; }
    const std::optional<trials::WuLinEnemyHit>& heldHit() const { return challengeInfo_; }

private:
    void redraw();
    /// What the views before the window, and in and after it, show alike.
    void showPhase(bool window);
    void showActivityState_0();
    void showActivityState_1();
    void showActivityState_2();
    void showActivityState_3();
    void showProgress();
    void showBosses(int state);
    void tick();
    void updateCountdowns();
    void askMainInfo();
    void openStage();
    void helpAttack();
    void tapBoss(int bossType);
    void tapTab(int tab);
    void refreshRanking();
    void showRankList(int tab);
    void fillRankRow(QKWidget& row, int index, int tab);
    void writeOwnLine(int tab);
    void onHurtPush(const s2c::GUILD_BOSS_PUSH_RESPONSE& push);
    void drawHit(const trials::WuLinEnemyHit& hit);
    QKWidget* bossPanel(int bossType) const;

    int currTabType_ = TABTYPE_NONE;
    bool attrLayerShow_ = false;
    engine::Action* attrTween_ = nullptr;
    int countTime_ = 0;
    /// The state whose view is drawn.
    int drawnState_ = -1;
    bool isRequestBrush_ = false;
    std::optional<trials::WuLinEnemyHit> challengeInfo_;
    std::optional<TimerId> updateTimerID_;
    WidgetPtr rowModel_;
    kit::RowList hurtList_, attNumList_;
};

}  // namespace nf::guild_boss
