// The hero duel from the town by taps: the Wulin hall's entrance during the duel's hours, the main screen with its
// opponents, a duel fought and its standing, the rankings, a box, the settlement rewards of the next day, the rebate
// exchange; an attack by a cast player avenged from the reports, and a revenge left unfought that does not leak into
// the next challenge; the closed hours, the end of the day, and a refresh lost with the connection.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/OperateSure.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/fight/FightManager.h"
#include "messages/hero_duel.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKLabel.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

using hero_duel::HeroMainLayer;
using hero_duel::HeroMeetingManager;

constexpr double kTenOClock = 7200, kDay = 86400;  // from Saturday 08:00 UTC+8
constexpr double kNineFiftyNineAtNight = 50370;    // 21:59:30
constexpr int kHeroTab = 8;

struct HeroDuelJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "duelist"));
        account = player.account("duelist")->id;
    }
    HeroMeetingManager& duel() { return player.game().get<HeroMeetingManager>(); }
    server::Database& db() { return player.server().db(); }
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    /// The town's Wulin hall, on its hero-duel tile, with the last champions drawn.
    bool openEntrance() {
        // The town's buttons show once its staged loads are done.
        if (!player.waitFor(
                [&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                "the Wulin hall's button", kNet))
            return false;
        if (!player.tap("btn_wulin") || !settleOn("WulinLayer")) return false;
        const auto place = player.game().get<hubs::WulinManager>().getIndexById(kHeroTab);
        if (!place || !tapHubTile(player, *place)) return false;
        return player.waitFor([&] { return player.find("panel_gj") && player.find("panel_gj")->isVisible(); },
                              "the champions", kNet);
    }
    /// From the town to the main screen with its opponents.
    bool openMain() {
        if (!openEntrance() || !player.tap("btn_baoming") || !settleOn("HeroMainLayer")) return false;
        return player.waitFor([&] { return main() && main()->playerOf(1) != 0; }, "the opponents", kNet);
    }
    HeroMainLayer* main() { return dynamic_cast<HeroMainLayer*>(player.top()); }
    int score() {
        return int(db().scalar("SELECT score FROM hero_duel_players WHERE player = ?", {account}).value_or(0));
    }
    std::int64_t pendingRevenge() {
        return db().scalar("SELECT avenging FROM hero_duel_pending WHERE player = ?", {account}).value_or(-1);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addAdvancedCharacter(server, "duelist"); }}};
    std::int64_t account = 0;
};

