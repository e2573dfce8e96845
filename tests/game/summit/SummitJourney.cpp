// The summit as a level-42 player meets it from the town at 12:30 UTC+8, a boosted window: the martial-world hub's
// summit page with the last champion, the map on the server's floor and page, its pages and floors, an empty
// position taken and abandoned; a held position challenged and fought, the battle log and its revenge, the rankings,
// the rewards, the guild ranking and the bonus popups; and the refusals, the closing at 23:55 and a dropped
// connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Math.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/Part.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/summit/LunJianRecord.h"
#include "game/features/summit/PeakMainLayer.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakRankLayers.h"
#include "game/features/summit/PeakScreens.h"
#include "game/features/summit/PeakVSLayer.h"
#include "game/features/summit/PeakViews.h"
#include "game/model/MainPlayer.h"
#include "messages/fight.h"
#include "messages/login.h"
#include "messages/summit.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/TPageView.h"

namespace nf::test::summit_journey {
namespace {

using summit::PeakMainLayer;
using summit::PeakManager;

constexpr int kLevel = 42;
constexpr std::int64_t kSaturday = 5 * 86400;
constexpr std::int64_t kHalfPastTwelve = kSaturday + 12 * 3600 + 1800;
constexpr std::int64_t kTwentyThreeFiftyFour = kSaturday + 23 * 3600 + 54 * 60 + 40;
constexpr int kPositionChanged = 28930;
constexpr double kFallAfter = 1801;

struct SummitJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "climber")); }

    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    PeakManager& peak() { return player.game().get<PeakManager>(); }
    PeakMainLayer* map() { return dynamic_cast<PeakMainLayer*>(player.top()); }
    int loading() { return player.game().get<LoadingService>().loadingCount(); }

    /// The town's martial-world hall on the summit's page, the champion drawn.
    bool openEntrance() {
        if (!player.waitFor(
                [&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                "the martial-world hall's button", kNet))
            return false;
        if (!player.tap("btn_wulin") || !settleOn("WulinLayer")) return false;
        const auto place = player.game().get<hubs::WulinManager>().getIndexById(hubs::WulinManager::TAP_Peak);
        if (!place || !tapHubTile(player, *place)) return false;
        return player.waitFor([&] { return player.find("panel_kaiqi") && player.find("panel_kaiqi")->isVisible(); },
                              "the champion", kNet);
    }
    bool openMap() { return openEntrance() && player.tap("btn_baoming") && settleOn("PeakMainLayer"); }
    /// Waits for the map to have drawn the server's answer to its last floor request.
    bool floorDrawn() {
        return player.waitFor([&] { return map() && !map()->requestPending() && !map()->isMoving(); },
                              "the floor's answer", kNet);
    }

    /// The seat of a position on the page the map shows.
    QKWidget* seat(int pos) {
        auto* pages = map()->pages();
        auto* page = pages->getPage(pages->getCurPageIndex());
        const int slot = PeakMainLayer::slotOf(pos, PeakMainLayer::kFullPageSlots);
        auto* cell = page ? kit::part(*page, "panel_role" + std::to_string(slot)) : nullptr;
        return cell ? kit::part(*cell, "img_di") : nullptr;
    }
    /// A position of the shown page that another player holds, or an empty one.
    std::optional<s2c::PeakHolder> heldByAnother() {
        for (const auto& h : peak().getFloorInfo())
            if (h.playerId.value_or(0) != player.game().get<model::MainPlayer>().getPlayerId()) return h;
        return std::nullopt;
    }
    int emptyPosition() {
        const auto* row = data::PeakData().objectByID(map()->floorId());
        const int first = (map()->pageIdx() - 1) * PeakMainLayer::kFullPageSlots + 1;
        for (int pos = first; pos < first + PeakMainLayer::kFullPageSlots && pos <= row->pos_num; ++pos) {
            const auto& held = peak().getFloorInfo();
            if (std::none_of(held.begin(), held.end(), [pos](const auto& h) { return h.pos.value_or(0) == pos; }))
                return pos;
        }
        return 0;
    }
    bool tapSeat(int pos) {
        auto* widget = seat(pos);
        return widget && player.tap(*widget);
    }
    /// Takes an empty position of the shown page; the map draws the own holding.
    bool occupyEmpty() {
        const int pos = emptyPosition();
        if (pos == 0 || !tapSeat(pos) || !settleOn("PeakVSLayer")) return false;
        const bool holding = peak().getIsInPoint();
        if (!player.tap("btn_challenge")) return false;
        if (holding && (!player.waitFor("OperateSure", kNet) || !player.tap("btn_ok"))) return false;
        return player.waitFor([&] { return map() && peak().getMyInfo().pos == pos; }, "the own position", kNet) &&
               floorDrawn();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "climber", kLevel); }}};
};

