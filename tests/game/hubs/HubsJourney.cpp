// The activity hub as a player meets it: from the town's arena button, an open tile swaps the page beside the
// tiles, a locked one says the level it opens at and changes nothing; a dropped connection's re-login keeps every
// tile.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKTableView.h"

namespace nf::test::hubs_journey {
namespace {

constexpr int kLevel = 15;  // past the arena's (12) and the trials' (14) levels, short of the tower's (16)

TEST(HubsJourney, AnOpenTileSwapsThePageAndALockedOneSaysItsLevel) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "hubs", kLevel); }});
    ASSERT_TRUE(enterTownAs(player, "hubs"));

    ASSERT_TRUE(player.tap("pvpBtn"));
    ASSERT_TRUE(player.waitFor("ActivityLayer"));
    player.settle();
    auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
    ASSERT_TRUE(hub);
    // Entries 4, 3, 2, 1 from the top: the hub opens on the arena, the last tile.
    EXPECT_EQ(hub->tileCount(), 4);
    EXPECT_EQ(hub->choice(), 4);
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Arena);
    const BaseLayer* arenaPage = hub->pane();

    ASSERT_TRUE(tapHubTile(player, 1));  // the trials, open at this level
    player.settle();
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Carbon);
    EXPECT_EQ(hub->choice(), 1);
    EXPECT_NE(hub->pane(), arenaPage);

    ASSERT_TRUE(tapHubTile(player, 3));  // the tower, locked
    player.frames(5);
    const int level = data::FunctionOpenConfigure().getOpenLevel(401).value_or(0);
    EXPECT_TRUE(toastSays(player, *data::stringUtils::format(data::text("common_function_openlevel"), level)));
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Carbon);
    EXPECT_EQ(hub->choice(), 1);
    player.checkScreen();

    // As a scene of its own the hub shows no page until a tile is touched.
    the<AlertManager>().changeScene(std::string(SceneType::ACTIVITY));
    player.frame();
    ASSERT_TRUE(player.waitFor("ActivityLayer"));
    player.settle();
    hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->pane(), nullptr);
    ASSERT_TRUE(tapHubTile(player, 4));
    player.settle();
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Arena);
}

// With more tiles than the column holds, the hub still opens with the chosen tile in sight and no tile cut at the
// column's top: the arena's, the last, from the town's button, shows three quarters at the foot below whole tiles;
// the first from an entry that comes first.
TEST(HubsJourney, TheChosenTileShowsInTheColumnUnderWholeTiles) {
    constexpr int kManyTiles = 40;  // seven tiles, the column holds three and a half
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "hubs", kManyTiles); }});
    ASSERT_TRUE(enterTownAs(player, "hubs"));
    const auto chosenInSight = [&](int place) {
        auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
        const QKWidget* view = hub ? player.find("tableViewLen_" + std::to_string(hub->tileCount())) : nullptr;
        const QKWidget* tile = player.find("ActivityLayer_" + std::to_string(place) + ".tile");
        if (!view || !tile) return false;
        const engine::Rect column = view->getWorldBoundingBox(), box = tile->getWorldBoundingBox();
        for (int other = 1; other <= hub->tileCount(); ++other) {
            const QKWidget* cell = player.find("ActivityLayer_" + std::to_string(other));
            if (!cell || !cell->isVisible()) continue;
            const engine::Rect edge = cell->getWorldBoundingBox();
            if (edge.maxY() > column.maxY() + 1 && edge.minY() < column.maxY() - 1) return false;  // cut at the top
        }
        const float shown = std::min(box.maxY(), column.maxY()) - std::max(box.minY(), column.minY());
        return hub->choice() == place && shown >= box.size.height / 2;
    };

    ASSERT_TRUE(player.tap("pvpBtn"));
    ASSERT_TRUE(settleOn(player, "ActivityLayer"));
    auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->tileCount(), 7);
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Arena);
    EXPECT_TRUE(chosenInSight(7)) << "the arena's tile, the last";
    player.game().get<AlertManager>().closeAll();
    player.settle();

    player.game().get<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_ShengNongKuang);
    ASSERT_TRUE(settleOn(player, "ActivityLayer"));
    EXPECT_TRUE(chosenInSight(2)) << "the mines, second from the top";
}

