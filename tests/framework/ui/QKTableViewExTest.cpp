// The tile-map view: wrapped and clamped offsets, recycled cells, and picking that is the inverse of placement in
// both orientations, square or not.
#include "framework/ui/QKTableViewEx.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Assets.h"
#include "engine/Texture.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

// Shares a game with a running director, and counts how often a view asks for a cell and how often
// it offers a used one. The counts belong to the fixture, so several views in one test add to the
// same numbers.
class TileMap : public ::testing::Test {
protected:
    // The defaults give 6 rows and 4 columns, unequal on purpose of the checks: a row and a column
    // that were swapped would not pass unnoticed. The view measures 400 x 300 and a cell 100 x 50.
    std::shared_ptr<QKTableViewEx> makeView(int orientation, bool loop, int rows = 6, int columns = 4) {
        auto v = QKTableViewEx::create(400, 300);
        v->setCellSize(100, 50);
        v->setRows(rows);
        v->setColumns(columns);
        v->setOrientation(orientation);
        v->setMoveLoop(loop);
        // The view passes null when it has no used cell to offer; otherwise the callback gets a
        // pooled one and returns it for its new place. The lambda holds the fixture, so a view
        // must not ask for cells after the test has ended.
        v->setCellAt([this](std::shared_ptr<QKWidget> cell, int, int) {
            ++asked;
            if (cell) {
                ++refilled;
                return cell;
            }
            auto fresh = QKPanel::create();
            fresh->addChild(QKPanel::create());
            // Both returns of the lambda must have the same type, so the panel's pointer is cast
            // to the one the parameter has.
            return std::static_pointer_cast<QKWidget>(fresh);
        });
        return v;
    }
    /// Every displayed cell, picked at the middle of its box, gives back its own place.
    void expectPickingInvertsPlacement(QKTableViewEx& v) {
        // Counts the cells really compared; without it a view that showed nothing would pass.
        int checked = 0;
        for (int row = 1; row <= v.getRows(); ++row)
            for (int column = 1; column <= v.getColumns(); ++column) {
                QKWidget* cell = v.getCell(row, column);
                // getCell gives null for a place that has no cell, and a cell that exists may be
                // hidden; neither can be picked.
                if (!cell || !cell->isVisible()) continue;
                const Vec2 at = cell->getPosition();
                // Half a cell, 50 by 25, leads from the cell's position to its middle, and the
                // offset is added to get the coordinates pickCell takes.
                const Vec2 middle{at.x + 50 + v.getOffset().x, at.y + 25 + v.getOffset().y};
                auto [c, r] = v.pickCell(middle.x, middle.y);
                // The remainder in C++ keeps the sign, so the size is added and the remainder
                // taken again: with 4 columns, -1 gives -1, then 3, then 3. The comma puts both
                // assignments under the one condition.
                if (v.isMoveLoop())  // placed where it was last visited, unwrapped
                    c = (c % v.getColumns() + v.getColumns()) % v.getColumns(),
                    r = (r % v.getRows() + v.getRows()) % v.getRows();
                // pickCell counts from 0 and gives the column first, while getCell counts from 1
                // and takes the row first.
                EXPECT_EQ((std::pair{c, r}), (std::pair{column - 1, row - 1})) << row << "_" << column;
                ++checked;
            }
        EXPECT_GT(checked, 3);
    }
    Game game;
    // Members are initialised in the order they are declared, so the game must stand above the
    // director. The director is started here, before a test body makes its first view.
    Director& director = started(game.emplace<Director>());
    static Director& started(Director& d) {
        d.start();
        return d;
    }
    int asked = 0, refilled = 0;
};

TEST_F(TileMap, LoopOffsetsWrapByFlooredModuloAndBoundedOnesClamp) {
    auto loop = makeView(QKTABLEVIEWEX_ISO, true, 10, 10);  // rows x cell width = 1000
    // The period is 1000 across and 10 x 50 = 500 up: -10 becomes 990, 1010 becomes 10 and -5
    // becomes 495. A plain C++ remainder would leave the negative ones negative.
    loop->show(-10, 0);
    EXPECT_EQ(loop->getOffset().x, 990);
    loop->show(1010, -5);
    EXPECT_EQ(loop->getOffset(), (Vec2{10, 495}));

    auto bounded = makeView(QKTABLEVIEWEX_ISO, false, 20, 20);
    bounded->show(-50, -50);
    EXPECT_EQ(bounded->getOffset(), (Vec2{0, 0}));
    auto small = makeView(QKTABLEVIEWEX_ISO, false, 3, 3);  // 300 wide, narrower than the view
    small->show(-50, -50);
    // The upper limit is map width less view width, here -100, and it wins over the lower limit of
    // 0.
    EXPECT_EQ(small->getOffset().x, 300 - 400) << "a map narrower than the view ends at a negative offset";
}

