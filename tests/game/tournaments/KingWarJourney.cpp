// The team contest from the town by taps, after the contest: the Wulin hall's page with the reigning champions, the
// contest's screen on the champion's pane, a team created there (an empty name refused first) whose arrival shows
// the own team once and no second contest screen; and a red packet handed out by a champion, opening over the town,
// claimed by a tap once its opening has played.
#include <gtest/gtest.h>

#include "ContestJourney.h"
#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

using tournaments::KingOfWarManager;

constexpr int kContestTab = 3;

struct KingWarJourney : ContestJourney {
    int screensNamed(std::string_view name) {
        int n = 0;
        for (auto* layer : player.game().get<AlertManager>().openLayers()) n += layer->className() == name;
        return n;
    }
};

TEST_F(KingWarJourney, AfterTheContestATeamIsCreatedFromTheChampionsPaneAndShowsItselfOnce) {
    server::world::forceStage(player.server(), "king_war", KingOfWarManager::ActivityState_End);
    ASSERT_TRUE(player.waitFor([&] { return contest().getActivityState() == KingOfWarManager::ActivityState_End; },
                               "the end of the contest", kNet));
    ASSERT_TRUE(
        player.waitFor([&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                       "the Wulin hall's button", kNet));
    ASSERT_TRUE(player.tap("btn_wulin"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    const auto place = player.game().get<hubs::WulinManager>().getIndexById(kContestTab);
    ASSERT_TRUE(place);
    ASSERT_TRUE(player.tap("ActivityLayer_" + std::to_string(*place) + ".tile"));
    ASSERT_TRUE(player.waitFor([&] { return player.find("panel_kaiqi") && player.find("panel_kaiqi")->isVisible(); },
                               "the reigning champions", kNet));
    const std::string champions = text("panel_kaiqi.txt_teamname");
    EXPECT_FALSE(champions.empty());

    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    ASSERT_TRUE(player.waitFor([&] { return text("txt_teamname") == champions; }, "the champion's pane", kNet));
    ASSERT_TRUE(player.tap("btn_myTeam"));
    ASSERT_TRUE(settleOn("KingWarCreateTeamLayer"));
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_EQ(player.topName(), "KingWarCreateTeamLayer") << "an empty name is refused";
    EXPECT_TRUE(toastSays(player, data::text("KingWarCreatTeamInput")));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("青锋剑阁");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(settleOn("KingWarMyTeamLayer"));
    EXPECT_TRUE(contest().checkIsInTeam());
    EXPECT_EQ(screensNamed("KingWarMainLayer"), 1) << "no second contest screen";
    EXPECT_EQ(screensNamed("KingWarMyTeamLayer"), 1);

    // Back on the pane, a later team record opens the own team no more.
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    contest().requestContestHistory();
    player.wait(2);
    EXPECT_EQ(screensNamed("KingWarMyTeamLayer"), 0);
}

TEST_F(KingWarJourney, ARedPacketOpensOverTheTownAndATapAfterItsOpeningClaimsIt) {
    ASSERT_TRUE(settleOn("MenuLayer"));
    const auto& cast = server::world::cast(player.server());
    ASSERT_FALSE(cast.teams().empty());
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "contest.red_packet",
                                             {.cast = cast.teams().front().members[0], .target = account}));
    ASSERT_TRUE(settleOn("KingWarRedPackLayer"));
    auto* popup = dynamic_cast<tournaments::KingWarRedPackLayer*>(player.top());
    ASSERT_TRUE(popup);
    EXPECT_NE(text("txt_name").find(cast.player(cast.teams().front().members[0])->name), std::string::npos);
    ASSERT_TRUE(player.waitFor([&] { return popup->tapsEnabled(); }, "the packet's opening", kNet));
    const auto claimed = [&] {
        return player.server().db().scalar("SELECT claimed FROM contest_packets WHERE player = ?", {account});
    };
    player.tapAt({568, 320});  // anywhere on the packet
    ASSERT_TRUE(settleOn("RewardListMessage")) << "the packet's reward";
    ASSERT_TRUE(player.waitFor([&] { return claimed() == 1; }, "the claim", kNet));
    EXPECT_TRUE(contest().redPackets().empty());
}

}  // namespace
}  // namespace nf::test
