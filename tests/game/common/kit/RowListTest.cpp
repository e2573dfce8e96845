// The list over a row template: n items to a row, the last row partly hidden, cells reused with their handlers
// replaced, and the offset kept when the list is filled again.
#include "game/common/kit/RowList.h"

#include <gtest/gtest.h>

#include <map>

#include "../ScreenFixture.h"
#include "game/data/Texts.h"
#include "support/Content.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::kit {
namespace {

// Builds lists over a 400 by 300 area from a hidden row template of 100 by 60 and reads them back
// by item index. A list takes the template out of the area, makes rows as they come into view and
// calls the fill function for each item shown. Rows that scroll out are handed to other items, so
// a fill has to set the text and the handler anew each time. The tests scroll away and back, or
// change the count, to catch anything left over from the earlier item.
struct RowListTest : test::ScreenFixture {
    RowListTest() {
        area = QKPanel::create();
        area->setSize({400, 300});
        row = QKPanel::create();
        row->setName("img_cellbg");
        row->setSize({100, 60});
        // The template is hidden in the layout; the items made from it must be shown all the same.
        row->setVisible(false);
        auto label = std::make_shared<QKLabel>();
        label->setName("txt_name");
        row->addChild(label);
        auto button = QKButton::create();
        button->setName("btn_go");
        row->addChild(button);
        area->addChild(row);
    }
    // The fill function holds this fixture, so a list made here must not be used after it.
    RowList make(RowList::Options options = {}) {
        return RowList(
            *area, *row,
            [this](QKWidget& item, int index) {
                ++fills[index];
                dynamic_cast<QKLabel*>(item.getChildByName("txt_name"))->setText(std::to_string(index));
                // The index is copied into the handler. On a reused row this call has to take the
                // place of the earlier handler, or one tap would report two items.
                item.getChildByName("btn_go")->addZQListener(QKWIDGET_CLICK,
                                                             [this, index] { tapped.push_back(index); });
            },
            options);
    }
    // A missing item gives a word instead of a null access, so a failed comparison prints
    // something readable.
    static std::string text(QKWidget* item) {
        return item ? dynamic_cast<QKLabel*>(item->getChildByName("txt_name"))->getText() : "(none)";
    }
    std::shared_ptr<QKPanel> area;
    std::shared_ptr<QKPanel> row;
    std::map<int, int> fills;
    std::vector<int> tapped;
};

TEST_F(RowListTest, LaysOutItemsPerRowAndHidesTheRestOfTheLastRow) {
    RowList list = make({.perRow = 3});
    EXPECT_EQ(row->getParent(), nullptr) << "the template leaves the layout";
    // Seven items at three to a row make three rows: 0 to 2, 3 to 5, and 6 alone.
    list.setCount(7);
    QKTableView& view = *list.view();
    EXPECT_EQ(view.numberOfCells(), 3);
    EXPECT_EQ(view.getSize(), (Size{400, 300}));
    EXPECT_EQ(text(list.itemAt(4)), "4");
    // Item 4 is in row 4 / 3 = 1 at column 4 % 3 = 1, one item width of 100 from the left.
    EXPECT_EQ(list.itemAt(4)->getPositionX(), 100) << "the second item of the second row";
    EXPECT_TRUE(list.itemAt(4)->isVisible());
    QKTableViewCell* last = view.cellAtIndex(2);
    ASSERT_TRUE(last);
    // Places in a row are named from 1. Item 6 takes the first; the other two exist but are
    // hidden.
    EXPECT_TRUE(last->getChildByName("row_item1")->isVisible());
    EXPECT_FALSE(last->getChildByName("row_item2")->isVisible());
    EXPECT_FALSE(last->getChildByName("row_item3")->isVisible());
    // Index 7 is past the end and gives null, although a hidden widget stands at that place.
    EXPECT_EQ(list.itemAt(7), nullptr);
}

TEST_F(RowListTest, AReusedRowShowsItsNewItemAndATapReachesOnlyIt) {
    RowList list = make();
    list.setCount(40);
    QKTableView& view = *list.view();
    // Kept to be compared as a pointer later, to recognise the same widget under another index.
    QKWidget* first = list.itemAt(0);
    ASSERT_TRUE(first);
    view.scrollToIndex(30);
    EXPECT_EQ(list.itemAt(0), nullptr);
    QKWidget* reused = nullptr;
    // Five rows of 60 fill the 300 of the area. Which of them takes the old widget is not fixed,
    // so each is tried.
    for (int i = 30; i < 35; ++i)
        if (list.itemAt(i) == first) reused = first;
    ASSERT_TRUE(reused) << "rows that scroll out are reused";
    const std::string shown = text(reused);
    reused->getChildByName("btn_go")->performClick();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(std::to_string(tapped[0]), shown) << "the handler was replaced, not added";
}

TEST_F(RowListTest, ARowItsFillRenamedIsFilledAgainForItsNewItem) {
    // Screens name their rows after the item (task_item1 ...) so that taps find them: a list refilled after a
    // claim must still fill, and rebind, the rows it takes back.
    std::vector<std::string> records{"first", "second"};
    std::vector<std::string> claimed;
    RowList list(*area, *row, [&](QKWidget& item, int index) {
        item.setName("task_item" + std::to_string(index + 1));
        // A copy goes into the handler, because the records are replaced before the tap. A handler
        // left from the first fill would claim "first".
        const std::string record = records[std::size_t(index)];
        dynamic_cast<QKLabel*>(item.getChildByName("txt_name"))->setText(record);
        item.getChildByName("btn_go")->addZQListener(QKWIDGET_CLICK, [&claimed, record] { claimed.push_back(record); });
    });
    list.setCount(2);
    // The records change before the count, since setCount fills the rows from them.
    records = {"second"};
    list.setCount(1);
    QKWidget* item = list.itemAt(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(text(item), "second");
    item->getChildByName("btn_go")->performClick();
    EXPECT_EQ(claimed, (std::vector<std::string>{"second"}));
}

TEST_F(RowListTest, FillingAgainKeepsTheOffsetAndEmptyShowsNothing) {
    RowList list = make({.perRow = 2});
    list.setCount(30);
    QKTableView& view = *list.view();
    // The index is that of a row, not an item: 30 items at two to a row make 15 rows, 900 high in
    // all, so there is room to scroll.
    view.scrollToIndex(5);
    const Vec2 offset = view.getContentOffset();
    list.setCount(30);
    EXPECT_EQ(view.getContentOffset(), offset);
    // A refresh with the same count must not jump back to the start either.
    list.refresh();
    EXPECT_EQ(view.getContentOffset(), offset);
    list.setCount(0);
    EXPECT_EQ(view.numberOfCells(), 0);
    EXPECT_TRUE(view.visibleCells().empty());
}

TEST_F(RowListTest, AnEmptyListShowsItsCaptionInItsMiddleOnceToldAndHidesItWithTheFirstItem) {
    // The caption is given as a text key and already reads as words before the first setCount, so
    // the texts have to be in place before the list is made.
    game.emplace<data::Texts>(data::Texts::load(test::contentDir()));
    RowList list = make({.empty = "common_not_record"});
    auto* note = dynamic_cast<QKLabel*>(area->getChildByName("txt_list_empty"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->getText(), "暂无记录");
    EXPECT_FALSE(note->isVisible()) << "nothing is said before the list knows what it holds";
    // Half of the area's 400 by 300.
    EXPECT_EQ(note->getPosition(), (Vec2{200, 150}));
    // A count of zero is what tells the list that it is empty; until then the caption stays
    // hidden.
    list.setCount(0);
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(note->overflows());
    list.setCount(3);
    EXPECT_FALSE(note->isVisible());
    list.setCount(0);
    EXPECT_TRUE(note->isVisible());
    // Without a caption an empty list stays bare.
    auto other = QKPanel::create();
    other->setSize({200, 100});
    // A list can also be given a function that makes its items and their size, with no template.
    // No fill is passed, and with no items none is needed.
    RowList bare(
        *other, [] { return QKPanel::create(); }, Size{20, 20}, nullptr);
    bare.setCount(0);
    EXPECT_EQ(other->getChildByName("txt_list_empty"), nullptr);
}

TEST_F(RowListTest, AHorizontalListStacksItemsAcross) {
    RowList list = make({.direction = ScrollDirection::Horizontal, .itemGap = 10});
    list.setCount(6);
    // The second cell starts at 100, straight after the first: itemGap is not added between cells
    // along the scroll.
    EXPECT_EQ(list.view()->cellAtIndex(1)->getPositionX(), 100);
    EXPECT_EQ(list.view()->numberOfCells(), 6);
}

TEST_F(RowListTest, TheLastRowRunsLongerWithItsItemAtItsTopAndAReusedOneIsPlainAgain) {
    RowList list = make({.lastRowExtra = 20});
    list.setCount(40);
    QKTableView& view = *list.view();
    // 40 rows of 60 and the extra 20 once: 2420.
    EXPECT_EQ(view.getContentSize().height, 40 * 60 + 20);
    const float plain = list.itemAt(0)->getPositionY();
    view.scrollToIndex(39);
    ASSERT_TRUE(list.itemAt(39));
    // Heights count upwards from the cell's bottom, so an item 20 higher leaves the extra room
    // beneath it.
    EXPECT_EQ(list.itemAt(39)->getPositionY(), plain + 20) << "the room is below the last item";
    view.scrollToIndex(0);
    // One of these rows may be the widget that was last and longer; it must have lost its shift.
    // An index with no row built is passed over.
    for (int i = 0; i < 5; ++i) {
        if (QKWidget* item = list.itemAt(i)) {
            EXPECT_EQ(item->getPositionY(), plain) << "item " << i;
        }
    }
}

TEST_F(RowListTest, RowsOfTheirOwnHeightsKeepTheirChildrenFromTheTopAndAReusedOneFitsItsNewRow) {
    row->getChildByName("txt_name")->setPosition({10, 40});  // 20 below the template's top
    // The height given is that of the row without its gap: 60 for even rows, 140 for odd ones.
    RowList list = make({.rowGap = 4, .rowHeight = [](int r) { return r % 2 ? 140.0f : 60.0f; }});
    list.setCount(40);
    QKTableView& view = *list.view();
    // 20 * 64 + 20 * 144 = 1280 + 2880 = 4160.
    EXPECT_EQ(view.getContentSize().height, 20 * (60 + 4) + 20 * (140 + 4));
    const auto check = [&](int i) {
        QKWidget* item = list.itemAt(i);
        ASSERT_TRUE(item) << "item " << i;
        const float height = i % 2 ? 140 : 60;
        EXPECT_EQ(item->getSize().height, height) << "item " << i;
        // The label keeps its 20 from the top: it stands at 40 in a row of 60, as in the template,
        // and at 120 in a row of 140.
        EXPECT_EQ(item->getChildByName("txt_name")->getPositionY(), height - 20) << "item " << i;
        // Half of the gap of 4 lies below the item.
        EXPECT_EQ(item->getPositionY(), 2) << "item " << i;
    };
    check(0);
    check(1);
    view.scrollToIndex(30);
    // Rows 30 to 32 need 64 + 144 + 64 = 272, which fits the area's 300, so the three are built
    // together. They may reuse widgets last sized for the other height.
    for (int i = 30; i < 33; ++i) check(i);
    view.scrollToIndex(0);
    check(0);
}

}  // namespace
}  // namespace nf::kit
