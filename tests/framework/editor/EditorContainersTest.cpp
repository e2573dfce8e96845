// Placing widgets inside layout containers, and the containers' own commands, as the shell sends them: an alignment
// change keeps the widget in place, a layout change reports the children, page views take pages, table views fill
// themselves with demonstration cells, and a container created under a taken id replaces the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/editor/EditorKinds.h"
#include "framework/editor/EditorSession.h"
#include "support/EditorShellCall.h"
#include "support/LogCapture.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::editor {
namespace {

// Drives containers through shell calls and reads the outcome from the widget, from the session's
// registry entry (stored gravities, alignment parts, child ids, parent id) and from the session's
// reply string. boxWithChild builds the scene the layout tests start from; the page view, table
// and button group tests build their own. State carries over from call to call within a test, so
// the order of the calls is part of what is expected. Positions count upwards from the bottom
// left, so a top margin is the parent's height less the widget's top edge.
struct EditorContainersTest : EditorShellTest {
    /// A 400 x 400 panel "box" under the root, of the given layout type, with a 40 x 20 panel "a" at (100, 300).
    void boxWithChild(int layoutType) {
        // The layout codes used here are 0 absolute, 1 vertical, 2 horizontal and 3 relative. The
        // size of 400 x 400 is never sent: it is the default of a created panel, and the expected
        // margins depend on it.
        run("box", "createPanel");
        run("box", "setLayoutType", "nType = " + std::to_string(layoutType));
        run("a", "createPanel", "szParent = \"box\"");
        run("a", "setSize", "nWidth = 40, nHeight = 20");
        run("a", "setPosition", "nX = 100, nY = 300");
    }
    // The parameter is dereferenced unchecked, so call this only once a command has given the
    // widget a relative parameter. A child of a relative panel does not have one from the start.
    const QKMargin& relativeMargin(const std::string& id) {
        return widget<QKWidget>(id)
            .getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE)
            ->getMargin();
    }
    // Needs an existing relative parameter, as relativeMargin does. The cast lets tests compare
    // with the plain codes that the shell sends.
    int alignOf(const std::string& id) {
        return static_cast<int>(widget<QKWidget>(id)
                                    .getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE)
                                    ->getAlign());
    }
    long count(const std::vector<std::string>& ids, const std::string& id) { return std::ranges::count(ids, id); }
};

