// The hubs' lists on the shipped entry tables: which rows a level reaches, their order, where an entry stands and
// which entries the activity hub brings forward.
#include <gtest/gtest.h>

#include <vector>

#include "framework/net/Protocol.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/hubs/HubTables.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/trials.h"

namespace nf::test {
namespace {

using hubs::ActivityManager;
using hubs::WulinManager;

template <class List>
std::vector<int> ids(const List& list) {
    std::vector<int> out;
    for (const auto* row : list.getlist()) out.push_back(row->id);
    return out;
}

struct HubListsTest : PlayerFixture {
    HubListsTest() {
        activities = &game.emplace<ActivityManager>();
        wulin = &game.emplace<WulinManager>();
    }
    ActivityManager* activities = nullptr;
    WulinManager* wulin = nullptr;
};

TEST_F(HubListsTest, TheActivityListGrowsWithTheLevelHighestIdFirstAndLeavesOnlyAtLogout) {
    activities->AddNormalActivity(1);
    EXPECT_EQ(ids(*activities), (std::vector<int>{4, 3, 2, 1}));
    activities->AddNormalActivity(35);
    EXPECT_EQ(ids(*activities), (std::vector<int>{8, 6, 5, 4, 3, 2, 1}));
    activities->AddNormalActivity(1);  // a lower level takes nothing away and adds no copy
    EXPECT_EQ(ids(*activities), (std::vector<int>{8, 6, 5, 4, 3, 2, 1}));
    activities->restart();
    EXPECT_TRUE(activities->getlist().empty());
}

TEST_F(HubListsTest, AnEntrysPlaceIsItsPositionOrTheFirstWhenUnlistedAndNoneWhenUnknown) {
    activities->AddNormalActivity(1);
    EXPECT_EQ(activities->getIndexById(ActivityManager::TAP_Arena), 4);
    EXPECT_EQ(activities->getIndexById(ActivityManager::TAP_Carbon), 1);
    EXPECT_EQ(activities->getIndexById(ActivityManager::TAP_WestClimb), 1) << "a row the level has not reached";
    EXPECT_EQ(activities->getIndexById(999), std::nullopt);
    EXPECT_EQ(activities->at(5), nullptr);
    EXPECT_EQ(activities->at(0), nullptr);
}

TEST_F(HubListsTest, TheChallengeOfFormationsComesForwardOnceItsFunctionOpens) {
    const int opens = data::FunctionOpenConfigure().getOpenLevel(2214).value_or(0);
    ASSERT_GT(opens, 35);
    activities->AddNormalActivity(35);
    activities->initList(opens - 1);
    EXPECT_EQ(ids(*activities), (std::vector<int>{8, 6, 5, 4, 3, 2, 1}));
    activities->AddNormalActivity(opens);
    activities->initList(opens);
    EXPECT_EQ(activities->getlist().front()->id, 8);
    // A later level-up sorts the list again, so the entry goes back to its place until the hub loads.
    activities->AddNormalActivity(50);
    EXPECT_EQ(ids(*activities), (std::vector<int>{10, 9, 8, 6, 5, 4, 3, 2, 1}));
}

TEST_F(HubListsTest, ThePublicEnemyComesForwardWhileItRunsFromItsLevel) {
    game.emplace<trials::WuLinEnemyManager>();
    const int opens = data::FunctionOpenConfigure().getOpenLevel(2219).value_or(0);
    const auto front = [&] {
        const auto all = ids(*activities);
        return std::vector<int>(all.begin(), all.begin() + 3);
    };
    constexpr int kLevel = 50;  // every entry listed
    ASSERT_LE(opens, kLevel);
    activities->AddNormalActivity(kLevel);
    the<net::Protocol>().dispatch(s2c::WULIN_ENEMIES_STATE{trials::WuLinEnemyManager::ActivityState_2});
    activities->initList(kLevel);
    EXPECT_EQ(front(), (std::vector<int>{8, 10, 9})) << "ended: only the formations entry moves";
    the<net::Protocol>().dispatch(s2c::WULIN_ENEMIES_STATE{trials::WuLinEnemyManager::ActivityState_1});
    activities->AddNormalActivity(kLevel);
    activities->initList(opens - 1);
    EXPECT_EQ(front(), (std::vector<int>{8, 10, 9})) << "below its level it stays in its place";
    activities->AddNormalActivity(kLevel);
    activities->initList(kLevel);
    EXPECT_EQ(front(), (std::vector<int>{8, 9, 10}));
}

TEST_F(HubListsTest, TheMartialListSkipsEntriesWhoseSwitchIsOffAndRebuildsWhenItChanges) {
    bool peakOn = false;
    const auto switches = [&](int type) { return type == 25 && peakOn; };
    wulin->AddNormalActivity(20, switches);
    EXPECT_EQ(ids(*wulin), (std::vector<int>{1, 8}));
    EXPECT_EQ(wulin->getIndexById(WulinManager::TAP_Hero), 2);
    peakOn = true;
    wulin->rebuild(45, switches);
    EXPECT_EQ(ids(*wulin), (std::vector<int>{1, 2, 3, 5, 8, 11, 12})) << "the escort race waits for its switch";
    EXPECT_EQ(wulin->getIndexById(WulinManager::TAP_Hero), 5);
}

TEST_F(HubListsTest, ThePlayerModelFillsBothListsAtItsLevel) {
    makePlayer().setLevel(20, 0);
    EXPECT_EQ(ids(*activities), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(ids(*wulin), (std::vector<int>{1, 8}));
}

// A row naming a module that no feature registered shows the hub's "being prepared" page in place of the play.
TEST_F(HubListsTest, EveryShippedEntryNamesAPageThatAFeatureRegistered) {
    for (const auto* row : hubs::ActivityConfig().filter([](const auto&) { return true; }))
        EXPECT_TRUE(hubs::hasPane(row->layer)) << row->name << ": " << row->layer;
    for (const auto* row : hubs::WulinConfig().filter([](const auto&) { return true; }))
        EXPECT_TRUE(hubs::hasPane(row->layer)) << row->name << ": " << row->layer;
}

// The column of tiles 145 high in 544 points holds three whole and a part: it opens at its top unless the chosen
// tile would show cut or not at all, and then by whole tiles, so that the top tile is never cut.
TEST(HubColumnTest, TheColumnOpensOnWholeTilesWithTheChosenOneInSight) {
    struct Case {
        int chosen, count, top;
    } cases[] = {
        {0, 6, 0}, {2, 6, 0},  // whole from the top
        {3, 6, 1}, {4, 6, 2},  // the fourth and fifth come up to the foot's last whole place
        {5, 6, 2},             // the last: the list's end would cut the top tile, so it shows in part
        {3, 4, 0},             // four tiles hardly pass the column: it stays at the top
        {1, 2, 0},             // fewer than the column holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(hubs::openingTopTile(c.chosen, c.count, 145, 544), c.top) << c.chosen << " of " << c.count;
    EXPECT_EQ(hubs::openingTopTile(2, 5, 145, 100), 2) << "a column shorter than a tile shows the chosen one on top";
}

}  // namespace
}  // namespace nf::test
