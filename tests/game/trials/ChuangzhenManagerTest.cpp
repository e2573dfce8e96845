// The grid trial's model and screens on a blank scene, the server's messages handed straight to their handlers: the
// cells' places, blocks and reachability; the floor message's states, elements, buffs and shares; a cell message
// that uncovers a guard, takes an organ or repeats a state; the open rule against a fallen line-up; the boss's
// success and the end of the run; the zone strip's offset; the map laying out floors of two widths; the success
// list's shape and the last boss closing the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/Director.h"
#include "framework/core/Scope.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/data/Texts.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/trials.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using trials::ChuangzhenManager;
using M = ChuangzhenManager;

// Fixture for the trial's model on a blank scene. It gives the player a line-up and a zone list,
// then lets a test feed messages through dispatch() or floor() and read the result from trial() or
// from the codes gathered in sent.
struct ChuangzhenManagerTest : ::testing::Test {
    ChuangzhenManagerTest() : player({.start = JourneyOptions::Start::Blank}) {
        tourPlayer(7, 60);
        grantTourHeroes();
        // Line-up 5 has nine stations; 9001 and 9002 stand on the first two and 0 marks an empty
        // one. The guard test relies on these two being the whole line-up.
        dispatch(s2c::ALL_FORMATION_DATA{
            std::vector<s2c::FormationRecord>{{5, std::vector<std::int64_t>{9001, 9002, 0, 0, 0, 0, 0, 0, 0}}}});
        dispatch(s2c::RUSH_ZONE_INFOS{std::vector<s2c::RushZoneState>{{1, false, true}}});
        // Hooked up after the two messages above, so anything sent while they are handled is not
        // in the counts. Only the code of a message is kept, not its contents.
        player.game().get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    // Counts messages of type T sent since the fixture was built. The total is never reset, so
    // tests compare a count taken before a step with one taken after it.
    template <class T>
    int sentOf() const {
        return int(std::count(sent.begin(), sent.end(), T::code));
    }
    // Runs the handlers at once, so state can be read on the next line, and then lowers any
    // loading veil so that it does not carry over into the next step.
    template <class T>
    void dispatch(const T& message) {
        player.game().get<net::Protocol>().dispatch(message);
        if (auto* veil = loadingView()) veil->hideAllLoading();
    }
    M& trial() { return player.game().get<M>(); }
    /// Floor 1 of zone 1 (5 by 4) with the cells and elements given.
    void floor(const std::string& open, std::vector<s2c::RushElement> elements = {}, std::string organ = "",
               std::string shares = "", int checkpoint = 1) {
        // openPoints is a list of cell_state pairs joined by "|", shares a list of hero_share
        // pairs in the same form, and organ a list of ids joined by commas. Cells left out of
        // openPoints are closed.
        s2c::RUSH_CHECK_POINT_INFO m;
        m.checkpointId = checkpoint;
        m.openPoints = open;
        m.elements = std::move(elements);
        m.organ = std::move(organ);
        m.roleState = std::move(shares);
        dispatch(m);
    }

    JourneyPlayer player;
    std::vector<std::uint16_t> sent;
};

TEST_F(ChuangzhenManagerTest, CellsStandOnTheirPlacesWithBlocksCutAtTheEdgesAndEdgeNeighboursOnly) {
    floor("7_2");
    ASSERT_EQ(trial().width(), 5);
    struct Place {
        int cell;
        float x, y;
        std::size_t block;
    };
    // Cells count from 1 along each row, 120 apart across and 110 down. Cell 7 is the second of
    // row two: x = 178 + 120 = 298, y = 532 - 110 = 422. A corner's block has 4 cells, an edge's 6
    // and an inner cell's 9, the cell itself included.
    for (const auto& [cell, x, y, block] :
         std::vector<Place>{{1, 178, 532, 4}, {5, 658, 532, 4}, {6, 178, 422, 6}, {3, 418, 532, 6}, {7, 298, 422, 9}}) {
        EXPECT_EQ(trial().getPositionByIndex(cell), (std::pair<float, float>{x, y})) << cell;
        EXPECT_EQ(trial().getRoundGrid(cell).size(), block) << cell;
    }
    // The order matters as well as the contents: ascending by cell number, with 7 itself in the
    // middle. The locks of an uncovered guard are announced in this order.
    EXPECT_EQ(trial().getRoundGrid(7), (std::vector<int>{1, 2, 3, 6, 7, 8, 11, 12, 13}));
    // Cell 7 is open: its edge neighbours are reachable, the diagonal ones are not.
    for (const int near : {2, 6, 8, 12}) EXPECT_TRUE(trial().canTouchOpen(near)) << near;
    for (const int diagonal : {1, 3, 11, 13}) EXPECT_FALSE(trial().canTouchOpen(diagonal)) << diagonal;
}

// One message mixes good and bad entries: "bad" and "x" have no pair to read, cell 30 lies beyond
// the 20 cells of a 5 by 4 floor, and element 999 and organ 77 are unknown. None of them may spoil
// the entries beside it.
TEST_F(ChuangzhenManagerTest, TheFloorMessageSetsStatesElementsBuffsAndSharesAndAGuardBlocksItsClosedCells) {
    // A got guard (element 11) at 7 still listed, a box at 2, two organs of type 1 and an unknown one.
    floor("1_2|2_1|7_2|bad|30_1", {{2, 1}, {7, 11}, {9, 999}}, "1,3,1,77", "9001_0|9002_0.5|x");
    EXPECT_EQ(trial().type, 1);
    EXPECT_EQ(trial().level, 1);
    EXPECT_EQ(trial().stateOf(2), M::GridStateOpen);
    EXPECT_EQ(trial().stateOf(3), M::GridStateClosed);
    EXPECT_EQ(trial().mapState.count(30), 0u) << "a cell outside the floor is kept out";
    EXPECT_EQ(trial().elementOf(2)->type, M::ElementBox);
    ASSERT_TRUE(trial().elementOf(9));
    EXPECT_FALSE(trial().elementOf(9)->type) << "an element without a row has no kind";
    // The guard's block: its closed cells are locked even though the guard is got.
    for (const int cell : {3, 6, 8, 11, 12, 13}) EXPECT_EQ(trial().touchOf(cell), M::DisTouch) << cell;
    // Cell 4 is outside the guard's block, so it is not locked, although none of its edge
    // neighbours is open. touchOf tells of locks only; reach is canTouchOpen's matter.
    EXPECT_EQ(trial().touchOf(4), M::CanTouch);
    // Organ 1 is listed twice and counts twice: 5 - 5 + 5 = 5. Dropping the repeat would give 0.
    EXPECT_EQ(trial().getOrganBuffByType(1).value, 5 - 5 + 5);
    EXPECT_FALSE(trial().getOrganBuffByType(2).value);
    // A share of 0 must be kept as a fallen hero and not be taken for a missing entry, which reads
    // as 1.
    EXPECT_EQ(trial().getRoleStateById(9001), 0);
    EXPECT_EQ(trial().getRoleStateById(9002), 0.5);
    EXPECT_EQ(trial().getRoleStateById(9003), 1) << "a hero the floor does not name is full";
    EXPECT_TRUE(player.game().get<AlertManager>().getLayerByName(M::kMainPath)) << "the map opened";
}

TEST_F(ChuangzhenManagerTest, AnUncoveredGuardLocksItsBlockFirstAndARepeatedStateIsNoChange) {
    floor("1_2");
    Scope scope;
    // Each entry holds the cell, the kind and whether the state changed. The kind is empty for a
    // cell that is merely locked.
    std::vector<std::tuple<int, std::optional<int>, bool>> seen;
    std::vector<int> brushed;
    the<Director>().listen(
        scope, M::ReceiveGridElement,
        [&](const int& c, const std::optional<int>& k, const bool& ch) { seen.emplace_back(c, k, ch); });
    the<Director>().listen(scope, M::ReceiveCloudBrush, [&](const int& c) { brushed.push_back(c); });
    dispatch(s2c::GRID_ELEMENT{2, M::GridStateOpen, M::ElementGuard, 1});
    // Block of 2: 1 (got), 3, 6, 7, 8 closed, each announced before the guard's own cell.
    const std::vector<std::tuple<int, std::optional<int>, bool>> expected{{3, std::nullopt, true},
                                                                          {6, std::nullopt, true},
                                                                          {7, std::nullopt, true},
                                                                          {8, std::nullopt, true},
                                                                          {2, 0, true}};
    EXPECT_EQ(seen, expected);
    // Cell 2 is in the top row, so nothing lies above it, and 1 on its left is already got; that
    // leaves 7 below, then 3 on the right. The diagonal cells 6 and 8 are locked but not brushed.
    EXPECT_EQ(brushed, (std::vector<int>{7, 3})) << "the closed edge neighbours, above, left, below, right";
    seen.clear();
    // The repeat names no element and still raises one event for its own cell; the block is not
    // announced a second time.
    dispatch(s2c::GRID_ELEMENT{2, M::GridStateOpen, std::nullopt, std::nullopt});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(std::get<2>(seen[0])) << "the same state again is no change";
    EXPECT_EQ(trial().touchOf(3), M::DisTouch) << "a lock stays until the next floor message";
}

TEST_F(ChuangzhenManagerTest, AnOrganTakenAddsItsBuffAndANumberOfZeroIsADebuffThatAddsNothing) {
    floor("1_2");
    Scope scope;
    std::vector<std::optional<int>> kinds;
    std::vector<int> organs;
    the<Director>().listen(scope, M::ReceiveGridElement,
                           [&](const int&, const std::optional<int>& k, const bool&) { kinds.push_back(k); });
    the<Director>().listen(scope, M::ReceiveBuffElement, [&](const int& id) { organs.push_back(id); });
    dispatch(s2c::GRID_ELEMENT{2, M::GridStateGet, M::ElementBuff, 1});   // +5 attack
    dispatch(s2c::GRID_ELEMENT{6, M::GridStateGet, M::ElementBuff, 4});   // 0 defence
    dispatch(s2c::GRID_ELEMENT{3, M::GridStateGet, M::ElementBuff, 99});  // no row
    // Organ 1 raises its stat and is kind 1, organ 4 has the number 0 and is kind 2, and organ 99,
    // having no row, is kind 0.
    EXPECT_EQ(kinds, (std::vector<std::optional<int>>{1, 2, 0}));
    // The unknown organ raises no buff event, though its cell was announced above.
    EXPECT_EQ(organs, (std::vector<int>{1, 4}));
    EXPECT_EQ(trial().getOrganBuffByType(1).value, 5);
    EXPECT_EQ(trial().getOrganBuffByType(2).value, 0);
}

TEST_F(ChuangzhenManagerTest, AGuardIsFoughtOnlyWithALivingHeroOnTheLineUp) {
    const auto openGuard = [&](const std::string& shares) {
        floor("1_2|2_1", {{2, 11}}, "", shares);
        // Taken after the floor message, so the difference holds only what OpenPoint itself sends.
        const int before = sentOf<c2s::OPEN_POINT>();
        trial().OpenPoint(2);
        return sentOf<c2s::OPEN_POINT>() - before;
    };
    EXPECT_EQ(openGuard("9001_0|9002_0"), 0);
    EXPECT_TRUE(toastSays(player, data::text("CrossArray_tip_gofight")));
    EXPECT_EQ(openGuard("9001_0"), 1) << "9002 has no entry: full";
    dispatch(s2c::ALL_FORMATION_DATA{
        std::vector<s2c::FormationRecord>{{5, std::vector<std::int64_t>{0, 0, 0, 0, 0, 0, 0, 0, 0}}}});
    // With no shares given every hero counts as full, so it is the line-up alone that holds the
    // fight back.
    EXPECT_EQ(openGuard(""), 0) << "an empty line-up";
    // A cell without an element sends nothing; a closed one is always asked.
    floor("1_2|2_1");
    // The line-up is still empty here, which shows that it does not hold back a closed cell. The
    // single message comes from cell 3.
    const int before = sentOf<c2s::OPEN_POINT>();
    trial().OpenPoint(2);
    trial().OpenPoint(3);
    EXPECT_EQ(sentOf<c2s::OPEN_POINT>() - before, 1);
}

TEST_F(ChuangzhenManagerTest, ALastBossAsksForTheZonesBeforeItsSuccessAndAFloorOfZeroEndsTheRun) {
    floor("1_2");
    Scope scope;
    // Notes how many zone requests had gone out at the moment of each success event, which proves
    // the order and not just the number.
    std::vector<int> zoneAsksAtSuccess;
    the<Director>().listen(scope, M::ReceiveSuccess, [&](const std::vector<data::DropRecord>&, const int&) {
        zoneAsksAtSuccess.push_back(sentOf<c2s::GAIN_RUSH_ZONE_INFO>());
    });
    const int asked = sentOf<c2s::GAIN_RUSH_ZONE_INFO>();
    dispatch(s2c::PASS_BOSS{std::nullopt, std::nullopt});
    dispatch(s2c::PASS_BOSS{std::vector<s2c::DropItem>{{3, 0, 100}}, 0});
    dispatch(s2c::PASS_BOSS{std::nullopt, 1});
    // An absent flag and a flag of 0 both mean that the boss is not the last. With 1, the request
    // is already counted when the event arrives. Missing rewards do not stop the event.
    EXPECT_EQ(zoneAsksAtSuccess, (std::vector<int>{asked, asked, asked + 1}));
    floor("", {}, "", "", 0);
    EXPECT_EQ(trial().type, 0);
    EXPECT_EQ(trial().level, 0);
    EXPECT_TRUE(trial().mapState.empty());
    // A sweep without floors opens nothing.
    dispatch(s2c::RUSH_SWEEP_ITEMS{});
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(M::kQuickPassPath));
}