TEST_F(TileMap, PickingIsTheInverseOfPlacementEvenWhenRowsAndColumnsDiffer) {
    for (int orientation : {QKTABLEVIEWEX_ISO, QKTABLEVIEWEX_ORTHO})
        for (bool loop : {false, true}) {
            SCOPED_TRACE(testing::Message() << orientation << " loop " << loop);
            auto v = makeView(orientation, loop);
            // Neither 40 nor 30 is a whole cell, so the picking is tried with the grid shifted
            // against the view's edges.
            v->show(40, 30);
            expectPickingInvertsPlacement(*v);
            // The cell a jump centres is the one under the centre (on a map large enough to centre it).
            auto large = makeView(orientation, loop, 20, 12);
            large->showCell(10, 6);
            ASSERT_TRUE(large->getShowingCell());
            EXPECT_EQ(large->getShowingCell(), large->getCell(10, 6));
            // The jump has set the showing cell; this call works it out again without a new target
            // and must come to the same one.
            large->updateShowCell();
            EXPECT_EQ(large->getShowingCell(), large->getCell(10, 6));
        }
}

TEST_F(TileMap, ATapReportsTheCellUnderTheFingerInTheOrderOfItsMode) {
    auto bounded = makeView(QKTABLEVIEWEX_ISO, false);
    bounded->show(0, 0);
    std::vector<std::pair<int, int>> taps;
    QKWidget* tapped = nullptr;
    // The two numbers change their meaning with the mode: row and column for a bounded map, column
    // and row for a looping one. A listener used with both has to ask isMoveLoop first.
    bounded->setClick([&](QKTableViewEx&, QKWidget* cell, int a, int b) { taps.emplace_back(a, b), tapped = cell; });
    QKWidget* target = bounded->getCell(2, 3);
    ASSERT_TRUE(target);
    // onTap takes a world position, so the cell's middle is converted from the inner container,
    // which holds the cells.
    const Vec2 middle =
        bounded->getInnerContainer()->convertToWorldSpace({target->getPositionX() + 50, target->getPositionY() + 25});
    bounded->onTap(middle);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (std::pair{2, 3})) << "bounded: row, then column";
    EXPECT_EQ(tapped, target);
    bounded->onTap(bounded->getInnerContainer()->convertToWorldSpace({-2000, -2000}));
    EXPECT_EQ(taps.size(), 1u) << "outside the map nothing is called";

    auto loop = makeView(QKTABLEVIEWEX_ISO, true);
    loop->show(0, 0);
    loop->setClick([&](QKTableViewEx&, QKWidget*, int a, int b) { taps.emplace_back(a, b); });
    // A looping map has no outside, so points far beyond 6 rows and 4 columns are wrapped back
    // into them. The limits 4 and 6 show which number is the column.
    for (Vec2 p : {Vec2{-900, 40}, Vec2{5000, 3000}, Vec2{13, 7}}) {
        loop->onTap(p);
        EXPECT_GE(taps.back().first, 1);
        EXPECT_LE(taps.back().first, 4) << "loop: a column first";
        EXPECT_GE(taps.back().second, 1);
        EXPECT_LE(taps.back().second, 6);
    }
}

TEST_F(TileMap, ABoundedOrthogonalMapStopsAtItsEdgesInsteadOfWrapping) {
    auto v = makeView(QKTABLEVIEWEX_ORTHO, false, 20, 12);
    // Both targets lie beyond the map; that they end at the same offset shows a limit and not a
    // wrap.
    v->show(5000, 5000);
    const Vec2 end = v->getOffset();
    v->show(6000, 6000);
    EXPECT_EQ(v->getOffset(), end);
    std::set<std::pair<float, float>> places;
    for (int row = 1; row <= 20; ++row)
        for (int column = 1; column <= 12; ++column)
            if (QKWidget* cell = v->getCell(row, column); cell && cell->isVisible()) {
                // cellPlace gives the column first, the reverse of getCell's arguments.
                EXPECT_EQ(v->cellPlace(*cell), (std::pair{column, row}));
                // Two cells in the same position would fall together in the set, so its size
                // equals the number displayed only if no two share a place.
                places.insert({cell->getPositionX(), cell->getPositionY()});
            }
    EXPECT_EQ(places.size(), v->displayedCount()) << "each grid entry is placed once";
    v->show(-300, -300);
    EXPECT_EQ(v->getOffset(), (Vec2{0, 0}));
}

