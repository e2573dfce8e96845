// The champions tournament by taps against the stand-in, on the world's week: Monday's qualification list from the
// town's button (two pages, no token, then a token bought in), the knock-out's first round on Tuesday afternoon
// with a coin bet placed and the bet box's condition, and on Thursday the Wulin hall's page of the finished
// tournament leading to its result.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tournaments/ChampionsScreens.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using tournaments::MultiServerFightManager;

constexpr int kNet = 3000;
constexpr int kChampionsTab = 2;
constexpr std::int64_t kDay = 86400, kHour = 3600;
constexpr std::int64_t at(int day, int hour, int minute = 0) { return (day - 1) * kDay + hour * kHour + minute * 60; }

struct ChampionsJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "champion")); }
    MultiServerFightManager& tournament() { return player.game().get<MultiServerFightManager>(); }
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    bool shown(std::string_view path) {
        auto* w = player.find(path);
        return w && w->isVisible();
    }
    /// Moves the stand-in to a week second and comes back into the town with the tournament's stage told.
    bool enterStage(std::int64_t weekSecond, int stage) {
        return player.moveServerClockToWeekSecond(weekSecond) &&
               player.waitFor([&] { return tournament().getActivityState() == stage; }, "the stage", kNet) &&
               settleOn("MenuLayer");
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              addAdvancedCharacter(server, "champion");
                              server.db().exec("UPDATE players SET level = 50");
                          }}};
};

TEST_F(ChampionsJourney, OnMondayTheQualificationListShowsByPagesAndATokenBuysAPlace) {
    ASSERT_TRUE(enterStage(at(1, 11), MultiServerFightManager::ActivityState_1));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("FightMainLayer"));
    auto* screen = dynamic_cast<tournaments::FightMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    ASSERT_GE(screen->entries().size(), 9u);
    EXPECT_EQ(screen->pageCount(), int(screen->entries().size() + 7) / 8) << "eight to a page";
    EXPECT_TRUE(shown("btn_right"));
    EXPECT_FALSE(shown("btn_left"));
    EXPECT_EQ(shownText(player, "panel_jifen2.txt_paiming.txt_num1"), data::text("multiFight_noRank"));
    EXPECT_TRUE(shown("btn_sycs"));

    // Without a token the purchase names the token.
    ASSERT_TRUE(player.tap("btn_sycs"));
    const auto* token = data::ItemData().objectByID(tournaments::FightMainLayer::kTokenA);
    ASSERT_TRUE(token);
    EXPECT_TRUE(toastSays(player, data::stringUtils::format(data::text("Common_good_buzu"), token->name).value()));
    EXPECT_EQ(sentCount(player, "APPLY_CROSS_CHAMPIONS"), 0);

    // With one of the second token the confirmation buys a place: the list again, the toast, no button.
    giveBagItems(player.server(), "champion", {{tournaments::FightMainLayer::kTokenB, 1}});
    ASSERT_TRUE(player.moveServerClockAndReLogin(60));
    ASSERT_TRUE(settleOn("MenuLayer"));
    ASSERT_TRUE(player.tap("btn_kfFight"));
    ASSERT_TRUE(settleOn("FightMainLayer"));
    ASSERT_TRUE(player.tap("btn_right"));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_sycs"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::text("FightMainLayer_BuyQualification_txt3")); },
                               "the place bought", kNet));
    screen = dynamic_cast<tournaments::FightMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shown("btn_sycs"));
    EXPECT_GT(screen->myRank(), 0);
    EXPECT_EQ(screen->currentPage(), 2) << "the page that was shown";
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

    // No bet is won yet: the box shows what it holds and its condition.
    ASSERT_TRUE(player.tap("btn_mubiao1"));
    ASSERT_TRUE(settleOn("ZhengbasaiBox"));
    EXPECT_EQ(sentCount(player, "OPEN_BOX"), 0);
}

TEST_F(ChampionsJourney, OnThursdayTheWulinHallShowsTheChampionAndLeadsToTheResult) {
    ASSERT_TRUE(enterStage(at(4, 2), MultiServerFightManager::ActivityState_9));
    EXPECT_FALSE(shown("btn_kfFight")) << "the result is reached from the hall";
    ASSERT_TRUE(
        player.waitFor([&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                       "the Wulin hall's button", kNet));
    ASSERT_TRUE(player.tap("btn_wulin"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    const auto place = player.game().get<hubs::WulinManager>().getIndexById(kChampionsTab);
    ASSERT_TRUE(place);
    ASSERT_TRUE(player.tap("ActivityLayer_" + std::to_string(*place) + ".tile"));
    ASSERT_TRUE(player.waitFor([&] { return shown("panel_kaiqi"); }, "the last champion", kNet));
    const auto& previous = tournament().getPreviousCrossInfo();
    ASSERT_TRUE(previous && previous->name_);
    EXPECT_EQ(shownText(player, "panel_kaiqi.panel_gj.txt_servername"), *previous->name_) << "the crossed labels";

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("KuaFuResultLayer"));
    EXPECT_EQ(shownText(player, "panel_role.panel_sz.txt_name"), *previous->name_);
    EXPECT_TRUE(shown("txt_ruxuan")) << "the player was not placed";
    EXPECT_FALSE(shownText(player, "txt_lefttime").empty());
}

}  // namespace
}  // namespace nf::test
