/*
 * Checks where QKPanel puts its children under each layout type, with positions worked out by
 * hand. A child's wishes (gravity, margin, alignment) sit in a layout parameter given to it, and
 * doLayout reads them to set the positions. The origin is the panel's lower left corner, so
 * whatever is stacked from the top has its height taken from the panel's. Percent sizes and design
 * sizes need no doLayout and follow as soon as the child is added or the size changes.
 */
#include <gtest/gtest.h>

#include "widgets/QKPanel.h"

namespace nf {
namespace {

// The default anchor makes the position the box's lower left corner; with any other, the expected
// position has to include the anchor's offset.
std::shared_ptr<QKWidget> box(float w, float h, Vec2 anchor = {0, 0}) {
    auto b = QKWidget::create();
    b->setSize(w, h);
    b->setAnchorPoint(anchor);
    return b;
}

std::shared_ptr<QKPanel> panel(float w, float h, LayoutType type) {
    auto p = QKPanel::create();
    p->setSize(w, h);
    p->setLayoutType(type);
    return p;
}

TEST(PanelLayout, LinearVerticalStacksFromTheTopWithMarginsAndGravity) {
    auto p = panel(200, 300, QK_LAYOUT_LINEAR_VERTICAL);
    auto a = box(50, 40), b = box(60, 30, {0.5f, 0.5f}), c = box(20, 20);
    auto pb = QKLinearLayoutParameter::create();
    // Margins read left, top, right, bottom: this one leaves 10 above and 5 below.
    pb->setMargin({0, 10, 0, 5});
    pb->setGravity(QK_L_GRAVITY_CENTER_HORIZONTAL);
    b->setLayoutParameter(pb);
    auto pc = QKLinearLayoutParameter::create();
    pc->setGravity(QK_L_GRAVITY_RIGHT);
    pc->setMargin({0, 0, 4, 0});
    c->setLayoutParameter(pc);
    p->addChild(a), p->addChild(b), p->addChild(c);
    p->doLayout();
    EXPECT_EQ(a->getPosition(), (Vec2{0, 260}));
    EXPECT_EQ(b->getPosition(), (Vec2{100, 235}));  // centre anchor: top 250, height 30
    // The bottom of b is at 250 - 30 = 220, less its margin of 5 is 215, and c's own height of 20
    // gives 195. Across, it is 200 - 4 - 20 = 176.
    EXPECT_EQ(c->getPosition(), (Vec2{176, 195}));  // below b's bottom margin, right margin 4
}

TEST(PanelLayout, LinearHorizontalRunsLeftToRightAndScaledChildrenTakeTheirScaledSize) {
    auto p = panel(300, 100, QK_LAYOUT_LINEAR_HORIZONTAL);
    auto a = box(50, 40), b = box(30, 20);
    a->setScale(2);
    auto pb = QKLinearLayoutParameter::create();
    pb->setMargin({5, 0, 0, 0});
    pb->setGravity(QK_L_GRAVITY_CENTER_VERTICAL);
    b->setLayoutParameter(pb);
    p->addChild(a), p->addChild(b);
    p->doLayout();
    // Scaled by 2, a takes up 100 x 80, so its corner is at 100 - 80 = 20.
    EXPECT_EQ(a->getPosition(), (Vec2{0, 20}));  // top-aligned, 80 high
    // Across, 100 for the scaled a plus the margin of 5; up, (100 - 20) / 2 = 40.
    EXPECT_EQ(b->getPosition(), (Vec2{105, 40}));
}

TEST(PanelLayout, RelativeAlignsToTheParentAndToNamedSiblingsInAnyOrder) {
    auto p = panel(400, 300, QK_LAYOUT_RELATIVE);
    auto title = box(100, 50), below = box(40, 20), corner = box(30, 30);
    auto rb = QKRelativeLayoutParameter::create();
    rb->setAlign(QK_R_LOCATION_BELOW_CENTER);
    // Siblings are found by the relative name in their layout parameter, not by the widget's own
    // name.
    rb->setRelativeToWidgetName("title");
    rb->setMargin({0, 6, 0, 0});
    below->setLayoutParameter(rb);  // added before the sibling it depends on
    auto rt = QKRelativeLayoutParameter::create();
    rt->setAlign(QK_R_A_PARENT_TOP_CENTER_HORIZONTAL);
    rt->setRelativeName("title");
    title->setLayoutParameter(rt);
    auto rc = QKRelativeLayoutParameter::create();
    rc->setAlign(QK_R_A_PARENT_RIGHT_BOTTOM);
    rc->setMargin({0, 0, 10, 20});
    corner->setLayoutParameter(rc);
    p->addChild(below), p->addChild(title), p->addChild(corner);
    p->doLayout();
    // Centred at (400 - 100) / 2 = 150, with its top at 300.
    EXPECT_EQ(title->getPosition(), (Vec2{150, 250}));
    // Centred under the title, whose middle is at 200, so x is 200 - 20 = 180. Up, it is the
    // title's bottom at 250, less the margin of 6 and its own height of 20.
    EXPECT_EQ(below->getPosition(), (Vec2{180, 224}));
    EXPECT_EQ(corner->getPosition(), (Vec2{360, 20}));
    EXPECT_EQ(QKWidget::seekWidgetByRelativeName(p.get(), "title"), title.get());
}

TEST(PanelLayout, RelativeMarginFromOffsetMovesTheWidgetByThatOffset) {
    for (RelativeAlign align : {QK_R_A_PARENT_TOP_LEFT, QK_R_A_CENTER_IN_PARENT, QK_R_A_PARENT_RIGHT_BOTTOM,
                                QK_R_A_PARENT_BOTTOM_CENTER_HORIZONTAL}) {
        auto p = panel(400, 300, QK_LAYOUT_RELATIVE);
        auto w = box(40, 40);
        auto r = QKRelativeLayoutParameter::create();
        r->setAlign(align);
        w->setLayoutParameter(r);
        p->addChild(w);
        p->doLayout();
        const Vec2 base = w->getPosition();
        // Which margins move a widget depends on its alignment, so the alignment has to be set
        // before an offset is converted. The first layout, without margins, gives the place to
        // measure from.
        r->setMargin(r->convertToMargin({7, -3}));
        p->doLayout();
        EXPECT_EQ(w->getPosition(), (base + Vec2{7, -3})) << static_cast<int>(align);
    }
}

TEST(PanelLayout, GridFillsRowsOrColumnsFirst) {
    for (int priority : {0, 1}) {
        auto p = panel(300, 200, QK_LAYOUT_GRID);
        p->setColumns(3);
        p->setRows(2);
        p->setColumnPadding(10);
        p->setRowPadding(5);
        p->setGridLayoutPriority(priority);
        std::vector<std::shared_ptr<QKWidget>> cells;
        for (int i = 0; i < 4; ++i) cells.push_back(box(50, 40)), p->addChild(cells.back());
        p->doLayout();
        EXPECT_EQ(cells[0]->getPosition(), (Vec2{0, 160}));
        // Cells are 60 apart across (50 + 10) and 45 down (40 + 5). Priority 0 goes along the row,
        // so the second cell is at x 60; priority 1 goes down the column, so it is at 160 - 45 =
        // 115.
        EXPECT_EQ(cells[1]->getPosition(), priority == 0 ? (Vec2{60, 160}) : (Vec2{0, 115}));
        // The fourth cell opens the second row when rows of three fill first, but ends the second
        // column when columns of two do.
        EXPECT_EQ(cells[3]->getPosition(), priority == 0 ? (Vec2{0, 115}) : (Vec2{60, 115}));
    }
}

TEST(PanelLayout, PercentChildrenFollowTheParentAndLayoutRunsOnEntry) {
    auto p = panel(200, 100, QK_LAYOUT_LINEAR_VERTICAL);
    auto child = QKWidget::create();
    child->setAnchorPoint({0, 0});
    child->setSizeType(QK_SIZE_PERCENT);
    child->setSizePercent({0.5f, 0.25f});
    p->addChild(child);
    EXPECT_EQ(child->getSize(), (Size{100, 25}));
    p->setSize(400, 200);
    EXPECT_EQ(child->getSize(), (Size{200, 50}));
    p->onEnter();  // entering lays out what changed
    // The size followed the parent at once, but the place waits for a layout: 200 - 50 = 150.
    EXPECT_EQ(child->getPosition(), (Vec2{0, 150}));
    p->onExit();

    auto pos = QKWidget::create();
    pos->setPositionType(QK_POSITION_PERCENT);
    pos->setPositionPercent({0.25f, 1});
    p->addChild(pos);
    // A quarter of 400 and the whole of 200, set on adding, without a layout.
    EXPECT_EQ(pos->getPosition(), (Vec2{100, 200}));
}

TEST(PanelLayout, AdaptPanelScalesItsDesignSizeIntoItsParent) {
    auto parent = QKPanel::create();
    parent->setSize(1136, 640);
    auto p = QKPanel::create();
    p->setSizeType(QK_SIZE_ADAPT);
    p->setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
    parent->addChild(p);
    EXPECT_EQ(p->getSize(), (Size{960, 640}));
    // ShowAll takes the smaller ratio so that all of it fits: 1136 / 960 is about 1.18 and 640 /
    // 640 is 1. The size stays the design size, and only the scale does the fitting.
    EXPECT_FLOAT_EQ(p->getScaleX(), 1.0f);
    p->setDesignResolutionSize(568, 320, ResolutionPolicy::ExactFit);
    // ExactFit scales each side by itself; here 1136 / 568 and 640 / 320 are both 2.
    EXPECT_FLOAT_EQ(p->getScaleX(), 2.0f);
    EXPECT_EQ(p->getDesignResolutionPolicy(), ResolutionPolicy::ExactFit);
}

}  // namespace
}  // namespace nf