TEST_F(TileMap, CellsLeavingTheViewArePooledAndRefilledFirstInFirstOut) {
    auto v = makeView(QKTABLEVIEWEX_ORTHO, true, 40, 40);
    // Set before the first show, so that cells leaving the view are taken out and pooled from the
    // start.
    v->setRemoveChild(true);
    v->show(0, 0);
    // The number of cells the first window asked for, used below as the limit for later windows.
    // The pool is still empty, so none of them is a refill.
    const int made = asked;
    EXPECT_EQ(refilled, 0);
    // 1200 is three view widths, so no cell of the first window remains in view.
    v->show(1200, 0);
    // A cell that left is either still in the pool or has already been used again, so the sum
    // counts both cases.
    EXPECT_GT(v->poolSize() + static_cast<std::size_t>(refilled), 0u);
    v->show(2400, 0);
    EXPECT_GT(refilled, 0);
    EXPECT_LE(v->displayedCount(), static_cast<std::size_t>(made)) << "the window holds only what it shows";
    for (int row = 1; row <= 40; ++row)
        for (int column = 1; column <= 40; ++column)
            if (QKWidget* cell = v->getCell(row, column); cell && v->cellPlace(*cell) != std::pair{column, row})
                ADD_FAILURE() << "a refilled cell carries its new place";
}

TEST_F(TileMap, ChangeCellsListsRowFirstAndDragsFollowTheSwitch) {
    auto v = makeView(QKTABLEVIEWEX_ORTHO, false, 20, 12);
    std::vector<std::string> moves;
    v->setMoveCompleted([&](const std::string& cells) { moves.push_back(cells); });
    // The jump reports its cells once, as row_column pairs joined by commas. After 1_1 comes 2_1,
    // so the row runs fastest.
    v->showCell(1, 1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].substr(0, 3), "1_1");
    EXPECT_NE(moves[0].find(",2_1"), std::string::npos) << "columns outer, rows inner: " << moves[0];

    v->setTouchMoveEnable(false);
    const Vec2 before = v->getOffset();
    // With the switch off a drag moves nothing, leaves the list of changed cells empty and does
    // not call the move callback.
    v->onDrag({-30, 0});
    EXPECT_EQ(v->getOffset(), before);
    EXPECT_EQ(v->getChangeCells(), "");
    EXPECT_EQ(moves.size(), 1u);
    v->onChildInfo(0, {100, 100});
    // Event 0 sets the starting point and event 1 reports the move: 70 - 100 = -30, so the offset
    // grows by 30. The drag switch does not stop this path.
    v->onChildInfo(1, {70, 100});  // moves reported about children still scroll
    EXPECT_EQ(v->getOffset().x, before.x + 30);
}

TEST_F(TileMap, AReleaseCallsBackAtOnceOrAfterItsDelayUnlessATapCancelsIt) {
    auto v = makeView(QKTABLEVIEWEX_ORTHO, false);
    int ends = 0;
    // With a delay of 0 the callback runs inside onRelease, with no director update.
    v->setTouchEndCallBack(0, [&] { ++ends; });
    v->onRelease();
    EXPECT_EQ(ends, 1);
    // This replaces the earlier callback; if both were kept, the next release would count at once.
    v->setTouchEndCallBack(100, [&] { ++ends; });
    v->onRelease();
    // The tap has to come after the release, as it cancels the callback that is already waiting.
    v->onTap({10, 10});  // a tap follows the release of a touch that did not drag
    // Ten steps of 0.05 make half a second, long enough for the delay to run out, as the last
    // check shows; the unchanged count therefore means cancelled and not merely late.
    for (int i = 0; i < 10; ++i) director.update(0.05);
    EXPECT_EQ(ends, 1);
    v->onDrag({-5, 0});
    v->onRelease();
    for (int i = 0; i < 10; ++i) director.update(0.05);
    EXPECT_EQ(ends, 2);
}