TEST_F(HeroDuelJourney, EnterDuelAndWatchTheStandingRankingsBoxesRewardsAndTheExchange) {
    ASSERT_TRUE(player.moveServerClockAndReLogin(kTenOClock));
    ASSERT_TRUE(openMain());
    EXPECT_EQ(duel().myScore, 1000);
    EXPECT_TRUE(player.find("bg_wode.txt_wsb")->isVisible()) << "not ranked before the first duel";
    const std::string opponent = shownText(player, "panel_role1.img_name.txt_name");

    // The first opponent's line-up beside the own, with what a win brings; the challenge fights it.
    ASSERT_TRUE(player.tap("panel_role1.panel_role"));
    ASSERT_TRUE(settleOn("HeroArmyVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), opponent);
    EXPECT_EQ(shownText(player, "Panel_2.img_jibai.txt_num2"), "300");
    const int before = score();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    const bool won = player.game().get<fight::FightManager>().fightResultInfo->result > 0;
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn("HeroMainLayer"));
    EXPECT_EQ(score() > before, won);
    EXPECT_EQ(shownText(player, "bg_wode.txt_jf"), std::to_string(score())) << "the main screen shows the new score";
    EXPECT_EQ(shownText(player, "img_ytz.txt_num"), "1");
    EXPECT_FALSE(player.find("bg_wode.txt_wsb")->isVisible()) << "ranked from the first duel";

    // The rankings: the group's players with rewards, and the guilds.
    ASSERT_TRUE(player.tap("btn_paihang"));
    ASSERT_TRUE(settleOn("HeroListLayer"));
    ASSERT_TRUE(
        player.waitFor([&] { return dynamic_cast<hero_duel::HeroListLayer*>(player.top())->personalRows() > 10; },
                       "the personal ranking", kNet));
    ASSERT_TRUE(player.tap("tab2"));
    ASSERT_TRUE(player.waitFor([&] { return dynamic_cast<hero_duel::HeroListLayer*>(player.top())->guildRows() > 0; },
                               "the guild ranking", kNet));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("HeroMainLayer"));

    // Five challenges made: the first box glows and opens; the second shows what it holds.
    db().exec("UPDATE hero_duel_players SET challenges = 5 WHERE player = ?", {account});
    duel().GetHeroDuelInfoRequest();  // the count comes with the next information
    ASSERT_TRUE(player.waitFor([&] { return main()->challengeNum() == 5; }, "five challenges", kNet));
    EXPECT_TRUE(main()->boxGlows(1));
    EXPECT_FALSE(main()->boxGlows(2));
    ASSERT_TRUE(player.tap("panel_box1.btn_box"));
    ASSERT_TRUE(player.waitFor([&] { return main()->claimedBoxes().count(1) == 1; }, "box 1", kNet));
    player.settle();
    EXPECT_TRUE(player.find("panel_box1.img_ylq")->isVisible());
    ASSERT_TRUE(player.tap("panel_box2.btn_box"));
    ASSERT_TRUE(settleOn("HeroBoxDetail"));
    EXPECT_EQ(shownText(player, "txt_title"), *data::stringUtils::format(data::text("HERO_BOX_TATIL"), 10));
    auto* tip = player.find("txt_tip");  // beside the cells
    player.tapAt(tip->convertToWorldSpace({tip->getSize().width / 2, tip->getSize().height / 2}));
    ASSERT_TRUE(settleOn("HeroMainLayer"));

    // The next day's settlement reward of yesterday's rank: claimed, it moves to the end with its stamp.
    ASSERT_TRUE(player.moveServerClockAndReLogin(kDay));
    ASSERT_TRUE(openMain());
    ASSERT_TRUE(player.tap("btn_jiangli"));
    ASSERT_TRUE(settleOn("HeroRewardLayer"));
    ASSERT_TRUE(player.tap("tab_jsjl"));
    auto* rewards = dynamic_cast<hero_duel::HeroRewardLayer*>(player.top());
    ASSERT_TRUE(player.waitFor([&] { return rewards->statusOf(rewards->settlementOrder().front()->id) == 0; },
                               "a claimable row", kNet));
    const int first = rewards->settlementOrder().front()->id;
    ASSERT_TRUE(player.tap(*player.find("btn_get")));
    ASSERT_TRUE(player.waitFor([&] { return rewards->statusOf(first) == 2; }, "the claim", kNet));
    EXPECT_EQ(rewards->settlementOrder().back()->id, first);
    ASSERT_TRUE(settleOn("RewardListMessage"));  // what the claim gave
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("HeroRewardLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("HeroMainLayer"));

    // The exchange asks first; ticked, the next one goes straight, also after a new login.
    db().exec("UPDATE hero_duel_players SET score = 5000 WHERE player = ?", {account});  // first of the group
    db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 33, 5000)", {account});
    const auto exchangeOffer = [&](bool asks) {
        if (!player.tap("btn_mrzk") || !settleOn("HeroDuiHuanLayer")) return false;
        auto* screen = dynamic_cast<hero_duel::HeroDuiHuanLayer*>(player.top());
        if (!player.waitFor([&] { return screen->rowAt(1) != nullptr; }, "the offers", kNet)) return false;
        const int left = screen->left(2);
        if (!player.tap(*kit::part(*screen->rowAt(1), "btn_get"))) return false;
        if (asks) {
            if (!settleOn("OperateSureTip")) return false;
            dynamic_cast<OperateSureTip*>(player.top())->checkBox()->setSelectedState(true);
            if (!player.tap("btn_ok")) return false;
        }
        if (!player.waitFor([&] { return screen->left(2) == left - 1; }, "the exchange", kNet)) return false;
        player.settle();
        return player.tap("btn_close") && settleOn("HeroMainLayer");
    };
    ASSERT_TRUE(exchangeOffer(true));
    ASSERT_TRUE(player.moveServerClockAndReLogin(60));
    ASSERT_TRUE(openMain());
    ASSERT_TRUE(exchangeOffer(false));
}