// The step is 200 for each zone after the first: 3 passed gives -(3 - 1) * 200 = -400, while 5
// would give -800 and is held at -560.
TEST(CrossArrayChooseLayer, TheStripIsHeldBetweenItsStartAndItsEnd) {
    // With no zone passed the strip stays at its start (not 200 past it); then a step a zone, held at its end.
    for (const auto& [passed, x] : std::vector<std::pair<int, float>>{{0, 0}, {1, 0}, {3, -400}, {5, -560}, {9, -560}})
        EXPECT_EQ(trials::CrossArrayChooseLayer::stripOffset(passed), x) << passed;
}

// The pair is the number of cells and the list's width. Up to eight, the width is 115 a cell, so 8
// * 115 = 920; nine rewards take ten cells, the extra one empty, and the full 1136.
TEST(CrossArraySuccessLayer, EightRewardsFitTheirCellsAndMoreScrollTheWholeWidthAfterAnEmptyCell) {
    EXPECT_EQ(trials::CrossArraySuccessLayer::listShape(8), (std::pair<int, float>{8, 920}));
    EXPECT_EQ(trials::CrossArraySuccessLayer::listShape(9), (std::pair<int, float>{10, 1136}));
    EXPECT_EQ(trials::CrossArraySuccessLayer::listShape(1), (std::pair<int, float>{1, 115}));
}

