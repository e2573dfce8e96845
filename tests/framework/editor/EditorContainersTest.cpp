// Placing widgets inside layout containers, and the containers' own commands, as the shell sends them: an alignment
// change keeps the widget in place, a layout change reports the children, page views take pages, table views fill
// themselves with demonstration cells, and a container created under a taken id replaces the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/editor/EditorKinds.h"
#include "framework/editor/EditorSession.h"
#include "support/EditorShellCall.h"
#include "support/LogCapture.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::editor {
namespace {

struct EditorContainersTest : EditorShellTest {
    /// A 400 x 400 panel "box" under the root, of the given layout type, with a 40 x 20 panel "a" at (100, 300).
    void boxWithChild(int layoutType) {
        run("box", "createPanel");
        run("box", "setLayoutType", "nType = " + std::to_string(layoutType));
        run("a", "createPanel", "szParent = \"box\"");
        run("a", "setSize", "nWidth = 40, nHeight = 20");
        run("a", "setPosition", "nX = 100, nY = 300");
    }
    const QKMargin& relativeMargin(const std::string& id) {
        return widget<QKWidget>(id)
            .getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE)
            ->getMargin();
    }
    int alignOf(const std::string& id) {
        return static_cast<int>(widget<QKWidget>(id)
                                    .getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE)
                                    ->getAlign());
    }
    long count(const std::vector<std::string>& ids, const std::string& id) { return std::ranges::count(ids, id); }
};

TEST_F(EditorContainersTest, ARealignedChildStaysPutAndItsOffsetBecomesTheMargins) {
    boxWithChild(3);
    run("a", "setAnchorPoint", "nX = 0.5, nY = 0.5");
    run("a", "setAlign", "nAlign = 1");
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
    EXPECT_EQ(relativeMargin("a"), (QKMargin{80, 90, 0, 0})) << "left 100 - 20, top 400 - 310";
    EXPECT_NE(session.getCmdGetString().find("ID=a;"), std::string::npos) << "the siblings and the widget report";

    run("a", "setAlign", "nAlign = 9");
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
    EXPECT_EQ(relativeMargin("a"), (QKMargin{0, 0, 280, 290})) << "right 400 - 120, bottom 290";

    // Beside a sibling: "b" is named and aligned, "a" goes relative to it and keeps its place.
    run("b", "createPanel", "szParent = \"box\"");
    run("b", "setSize", "nWidth = 50, nHeight = 50");
    run("b", "setName", "szName = \"b\"");
    run("b", "setAlign", "nAlign = 7");
    run("a", "setRelativeToWidgetName", "szName = \"b\"");
    EXPECT_EQ(alignOf("a"), 10) << "above the sibling, left edges aligned";
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
    EXPECT_EQ(relativeMargin("a"), (QKMargin{80, 0, 0, 240}));

    run("box", "setName", "szName = \"box\"");
    run("a", "setRelativeToWidgetName", "szName = \"box\"");
    EXPECT_EQ(alignOf("a"), 1) << "the parent's name aligns at its top left";
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
}

TEST_F(EditorContainersTest, AlignmentCodesAreComposedFromTheirParts) {
    struct Case {
        std::optional<int> v, h, side;
        int code;
    };
    for (const Case& c : {Case{2, 1, {}, 8}, Case{1, 0, 0, 14}, Case{0, 2, 3, 21}, Case{1, 1, 7, 11},
                          Case{{}, {}, {}, 1}, Case{2, 2, 2, 18}})
        EXPECT_EQ(convertToRelativeEnum(c.v, c.h, c.side), c.code);

    boxWithChild(3);
    run("a", "setRelativeVertical", "nVertical = 2");
    EXPECT_EQ(session.find("a")->_RelativeVertical, 2) << "kept without a relative parameter";
    EXPECT_EQ(widget<QKWidget>("a").getLayoutParameter(QK_LAYOUT_PARAMETER_RELATIVE), nullptr);
    run("a", "setRelativePadding", "nPadding = 3");
    EXPECT_EQ(alignOf("a"), 19) << "below, from the kept horizontal part 0";
    run("a", "setRelativeHorizontal", "nHorizontal = 2");
    EXPECT_EQ(alignOf("a"), 9) << "no sibling named: inside the parent";
}

