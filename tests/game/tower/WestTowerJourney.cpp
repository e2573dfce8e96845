// The west tower as a player meets it, against the stand-in: the hub puts the running season's tower first, its page
// opens the tower's screen, a floor fought and won counts for the season and is then swept with every challenge left,
// kept after a re-login.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/model/MainPlayer.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::west_tower_journey {
namespace {

constexpr int kLevel = 60;  // the west tower opens here

TEST(WestTowerJourney, AFloorWonCountsForTheSeason) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "westward", kLevel); }});
    ASSERT_TRUE(enterTownAs(player, "westward"));
    auto& west = player.game().get<tower::WestClimbManager>();
    ASSERT_TRUE(west.getIsOpen());

    ASSERT_TRUE(player.tap("pvpBtn"));
    ASSERT_TRUE(player.waitFor("ActivityLayer"));
    player.settle();
    // The open tower is moved up to the front of the list.
    const auto place = player.game().get<hubs::ActivityManager>().getIndexById(hubs::ActivityManager::TAP_WestClimb);
    ASSERT_TRUE(place);
    EXPECT_LE(*place, 2);
    ASSERT_TRUE(tapHubTile(player, *place));
    player.settle();
    ASSERT_TRUE(player.tap("btn_go"));
    ASSERT_TRUE(player.waitFor("XilingListLayer", kNet));
    player.settle();
    EXPECT_EQ(west.getCurFloorId(), 1);
    EXPECT_EQ(west.getFloorRewardType(1), tower::WestClimbManager::PASS_HISTORY);
    {
        // The floor's rewards stand as one row centred in their panel, under the centred heading.
        auto* panel = player.find("panel_reward");
        ASSERT_TRUE(panel);
        ASSERT_FALSE(panel->getChildren().empty());
        float left = 1e9f, right = -1e9f;
        for (const auto& icon : panel->getChildren()) {
            const auto box = icon->getWorldBoundingBox();
            left = std::min(left, box.origin.x);
            right = std::max(right, box.origin.x + box.size.width);
        }
        const auto area = panel->getWorldBoundingBox();
        EXPECT_NEAR((left + right) / 2, area.origin.x + area.size.width / 2, 1);
    }

    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("XilingListLayer", kNet));
    player.settle();
    EXPECT_EQ(west.getPassedFloorId(), 1);
    EXPECT_EQ(west.getCurFloorId(), 2);
    EXPECT_EQ(west.getFloorRewardType(1), tower::WestClimbManager::PASS_AGAIN);

    // The passed floor is swept with every challenge left: one row each, and the counter is spent.
    const auto* counter =
        player.game().get<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::XILING);
    ASSERT_TRUE(counter);
    const int left = counter->getLeftChallengeTimes();
    ASSERT_GT(left, 0);
    ASSERT_TRUE(player.tap("btn_sweep"));
    ASSERT_TRUE(player.waitFor("ClimbSweepLayer", kNet));
    player.settle();
    EXPECT_EQ(dynamic_cast<campaign::QuickPassReslutListLayer*>(player.top())->rowCount(), left);
    EXPECT_EQ(counter->getLeftChallengeTimes(), 0);
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    // With none left, a sweep asks nothing of the server.
    ASSERT_TRUE(player.tap("btn_sweep"));
    player.settle();
    EXPECT_EQ(player.topName(), "XilingListLayer");

    // The stand-in kept the floor: a re-login and the tower's record say the same.
    player.dropConnection();
    auto& connection = player.game().get<connection::CommonManager>();
    ASSERT_TRUE(player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the re-login", kNet));
    player.settle();
    west.requestSerdangInfo();
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "XilingListLayer" && west.getPassedFloorId() == 1; },
                               "the tower's record", kNet));
    player.checkScreen();
}

}  // namespace
}  // namespace nf::test::west_tower_journey