TEST_F(SummitJourney, TheEntranceLeadsToTheMapWhereAnEmptyPositionIsTakenHeldAndAbandoned) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kHalfPastTwelve));
    ASSERT_TRUE(openEntrance());
    EXPECT_TRUE(player.find("icon_battletime1")->isVisible());
    EXPECT_TRUE(player.find("icon_battletime2")->isVisible()) << "12:30 lies in a boosted window";
    EXPECT_EQ(peak().getActivityStatus(), 0);
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));
    // Not holding: the server chooses the bottom floor's first page.
    EXPECT_EQ(map()->floorId(), 1);
    EXPECT_EQ(map()->pageIdx(), 1);
    EXPECT_EQ(map()->maxPageNum(), 3) << "20 positions, 7 a page";
    EXPECT_EQ(shownText(player, "txt_page"), "1/3");
    // The floors zig-zag up the mountain, each button clear of the next, the bottom one's higher place too.
    ASSERT_TRUE(map()->floorButton(1) && map()->floorButton(2));
    for (int floor = 1; floor < int(data::PeakData().size()); ++floor) {
        auto* low = map()->floorButton(floor);
        auto* high = map()->floorButton(floor + 1);
        if (!low || !high) continue;
        const auto box = [](const QKWidget& w) {
            const auto a = w.convertToWorldSpace({0, 0}),
                       b = w.convertToWorldSpace({w.getSize().width, w.getSize().height});
            return std::pair{a.y, b.y};
        };
        EXPECT_LT(box(*low).second, box(*high).first) << "floor " << floor << " reaches floor " << floor + 1;
    }

    // The arrows go round through the server; a floor tap climbs with the clouds.
    ASSERT_TRUE(player.tap("btn_left"));
    ASSERT_TRUE(floorDrawn());
    EXPECT_EQ(map()->pageIdx(), 3);
    EXPECT_EQ(PeakMainLayer::pageShape(20, 7, 3).templateName, "panel_role_4") << "positions 15 to 20";
    ASSERT_TRUE(player.tap("btn_right"));
    ASSERT_TRUE(floorDrawn());
    EXPECT_EQ(map()->pageIdx(), 1);
    auto* floorTwo = map()->floorButton(2);
    ASSERT_TRUE(floorTwo);
    ASSERT_TRUE(player.tap(*floorTwo));
    ASSERT_TRUE(player.waitFor([&] { return map()->isMoving(); }, "the climb", kNet));
    EXPECT_FALSE(player.find("panel_list")->isVisible()) << "the page waits for the clouds";
    ASSERT_TRUE(floorDrawn());
    EXPECT_EQ(map()->floorId(), 2);
    EXPECT_TRUE(player.find("panel_list")->isVisible());

    // An empty position: plunder 0 and the occupy button; occupying draws the own holding.
    const int pos = emptyPosition();
    ASSERT_GT(pos, 0);
    ASSERT_TRUE(tapSeat(pos));
    ASSERT_TRUE(settleOn("PeakVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_num2"), "0");
    EXPECT_EQ(dynamic_cast<QKButton*>(player.find("btn_challenge"))->getTextureNormal(),
              "ui_new/lunjian/btn_zhanling.png");
    EXPECT_FALSE(player.find("Panel_2.img_role")->isVisible());
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(settleOn("PeakMainLayer")) << "the occupation closes the versus screen";
    ASSERT_TRUE(player.waitFor([&] { return peak().getIsInPoint(); }, "the own position", kNet));
    ASSERT_TRUE(floorDrawn());
    EXPECT_EQ(peak().getMyInfo().layer, 2);
    EXPECT_EQ(peak().getMyInfo().pos, pos);
    auto* own = kit::part<QKImage>(*seat(pos)->getParent(), "img_name");
    ASSERT_TRUE(own && own->isVisible());
    EXPECT_EQ(own->getTexture(), "ui_new/lunjian/bg_name2.png");
    EXPECT_EQ(shownText(player, "panel_mine.txt_mypointinfo"),
              *data::stringUtils::format(data::text("LunJianFeng_txt_main_myinfo"), 2));
    player.wait(2.5);
    EXPECT_NE(shownText(player, "panel_mine.txt_time"), "00:00:00") << "the holding's time runs";

    // The own position: abandoned after its confirmation; the popup closes and the map forgets the holding.
    ASSERT_TRUE(player.tap("panel_mine.bg_icon"));
    ASSERT_TRUE(settleOn("PeakInfoLayer"));
    ASSERT_TRUE(player.tap("btn_fight"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));
    ASSERT_TRUE(player.waitFor([&] { return !peak().getIsInPoint(); }, "the abandoned position", kNet));
    ASSERT_TRUE(floorDrawn());
    EXPECT_EQ(shownText(player, "panel_mine.txt_time"), "00:00:00");
    EXPECT_EQ(loading(), 0);
    player.checkScreen();
}

