// The grid trial's zone switch as a player meets it, against the stand-in: with a run in zone 1, starting zone 2
// from its detail asks first, then gives zone 1 up and starts zone 2; with no challenge left, only the give-up goes
// out and the detail stays.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/model/CardRoleManager.h"
#include "messages/trials.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "trials/GridTrial.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using trials::ChuangzhenManager;

constexpr int kNet = 3000;

constexpr int kRushRow = 8;

std::int64_t accountOf(server::Server& s, const std::string& account) {
    return s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
}

void setLevel(server::Server& s, const std::string& account, int level) {
    s.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t(level), accountOf(s, account)});
}

/// Zone 1 passed, a run in it, zone 2 open at the player's level.
void prepareTwoZones(server::Server& server) {
    addAdvancedCharacter(server, "rush");
    setLevel(server, "rush", 50);
    server::trials::setGridTrialPassed(server, accountOf(server, "rush"), 1);
    server::trials::setGridTrialRun(server, accountOf(server, "rush"), 1, 1);
}

class GridTrialJourneyBase : public ::testing::Test {
protected:
    explicit GridTrialJourneyBase(void (*prepare)(server::Server&))
        : player{{.start = JourneyOptions::Start::Game, .prepare = prepare}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "rush")); }
    ChuangzhenManager& trial() { return player.game().get<ChuangzhenManager>(); }
    std::string label(std::string_view path) {
        auto* l = dynamic_cast<QKLabel*>(player.find(path));
        return l ? l->getText() : "(none)";
    }
    /// Town -> the hub's 闯阵 tile -> its page's way in -> the zone choice.
    void openChoice() {
        ASSERT_TRUE(player.tap("pvpBtn"));
        ASSERT_TRUE(player.waitFor("ActivityLayer"));
        player.settle();
        auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
        ASSERT_TRUE(hub);
        const auto place = player.game().get<hubs::ActivityManager>().getIndexById(kRushRow);
        ASSERT_TRUE(place);
        // Open at the player's level, the trial stands at the front of the column.
        ASSERT_TRUE(player.tap("ActivityLayer_" + std::to_string(*place) + ".tile"));
        player.settle();
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("CrossArrayChooseLayer", kNet));
        player.settle();
    }
    void tapCell(int cell) {
        ASSERT_TRUE(player.tap("panel_yun.cell_" + std::to_string(cell))) << cell;
        player.settle();
    }
    bool veilDown() {
        const auto& loading = player.game().get<LoadingService>();
        return player.waitFor([&] { return loading.loadingCount() == 0 && !loading.loading(); }, "the veil down", kNet);
    }
    /// An uncovered boss fought from its guard screen, then its success list closed.
    void fightBoss(int cell) {
        ASSERT_NO_FATAL_FAILURE(tapCell(cell));
        ASSERT_TRUE(player.waitFor("CrossArrayArmyVSLayer"));
        player.settle();
        ASSERT_TRUE(player.tap("btn_challenge"));
        ASSERT_TRUE(skipFightToResult(player));
        ASSERT_TRUE(player.tap("leaveBtn"));
        ASSERT_TRUE(player.waitFor("CrossArraySuccessLayer", kNet * 20));
        player.settle();
        ASSERT_TRUE(player.tap("btn_ok"));
    }

    JourneyPlayer player;
};

class GridTrialTwoZonesJourney : public GridTrialJourneyBase {
protected:
    GridTrialTwoZonesJourney() : GridTrialJourneyBase(prepareTwoZones) {}
};
TEST_F(GridTrialTwoZonesJourney, AnotherZoneAsksFirstThenGivesUpAndStartsAndWithoutChallengesOnlyGivesUp) {
    ASSERT_NO_FATAL_FAILURE(openChoice());
    ASSERT_TRUE(player.tap("btn_2"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("CrossArrayMainLayer", kNet));
    EXPECT_EQ(sentCount(player, "GIVE_UP_RUSH"), 1);
    EXPECT_EQ(sentCount(player, "START_RUSH"), 1);
    EXPECT_EQ(trial().type, 2);
    // Back to the choice; with no challenge left, zone 1 only gives up zone 2 and its detail stays.
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseLayer"));
    player.server().db().exec("UPDATE counters SET value = 0 WHERE type = 21");
    ASSERT_TRUE(player.moveServerClockAndReLogin(1));
    const int giveUps = sentCount(player, "GIVE_UP_RUSH"), starts = sentCount(player, "START_RUSH");
    ASSERT_NO_FATAL_FAILURE(openChoice());
    ASSERT_TRUE(player.tap("btn_1"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(veilDown());
    EXPECT_EQ(sentCount(player, "GIVE_UP_RUSH"), giveUps + 1);
    EXPECT_EQ(sentCount(player, "START_RUSH"), starts);
    EXPECT_EQ(player.topName(), "CrossArrayChooseDetailLayer");
}

}  // namespace
}  // namespace nf::test