TEST_F(EditorContainersTest, GravitiesAndMarginsFollowTheParentsLayout) {
    boxWithChild(0);
    run("a", "setGravity", "nGravity = 4");
    run("a", "setGravity", "nGravity = 3");
    EXPECT_EQ(session.find("a")->nHGravity, 4);
    EXPECT_EQ(session.find("a")->nVGravity, 3);
    run("a", "setMargin", "nLeft = 5, nTop = 6, nRight = 7, nBottom = 8");
    EXPECT_EQ(widget<QKWidget>("a").getLayoutParameter(QK_LAYOUT_PARAMETER_LINEAR)->getMargin(), QKMargin{})
        << "an absolute parent takes no margin";

    run("box", "setLayoutType", "nType = 1");
    test::LogCapture log;
    run("a", "setLinearVertical", "nVertical = 2");
    EXPECT_TRUE(log.contains("parent layout type is wrong!!!"));
    EXPECT_FALSE(session.find("a")->_LinearVertical);
    run("a", "setLinearHorizontal", "nHorizontal = 2");
    auto* linear = widget<QKWidget>("a").getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
    EXPECT_EQ(linear->getGravity(), QK_L_GRAVITY_RIGHT);
    run("a", "setMargin", "nLeft = 5, nTop = 6, nRight = 7, nBottom = 8");
    EXPECT_EQ(linear->getMargin(), (QKMargin{5, 6, 7, 8}));
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{400 - 7 - 40, 400 - 6 - 20}));
}

TEST_F(EditorContainersTest, ALayoutChangeReportsTheChildrenAndRestoresTheirGravity) {
    boxWithChild(0);
    run("a", "setGravity", "nGravity = 6");  // centred across a vertical layout
    run("a", "setGravity", "nGravity = 4");  // at the bottom of a horizontal one
    run("box", "setLayoutType", "nType = 1");
    const auto* linear =
        widget<QKWidget>("a").getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
    EXPECT_EQ(linear->getGravity(), QK_L_GRAVITY_CENTER_HORIZONTAL);
    EXPECT_EQ(session.getCmdGetString(),
              "ID=a;nLeft=0.000000,nTop=0.000000,nRight=0.000000,nBottom=0.000000,positionX=100.000000,"
              "positionY=300.000000|ID=box;|");
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{180, 380})) << "laid out after the report";
    run("box", "setLayoutType", "nType = 2");
    EXPECT_EQ(linear->getGravity(), QK_L_GRAVITY_BOTTOM);

    // Absolute: the whole subtree, deepest first and the panel last.
    run("a1", "createPanel", "szParent = \"a\"");
    run("box", "setLayoutType", "nType = 0");
    EXPECT_EQ(session.getCmdGetString(),
              "ID=a1;positionX=0.000000,positionY=0.000000|ID=a;positionX=0.000000,positionY=0.000000|"
              "ID=box;positionX=0.000000,positionY=0.000000|");

    // A panel without registered children leaves the reply as it was; a dead id leaves its list.
    run("empty", "createPanel");
    session.setCmdGetString("before");
    run("empty", "setLayoutType", "nType = 3");
    EXPECT_EQ(session.getCmdGetString(), "before");
    session.find("box")->children.push_back("gone");
    run("box", "setLayoutType", "nType = 4");
    EXPECT_EQ(session.find("box")->children, (std::vector<std::string>{"a"}));
}

TEST_F(EditorContainersTest, BackgroundColoursAndTheDesignResolution) {
    run("p", "createPanel");
    auto& panel = widget<QKPanel>("p");
    run("p", "setBackGroundColor", "beginColor = {nR = 10, nG = 20, nB = 30}");
    EXPECT_EQ(panel.getBackGroundEndColor(), (Color3{10, 20, 30})) << "a single colour";
    run("p", "setBackGroundColor", "beginColor = {nR = 1, nG = 2, nB = 3}, endColor = {nR = 4, nG = 5, nB = 6}");
    EXPECT_EQ(panel.getBackGroundStartColor(), (Color3{1, 2, 3}));
    EXPECT_EQ(panel.getBackGroundEndColor(), (Color3{4, 5, 6}));
    run("p", "setBackGroundColor", "nR = 7, nG = 8, nB = 9");
    EXPECT_EQ(panel.getBackGroundStartColor(), panel.getBackGroundEndColor());
    run("p", "setBackGroundBeginColor", "beginColor = {nR = 100, nG = 0, nB = 0}");
    run("p", "setBackGroundEndColor", "endColor = {nR = 0, nG = 0, nB = 200}");
    EXPECT_EQ(panel.getBackGroundStartColor(), (Color3{100, 0, 0}));
    EXPECT_EQ(panel.getBackGroundEndColor(), (Color3{0, 0, 200}));
    run("p", "setCapInsets", "nX = 1, nY = 2, nWidth = 3, nHeight = 4");
    run("p", "setCapInsetsSize", "nWidth = 30, nHeight = 40");
    EXPECT_EQ(panel.getBackGroundImageCapInsets().origin, (Vec2{1, 2})) << "the background's insets, not the widget's";
    EXPECT_EQ(panel.getBackGroundImageCapInsets().size, (Size{30, 40}));

    run("p", "setDesignResolutionSize", "nWidth = 240, nHeight = 160");
    EXPECT_EQ(panel.getSize(), (Size{400, 400})) << "a panel that is not adaptive ignores it";
    run("p", "setSizeType", "nType = 4");
    run("p", "setDesignResolutionSize", "nWidth = 240, nHeight = 160");
    EXPECT_EQ(session.find("p")->_tDesignSize, (Size{240, 160}));
    EXPECT_EQ(panel.getDesignResolutionSize(), (Size{1136.0f * 240 / 480, 640.0f * 160 / 320}));
    run("p", "setDesignResolutionPolicy", "nType = 3");
    EXPECT_EQ(panel.getDesignResolutionPolicy(), ResolutionPolicy::FixedHeight);
}