// A flick down past the martial-world hub's first tile bounces the column a little and brings it back: the tiles
// never leave most of the column empty.
TEST(HubsJourney, AFlickPastTheFirstTileBouncesALittleAndComesBack) {
    constexpr int kAllTiles = 60;  // eight tiles, the column holds three and a half
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "hubs", kAllTiles); }});
    ASSERT_TRUE(enterTownAs(player, "hubs"));
    player.game().get<hubs::WulinManager>().showLayer(hubs::WulinManager::TAP_ZhengBaSai);
    ASSERT_TRUE(settleOn(player, "WulinLayer"));
    auto* hub = dynamic_cast<hubs::WulinLayer*>(player.top());
    ASSERT_TRUE(hub);
    auto* column = dynamic_cast<QKTableView*>(player.find("tableViewLen_" + std::to_string(hub->tileCount())));
    ASSERT_TRUE(column);
    const float top = column->getContentOffset().y, height = column->getViewSize().height;
    ASSERT_LT(height, column->getInnerContainerSize().height) << "the column scrolls";
    const engine::Rect box = column->getWorldBoundingBox();
    const float x = box.minX() + box.size.width / 2;
    player.drag({x, box.minY() + height * 0.7f}, {x, box.minY() + height * 0.1f}, 4);  // a quick flick downwards
    float furthest = top;
    for (int frame = 0; frame < 120; ++frame) {
        player.frames(1);
        furthest = std::min(furthest, column->getContentOffset().y);
    }
    EXPECT_LT(furthest, top) << "it did go past the first tile";
    EXPECT_GE(furthest, top - height * 0.1f - 1) << "but only a little";
    EXPECT_FLOAT_EQ(column->getContentOffset().y, top) << "and came back";
    player.takeFaults();
}

// The dialogs that say what is short lead where it is won: too little qi to the hub on its tower entry, too little
// equipment to the campaign map.
TEST(HubsJourney, AReLoginAfterADropKeepsTheTilesAndThePage) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "hubs", kLevel); }});
    ASSERT_TRUE(enterTownAs(player, "hubs"));
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    ASSERT_TRUE(player.tap("pvpBtn"));
    ASSERT_TRUE(settleOn(player, "ActivityLayer"));
    auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->tileCount(), 4) << "the same tiles as before the drop";
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Arena);
    EXPECT_TRUE(player.find("btn_go")) << "the arena's page";
}

TEST(HubsJourney, TheShortOfQiAndShortOfEquipmentDialogsLeadToTheTowerAndTheCampaign) {
    constexpr int kTower = 16;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "climber", kTower); }});
    ASSERT_TRUE(enterTownAs(player, "climber"));
    auto& connection = player.game().get<connection::CommonManager>();

    connection.showNeedZhenqiComfirmLayer();
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("ActivityLayer"));
    player.settle();
    auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->paneEntryId(), hubs::ActivityManager::TAP_Climb);
    player.game().get<AlertManager>().closeAll();
    player.settle();

    connection.showNeedEquipComfirmLayer();
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(player.waitFor("MissionLayer"));
    player.settle();
}

// The town's right column leads to the encounters too, once its button shows: at that level the stand-in offers the
// meals, so the encounters hub opens. (What the button says while nothing is offered, the encounters' own journey
// covers.)
TEST(HubsJourney, TheEncountersButtonShowsAtItsLevelAndAsksTheEncounters) {
    constexpr int kEncounters = 18;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "wanderer", kEncounters); }});
    ASSERT_TRUE(enterTownAs(player, "wanderer"));
    ASSERT_TRUE(player.tap("qiyuBtn"));
    EXPECT_TRUE(player.waitFor("QiyuHomeLayer"));
    EXPECT_FALSE(toastSays(player, data::text("QiyuManager_wuhuodong")));
    player.checkScreen();
}

}  // namespace
}  // namespace nf::test::hubs_journey
