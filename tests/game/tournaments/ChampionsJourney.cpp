// The champions tournament by taps against the stand-in, on the world's week: Monday's qualification list from the
// town's button (two pages, no token, then a token bought in), the knock-out's first round on Tuesday afternoon
// with a coin bet placed and the bet box's condition, and on Thursday the Wulin hall's page of the finished
// tournament leading to its result. Round 1's games told one by one as their fight periods end, the round's outcome
// with a bet won opening the bet box, and the viewing time leading to round 2; a player whose score fights place him
// among the sixteen meets his own match in the bracket and his final place on the result.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/mall/ShoppingLayer.h"
#include "game/features/tournaments/ChampionsScreens.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "tournaments/Champions.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test::champions_journey {
namespace {

using tournaments::MultiServerFightManager;

/// The gift shop's row that sells the second token.
constexpr int kTokenShopRow = 2501;
constexpr int kChampionsTab = 2;
constexpr std::int64_t kDay = 86400, kHour = 3600;
constexpr std::int64_t at(int day, int hour, int minute = 0) { return (day - 1) * kDay + hour * kHour + minute * 60; }
/// The bet box's condition: bets won, which the server championship's box (bets made) does not say.
std::string betsWon(int count) {
    const auto text = data::stringUtils::format(data::text("ZhengbaManager_YazhuWin"), count).value();
    EXPECT_NE(text, data::stringUtils::format(data::text("ZhengbaManager_Yazhu"), count).value());
    return text;
}

struct ChampionsJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "champion")); }
    MultiServerFightManager& tournament() { return player.game().get<MultiServerFightManager>(); }
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    /// Moves the stand-in to a week second and comes back into the town with the tournament's stage told.
    bool enterStage(std::int64_t weekSecond, int stage) {
        return player.moveServerClockToWeekSecond(weekSecond) &&
               player.waitFor([&] { return tournament().getActivityState() == stage; }, "the stage", kNet) &&
               settleOn("MenuLayer");
    }

    tournaments::KuaFuRoundLayer* bracket() { return dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top()); }
    /// A card of a match slot of the bracket on top ("role1_bg" the attacker's, "role2_bg" the defender's).
    QKWidget* card(int slot, std::string_view side) { return kit::part(*bracket()->slot(slot), side); }
    bool cardShows(int slot, std::string_view side, std::string_view mark) {
        auto* w = kit::part(*card(slot, side), mark);
        return w && w->isVisible();
    }
    /// The stand-in's week of the tournament: Monday 00:00 UTC+8 on its clock.
    std::int64_t week() {
        const double now = player.server().now();
        return static_cast<std::int64_t>(now) - data::weekSecond(now);
    }
    std::int64_t me() { return player.account("champion")->id; }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              addAdvancedCharacter(server, "champion");
                              server.db().exec("UPDATE players SET level = 50");
                          }}};
};