TEST_F(EditorContainersTest, ARealignedChildStaysPutAndItsOffsetBecomesTheMargins) {
    // With the anchor in the middle, the 40 x 20 widget at (100, 300) covers x 80 to 120 and y 290
    // to 310. The margins expected below are distances from these edges, not from the position.
    boxWithChild(3);
    run("a", "setAnchorPoint", "nX = 0.5, nY = 0.5");
    run("a", "setAlign", "nAlign = 1");
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
    EXPECT_EQ(relativeMargin("a"), (QKMargin{80, 90, 0, 0})) << "left 100 - 20, top 400 - 310";
    EXPECT_NE(session.getCmdGetString().find("ID=a;"), std::string::npos) << "the siblings and the widget report";

    // Code 9 is the bottom right corner, so the offset moves to the other two margins and the left
    // and top ones must go back to 0.
    run("a", "setAlign", "nAlign = 9");
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
    EXPECT_EQ(relativeMargin("a"), (QKMargin{0, 0, 280, 290})) << "right 400 - 120, bottom 290";

    // Beside a sibling: "b" is named and aligned, "a" goes relative to it and keeps its place.
    run("b", "createPanel", "szParent = \"box\"");
    // Size and alignment come before "a" refers to it: code 7 puts the 50 x 50 panel in the bottom
    // left corner, covering 0 to 50 both ways. The bottom margin of "a" is then 290 - 50 = 240 and
    // its left margin 80 - 0 = 80.
    run("b", "setSize", "nWidth = 50, nHeight = 50");
    run("b", "setName", "szName = \"b\"");
    run("b", "setAlign", "nAlign = 7");
    run("a", "setRelativeToWidgetName", "szName = \"b\"");
    EXPECT_EQ(alignOf("a"), 10) << "above the sibling, left edges aligned";
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{100, 300}));
    EXPECT_EQ(relativeMargin("a"), (QKMargin{80, 0, 0, 240}));

    // The lookup goes by widget name, not by id, so the box has to be named before "a" can refer
    // to it. Finding the parent instead of a sibling switches from code 10 back to the inside code
    // 1.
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
    // Without a side the code is vertical x 3 + horizontal + 1, so 2 and 1 give 8, and missing
    // parts count as 0, giving 1. With a side, the sides above and below add the horizontal part
    // to 10 or 19 (0, 2, 3 gives 19 + 2 = 21), while left and right add the vertical part to 13 or
    // 16 (2, 2, 2 gives 16 + 2 = 18). The unknown side 7 is taken as above: 10 + 1 = 11.
    for (const Case& c : {Case{2, 1, {}, 8}, Case{1, 0, 0, 14}, Case{0, 2, 3, 21}, Case{1, 1, 7, 11},
                          Case{{}, {}, {}, 1}, Case{2, 2, 2, 18}})
        EXPECT_EQ(convertToRelativeEnum(c.v, c.h, c.side), c.code);

    boxWithChild(3);
    // A single part is only stored in the registry entry; no parameter appears on the widget until
    // the padding side arrives.
    run("a", "setRelativeVertical", "nVertical = 2");
    EXPECT_EQ(session.find("a")->_RelativeVertical, 2) << "kept without a relative parameter";
    EXPECT_EQ(widget<QKWidget>("a").getLayoutParameter(QK_LAYOUT_PARAMETER_RELATIVE), nullptr);
    // Side 3 starts at 19 and takes only the horizontal part, so the vertical 2 stored before has
    // no effect on this code.
    run("a", "setRelativePadding", "nPadding = 3");
    EXPECT_EQ(alignOf("a"), 19) << "below, from the kept horizontal part 0";
    // The side no longer counts, and both stored parts do: 2 x 3 + 2 + 1 = 9.
    run("a", "setRelativeHorizontal", "nHorizontal = 2");
    EXPECT_EQ(alignOf("a"), 9) << "no sibling named: inside the parent";
}

TEST_F(EditorContainersTest, GravitiesAndMarginsFollowTheParentsLayout) {
    boxWithChild(0);
    // One command fills two fields, and the code decides which. nHGravity is the gravity for use
    // in a horizontal layout and nVGravity the one for a vertical layout, so the letters name the
    // layout's direction and not the axis the widget moves on.
    run("a", "setGravity", "nGravity = 4");
    run("a", "setGravity", "nGravity = 3");
    EXPECT_EQ(session.find("a")->nHGravity, 4);
    EXPECT_EQ(session.find("a")->nVGravity, 3);
    run("a", "setMargin", "nLeft = 5, nTop = 6, nRight = 7, nBottom = 8");
    EXPECT_EQ(widget<QKWidget>("a").getLayoutParameter(QK_LAYOUT_PARAMETER_LINEAR)->getMargin(), QKMargin{})
        << "an absolute parent takes no margin";

    // From here on the parent is a vertical layout, which stacks its children itself and leaves
    // them a choice only across the stack. A vertical part is therefore refused and a horizontal
    // one accepted.
    run("box", "setLayoutType", "nType = 1");
    // Has to exist before the refused command runs, or the message would be logged with nobody
    // listening.
    test::LogCapture log;
    run("a", "setLinearVertical", "nVertical = 2");
    EXPECT_TRUE(log.contains("parent layout type is wrong!!!"));
    // The refusal comes before the value is stored, so nothing is left in the entry to take effect
    // at a later layout change.
    EXPECT_FALSE(session.find("a")->_LinearVertical);
    run("a", "setLinearHorizontal", "nHorizontal = 2");
    auto* linear = widget<QKWidget>("a").getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
    EXPECT_EQ(linear->getGravity(), QK_L_GRAVITY_RIGHT);
    run("a", "setMargin", "nLeft = 5, nTop = 6, nRight = 7, nBottom = 8");
    EXPECT_EQ(linear->getMargin(), (QKMargin{5, 6, 7, 8}));
    // Right gravity measures from the right edge, 400 - 7 - 40 = 353, and the first child hangs
    // from the top, 400 - 6 - 20 = 374. The left and bottom margins of 5 and 8 do not enter into
    // it.
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{400 - 7 - 40, 400 - 6 - 20}));
}