TEST_F(ChuangzhenManagerTest, ALaterFloorOfAnotherWidthPlacesEveryCellAfreshAndHidesTheRest) {
    floor("1_2", {}, "", "", 3);  // 6 by 5
    auto* map =
        dynamic_cast<trials::CrossArrayMainLayer*>(player.game().get<AlertManager>().getLayerByName(M::kMainPath));
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->cellWidget(30));
    // The map pointer taken on the first floor is used again below, so the layer must stay open
    // and lay itself out anew. Cell 6 ended row one at width 6 and starts row two at width 5.
    floor("1_2");  // 5 by 4
    for (const int cell : {6, 7, 20}) {
        const auto [x, y] = trial().getPositionByIndex(cell);
        EXPECT_EQ(map->cellWidget(cell)->getPosition(), (Vec2{x, y})) << cell;
        EXPECT_TRUE(map->cellWidget(cell)->isVisible()) << cell;
    }
    // Cells past the new floor's 20 keep their widgets and are only hidden.
    for (const int cell : {21, 30}) EXPECT_FALSE(map->cellWidget(cell)->isVisible()) << cell;
}

TEST_F(ChuangzhenManagerTest, TheLastBossesListClosesTheMapAndAnotherBossesLeavesIt) {
    floor("1_2");
    auto& alerts = player.game().get<AlertManager>();
    player.settle();
    // The order counts: the boss with flag 0 must leave the map open for the second round, whose
    // list then closes it.
    for (const int last : {0, 1}) {
        dispatch(s2c::PASS_BOSS{std::vector<s2c::DropItem>{{3, 0, 100}}, last});
        ASSERT_TRUE(player.waitFor("CrossArraySuccessLayer"));
        player.settle();
        ASSERT_TRUE(player.tap("btn_ok"));
        player.settle();
        EXPECT_EQ(alerts.getLayerByName(M::kMainPath) != nullptr, last == 0) << last;
    }
}