TEST_F(ChampionsJourney, OnMondayTheQualificationListShowsByPagesAndATokenBuysAPlace) {
    ASSERT_TRUE(enterStage(at(1, 11), MultiServerFightManager::ActivityState_1));
    ASSERT_FALSE(townButtonsInReach(player).empty());
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("FightMainLayer"));
    // Each stage screen stands over the town: a tap on its empty ground reaches no town button beneath.
    EXPECT_EQ(townButtonsInReach(player), std::vector<std::string>{});
    auto* screen = dynamic_cast<tournaments::FightMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    ASSERT_GE(screen->entries().size(), 9u);
    EXPECT_EQ(screen->pageCount(), int(screen->entries().size() + 7) / 8) << "eight to a page";
    EXPECT_TRUE(shownOnTop(player, "btn_right"));
    EXPECT_FALSE(shownOnTop(player, "btn_left"));
    EXPECT_EQ(shownText(player, "panel_jifen2.txt_paiming.txt_num1"), data::text("multiFight_noRank"));
    EXPECT_TRUE(shownOnTop(player, "btn_sycs"));

    // Without a token the purchase offers the gift shop's token; once bought, the confirmation buys a place: the
    // list again, the toast, no button, and the player's row with his guild.
    ASSERT_TRUE(server::world::foundGuild(player.server(), me(), "青云阁", "1_1_1_1"));
    ASSERT_TRUE(player.tap("btn_sycs"));
    ASSERT_TRUE(settleOn("ShoppingLayer"));
    EXPECT_EQ(dynamic_cast<mall::ShoppingLayer*>(player.top())->rowId(), kTokenShopRow) << "the second token first";
    EXPECT_EQ(sentCount(player, "APPLY_CROSS_CHAMPIONS"), 0);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(settleOn("FightMainLayer"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            return player.game().get<model::BagManager>().getItemNumById(tournaments::FightMainLayer::kTokenB) == 1;
        },
        "the token bought", kNet));
    ASSERT_TRUE(player.tap("btn_right"));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_sycs"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::text("FightMainLayer_BuyQualification_txt3")); },
                               "the place bought", kNet));
    screen = dynamic_cast<tournaments::FightMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shownOnTop(player, "btn_sycs"));
    EXPECT_GT(screen->myRank(), 0);
    EXPECT_EQ(screen->currentPage(), 2) << "the page that was shown";
    ASSERT_LE(screen->myRank(), int(screen->entries().size()));
    EXPECT_EQ(screen->entries()[std::size_t(screen->myRank() - 1)].guildName, std::optional<std::string>("青云阁"));
    while (screen->currentPage() < (screen->myRank() - 1) / tournaments::FightMainLayer::kPageSize + 1) {
        ASSERT_TRUE(player.tap("btn_right"));
        player.wait(1);
    }
    std::vector<QKWidget*> guilds;
    visibleNamed(*player.top(), "txt_bangpai1", guilds);
    EXPECT_TRUE(std::ranges::any_of(guilds, [](QKWidget* w) {
        auto* label = dynamic_cast<QKLabel*>(w);
        return label && label->getText() == "青云阁";
    })) << "the guild on the player's row";
    EXPECT_EQ(player.server().db().scalar("SELECT COUNT(*) FROM champions_entries"), 1);

    // A second purchase is refused by the stand-in and the screen stays.
    player.refuseNext<c2s::APPLY_CROSS_CHAMPIONS>(3918);
    tournament().requestBuyQualification();
    player.wait(1);
    EXPECT_EQ(player.topName(), "FightMainLayer");
}

TEST_F(ChampionsJourney, OnTuesdayRoundOneTakesACoinBetAndTheBetBoxShowsItsCondition) {
    ASSERT_TRUE(enterStage(at(2, 16, 30), MultiServerFightManager::ActivityState_5));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    EXPECT_EQ(townButtonsInReach(player), std::vector<std::string>{});
    auto* bracket = dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top());
    ASSERT_TRUE(bracket);
    EXPECT_EQ(tournament().getFightDataByRound(1).size(), 8u);
    QKWidget* slot = bracket->slot(1);
    ASSERT_TRUE(slot);
    auto* bet = kit::part(*kit::part(*slot, "role1_bg"), "btn_yazhu");
    ASSERT_TRUE(bet && bet->isVisible()) << "betting before the games";
    EXPECT_EQ(shownText(player, "bg_yazhushijian.txt_time"), data::text("multiFight_yzsyTime"));

    ASSERT_TRUE(player.tap(*bet));
    ASSERT_TRUE(settleOn("KuaFuBetsLayer"));
    EXPECT_FALSE(shownText(player, "txt_sl1").empty()) << "the server's ratio";
    ASSERT_TRUE(player.tap("img_kuang1.Btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return tournament().getFightDataByRound(1)[0].betPlayerId.value_or(0) != 0; },
                               "the bet taken", kNet));
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    bracket = dynamic_cast<tournaments::KuaFuRoundLayer*>(player.top());
    slot = bracket->slot(1);
    EXPECT_TRUE(kit::part(*kit::part(*slot, "role1_bg"), "icon_yiya")->isVisible());
    EXPECT_FALSE(kit::part(*kit::part(*slot, "role2_bg"), "btn_yazhu")->isVisible());
    EXPECT_EQ(player.server().db().scalar("SELECT coin FROM champions_bets"), 1);

    // A head opens the player's card.
    ASSERT_TRUE(player.tap(*kit::part(*kit::part(*bracket->slot(2), "role2_bg"), "icon_head")));
    ASSERT_TRUE(settleOn("KuaFuCheckLayer"));
    EXPECT_EQ(shownText(player, "img_di.txt_name"), tournament().getFightDataByRound(1)[1].defPlayerName.value_or(""));
    player.back();
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));

    // Before the first game the records hold nothing and say so, over the dimmed bracket.
    ASSERT_TRUE(player.tap("btn_zhanbao"));
    ASSERT_TRUE(settleOn("KuaFuRecordLayer"));
    EXPECT_TRUE(shownOnTop(player, "txt_empty"));
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
    player.back();
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));

    // No bet is won yet: the box shows what it holds and its condition, bets won (the bet just made counts nothing).
    ASSERT_TRUE(player.tap("btn_mubiao1"));
    ASSERT_TRUE(settleOn("ZhengbasaiBox"));
    EXPECT_EQ(shownText(player, "txt_condition"), betsWon(1));
    EXPECT_EQ(sentCount(player, "OPEN_BOX"), 0);
}