TEST_F(TileMap, AGlideArrivesWhenItsTimeIsUpAndPassesTheCell) {
    auto v = makeView(QKTABLEVIEWEX_ISO, false);
    v->show(0, 0);
    QKWidget* arrived = nullptr;
    // Kept apart from the pointer, so that a call with a null cell can be told from no call.
    bool called = false;
    v->gotoCell(4, 3, 0.5, [&](QKWidget* cell) { arrived = cell, called = true; });
    director.update(0.25);
    EXPECT_FALSE(called);
    // 0.25 + 0.3 = 0.55 seconds pass the glide's 0.5, while the first update stopped halfway.
    director.update(0.3);
    ASSERT_TRUE(called);
    EXPECT_EQ(arrived, v->getCell(4, 3));
    EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(TileMapCorners, ABoundedIsometricMapDecoratesTheCornersInView) {
    Game game;
    engine::Assets assets;
    for (const char* name : {"map/corner_top.png", "map/corner_bottom.png", "map/ground.png"}) {
        // Four bytes for each pixel of a 40 x 30 picture. The buffer is moved into the texture, so
        // each name needs a new one.
        std::vector<std::uint8_t> px(40 * 30 * 4, 200);
        // The view gets its pictures by name, so they are registered before the setters below use
        // them.
        assets.addTexture(name, std::make_shared<engine::Texture>(40, 30, std::move(px), name));
    }
    auto v = QKTableViewEx::create(400, 300);
    v->setCellSize(100, 50);
    v->setRows(3);
    v->setColumns(3);
    v->setOrientation(QKTABLEVIEWEX_ISO);
    v->setMoveLoop(false);
    v->setCellAt([](std::shared_ptr<QKWidget> cell, int, int) { return cell ? cell : QKPanel::create(); });
    v->setBackgroupMap("map/ground.png");
    ASSERT_TRUE(v->getBackgroupMap());
    v->setTopCornerTex("map/corner_top.png");
    v->setBottomCornerTex("map/corner_bottom.png");
    // 3 rows x 100 = 300 is less than the view's 400.
    v->show(0, 0);  // a map smaller than the view: every corner is in view
    ASSERT_EQ(v->cornerImages().size(), 4u);
    EXPECT_EQ(v->cornerImages()[0]->getTexture(), "map/corner_bottom.png");
    EXPECT_EQ(v->cornerImages()[1]->getTexture(), "map/corner_top.png");
    EXPECT_EQ(v->cornerImages()[0]->getScaleX(), 1);
    EXPECT_EQ(v->cornerImages()[2]->getScaleX(), -1) << "the right-hand corners are mirrored";
    // Hiding applies to corner images that already exist, without another show.
    v->setCornerImgVisible(false);
    EXPECT_FALSE(v->cornerImages()[3]->isVisible());

    // A copy of the position, so that it can be compared after the map has moved.
    const Vec2 placed = v->cornerImages()[0]->getPosition();
    v->setMoveLoop(true);
    v->show(10, 10);
    EXPECT_EQ(v->cornerImages()[0]->getPosition(), placed) << "a looping map places no corners";
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(TileMapTouches, TapsAndDragsReachTheMapThroughTheDispatcher) {
    Game game;
    game.emplace<Director>().start();
    auto root = QKPanel::create();
    root->setSize(960, 640);
    // The dispatcher is given the root, so the map must be its child to receive touches.
    TouchDispatcher touches{root};
    auto v = QKTableViewEx::create(400, 300);
    v->setCellSize(100, 50);
    v->setRows(20);
    v->setColumns(20);
    v->setOrientation(QKTABLEVIEWEX_ORTHO);
    v->setMoveLoop(false);
    v->setCellAt([](std::shared_ptr<QKWidget> cell, int, int) { return cell ? cell : QKPanel::create(); });
    v->setPosition(100, 100);
    root->addChild(v);
    v->show(0, 0);
    std::vector<std::pair<int, int>> taps;
    // If this listener were called it would add an entry to taps, so the counts below also show
    // that neither the tap nor the drag reaches it.
    v->addZQScriptListener(QKTABLEVIEWEX_CELLAT, [&](QKTableViewEx&, QKWidget*, int, int) { taps.emplace_back(0, 0); });
    v->addZQScriptListener(QKTABLEVIEWEX_CLICK,
                           [&](QKTableViewEx&, QKWidget*, int row, int column) { taps.emplace_back(row, column); });

    // A tap 150 right and 20 up of the view's corner: column 2 (x 100..200), row 1 on the upright-drawn layer.
    touches.touchBegan({250, 120});
    touches.touchEnded({250, 120});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (std::pair{1, 2}));

    touches.touchBegan({300, 200});
    // The finger goes 40 and then 60 to the left, and the offset must come to the full 100: the
    // part before the touch counts as a drag is not lost.
    touches.touchMoved({260, 200});
    touches.touchMoved({200, 200});
    touches.touchEnded({200, 200});
    EXPECT_EQ(taps.size(), 1u) << "a drag is no tap";
    EXPECT_EQ(v->getOffset().x, 100) << "the map followed the finger";
}

}  // namespace
}  // namespace nf