TEST_F(ChuangzhenManagerTest, ABossesRewardsStandCentredBetweenTheTitleAndTheButtonNamedForTheDarkBand) {
    floor("1_2");
    player.settle();
    // Item 3 comes twice and must fill two cells. Merged into one, the list would have two cells
    // and its first centre would stand 57.5 left of the title's, outside the tolerance below.
    dispatch(s2c::PASS_BOSS{std::vector<s2c::DropItem>{{3, 0, 100}, {4, 0, 50}, {3, 0, 7}}, 0});
    ASSERT_TRUE(player.waitFor("CrossArraySuccessLayer"));
    player.settle();
    auto* title = player.find("img_title");
    auto* ok = player.find("btn_ok");
    auto* name = player.find("txt_namew");  // the first reward's
    ASSERT_TRUE(title && ok && name);
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(player.find("txt_name")->isVisible());
    const Rect titleBox = title->getWorldBoundingBox(), nameBox = name->getWorldBoundingBox();
    // y grows upwards, so the name's top edge must lie under the title's bottom edge, and its
    // bottom edge over the button's top.
    EXPECT_LT(nameBox.maxY(), titleBox.minY());
    EXPECT_GT(nameBox.minY(), ok->getWorldBoundingBox().maxY());
    // Three cells 115 wide centred under the title: the first one's middle stands one cell left of the title's.
    const auto middle = [](const Rect& box) { return (box.minX() + box.maxX()) / 2; };
    EXPECT_NEAR(middle(nameBox), middle(titleBox) - 115, 10);
}

}  // namespace
}  // namespace nf::test