TEST_F(ChampionsJourney, OnThursdayTheWulinHallShowsTheChampionAndLeadsToTheResult) {
    ASSERT_TRUE(enterStage(at(4, 2), MultiServerFightManager::ActivityState_9));
    EXPECT_FALSE(shownOnTop(player, "btn_kfFight")) << "the result is reached from the hall";
    ASSERT_TRUE(
        player.waitFor([&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                       "the Wulin hall's button", kNet));
    ASSERT_TRUE(player.tap("btn_wulin"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    const auto place = player.game().get<hubs::WulinManager>().getIndexById(kChampionsTab);
    ASSERT_TRUE(place);
    ASSERT_TRUE(tapHubTile(player, *place));
    ASSERT_TRUE(player.waitFor([&] { return shownOnTop(player, "panel_kaiqi"); }, "the last champion", kNet));
    const auto& previous = tournament().getPreviousCrossInfo();
    ASSERT_TRUE(previous && previous->name_);
    EXPECT_EQ(shownText(player, "panel_kaiqi.panel_gj.txt_servername"), *previous->name_) << "the crossed labels";
    // Nobody of the player's server among the sixteen: the own server's box says so.
    EXPECT_FALSE(previous->serverPlayerName);
    EXPECT_TRUE(shownOnTop(player, "panel_kaiqi.panel_bf.txt_none"));
    EXPECT_FALSE(shownOnTop(player, "panel_kaiqi.panel_bf.txt_name"));

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("KuaFuResultLayer"));
    EXPECT_EQ(shownText(player, "panel_role.panel_sz.txt_name"), *previous->name_);
    EXPECT_TRUE(shownOnTop(player, "txt_ruxuan")) << "the player was not placed";
    EXPECT_FALSE(shownText(player, "txt_lefttime").empty());

    // The reward tables stand over the result on a veil: the result's rules button beside them is out of reach.
    QKWidget* rules = player.find("btn_guizhe");
    ASSERT_TRUE(rules);
    ASSERT_TRUE(player.tap("btn_jiangli"));
    ASSERT_TRUE(settleOn("KuaFuRewardLayer"));
    EXPECT_TRUE(player.whyNotTappable(*rules)) << "a tap beside the tables reached the result";
}

TEST_F(ChampionsJourney, RoundOneTellsEachGameAsItsFightEndsAndItsOutcomeOpensTheBetBoxAndLeadsOn) {
    // Ten seconds before game 1's fight period ends.
    ASSERT_TRUE(enterStage(at(2, 17, 9) + 50, MultiServerFightManager::ActivityState_5));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    ASSERT_TRUE(bracket());
    EXPECT_EQ(bracket()->reportRound(), 1);
    EXPECT_EQ(shownText(player, "bg_yazhushijian.txt_time"), data::textListAt("multiFight_fightTime32", 1));
    auto* effect = player.find("Panel_16to8.panelAnim1.weekFight");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isVisible()) << "the fight is on";
    EXPECT_FALSE(cardShows(1, "role1_bg", "btn_yazhu")) << "no bets once the games began";
    EXPECT_FALSE(cardShows(1, "role1_bg", "panel_dian1"));
    EXPECT_FALSE(kit::part(*bracket()->slot(1), "btn_zhanbao1")->isVisible());

    // The period's end asks for the records again; the bracket reopens with game 1 told, and only game 1.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto round = tournament().getFightDataByRound(1);
            return !round.empty() && round[0].replayId && !round[0].replayId->empty() && bracket() &&
                   bracket()->reportRound() == 2;
        },
        "game 1 told", kNet));
    player.settle();
    const auto told = tournament().getFightDataByRound(1);
    ASSERT_EQ(told.size(), 8u);
    const bool atkWonGame1 = (told[0].atkWinRound.value_or(0) & 1) != 0;
    EXPECT_EQ(shownText(player, "bg_yazhushijian.txt_time"), data::textListAt("multiFight_CutDownTime32", 2));
    EXPECT_TRUE(cardShows(1, "role1_bg", "panel_dian1"));
    EXPECT_EQ(kit::part(*kit::part(*card(1, "role1_bg"), "panel_dian1"), "img_sheng")->isVisible(), atkWonGame1);
    EXPECT_EQ(kit::part(*kit::part(*card(1, "role2_bg"), "panel_dian1"), "img_sheng")->isVisible(), !atkWonGame1);
    EXPECT_FALSE(cardShows(1, "role1_bg", "panel_dian2")) << "game 2 is still to come";
    EXPECT_FALSE(cardShows(1, "role1_bg", "icon_sheng") || cardShows(1, "role2_bg", "icon_sheng"))
        << "the winner waits for the games' end";
    EXPECT_TRUE(kit::part(*bracket()->slot(1), "btn_zhanbao1")->isVisible()) << "game 1's replay";
    EXPECT_FALSE(player.find("Panel_16to8.panelAnim1.weekFight")->isVisible());

    // After the games: every match decided. A bet on match 1's winner counts for the box, which glows and opens.
    ASSERT_TRUE(enterStage(at(2, 20, 30), MultiServerFightManager::ActivityState_6));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    EXPECT_EQ(bracket()->reportRound(), 4);
    EXPECT_EQ(shownText(player, "bg_yazhushijian.txt_time"), data::text("multiFight_viewTime"));
    const auto decided = tournament().getFightDataByRound(1);
    ASSERT_EQ(decided.size(), 8u);
    const std::int64_t winner = decided[0].winPlayerId.value_or(0);
    ASSERT_NE(winner, 0);
    const bool atkWon = winner == decided[0].atkPlayerId.value_or(0);
    EXPECT_TRUE(cardShows(1, atkWon ? "role1_bg" : "role2_bg", "icon_sheng"));
    EXPECT_TRUE(cardShows(1, atkWon ? "role2_bg" : "role1_bg", "icon_fu"));
    EXPECT_FALSE(cardShows(1, "role1_bg", "btn_yazhu"));
    EXPECT_EQ(shownText(player, "btn_mubiao1.txt_mubiao"), betsWon(1));
    EXPECT_FALSE(player.find("btn_mubiao1.img_baoxiang.box_glow")) << "no bet won";

    player.server().db().exec(
        "INSERT INTO champions_bets (week, player, round, slot, bet_on, coin) VALUES (?, ?, 1, 1, ?, 1)",
        {week(), me(), winner});
    const std::int64_t coins = player.game().get<model::MainPlayer>().getCoin();
    player.back();
    ASSERT_TRUE(settleOn("MenuLayer"));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    // The round's games over, the bet is paid: the coin stake's rewards, once.
    ASSERT_TRUE(settleOn("RewardListMessage"));
    player.back();
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins + 150000);
    ASSERT_TRUE(player.waitFor([&] { return tournament().betWinCount == 1; }, "the bets won", kNet));
    player.settle();
    auto* glow = player.find("btn_mubiao1.img_baoxiang.box_glow");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->isVisible()) << "one bet won reaches the first box";
    // The bet's mark stands beside the winner's mark on the card it was placed on, not over it.
    const char* side = atkWon ? "role1_bg" : "role2_bg";
    ASSERT_TRUE(cardShows(1, side, "icon_yiya") && cardShows(1, side, "icon_sheng"));
    EXPECT_LE(kit::part(*card(1, side), "icon_yiya")->getWorldBoundingBox().maxX(),
              kit::part(*card(1, side), "icon_sheng")->getWorldBoundingBox().minX());
    auto* box = bracket();
    ASSERT_TRUE(player.tap("btn_mubiao1"));
    ASSERT_TRUE(player.waitFor([&] { return tournament().boxes == 1; }, "the box opened", kNet));
    player.settle();
    EXPECT_EQ(sentCount(player, "OPEN_BOX"), 1);
    EXPECT_EQ(kit::part<QKLabel>(*box->find("btn_mubiao1"), "txt_mubiao")->getText(), betsWon(2))
        << "the next box's count";
    EXPECT_FALSE(glow->isVisible());

    // The viewing time's end opens round 2, its pairs the winners of round 1.
    ASSERT_TRUE(enterStage(at(2, 20, 59) + 55, MultiServerFightManager::ActivityState_6));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    ASSERT_TRUE(settleOn("KuaFuSecondRoundLayer"));
    EXPECT_EQ(townButtonsInReach(player), std::vector<std::string>{});
    EXPECT_TRUE(player.find("Panel_8to4")->isVisible());
    EXPECT_FALSE(player.find("Panel_4to2")->isVisible());
    EXPECT_TRUE(player.find("Panel_Content.img_title")->isVisible());
    EXPECT_TRUE(player.find("btn_buzhen")->isVisible());
    const auto second = tournament().getFightDataByRound(2);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].atkPlayerId, decided[0].winPlayerId);
    EXPECT_EQ(second[0].defPlayerId, decided[1].winPlayerId);
    EXPECT_TRUE(cardShows(1, "role1_bg", "btn_yazhu")) << "round 2 takes bets";
}