TEST_F(EditorContainersTest, ALayoutChangeReportsTheChildrenAndRestoresTheirGravity) {
    boxWithChild(0);
    // Both gravities are sent while the parent is absolute and has no use for them. Each is kept
    // in its own field until a layout of its direction comes, so the second call does not
    // overwrite the first.
    run("a", "setGravity", "nGravity = 6");  // centred across a vertical layout
    run("a", "setGravity", "nGravity = 4");  // at the bottom of a horizontal one
    run("box", "setLayoutType", "nType = 1");
    const auto* linear =
        widget<QKWidget>("a").getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
    EXPECT_EQ(linear->getGravity(), QK_L_GRAVITY_CENTER_HORIZONTAL);
    // The reply still holds the old position 100, 300, and the box ends it with an entry that has
    // no fields. A layout done before the report would show 180, 380 here.
    EXPECT_EQ(session.getCmdGetString(),
              "ID=a;nLeft=0.000000,nTop=0.000000,nRight=0.000000,nBottom=0.000000,positionX=100.000000,"
              "positionY=300.000000|ID=box;|");
    // Centred across the box, 200 - 20 = 180, and at its top, 400 - 20 = 380.
    EXPECT_EQ(widget<QKWidget>("a").getPosition(), (Vec2{180, 380})) << "laid out after the report";
    run("box", "setLayoutType", "nType = 2");
    // Reads through the pointer taken before the second change, so this relies on the layout
    // command altering the existing parameter and not putting a new one in its place.
    EXPECT_EQ(linear->getGravity(), QK_L_GRAVITY_BOTTOM);

    // Absolute: the whole subtree, deepest first and the panel last.
    run("a1", "createPanel", "szParent = \"a\"");
    run("box", "setLayoutType", "nType = 0");
    EXPECT_EQ(session.getCmdGetString(),
              "ID=a1;positionX=0.000000,positionY=0.000000|ID=a;positionX=0.000000,positionY=0.000000|"
              "ID=box;positionX=0.000000,positionY=0.000000|");

    // A panel without registered children leaves the reply as it was; a dead id leaves its list.
    run("empty", "createPanel");
    // A marker text: an empty reply could not tell "left alone" from "cleared".
    session.setCmdGetString("before");
    run("empty", "setLayoutType", "nType = 3");
    EXPECT_EQ(session.getCmdGetString(), "before");
    // Pushed in by hand, since "gone" was never registered. The change of layout walks the ids,
    // finds no widget for this one and drops it, leaving "a".
    session.find("box")->children.push_back("gone");
    run("box", "setLayoutType", "nType = 4");
    EXPECT_EQ(session.find("box")->children, (std::vector<std::string>{"a"}));
}