TEST_F(SummitJourney, AHeldPositionIsFoughtForAndTheRecordRankingsRewardsAndBonusesFollow) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kHalfPastTwelve));
    ASSERT_TRUE(openMap());
    // A held position: the challenge asks the server first, then fights at once (the holder is free).
    const auto holder = heldByAnother();
    ASSERT_TRUE(holder);
    const int challenges = summit::summitChallengesLeft();
    ASSERT_TRUE(tapSeat(holder->pos.value_or(0)));
    ASSERT_TRUE(settleOn("PeakVSLayer"));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), holder->name.value_or(""));
    EXPECT_EQ(shownText(player, "Panel_2.txt_fwq"), summit::serverLabel(holder->serverId.value_or(0)));
    const auto* floor = data::PeakData().objectByID(map() ? map()->floorId() : 1);
    EXPECT_EQ(shownText(player, "Panel_2.txt_num2"), std::to_string(data::PeakData().objectByID(1)->plunder_integral));
    (void)floor;
    const int checks = sentCount(player, "START_PEAK_BATTLE_REQUEST");
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    EXPECT_EQ(sentCount(player, "START_PEAK_BATTLE_REQUEST"), checks + 2) << "the check, then the start";
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));
    ASSERT_TRUE(floorDrawn()) << "the map asks the floor again after the fight";
    EXPECT_EQ(summit::summitChallengesLeft(), challenges - 1) << "spent on the server";

    // The battle log lists the fight.
    ASSERT_TRUE(player.tap("btn_zhandou"));
    ASSERT_TRUE(settleOn("LunJianRecord"));
    ASSERT_FALSE(peak().getBattleLog().empty());
    const int kind = peak().getBattleLog().front().type.value_or(-1);
    EXPECT_TRUE(kind == 0 || kind == 1) << "an attack of the player";
    EXPECT_FALSE(player.find("btn_baochou")->isVisible()) << "no revenge on an attack";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));

    // Held for half an hour, the position falls to a cast attacker: a lost defence, with revenge on him.
    if (!peak().getIsInPoint()) {
        ASSERT_TRUE(occupyEmpty());
    }
    player.moveServerClock(kFallAfter);
    ASSERT_TRUE(player.waitFor([&] { return !peak().getIsInPoint() && !map()->requestPending(); }, "the fall", kNet));
    ASSERT_TRUE(player.tap("btn_zhandou"));
    ASSERT_TRUE(settleOn("LunJianRecord"));
    ASSERT_EQ(peak().getBattleLog().front().type.value_or(-1), summit::LunJianRecord::kDefenceLost);
    auto* revenge = dynamic_cast<QKButton*>(player.find("btn_baochou"));
    ASSERT_TRUE(revenge && revenge->isVisible());
    const int revenges = sentCount(player, "PEAK_REVENGE_REQUEST");
    ASSERT_TRUE(player.tap(*revenge));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "PEAK_REVENGE_REQUEST") == revenges + 1 && loading() == 0; },
                       "the revenge's answer", kNet));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));

    // The personal ranking: ten rows and one that loads the next ten.
    ASSERT_TRUE(player.tap("btn_paihang"));
    ASSERT_TRUE(settleOn("LunJianRank"));
    auto* rank = dynamic_cast<summit::LunJianRank*>(player.top());
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->dataRows(), 10);
    ASSERT_TRUE(rank->hasMoreRow());
    rank->list().scrollToIndex(10);
    player.settle();
    auto* more = rank->list().itemAt(10);
    ASSERT_TRUE(more);
    ASSERT_TRUE(player.tap(*kit::part(*more, "bg_more")));
    ASSERT_TRUE(player.waitFor([&] { return rank->dataRows() == 20; }, "the second page", kNet));
    const int place = peak().getMyRankInfo().myRanking;
    ASSERT_GT(place, 0) << "the holdings scored";
    EXPECT_EQ(shownText(player, "txt_listnum"), std::to_string(place));

    // The reward table: the places, then the scores.
    ASSERT_TRUE(player.tap("btn_pmjl"));
    ASSERT_TRUE(settleOn("LunJianJiangli"));
    EXPECT_EQ(shownText(player, "paiming"), std::to_string(place));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("LunJianRank"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));

    // The bonus popups of the floor and of the guild.
    ASSERT_TRUE(player.tap("btn_buff1"));
    ASSERT_TRUE(settleOn("PeakSJBuffLayer"));
    EXPECT_EQ(shownText(player, "txt_nownumber"), "200%") << "12:30 in the doubled window";
    the<AlertManager>().close();
    ASSERT_TRUE(settleOn("PeakMainLayer"));
    ASSERT_TRUE(player.tap("btn_buff3"));
    ASSERT_TRUE(
        player.waitFor([&] { return player.topName() == "LunJianBPBuff" || player.topName() == "LunJianBPBuffMore"; },
                       "the guild bonus", kNet));
    the<AlertManager>().close();
    ASSERT_TRUE(settleOn("PeakMainLayer"));

    // Back at the entrance: the guild ranking opens from it.
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    ASSERT_TRUE(player.tap("btn_bppm"));
    ASSERT_TRUE(settleOn("PeakFactionRankLayer"));
    EXPECT_GT(peak().getFactionRank().size(), 0u);
    player.checkScreen();
}