TEST_F(ChampionsJourney, APlayerWhoseScoreFightsPlaceHimAmongTheSixteenMeetsHisOwnMatchAndHisFinalPlace) {
    // Qualified, with every score fight of the week won: 150 points, which most of the cast fall short of.
    const std::int64_t ahead = data::weekSecond(player.server().now()) < at(2, 16, 30) ? 0 : data::kSecondsPerWeek;
    server::champions::enterWithScoreFights(player.server(), me(), week() + ahead, true);
    ASSERT_TRUE(enterStage(at(2, 16, 30), MultiServerFightManager::ActivityState_5));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));
    const auto round = tournament().getFightDataByRound(1);
    const auto own =
        std::ranges::find_if(round, [&](const auto& w) { return w.atkPlayerId == me() || w.defPlayerId == me(); });
    ASSERT_NE(own, round.end()) << "the player is among the sixteen";
    const int slot = own->index.value_or(0);
    const char* side = own->atkPlayerId == me() ? "role1_bg" : "role2_bg";
    const std::string name = player.game().get<model::MainPlayer>().getPlayerName();
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*card(slot, side), "txt_name"))->getText(), name);
    ASSERT_TRUE(player.tap(*kit::part(*card(slot, side), "icon_head")));
    ASSERT_TRUE(settleOn("KuaFuCheckLayer"));
    EXPECT_EQ(shownText(player, "img_di.txt_name"), name);
    player.back();
    ASSERT_TRUE(settleOn("KuaFuFirstRoundLayer"));

    // The result: the player's own place in the bracket, and himself as his server's best.
    ASSERT_TRUE(enterStage(at(4, 2), MultiServerFightManager::ActivityState_9));
    ASSERT_TRUE(
        player.waitFor([&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                       "the Wulin hall's button", kNet));
    ASSERT_TRUE(player.tap("btn_wulin"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    const auto place = player.game().get<hubs::WulinManager>().getIndexById(kChampionsTab);
    ASSERT_TRUE(place);
    ASSERT_TRUE(tapHubTile(player, *place));
    ASSERT_TRUE(player.waitFor([&] { return shownOnTop(player, "panel_kaiqi"); }, "the last champion", kNet));
    EXPECT_EQ(shownText(player, "panel_kaiqi.panel_bf.txt_name"), name) << "himself, his server's best";
    EXPECT_FALSE(shownOnTop(player, "panel_kaiqi.panel_bf.txt_none"));
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("KuaFuResultLayer"));
    const auto& previous = tournament().getPreviousCrossInfo();
    ASSERT_TRUE(previous);
    const int myRank = previous->myRank.value_or(0);
    EXPECT_TRUE(myRank == 1 || myRank == 2 || myRank == 3 || myRank == 5 || myRank == 9) << myRank;
    EXPECT_FALSE(shownOnTop(player, "txt_ruxuan"));
    EXPECT_EQ(shownText(player, "txt_shunxu"), std::to_string(myRank));
    EXPECT_TRUE(shownOnTop(player, "panel_role.panel_bf"));
    EXPECT_EQ(shownText(player, "panel_role.panel_bf.txt_name"), name);
    EXPECT_EQ(previous->serverRank, myRank);
}

TEST_F(ChampionsJourney, OnMondayTheScoreStageShowsTheOwnFightsWithTheirReportsAndFollowsTheNext) {
    // Qualified; at 14:39:45 two fights of the first score stage are told, the third comes at 14:40.
    const std::int64_t due = at(1, 14, 39) + 45;
    const std::int64_t ahead = data::weekSecond(player.server().now()) < due ? 0 : data::kSecondsPerWeek;
    server::champions::enter(player.server(), me(), week() + ahead);
    ASSERT_TRUE(enterStage(due, MultiServerFightManager::ActivityState_2));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("ScoreFightLayer"));
    EXPECT_EQ(townButtonsInReach(player), std::vector<std::string>{});
    auto* screen = dynamic_cast<tournaments::ScoreFightLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->rowCount(), 3) << "a spacer and the two fights told";
    EXPECT_GT(tournament().getRankInfosForChampions().myRank.value_or(0), 0);
    EXPECT_TRUE(shownOnTop(player, "img_dzz")) << "the stage's fights go on";

    // The ranking's first row meets the top of its list, and each fight's won and lost marks stand whole on the
    // heads' corners, drawn over the heads' frames.
    auto* ranking = player.find("ScrollView_KuaFuJiFen_1");
    std::vector<QKWidget*> names;
    visibleNamed(*ranking, "txt_no3", names);
    ASSERT_FALSE(names.empty());
    auto* first = dynamic_cast<QKWidget*>(
        std::ranges::max(names, {}, [](QKWidget* w) { return w->getWorldBoundingBox().maxY(); })->getParent());
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->getWorldBoundingBox().maxY(), ranking->getWorldBoundingBox().maxY(), 8)
        << "no empty band above rank 1";
    std::vector<QKWidget*> marks, won;
    visibleNamed(*player.find("Panel_luxiang"), "panel_shibai", marks);
    visibleNamed(*player.find("Panel_luxiang"), "panel_shengli", won);
    marks.insert(marks.end(), won.begin(), won.end());
    ASSERT_FALSE(marks.empty());
    for (QKWidget* mark : marks)
        for (bool after = false; const auto& sibling : mark->getParent()->getChildren()) {
            auto* other = dynamic_cast<QKWidget*>(sibling.get());
            after = after || other == mark;
            if (!other || other == mark || !other->isVisible()) continue;
            const bool over = other->getLocalZOrder() > mark->getLocalZOrder() ||
                              (after && other->getLocalZOrder() == mark->getLocalZOrder());
            if (over && other->getWorldBoundingBox().intersects(mark->getWorldBoundingBox()))
                ADD_FAILURE() << other->getName() << " is drawn over the mark " << mark->getName();
        }

    // The feed: the two fights' reports, oldest at the top.
    ASSERT_TRUE(player.tap("btn_zhanbao"));
    ASSERT_TRUE(settleOn("KuaFuBattlefieldLayer"));
    auto* feed = dynamic_cast<tournaments::KuaFuBattlefieldLayer*>(player.top());
    ASSERT_TRUE(feed);
    // The tournament's own words, not the team contest's whose frame it borrows.
    EXPECT_EQ(shownText(player, "txt_title"), data::text("multiFight_battlefield"));
    EXPECT_EQ(dynamic_cast<QKButton*>(player.find("tab1"))->getText(), data::text("multiFight_battlefield_own"));
    EXPECT_EQ(dynamic_cast<QKButton*>(player.find("tab2"))->getText(), data::text("multiFight_battlefield_public"));
    ASSERT_EQ(feed->shown().size(), 2u);
    auto* line = feed->list(1).itemAt(0);
    ASSERT_TRUE(line);
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*line, "txt_message"))->getText(), tournament().getReport(1)[0].message);
    player.back();
    ASSERT_TRUE(settleOn("ScoreFightLayer"));

    // The next fight slot: the stand-in tells the stage again, and within ten seconds the screen asks and redraws.
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* shownNow = dynamic_cast<tournaments::ScoreFightLayer*>(player.top());
            return shownNow && shownNow->rowCount() == 4;
        },
        "the third fight", kNet));
    EXPECT_EQ(tournament().getReport(1).size(), 3u);
}

}  // namespace
}  // namespace nf::test::champions_journey