TEST_F(EditorContainersTest, BackgroundColoursAndTheDesignResolution) {
    run("p", "createPanel");
    auto& panel = widget<QKPanel>("p");
    // The record may hold beginColor alone, both colours, or bare nR, nG and nB. Without an
    // endColor the one colour goes to both ends, which turns the gradient into a flat fill.
    run("p", "setBackGroundColor", "beginColor = {nR = 10, nG = 20, nB = 30}");
    EXPECT_EQ(panel.getBackGroundEndColor(), (Color3{10, 20, 30})) << "a single colour";
    run("p", "setBackGroundColor", "beginColor = {nR = 1, nG = 2, nB = 3}, endColor = {nR = 4, nG = 5, nB = 6}");
    EXPECT_EQ(panel.getBackGroundStartColor(), (Color3{1, 2, 3}));
    EXPECT_EQ(panel.getBackGroundEndColor(), (Color3{4, 5, 6}));
    run("p", "setBackGroundColor", "nR = 7, nG = 8, nB = 9");
    EXPECT_EQ(panel.getBackGroundStartColor(), panel.getBackGroundEndColor());
    // The two ends are set by separate commands after a flat 7, 8, 9, so a command that also
    // touched the other end would show in one of the checks.
    run("p", "setBackGroundBeginColor", "beginColor = {nR = 100, nG = 0, nB = 0}");
    run("p", "setBackGroundEndColor", "endColor = {nR = 0, nG = 0, nB = 200}");
    EXPECT_EQ(panel.getBackGroundStartColor(), (Color3{100, 0, 0}));
    EXPECT_EQ(panel.getBackGroundEndColor(), (Color3{0, 0, 200}));
    run("p", "setCapInsets", "nX = 1, nY = 2, nWidth = 3, nHeight = 4");
    // Replaces the size only; the origin 1, 2 from the call before must survive.
    run("p", "setCapInsetsSize", "nWidth = 30, nHeight = 40");
    EXPECT_EQ(panel.getBackGroundImageCapInsets().origin, (Vec2{1, 2})) << "the background's insets, not the widget's";
    EXPECT_EQ(panel.getBackGroundImageCapInsets().size, (Size{30, 40}));

    run("p", "setDesignResolutionSize", "nWidth = 240, nHeight = 160");
    EXPECT_EQ(panel.getSize(), (Size{400, 400})) << "a panel that is not adaptive ignores it";
    // Type 4 makes the panel adaptive. The design size has to be sent again afterwards, because
    // the first one was dropped rather than kept for later.
    run("p", "setSizeType", "nType = 4");
    run("p", "setDesignResolutionSize", "nWidth = 240, nHeight = 160");
    EXPECT_EQ(session.find("p")->_tDesignSize, (Size{240, 160}));
    // The registry keeps the size as sent, while the panel gets it scaled from 480 x 320 up to
    // 1136 x 640. Half of each design side becomes half of each target side: 568 x 320.
    EXPECT_EQ(panel.getDesignResolutionSize(), (Size{1136.0f * 240 / 480, 640.0f * 160 / 320}));
    run("p", "setDesignResolutionPolicy", "nType = 3");
    EXPECT_EQ(panel.getDesignResolutionPolicy(), ResolutionPolicy::FixedHeight);
}

// Pages made by addPage have no id and are known to the view alone, while createPage also
// registers its page under the page view's id. Both kinds share one index order.
TEST_F(EditorContainersTest, PageViewsTakePagesAndMoveThem) {
    run("pv", "createPageView");
    auto& view = widget<QKPageView>("pv");
    run("pv", "addPage");
    run("pv", "addPage");
    run("pg", "createPage", "szParent = \"pv\"");
    ASSERT_EQ(view.getPageCount(), 3);
    EXPECT_EQ(view.getPage(2), session.find("pg")->widget.get()) << "a created page is the last";
    EXPECT_EQ(session.find("pg")->szParentID, "pv");
    // Gives the text of the first label on the page, or an empty string if there is none, so a
    // missing label fails the comparison instead of reading through null.
    const auto label = [&](int i) {
        for (const auto& child : view.getPage(i)->getChildren())
            if (auto* l = dynamic_cast<QKLabel*>(child.get())) return l->getText();
        return std::string();
    };
    EXPECT_EQ(label(1), "page1") << "labelled by the page shown, whatever the count";

    // An old index of -1 picks "pg", here the last of three pages. It moves to the front and
    // becomes the page shown.
    run("pv", "changePageIndex", "nOldIndex = -1, nNewIndex = 0");
    EXPECT_EQ(view.getPage(0), session.find("pg")->widget.get());
    EXPECT_EQ(view.getCurPageIndex(), 0);
    run("pv", "removePageAtIndex", "nIndex = 1");
    EXPECT_EQ(view.getPageCount(), 2);

    // A page under a taken id replaces the old page; removing it takes it out of the pages too.
    QKWidget* old = session.find("pg")->widget.get();
    // The old page leaves the front and the new one is appended, so the count stays 2 and "pg" is
    // now found at index 1. The id must not be listed twice among the view's children.
    run("pg", "createPage", "szParent = \"pv\"");
    EXPECT_EQ(view.getPageCount(), 2);
    EXPECT_NE(view.getPage(1), old);
    EXPECT_EQ(count(session.find("pv")->children, "pg"), 1);
    run("pg", "removeFromParent");
    EXPECT_EQ(view.getPageCount(), 1);
    run("x", "createPage", "szParent = \"root\"");
    EXPECT_FALSE(session.isRegistered("x")) << "a page needs a page view";
}