TEST_F(SummitJourney, RefusalsAndAnEmptyCounterSendNothingAndADroppedConnectionClosesTheVersusScreen) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kHalfPastTwelve));
    ASSERT_TRUE(openMap());
    const auto holder = heldByAnother();
    ASSERT_TRUE(holder);
    ASSERT_TRUE(tapSeat(holder->pos.value_or(0)));
    ASSERT_TRUE(settleOn("PeakVSLayer"));

    // The position changed meanwhile: no toast, the map asks its floor again, the versus screen stays.
    const int floors = sentCount(player, "OPEN_PEAK_REQUEST");
    player.refuseNext<c2s::START_PEAK_BATTLE_REQUEST>(kPositionChanged);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "OPEN_PEAK_REQUEST") == floors + 1 && loading() == 0; },
                               "the floor asked again", kNet));
    player.settle();
    EXPECT_FALSE(toastSays(player, "该位置已易主"));
    EXPECT_EQ(player.topName(), "PeakVSLayer");

    // A holder whom another player is fighting: the check says so and the player is asked first; a cancel sends
    // nothing more.
    OtherPlayer rival(player.server(), "rival", [&] { player.frame(); });
    ASSERT_TRUE(rival.logIn("断水客"));
    const auto begun = rival.mark();
    rival.send(c2s::START_PEAK_BATTLE_REQUEST{holder->playerId.value_or(0), holder->serverId.value_or(0), 0,
                                              holder->pos.value_or(0), map() ? map()->floorId() : 1});
    ASSERT_TRUE(rival.waitFor<s2c::FIGHT_BEGIN>({}, begun)) << "the rival's fight runs";
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(settleOn("OperateSure"));
    EXPECT_EQ(shownText(player, "txt_message"), data::text("LunJianFeng_txt_vs_tip"));
    const int starts = sentCount(player, "START_PEAK_BATTLE_REQUEST");
    ASSERT_TRUE(player.tap("btn_cancel"));
    ASSERT_TRUE(settleOn("PeakVSLayer"));
    EXPECT_EQ(sentCount(player, "START_PEAK_BATTLE_REQUEST"), starts);

    // No challenges left: the challenge says so and sends nothing.
    s2c::ChallengeTime none;
    none.type = int(data::EnumRecoverableResType::PEAK), none.currentValue = 0, none.maxValue = 5;
    player.game().get<net::Protocol>().dispatch(s2c::CHALLENGE_TIME{none});
    ASSERT_TRUE(player.tap("btn_challenge"));
    player.frames(2);
    EXPECT_TRUE(toastSays(player, data::text("LunJianFeng_peak_error")));
    EXPECT_EQ(sentCount(player, "START_PEAK_BATTLE_REQUEST"), starts);

    // A dropped connection: the versus screen goes with it and the map comes back after the re-login.
    ASSERT_TRUE(player.reLogin());
    player.settle();
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(summit::kVSPath));
    EXPECT_EQ(player.topName(), "PeakMainLayer");
    EXPECT_EQ(peak().getActivityStatus(), 0);
    player.checkScreen();
}

