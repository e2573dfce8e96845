/*
 * Checks that a table view keeps cells just for the rows its window touches, places them by their
 * own sizes and reuses them as it scrolls. The table asks its handlers for the row count, then for
 * sizes and cells, and reloadData() starts that exchange, so the handlers are bound before it is
 * called. In the default top-down order row 0 lies at the top of a y-up container, at the most
 * negative offset; the bottom-up and horizontal layouts start at offset 0.
 */
#include "widgets/QKTableView.h"

#include <gtest/gtest.h>

#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

/// A table of `rows` rows, row i being 40 high, or 80 when i is a multiple of 5.
struct Table {
    std::shared_ptr<QKTableView> view = QKTableView::create();
    int rows;
    int created = 0, asked = 0;
    explicit Table(int n, QKTableView::FillOrder order = QKTableView::QKTabViewFILLTOPDOWN) : rows(n) {
        view->setTableViewSize({300, 200});
        view->setVerticalFillOrder(order);
        // Reads `rows` at the time of asking, so a test changes the count by setting t.rows and
        // reloading. The handlers hold `this`, so a Table must stay at the address where it was
        // built.
        view->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [this] { return rows; });
        view->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int i) {
            // CellSize takes the height first, then the width.
            return CellSize{i % 5 == 0 ? 80.0f : 40.0f, 300};
        });
        view->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& t, int) {
            ++asked;
            // A recycled cell is preferred and a new one made only when none is waiting, so
            // `created` counts the cells that really exist.
            auto cell = t.dequeueCell();
            if (!cell) cell = QKTableViewCell::create(), ++created;
            return cell;
        });
        view->reloadData();
    }
    std::vector<int> shown() const {
        std::vector<int> out;
        for (auto* c : view->visibleCells()) out.push_back(c->getIdx());
        return out;
    }
};

TEST(TableView, OnlyVisibleRowsExistAndRowZeroIsAtTheTop) {
    Table t(10000);
    // Rows 0 (80) + 1..3 (40 each) fill 200 exactly.
    EXPECT_EQ(t.shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.view->getContentSize().height, 10000 / 5 * 80 + 10000 * 4 / 5 * 40.0f);
    // The height is 2000 * 80 + 8000 * 40 = 480000, so the beginning lies at 200 - 480000 =
    // -479800.
    EXPECT_EQ(t.view->getContentOffset().y, 200 - t.view->getContentSize().height);
    auto* top = t.view->cellAtIndex(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getPositionY() + 80, t.view->getContentSize().height);
    EXPECT_EQ(top->getSize(), (Size{300, 80}));
    // Row 4 starts at 200, right on the window's edge; touching the edge does not make it visible.
    EXPECT_EQ(t.view->cellAtIndex(4), nullptr);
    EXPECT_EQ(t.view->getInnerContainer()->getChildrenCount(), 4u);
}

TEST(TableView, ScrollingRecyclesCellsAndVaryingHeightsPlaceRowsExactly) {
    Table t(10000);
    const float top = t.view->getContentOffset().y;
    // The window now covers 100 to 300 from the top. Row 0 ends at 80 and is gone, row 1 spans 80
    // to 120, and row 5 spans 240 to 320.
    t.view->setContentOffset({0, top + 100});  // 100 further down: rows 1..5 intersect
    EXPECT_EQ(t.shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(t.view->offsetOfIndex(5), 240);
    t.view->scrollToIndex(5000);
    EXPECT_EQ(t.shown().front(), 5000);
    t.view->setScrollToEnd();
    EXPECT_EQ(t.view->getContentOffset().y, 0);
    EXPECT_EQ(t.shown().back(), 9999);
    // A window of 200 touches six rows at most: rows 1 to 4 take 160, which leaves room for slices
    // of rows 0 and 5.
    EXPECT_LE(t.created, 6);  // cells came back through dequeueCell
    EXPECT_LE(t.view->getInnerContainer()->getChildrenCount(), 6u);
}

TEST(TableView, ReloadKeepsTheTopRowAndFollowsANewRowCount) {
    Table t(100);
    t.view->scrollToIndex(10);
    t.rows = 200;
    // Offsets count from the bottom, so keeping row 10 on top means changing the offset. Row 10
    // starts 480 down; as the content grows from 4800 to 9600, the offset goes from 200 - 4800 +
    // 480 = -4120 to -8920.
    t.view->reloadData();
    EXPECT_EQ(t.shown().front(), 10);
    t.rows = 3;
    t.view->reloadData();
    EXPECT_EQ(t.shown(), (std::vector<int>{0, 1, 2}));
    t.rows = 0;
    t.view->reloadData();
    EXPECT_TRUE(t.shown().empty());
    // The cells of the vanished rows went back to the pool instead of being destroyed.
    EXPECT_EQ(t.view->dequeueCell() != nullptr, true);
}

TEST(TableView, AReloadThatGrowsTheContainerLaysOutTheNewRowsAtTheirSizes) {
    // Growing the container scrolls it, and the scroll lays the cells out before the reload has finished.
    for (const bool horizontal : {false, true}) {
        int rows = 3;
        auto view = QKTableView::create();
        view->setTableViewSize({300, 200});
        view->setTableViewSize({180, 60});  // a view resized before its first load
        if (horizontal) view->setDirection(QKTableView::QKSCROLLHORIZONTAL);
        view->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [&] { return rows; });
        view->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{60, 60}; });
        view->addZQListener(QKTABLEVIEW_SIZEATINDEX, [](QKTableView& t, int) {
            auto c = t.dequeueCell();
            return c ? c : QKTableViewCell::create();
        });
        view->reloadData();
        for (auto* cell : view->visibleCells()) EXPECT_EQ(cell->getContentSize(), (Size{60, 60})) << horizontal;
        // The loop counts with the `rows` that the handler reads, so the reloads see 0, 4, 8 and
        // 12 rows and the container grows from empty.
        for (rows = 0; rows <= 12; rows += 4) {
            view->reloadData();
            for (auto* cell : view->visibleCells()) EXPECT_EQ(cell->getContentSize(), (Size{60, 60})) << horizontal;
        }
    }
}