TEST_F(EditorContainersTest, PageViewsTakePagesAndMoveThem) {
    run("pv", "createPageView");
    auto& view = widget<QKPageView>("pv");
    run("pv", "addPage");
    run("pv", "addPage");
    run("pg", "createPage", "szParent = \"pv\"");
    ASSERT_EQ(view.getPageCount(), 3);
    EXPECT_EQ(view.getPage(2), session.find("pg")->widget.get()) << "a created page is the last";
    EXPECT_EQ(session.find("pg")->szParentID, "pv");
    const auto label = [&](int i) {
        for (const auto& child : view.getPage(i)->getChildren())
            if (auto* l = dynamic_cast<QKLabel*>(child.get())) return l->getText();
        return std::string();
    };
    EXPECT_EQ(label(1), "page1") << "labelled by the page shown, whatever the count";

    run("pv", "changePageIndex", "nOldIndex = -1, nNewIndex = 0");
    EXPECT_EQ(view.getPage(0), session.find("pg")->widget.get());
    EXPECT_EQ(view.getCurPageIndex(), 0);
    run("pv", "removePageAtIndex", "nIndex = 1");
    EXPECT_EQ(view.getPageCount(), 2);

    // A page under a taken id replaces the old page; removing it takes it out of the pages too.
    QKWidget* old = session.find("pg")->widget.get();
    run("pg", "createPage", "szParent = \"pv\"");
    EXPECT_EQ(view.getPageCount(), 2);
    EXPECT_NE(view.getPage(1), old);
    EXPECT_EQ(count(session.find("pv")->children, "pg"), 1);
    run("pg", "removeFromParent");
    EXPECT_EQ(view.getPageCount(), 1);
    run("x", "createPage", "szParent = \"root\"");
    EXPECT_FALSE(session.isRegistered("x")) << "a page needs a page view";
}

TEST_F(EditorContainersTest, AContainerCreatedUnderATakenIdReplacesTheOldOne) {
    run("holder", "createPanel");
    run("pv", "createPageView", "szParent = \"holder\"");
    run("inside", "createPanel", "szParent = \"pv\"");
    const std::shared_ptr<QKWidget> old = session.find("pv")->widget;
    run("pv", "createPageView", "szParent = \"holder\"");
    EXPECT_NE(session.find("pv")->widget, old);
    EXPECT_EQ(old->getParent(), nullptr) << "the old one leaves the canvas";
    EXPECT_FALSE(session.isRegistered("inside")) << "with its subtree";
    EXPECT_EQ(session.find("holder")->children, (std::vector<std::string>{"pv"}));
    run("pv", "removeFromParent");
    EXPECT_FALSE(session.isRegistered("pv"));
    EXPECT_TRUE(session.find("holder")->children.empty());
}

TEST_F(EditorContainersTest, TableViewsShowTheirDemonstrationCells) {
    run("tv", "createTableView");
    auto& table = widget<QKTableView>("tv");
    EXPECT_EQ(table.numberOfCells(), 20);
    EXPECT_EQ(table.getTableViewSize(), (Size{200, 350}));
    QKTableViewCell* first = table.cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isTouchBeganDelayEabled());
    const auto shown = [](QKTableViewCell& cell, int tag) { return cell.getChildByTag(tag)->isVisible(); };
    EXPECT_FALSE(shown(*first, 201));
    EXPECT_TRUE(shown(*first, 202));
    EXPECT_FALSE(shown(*first, 203));
    EXPECT_EQ(dynamic_cast<QKLabel*>(first->getChildByTag(202))->getText(), "0-2");
    QKTableViewCell* second = table.cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(shown(*second, 202));
    EXPECT_TRUE(shown(*second, 1001));

    run("tv", "setSize", "nWidth = 120, nHeight = 240");
    EXPECT_EQ(table.getTableViewSize(), (Size{120, 240}));
    run("tv", "setScrollBarTexture", "szName = \"x.png\"");
    run("tv", "setVerticalFillOrder", "nOrder = 1");
    EXPECT_EQ(table.getVerticalFillOrder(), QKTableView::QKTabViewFILLBOTTOMUP);
}

}  // namespace
}  // namespace nf::editor