// A page is held in three places that must agree: the view's page list, the widget tree, where its
// parent is the inner container, and the registry, where its parent is the page view's id. Each
// way in has to update all three once.
TEST_F(EditorContainersTest, APanelPutIntoAPageViewByAnyRoadBecomesItsLastPage) {
    struct Road {
        const char* name;
        std::vector<std::array<std::string, 3>> calls;  // id, command, record; the last one makes "p" a child of pv
    };
    const std::vector<Road> roads = {
        {"created under it", {{"p", "createPanel", "szParent = \"pv\""}}},
        {"moved into it", {{"p", "createPanel", ""}, {"p", "changeParent", "szParentId = \"pv\""}}},
        {"cloned under it",
         {{"src", "createPanel", ""}, {"src", "clone", "szBeClonedID = \"p\", szCloneParent = \"pv\""}}},
        {"made by createPage", {{"p", "createPage", "szParent = \"pv\""}}},
    };
    for (const auto& road : roads) {
        // Empties the scene so that every road can use the same ids again without running into the
        // replacement of a taken id.
        run("", "removeAllChildren");
        run("pv", "createPageView");
        // This first page has no id. It makes "last" mean index 1, and it must not appear in the
        // children list checked below, which holds registered ids only.
        run("pv", "addPage");
        auto& view = widget<QKPageView>("pv");
        for (const auto& [id, command, record] : road.calls) run(id, command, record);
        ASSERT_TRUE(session.isRegistered("p")) << road.name;
        // An assertion and not an expectation, because getPage(1) on the next line needs the
        // second page. A road that added the panel both as a child and as a page would give 3.
        ASSERT_EQ(view.getPageCount(), 2) << road.name << ": one page more, not two";
        EXPECT_EQ(view.getPage(1), session.find("p")->widget.get()) << road.name;
        EXPECT_EQ(session.find("p")->widget->getParent(), view.getInnerContainer()) << road.name;
        EXPECT_EQ(session.find("pv")->children, (std::vector<std::string>{"p"})) << road.name;
        EXPECT_EQ(session.find("p")->szParentID, "pv") << road.name;
        // Taken out again, it leaves the pages.
        run("p", "changeParent", "szParentId = \"root\"");
        EXPECT_EQ(view.getPageCount(), 1) << road.name;
    }
    // Only a plain panel becomes a page: a scroll view or a button under a page view is a plain child.
    run("sv", "createScrollView", "szParent = \"pv\"");
    run("b", "createButton", "szParent = \"pv\"");
    EXPECT_EQ(widget<QKPageView>("pv").getPageCount(), 1);
    EXPECT_EQ(session.find("pv")->children, (std::vector<std::string>{"sv", "b"}));
}

TEST_F(EditorContainersTest, AContainerCreatedUnderATakenIdReplacesTheOldOne) {
    run("holder", "createPanel");
    run("pv", "createPageView", "szParent = \"holder\"");
    run("inside", "createPanel", "szParent = \"pv\"");
    // Shared ownership keeps the old view alive after its replacement. Its parent can still be
    // asked for, and the new view cannot happen to get the same address.
    const std::shared_ptr<QKWidget> old = session.find("pv")->widget;
    run("pv", "createPageView", "szParent = \"holder\"");
    EXPECT_NE(session.find("pv")->widget, old);
    EXPECT_EQ(old->getParent(), nullptr) << "the old one leaves the canvas";
    EXPECT_FALSE(session.isRegistered("inside")) << "with its subtree";
    // The parent's list must hold the id once: neither a second entry from the new view nor none
    // from a late removal of the old.
    EXPECT_EQ(session.find("holder")->children, (std::vector<std::string>{"pv"}));
    run("pv", "removeFromParent");
    EXPECT_FALSE(session.isRegistered("pv"));
    EXPECT_TRUE(session.find("holder")->children.empty());
}

