// The world boss as a player meets it, against the stand-in, on a Monday at noon (inside the window): the hub's 伏魔录
// tile and its page's way in open the main screen with the player's standing, the board's top three and the reward
// lines; the fight button opens the versus screen, where a drag between two stations moves a hero on the main line-up
// and the all-out challenge below VIP 4 offers the top-up (from VIP 4 it asks first); the challenge fights, and back
// on the main screen one challenge fewer is left, the reward lines show the place's reward and the stage-kill page
// lists the players credited with each stage, latest first; with no challenge left the model's toast shows and the
// screen stays. The ranking across servers names each server short. After the window the fight button toasts, and
// in the first minute of the next Monday so does the page's way in. At 22:00 the day's rank reward comes by mail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Server.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/trials/BossFightMainLayer.h"
#include "game/features/trials/BossFightManager.h"
#include "game/features/trials/BossFightRankLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRole.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/CastActs.h"

namespace nf::test::boss_fight_journey {
namespace {

using trials::BossFightManager;

constexpr int kFight = 60 * 240;
constexpr std::int64_t kMondayNoon = 12 * 3600, kMondayAfterWindow = 14 * 3600 + 5, kMondayMidnight = 30;
constexpr std::int64_t kSettlement = 22 * 3600 + 5;

/// An advanced player below the all-out challenge's VIP level.
void prepareBoss(server::Server& server) {
    addAdvancedCharacter(server, "boss");
    server.db().exec("UPDATE players SET vip = 3 WHERE account = ?", {accountOf(server, "boss")});
}

class BossFightJourney : public ::testing::Test {
protected:
    BossFightJourney() : player{{.start = JourneyOptions::Start::Game, .prepare = prepareBoss}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "boss")); }
    BossFightManager& boss() { return player.game().get<BossFightManager>(); }
    std::string label(std::string_view path) {
        auto* l = dynamic_cast<QKLabel*>(player.find(path));
        return l ? l->getText() : "(none)";
    }
    /// Town -> the hub's 伏魔录 tile -> its page.
    void openPane() {
        ASSERT_TRUE(player.tap("pvpBtn"));
        ASSERT_TRUE(player.waitFor("ActivityLayer"));
        player.settle();
        auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
        ASSERT_TRUE(hub);
        const auto place = player.game().get<hubs::ActivityManager>().getIndexById(hubs::ActivityManager::TAP_FuMoLu);
        ASSERT_TRUE(place);
        ASSERT_TRUE(tapHubTile(player, *place));
        player.settle();
        ASSERT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_FuMoLu);
    }
    void openMain() {
        openPane();
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("BossFightMainLayer", kNet));
        player.settle();
    }
    /// Cast players strike today's boss: every third blow empties a stage.
    void castStrikes(int blows) {
        auto& server = player.server();
        const auto& cast = server::world::cast(server).players();
        for (int i = 0; i < blows; ++i)
            ASSERT_TRUE(
                server::world::CastActs::run(server, "world_boss.strike", {.cast = cast[std::size_t(i)].playerId}));
    }
    void fight() {
        ASSERT_TRUE(player.tap("btn_challenge"));
        ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer"));
        const auto& begun = player.game().get<fight::FightManager>().fightBeginInfo;
        ASSERT_TRUE(begun);
        EXPECT_EQ(begun->fighttype, 10);
        ASSERT_TRUE(player.tap("leaveBtn"));
        ASSERT_TRUE(player.waitFor("BossFightMainLayer", kFight));
        player.settle();
    }

    JourneyPlayer player;
};