TEST_F(SummitJourney, AtTwentyThreeFiftyFiveTheSummitScreensCloseAndAbandoningIsRefusedUnsent) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kTwentyThreeFiftyFour));
    ASSERT_TRUE(openMap());
    ASSERT_TRUE(player.tap("btn_paihang"));
    ASSERT_TRUE(settleOn("LunJianRank"));
    ASSERT_TRUE(player.waitFor([&] { return peak().getActivityStatus() == summit::kPeakClosed; }, "23:55", kNet));
    ASSERT_TRUE(settleOn("WulinLayer")) << "every summit screen but the entrance closes";
    EXPECT_FALSE(player.find("icon_battletime1")->isVisible() && peak().getActivityStatus() == 0);
    const int abandons = sentCount(player, "ABANDON_PEAK_REQUEST");
    peak().requestAbandonPeak();
    player.frames(2);
    EXPECT_TRUE(toastSays(player, data::text("LunJianFeng_txt_Close")));
    EXPECT_EQ(sentCount(player, "ABANDON_PEAK_REQUEST"), abandons);
    EXPECT_EQ(loading(), 0);
    ASSERT_TRUE(player.tap("btn_baoming"));
    player.frames(2);
    EXPECT_TRUE(toastSays(player, data::text("LunJianFeng_txt_open"))) << "the entrance stays, closed";
}

}  // namespace
}  // namespace nf::test::summit_journey