TEST(TableView, BottomUpAndHorizontalPlaceRowZeroAtTheStart) {
    Table up(50, QKTableView::QKTabViewFILLBOTTOMUP);
    EXPECT_EQ(up.view->getContentOffset().y, 0);
    EXPECT_EQ(up.view->cellAtIndex(0)->getPositionY(), 0);
    EXPECT_EQ(up.shown(), (std::vector<int>{0, 1, 2, 3}));

    auto h = QKTableView::create();
    h->setTableViewSize({250, 100});
    h->setDirection(QKTableView::QKSCROLLHORIZONTAL);
    h->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [] { return 20; });
    h->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{100, 100}; });
    h->addZQListener(QKTABLEVIEW_SIZEATINDEX, [](QKTableView& t, int) {
        auto c = t.dequeueCell();
        return c ? c : QKTableViewCell::create();
    });
    h->reloadData();
    EXPECT_EQ(h->visibleCells().size(), 3u);
    EXPECT_EQ(h->cellAtIndex(2)->getPositionX(), 200);
    h->setScrollToEnd();
    // 20 cells of 100 in a window of 250: 250 - 2000 = -1750. Sideways the beginning is at 0 and
    // the end is the negative offset.
    EXPECT_EQ(h->getContentOffset().x, -1750);
    EXPECT_EQ(h->cellAtIndex(19)->getIdx(), 19);
}

TEST(TableView, ATapOnARowReportsItsCellAndScrollsAreReported) {
    auto root = QKPanel::create();
    root->setSize(960, 640);
    Table t(30);
    root->addChild(t.view);
    TouchDispatcher touches(root);
    int touched = -1, scrolls = 0;
    t.view->addZQListener(QKTABLEVIEW_TOUCHED, [&](QKTableView&, QKTableViewCell& c) { touched = c.getIdx(); });
    t.view->addZQListener(QKTABLEVIEW_SCROLL, [&] { ++scrolls; });
    touches.touchBegan({150, 190});
    touches.touchEnded({150, 190});
    // With y up, row 0 spans 120 to 200 in the window and row 3 spans 0 to 40, so the taps at 190
    // and 10 land on them.
    EXPECT_EQ(touched, 0);
    touches.touchBegan({150, 10});
    touches.touchEnded({150, 10});
    EXPECT_EQ(touched, 3);
    t.view->setContentOffset({0, -500});
    EXPECT_GT(scrolls, 0);
}

TEST(TableView, AHandlerThatAnswersNoCellOrReloadsInsideDoesNoHarm) {
    auto view = QKTableView::create();
    view->setTableViewSize({100, 100});
    int rows = 10;
    view->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [&] { return rows; });
    view->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{30, 100}; });
    view->addZQListener(QKTABLEVIEW_SIZEATINDEX, [&](QKTableView& t, int i) -> std::shared_ptr<QKTableViewCell> {
        if (i == 1) return nullptr;
        // The nested reload ends by itself: with one row left, index 2 is not asked for again.
        if (i == 2) rows = 1, t.reloadData();
        return QKTableViewCell::create();
    });
    view->reloadData();
    EXPECT_EQ(view->cellAtIndex(1), nullptr);
    // An upper bound: rows of 30 in a window of 100 give three whole rows and a slice of a fourth.
    EXPECT_LE(view->visibleCells().size(), 4u);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(TableView, ACopyHasNoCellsUntilItsOwnHandlersFillIt) {
    Table t(30);
    auto copy = std::static_pointer_cast<QKTableView>(t.view->clone());
    EXPECT_EQ(copy->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(copy->getVerticalFillOrder(), QKTableView::QKTabViewFILLTOPDOWN);
    copy->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [] { return 2; });
    copy->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{40, 300}; });
    copy->addZQListener(QKTABLEVIEW_SIZEATINDEX, [](QKTableView&, int) { return QKTableViewCell::create(); });
    copy->reloadData();
    EXPECT_EQ(copy->visibleCells().size(), 2u);
}

}  // namespace
}  // namespace nf