TEST_F(BossFightJourney, AMondayChallengeFromTheHubToTheStageKillsAndTheRankings) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kMondayNoon));
    castStrikes(3);
    openMain();

    // The standing of a player who has not fought: no rank, the no-fight lines, the board's top three.
    const auto& today = boss().getBossFightInfo();
    EXPECT_EQ(label("txt_times"), std::to_string(today.max_times));
    EXPECT_TRUE(player.find("txt_weirubang")->isVisible());
    EXPECT_FALSE(player.find("txt_myRank")->isVisible());
    EXPECT_EQ(label("txt_Reward1"), data::text("bossFightMainLayer_no_fight"));
    EXPECT_FALSE(player.find("txt_Reward2")->isVisible());
    const auto& board = boss().getBossFightRankInfo();
    ASSERT_GE(board.size(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(player.find("Panel_shanghai.txt_no" + std::to_string(i))->isVisible()) << i;
        EXPECT_EQ(label("Panel_shanghai.txt_no" + std::to_string(i)), board.rows()[std::size_t(i - 1)].name) << i;
    }

    // The versus screen: a drag between two own stations sends the move.
    ASSERT_TRUE(player.tap("Btn_star"));
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer", kNet));
    player.settle();
    auto& lineup = player.game().get<lineup::StrategyManager>();
    // Two heroes of the line-up change places.
    int from = 0, to = 0;
    for (int p = 1; p <= 9; ++p) {
        if (!lineup.getRoleByIndex(p)) continue;
        if (!from)
            from = p;
        else if (!to)
            to = p;
    }
    ASSERT_TRUE(from && to) << "two heroes on the main line-up";
    const auto moved = lineup.getRoleByIndex(from)->gmId;
    const auto centre = [&](int p) {
        auto* cell = player.find("panel_buzhen.panel_item" + std::to_string(p));
        return cell->convertToWorldSpace({cell->getSize().width / 2, cell->getSize().height / 2});
    };
    player.drag(centre(from), centre(to), 12);
    ASSERT_TRUE(player.waitFor([&] { return lineup.getRoleByIndex(to) && lineup.getRoleByIndex(to)->gmId == moved; },
                               "the moved hero", kNet));
    EXPECT_EQ(sentCount(player, "CHANGE_INDEX"), 1);

    // Below VIP 4 the all-out challenge offers the top-up, and nothing is sent.
    ASSERT_TRUE(player.tap("btn_quanli"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cancel"));
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer"));
    EXPECT_EQ(sentCount(player, "CHALLENGE_WORLD_BOSS"), 0);

    // The challenge: a type-10 fight, then one challenge fewer and the place's rewards.
    fight();
    EXPECT_EQ(label("txt_times"), std::to_string(today.max_times - 1));
    ASSERT_GT(boss().getBossFightRankInfo().myBestValue, 0);
    EXPECT_TRUE(player.find("txt_myRank")->isVisible());
    EXPECT_NE(label("txt_Reward1"), data::text("bossFightMainLayer_no_fight"));

    // The stage kills, latest stage first, on their page.
    ASSERT_TRUE(player.tap("btn_gejieduan"));
    player.settle();
    EXPECT_TRUE(player.find("Panel_jieduanjisha")->isVisible());
    EXPECT_FALSE(player.find("Panel_shanghai")->isVisible());
    const auto& kills = boss().getJieduanInfo();
    ASSERT_FALSE(kills.empty());
    for (std::size_t i = 1; i < kills.size(); ++i) EXPECT_GT(kills[i - 1].id, kills[i].id);
    EXPECT_EQ(label("txt_duanshu"), data::stringUtils::format(data::text("fumo_boss_jieduan"),
                                                              data::numberToChinese(boss().getBossDieCount() + 1))
                                        .value_or(""));

    // The ranking across servers: each server by its short name.
    ASSERT_TRUE(player.tap("Panel_jieduanjisha.Btn_paihangbang"));
    ASSERT_TRUE(player.waitFor("BossFightRankLayer", kNet));
    player.settle();
    const auto& servers = boss().getServerRankInfo();
    ASSERT_FALSE(servers.empty());
    std::vector<QKWidget*> names;
    visibleNamed(*player.top(), "txt_fuwuqiname", names);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(dynamic_cast<QKLabel*>(names.front())->getText(), trials::bossServerName(servers.front().serverId));
    // ... and the icon of the hero it names.
    std::vector<QKWidget*> icons;
    visibleNamed(*player.top(), "img_playericon", icons);
    const auto* hero = data::RoleData().objectByID(servers.front().useCoin);
    ASSERT_TRUE(hero && !icons.empty());
    EXPECT_EQ(dynamic_cast<QKImage*>(icons.front())->getTexture(), hero->getIconPath());
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("BossFightMainLayer"));
    player.settle();

    // The other two free challenges, then the model's toast: nothing sent, the screen stays.
    for (int left = today.max_times - 1; left > 0; --left) {
        ASSERT_TRUE(player.tap("Btn_star"));
        ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer", kNet));
        player.settle();
        fight();
    }
    EXPECT_EQ(label("txt_times"), "0");
    ASSERT_TRUE(player.tap("Btn_star"));
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer", kNet));
    player.settle();
    const int sent = sentCount(player, "CHALLENGE_WORLD_BOSS");
    ASSERT_TRUE(player.tap("btn_challenge"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("BossFightManager_no_changlle_time")));
    EXPECT_EQ(player.topName(), "BossFightArmyVSLayer");
    EXPECT_EQ(sentCount(player, "CHALLENGE_WORLD_BOSS"), sent);
}

TEST_F(BossFightJourney, AnAllOutFightTheWindowAndTheMondayMinuteAndTheEveningsMail) {
    // At VIP 4 an all-out challenge at noon, once confirmed, puts the player on the board.
    player.server().db().exec("UPDATE players SET vip = 4 WHERE account = ?", {accountOf(player.server(), "boss")});
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kMondayNoon));
    openMain();
    ASSERT_TRUE(player.tap("Btn_star"));
    ASSERT_TRUE(player.waitFor("BossFightArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_quanli"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    player.frame();
    EXPECT_EQ(boss().isAllOut(), 1);
    EXPECT_EQ(sentCount(player, "CHALLENGE_WORLD_BOSS"), 1);
    ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer"));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("BossFightMainLayer", kFight));
    player.settle();
    EXPECT_EQ(boss().isAllOut(), 0) << "left with the fight";
    EXPECT_GT(boss().getBossFightRankInfo().myBestValue, 0);

    // After the window: the fight button toasts and opens nothing.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kMondayAfterWindow));
    openMain();
    ASSERT_TRUE(player.tap("Btn_star"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("bossFightMainLayer_close")));
    EXPECT_EQ(player.topName(), "BossFightMainLayer");

    // At the settlement hour the place's reward comes by mail, once.
    const auto mails = [&] {
        return player.server()
            .db()
            .scalar("SELECT COUNT(*) FROM mails WHERE account = ? AND title = ?",
                    {accountOf(player.server(), "boss"), std::string("伏魔录每日奖励")})
            .value_or(0);
    };
    const auto before = mails();
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kSettlement));
    player.wait(2);
    EXPECT_EQ(mails(), before + 1);

    // The next Monday's first minute: the page's way in toasts and asks nothing.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kMondayMidnight));
    openPane();
    const int asked = sentCount(player, "QUERY_RANKING_BASE_INFO");
    ASSERT_TRUE(player.tap("btn_go"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("bossFightMainLayer_close")));
    EXPECT_EQ(sentCount(player, "QUERY_RANKING_BASE_INFO"), asked);
}

}  // namespace
}  // namespace nf::test::boss_fight_journey
