/*
 * Drives the page views with scripted touches and a hand-kept clock, so a turn runs to its end
 * without waiting in real time. The Pages fixture hangs a 400 by 300 view in an entered root,
 * records the pages it asks to have built and counts its change reports. TPageView is read through
 * two numberings, the underscored getter from 1 and the plain one from 0. The QKPageView tests
 * build their own widgets and count from 0.
 */
#include "widgets/TPageView.h"

#include <gtest/gtest.h>

#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

struct Pages {
    std::shared_ptr<QKPanel> root = QKPanel::create();
    std::shared_ptr<TPageView> view = TPageView::create();
    // Must stay declared after root: members are initialised in declaration order, and the
    // dispatcher is built from that pointer.
    TouchDispatcher touches{root};
    std::vector<int> builtOrder;
    int changes = 0;
    double now = 0;
    Pages() {
        root->setSize(960, 640);
        view->setSize(400, 300);
        // Both callbacks capture this, so a fixture must stay where it was constructed and not be
        // copied.
        view->setAddFunc([this](int page) {
            builtOrder.push_back(page);
            auto node = QKWidget::create();
            node->setName("content" + std::to_string(page));
            return node;
        });
        view->setChangeFunc([this] { ++changes; });
        root->addChild(view);
        root->onEnter();
    }
    ~Pages() { root->onExit(); }
    void settle() {
        // The commas keep all three steps in the loop body. Thirty steps make one second, and the
        // dispatcher gets the new time before the widgets tick.
        for (int i = 0; i < 30; ++i) now += 1.0 / 30, touches.setTime(now), root->tick(1.0f / 30);
    }
    void swipe(float dx) {
        touches.touchBegan({200, 150});
        // dx is a float, so dx * i / 4 keeps its fraction: for -150 the finger passes 162.5, 125,
        // 87.5 and 50, with 0.05 seconds before each move.
        for (int i = 1; i <= 4; ++i) now += 0.05, touches.setTime(now), touches.touchMoved({200 + dx * i / 4, 150});
        touches.touchEnded({200 + dx, 150});
        settle();
    }
};