// The cells come with the widget, without any command to fill them. Even and odd behaviour is
// sampled by the first two: cell 0 shows the child tagged 202, cell 1 hides that one and shows
// 1001.
TEST_F(EditorContainersTest, TableViewsShowTheirDemonstrationCells) {
    run("tv", "createTableView");
    auto& table = widget<QKTableView>("tv");
    EXPECT_EQ(table.numberOfCells(), 20);
    EXPECT_EQ(table.getTableViewSize(), (Size{200, 350}));
    QKTableViewCell* first = table.cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isTouchBeganDelayEabled());
    // Expects the tag to exist in the cell, hidden or not; a missing child would be read through
    // null.
    const auto shown = [](QKTableViewCell& cell, int tag) { return cell.getChildByTag(tag)->isVisible(); };
    EXPECT_FALSE(shown(*first, 201));
    EXPECT_TRUE(shown(*first, 202));
    EXPECT_FALSE(shown(*first, 203));
    EXPECT_EQ(dynamic_cast<QKLabel*>(first->getChildByTag(202))->getText(), "0-2");
    QKTableViewCell* second = table.cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(shown(*second, 202));
    EXPECT_TRUE(shown(*second, 1001));

    // The common size command has to reach the table's visible area too, which starts out at 200 x
    // 350.
    run("tv", "setSize", "nWidth = 120, nHeight = 240");
    EXPECT_EQ(table.getTableViewSize(), (Size{120, 240}));
    run("tv", "setScrollBarTexture", "szName = \"x.png\"");
    run("tv", "setVerticalFillOrder", "nOrder = 1");
    EXPECT_EQ(table.getVerticalFillOrder(), QKTableView::QKTabViewFILLBOTTOMUP);
}

TEST_F(EditorContainersTest, SelectingAGroupButtonReportsItsSiblingsAsNotSelected) {
    run("g", "createButtonGroup");
    auto& group = widget<QKButtonGroup>("g");
    for (const char* id : {"b1", "b2", "b3"}) run(id, "createGroupButton", "szParent = \"g\"");
    ASSERT_EQ(group.getGroupButtonCount(), 3) << "created group buttons join the group";
    EXPECT_EQ(group.getGroupButtonByIndex(1), session.find("b2")->widget.get());
    EXPECT_EQ(widget<QKGroupButton>("b1").getTextureNormal(), "test/groupbutton/com_btn3_n.png");

    // Creating the buttons may have left text in the reply, so it is cleared to let the next check
    // see the selection's report alone.
    session.setCmdGetString("");
    run("b2", "setSelect", "bRet = true");
    EXPECT_TRUE(widget<QKGroupButton>("b2").isSelect());
    // The button that was selected is not in the report, and its siblings come in group order.
    // They are listed although neither had been selected before.
    EXPECT_EQ(session.getCmdGetString(), "ID=b1;bIsGroupButtonSelected=false|ID=b3;bIsGroupButtonSelected=false|");
    session.setCmdGetString("");
    run("b2", "setSelect", "bRet = true");
    EXPECT_EQ(session.getCmdGetString(), "") << "selecting it again reports nothing";

    run("b1", "setSelectedColor", "nR = 1, nG = 2, nB = 3");
    EXPECT_EQ(widget<QKGroupButton>("b1").getSelectedColor(), (Color3{1, 2, 3}));
    // The session has a colour setting of its own for selection frames. The button's command must
    // be the one that answers, leaving the session's value alone.
    EXPECT_EQ(session.colorSelectedRect, (Color3{100, 149, 237})) << "not the selection frames' colour";
    // The default for an empty pressed texture here lies under test/button, whereas addGroupButton
    // fills the same gap from test/groupbutton.
    run("b1", "loadTexturePressed", "szPressName = \"\"");
    EXPECT_EQ(widget<QKGroupButton>("b1").getTexturePressed(), "test/button/com_btn3_p.png");

    // A member removed by its index that is an edited widget leaves the registry too.
    run("g", "removeButton", "nIndex = 0");
    EXPECT_FALSE(session.isRegistered("b1"));
    EXPECT_EQ(group.getGroupButtonCount(), 2);
    EXPECT_EQ(session.find("g")->children, (std::vector<std::string>{"b2", "b3"}));
}