TEST_F(HeroDuelJourney, AnAttackIsAvengedFromTheReportsAndAnAbandonedRevengeDoesNotLeak) {
    ASSERT_TRUE(player.moveServerClockAndReLogin(kTenOClock));
    ASSERT_TRUE(openMain());
    // A cast player of the group attacks and wins: the strongest first (the stand-in's rules decide; a few seeds are
    // tried each).
    const auto group = db().scalar("SELECT grp FROM hero_duel_players WHERE player = ?", {account}).value_or(0);
    std::vector<std::pair<std::int64_t, std::int64_t>> cast;  // power, id
    for (const auto& row : db().query("SELECT player FROM hero_duel_players WHERE grp = ?", {group}))
        if (const auto id = server::asInt(row[0]); server::world::isCast(id))
            if (const auto card = server::world::card(player.server(), id)) cast.push_back({card->power, id});
    std::sort(cast.rbegin(), cast.rend());
    std::int64_t attacker = 0;
    for (std::size_t k = 0; k < cast.size() && k < 4 && attacker == 0; ++k)
        for (std::uint32_t seed = 1; seed <= 3 && attacker == 0; ++seed) {
            server::world::CastActs::run(player.server(), "hero_duel.attack",
                                         {.cast = cast[k].second, .target = account, .seed = seed});
            if (db().scalar("SELECT COUNT(*) FROM hero_duel_reports WHERE defender = ? AND win = 1", {account})
                    .value_or(0) > 0)
                attacker = cast[k].second;
        }
    ASSERT_NE(attacker, 0) << "no cast player won an attack";

    // The own reports: the defeat may be avenged; leaving its line-up screen unfought keeps the revenge...
    hero_duel::HeroRecordLayer* record = nullptr;
    const auto revengeFromReports = [&] {
        if (!player.tap("btn_zhanbao") || !settleOn("HeroRecordLayer") || !player.tap("tab2")) return false;
        auto* reports = record = dynamic_cast<hero_duel::HeroRecordLayer*>(player.top());
        if (!player.waitFor([&] { return reports->ownFetched() && reports->ownList().itemAt(0); }, "the own reports",
                            kNet))
            return false;
        player.settle();
        // The newest report that may be avenged: rows show the list reversed.
        const auto& own = reports->ownReports();
        for (std::size_t row = 0; row < own.size(); ++row)
            if (own[own.size() - 1 - row].back)
                if (auto* item = reports->ownList().itemAt(int(row)))
                    return player.tap(*kit::part(*item, "btn_fanji")) && settleOn("HeroArmyVSLayer");
        return false;
    };
    ASSERT_TRUE(revengeFromReports());
    EXPECT_FALSE(duel().reportId.empty());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("HeroRecordLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("HeroMainLayer"));
    // ...but an ordinary challenge from the main screen carries none.
    ASSERT_TRUE(player.tap("panel_role1.panel_role"));
    ASSERT_TRUE(settleOn("HeroArmyVSLayer"));
    EXPECT_TRUE(duel().reportId.empty());
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return pendingRevenge() == 0; }, "an ordinary challenge", kNet));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn("HeroMainLayer"));

    // The revenge fought: the challenge carries the report, and the own reports come again after it.
    ASSERT_TRUE(revengeFromReports());
    const std::string report = duel().reportId;
    const std::size_t before = record->ownReports().size();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return std::to_string(pendingRevenge()) == report; }, "the revenge", kNet));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    EXPECT_TRUE(duel().reportId.empty());
    EXPECT_EQ(db().scalar("SELECT avenged FROM hero_duel_reports WHERE id = ?", {std::int64_t(std::stoll(report))}), 1);
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn("HeroRecordLayer"));
    auto* reports = dynamic_cast<hero_duel::HeroRecordLayer*>(player.top());
    ASSERT_EQ(reports, record);
    ASSERT_TRUE(
        player.waitFor([&] { return reports->ownReports().size() == before + 1; }, "the own reports again", kNet));

    // A report's replay plays the fight again.
    player.settle();
    ASSERT_TRUE(player.tap(*kit::part(*reports->ownList().itemAt(0), "btn_guanzhan")));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
}

TEST_F(HeroDuelJourney, TheClosedHoursRefuseAndTheCountdownEndsAtTen) {
    // Saturday 08:00: not started.
    ASSERT_TRUE(openEntrance());
    ASSERT_TRUE(player.tap("btn_baoming"));
    EXPECT_TRUE(toastSays(player, data::text("WeekRaceManager_huodong_weikaishi")));
    EXPECT_EQ(player.topName(), "WulinLayer");
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(settleOn("MenuLayer"));

    // Half a minute before the end: the countdown runs out on the main screen, and the entrance says it is over.
    ASSERT_TRUE(player.moveServerClockAndReLogin(kNineFiftyNineAtNight));
    ASSERT_TRUE(openMain());
    EXPECT_NE(shownText(player, "bg_times.txt_time"), data::text("treasureMain_tiemout"));
    player.wait(40);
    EXPECT_EQ(shownText(player, "bg_times.txt_time"), data::text("treasureMain_tiemout"));
    EXPECT_EQ(duel().HeroActivityType, HeroMeetingManager::kOver);
    EXPECT_FALSE(player.game().get<hubs::WulinManager>().redPoint(hubs::WulinManager::TAP_Hero));
    ASSERT_TRUE(player.tap("btn_return"));
}

TEST_F(HeroDuelJourney, ARefreshLostWithTheConnectionLeavesNoVeilAndTheNextOneRefreshes) {
    ASSERT_TRUE(player.moveServerClockAndReLogin(kTenOClock));
    ASSERT_TRUE(openMain());
    int refreshed = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, HeroMeetingManager::REFRESH_HERO_DUEL_PLAYERS_RESPONSE,
                                         [&](const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE&) { ++refreshed; });
    player.dropNext(c2s::REFRESH_HERO_DUEL_PLAYERS_REQUEST::code);
    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(settleOn("HeroMainLayer"));
    EXPECT_EQ(refreshed, 0);
    ASSERT_TRUE(player.tap("btn_refresh"));  // no veil is left over it
    ASSERT_TRUE(player.waitFor([&] { return refreshed == 1; }, "the next opponents", kNet));
}

}  // namespace
}  // namespace nf::test