TEST(TPageView, BuildsTheShownPageAndItsNeighboursOnlyAndCountsFromOne) {
    Pages p;
    EXPECT_EQ(p.view->_getCurPageIndex(), 0);
    p.view->setMaxLength(5);
    p.view->InitIndex(3);
    // The shown page is built first, then the one before and the one after; pages 1 and 5 are not
    // asked for.
    EXPECT_EQ(p.builtOrder, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(p.view->_getCurPageIndex(), 3);
    EXPECT_EQ(p.view->getCurPageIndex(), 2);
    EXPECT_EQ(p.changes, 0);  // InitIndex does not report
    EXPECT_NE(p.view->getPage(2)->getChildByName("content3"), nullptr);
    // Page 3 has index 2, so the content stands 2 * 400 to the left.
    EXPECT_EQ(p.view->getContentOffset().x, -800);
}

TEST(TPageView, SwipesAndScrollsTurnOnePageAndReportEachChange) {
    Pages p;
    p.view->setMaxLength(3);
    p.view->InitIndex(1);
    p.swipe(-150);  // beyond the turning threshold: next page
    EXPECT_EQ(p.view->_getCurPageIndex(), 2);
    EXPECT_EQ(p.changes, 1);
    EXPECT_TRUE(p.view->isPageBuilt(2));
    p.swipe(30);  // too short and slow: stays
    EXPECT_EQ(p.view->_getCurPageIndex(), 2);
    EXPECT_EQ(p.changes, 1);
    // scrollToPage counts from 0: the current index is 1 here, so this asks for index 2, the third
    // page.
    p.view->scrollToPage(p.view->getCurPageIndex() + 1);
    p.settle();
    EXPECT_EQ(p.view->_getCurPageIndex(), 3);
    EXPECT_EQ(p.changes, 2);
    p.swipe(-150);  // no page beyond the last
    EXPECT_EQ(p.view->_getCurPageIndex(), 3);
    EXPECT_EQ(p.view->getContentOffset().x, -800);
    EXPECT_TRUE(p.touches.mouseWheel({200, 150}, 1));
    p.settle();
    EXPECT_EQ(p.view->_getCurPageIndex(), 2);
}

// A tap on a button of the page while the view turns stops the turn: the view goes on to the page it was turning to
// when the finger leaves, and reports it once.
TEST(TPageView, ATapDuringATurnLetsTheTurnEnd) {
    Pages p;
    p.view->setMaxLength(3);
    p.view->InitIndex(1);
    auto button = QKWidget::create();
    button->setAnchorPoint({0, 0});
    button->setSize(400, 300);
    button->setTouchEnabled(true);
    p.view->getPage(0)->addChild(button);
    p.view->getPage(1)->addChild(button->clone());
    p.view->scrollToPage(1);
    // A single frame leaves the turn unfinished; the two asserts below make sure the tap really
    // lands between the pages.
    p.now += 1.0 / 30, p.touches.setTime(p.now), p.root->tick(1.0f / 30);
    ASSERT_LT(p.view->getContentOffset().x, 0);
    ASSERT_GT(p.view->getContentOffset().x, -400);
    // No move and no clock step lies between press and release, so the turn that follows cannot
    // come from a swipe.
    p.touches.touchBegan({200, 150});
    p.touches.touchEnded({200, 150});
    p.settle();
    EXPECT_EQ(p.view->getContentOffset().x, -400);
    EXPECT_EQ(p.view->_getCurPageIndex(), 2);
    EXPECT_EQ(p.changes, 1);
}

TEST(TPageView, SwipingCanBeTurnedOffAndPagesRemoved) {
    Pages p;
    p.view->setMaxLength(3);
    p.view->InitIndex(1);
    p.view->setScrollEnabled(false);
    p.swipe(-150);
    EXPECT_EQ(p.view->_getCurPageIndex(), 1);
    p.view->_removeAllPages();
    EXPECT_EQ(p.view->getPageCount(), 0);
    EXPECT_EQ(p.view->_getCurPageIndex(), 0);
    p.view->InitIndex(1);  // nothing to show: no harm
}

TEST(QKPageView, AddInsertRemoveKeepTheCurrentPage) {
    auto view = QKPageView::create();
    view->setSize(100, 50);
    auto a = QKPanel::create(), b = QKPanel::create(), c = QKPanel::create();
    view->addPage(a), view->addPage(b);
    view->setCurPageIndex(1);
    view->insertPage(c, 0);
    // Inserting before b shifts it from index 1 to 2. Comparing the page itself shows that the
    // current index moved along with it.
    EXPECT_EQ(view->getPage(view->getCurPageIndex()), b.get());
    EXPECT_EQ(b->getPositionX(), 200);
    view->removePage(c.get());
    EXPECT_EQ(view->getPage(view->getCurPageIndex()), b.get());
    // With c gone b is back at index 1, so the offset is one page width of 100.
    EXPECT_EQ(view->getContentOffset().x, -100);
    auto copy = std::static_pointer_cast<QKPageView>(view->clone());
    EXPECT_EQ(copy->getPageCount(), 2);
    view->removePageAtIndex(7);  // out of range: ignored
    EXPECT_EQ(view->getPageCount(), 2);
}

}  // namespace
}  // namespace nf

#include "widgets/QKListView.h"

namespace nf {
namespace {

TEST(QKPageView, InsideAVerticalListEachTakesTheDragsOfItsOwnDirection) {
    auto root = QKPanel::create();
    root->setSize(960, 640);
    auto list = QKListView::create();
    list->setSize(400, 300);
    // Without inertia the list does not glide on during the ticks after a drag, so its offset
    // shows what the drag itself did.
    list->setInertiaScrollEnabled(false);
    root->addChild(list);
    auto pages = QKPageView::create();
    pages->setSize(400, 200);
    pages->addPage(QKPanel::create()), pages->addPage(QKPanel::create());
    auto filler = QKWidget::create();
    // The items are 200 + 400 high in a list of 300, which gives the list something to scroll.
    filler->setSize(400, 400);
    list->pushBackCustomItem(pages);
    list->pushBackCustomItem(filler);
    root->onEnter();
    TouchDispatcher touches(root);
    double now = 0;
    auto drag = [&](Vec2 from, Vec2 to) {
        touches.touchBegan(from);
        for (int i = 1; i <= 5; ++i)
            now += 0.05, touches.setTime(now), touches.touchMoved(from + (to - from) * (i / 5.0f));
        touches.touchEnded(to);
        for (int i = 0; i < 30; ++i) root->tick(1.0f / 30);
    };
    // Both drags are judged against this starting offset, so the test does not depend on where the
    // list places its content.
    const float top = list->getContentOffset().y;
    drag({200, 250}, {50, 250});  // sideways over the pages: the next page
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    EXPECT_EQ(list->getContentOffset().y, top);
    drag({200, 250}, {200, 330});  // upwards: the list scrolls, the page stays
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    EXPECT_GT(list->getContentOffset().y, top);
    root->onExit();
}

}  // namespace
}  // namespace nf