TEST_F(EditorContainersTest, AButtonGroupsLayoutAndItsOwnButtons) {
    run("g", "createButtonGroup");
    auto& group = widget<QKButtonGroup>("g");
    EXPECT_EQ(group.getLayoutType(), "vertical");
    run("g", "setColumn", "nColumn = 2");
    run("g", "setRow", "nRow = 3");
    // The column of 2 does not survive the row command: after it, both numbers read 3.
    EXPECT_EQ(group.getColumn(), 3);
    EXPECT_EQ(group.getRows(), 3);
    struct Case {
        std::string record, type;
    };
    // The number may come as a number or as a quoted string, and szType gives the name directly.
    // Codes 0 and "1" are checked in an order that forces a real change each time.
    for (const Case& c : {Case{"nType = 0", "horizontal"}, Case{"nType = \"1\"", "vertical"},
                          Case{"nType = 7", "vertical"}, Case{"szType = \"horizontal\"", "horizontal"}}) {
        run("g", "setLayoutType", c.record);
        EXPECT_EQ(group.getLayoutType(), c.type) << c.record;
    }
    run("g", "setLayoutDirect", "szType = 3");
    EXPECT_EQ(group.getLayoutDirect(), "right_bottom");

    // These buttons get no id, so the commands that follow address them by index through the group
    // "g".
    run("g", "addGroupButton", "szText = \"甲\", bRet = true");
    run("g", "addGroupButton", "szNormalTexture = \"a.png\", szPressTexture = \"\"");
    ASSERT_EQ(group.getGroupButtonCount(), 2);
    // A reference to the button itself, not to its place, so it goes on meaning the same button
    // after the reordering below.
    QKGroupButton& second = *group.getGroupButtonByIndex(1);
    EXPECT_EQ(second.getTextureNormal(), "a.png");
    EXPECT_EQ(second.getTexturePressed(), "test/groupbutton/com_btn3_p.png");
    EXPECT_TRUE(group.getGroupButtonByIndex(0)->isSelect());
    run("g", "setGroupButtonNormalTexture", "nIndex = 1, szNormalTexture = \"\"");
    EXPECT_EQ(second.getTextureNormal(), "test/groupbutton/com_btn3_n.png");
    run("g", "setButtonFontColor", "nIndex = 1, nR = 9, nG = 8, nB = 7");
    EXPECT_EQ(second.getNormalColor(), (Color3{9, 8, 7}));
    run("g", "setButtonFontName", "nIndex = 5, szFontName = \"x\"");  // no such member: nothing but a relayout
    run("g", "changeGroupButtonIndex", "nTargetIndex = 0, nIndex = 1");
    EXPECT_EQ(group.getGroupButtonByIndex(0), &second);
    // After the move the order is second, first, so index 1 now removes the button that was added
    // first.
    run("g", "removeButton", "nIndex = 1");
    EXPECT_EQ(group.getGroupButtonCount(), 1);
}

TEST_F(EditorContainersTest, AGroupCreatedUnderATakenIdReplacesTheOldOneAndDragPanelsScrollBothWays) {
    run("g", "createButtonGroup");
    run("b", "createGroupButton", "szParent = \"g\"");
    // Held for the check after the replacement, when neither the registry nor the group refers to
    // the old button any more.
    const std::shared_ptr<QKWidget> oldButton = session.find("b")->widget;
    run("b", "createGroupButton", "szParent = \"g\"");
    EXPECT_EQ(widget<QKButtonGroup>("g").getGroupButtonCount(), 1);
    EXPECT_EQ(oldButton->getParent(), nullptr);
    EXPECT_EQ(session.find("g")->children, (std::vector<std::string>{"b"}));
    const std::shared_ptr<QKWidget> oldGroup = session.find("g")->widget;
    // Replacing the group takes its registered button along, and the root must list the new
    // group's id only once.
    run("g", "createButtonGroup");
    EXPECT_EQ(oldGroup->getParent(), nullptr);
    EXPECT_FALSE(session.isRegistered("b"));
    EXPECT_EQ(std::ranges::count(session.find("root")->children, "g"), 1);

    // No class of its own is needed to test it: the widget is a scroll view preset to both
    // directions with bounce, and it answers that kind's commands.
    run("d", "createDragPanel");
    auto& drag = widget<QKScrollView>("d");
    EXPECT_EQ(drag.getDirection(), ScrollDirection::Both);
    EXPECT_TRUE(drag.isBounceEnabled());
    run("d", "setInnerContainerSize", "nWidth = 800, nHeight = 900");
    EXPECT_EQ(drag.getInnerContainerSize(), (Size{800, 900})) << "the scroll view's commands serve it";
}

}  // namespace
}  // namespace nf::editor
