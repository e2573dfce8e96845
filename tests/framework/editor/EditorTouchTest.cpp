// The canvas under the pointer: touches go through the widget dispatcher to the touch panel and the corner handles,
// as the mouse delivers them, and the shell reads what changed from the CmdGet reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/editor/EditorSession.h"
#include "support/EditorShellCall.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"
#include "widgets/TouchDispatcher.h"

namespace nf::editor {
namespace {

using Ids = std::vector<std::string>;

struct EditorTouchTest : ::testing::Test {
    // The design root's lower-left corner on a 1136 x 640 window.
    static constexpr Vec2 kOrigin{(1136 - 480) / 2.f, (640 - 320) / 2.f};

    void SetUp() override {
        previous = setLogSink([](LogLevel, std::string_view) {});
        auto& input = game.emplace<InputService>();
        auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
        keys = &game.emplace<KeyRegistry>(input.router(), director.clock());
        session = &game.emplace<EditorSession>(1136.f, 640.f, nullptr);
        session->init();
        touches.setRootProvider([this] { return session->scene(); });
        run("", "setDesignMode", "bRet = true");
        run("page", "createPanel", "bIsRoot = true");
    }
    void TearDown() override { setLogSink(std::move(previous)); }

    void run(const std::string& id, const std::string& command, const std::string& record = "") {
        runShellCall(*session, id, command, record);
    }
    /// A 50 x 50 panel at a point of its parent, anchored at its lower-left corner.
    void box(const std::string& id, Vec2 at, const std::string& parent = "page") {
        run(id, "createPanel", "szParent = \"" + parent + "\"");
        QKWidget& w = widget(id);
        w.setAnchorPoint({0, 0});
        w.setSize({50, 50});
        w.setPosition(at);
    }
    QKWidget& widget(const std::string& id) { return *session->find(id)->widget; }
    /// Points of the design panel, as the pointer gives them on the window.
    static Vec2 onPanel(Vec2 p) { return kOrigin + p; }
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        touches.touchBegan(from);
        for (int i = 1; i <= steps; ++i) touches.touchMoved(from + (to - from) * (float(i) / float(steps)));
        touches.touchEnded(to);
    }
    void click(Vec2 at) {
        touches.touchBegan(at);
        touches.touchEnded(at);
    }
    void ctrl(bool down) { down ? keys->onKeyDownFunc(keys::kCtrl) : keys->onKeyUpFunc(keys::kCtrl); }
    std::string report() const { return session->getCmdGetString(); }
    static std::string selected(const std::string& id, Vec2 at) {
        char text[160];
        std::snprintf(text, sizeof text, "ID=%s;bIsSelected=true,positionX=%f,positionY=%f,nXPer=0.00, nYPer=0.00|",
                      id.c_str(), double(at.x), double(at.y));
        return text;
    }

    Game game;
    KeyRegistry* keys = nullptr;
    EditorSession* session = nullptr;
    TouchDispatcher touches;
    LogSink previous;
};

TEST_F(EditorTouchTest, ClicksAndCtrlClicksKeepTheSelectionAndItsRectangles) {
    box("a", {10, 10});
    box("b", {100, 10});
    box("c", {200, 10});
    click(onPanel({20, 20}));
    EXPECT_EQ(session->tSelectedIDs, Ids{"a"});
    EXPECT_EQ(report(), selected("a", {10, 10}));
    const QKImage& rect = *session->find("a")->rect;
    EXPECT_TRUE(rect.isVisible());
    EXPECT_EQ(rect.getSize(), Size(53, 53)) << "1.5 units of margin on every side";
    EXPECT_EQ(rect.getPosition(), onPanel({10 - 1.5f, 10 - 1.5f}));
    EXPECT_EQ(rect.getColor(), (Color3{100, 149, 237}));

    ctrl(true);
    click(onPanel({110, 20}));
    click(onPanel({210, 20}));
    EXPECT_EQ(session->tSelectedIDs, (Ids{"a", "b", "c"}));
    click(onPanel({110, 20}));  // a Ctrl-press on a member takes it out
    EXPECT_EQ(session->tSelectedIDs, (Ids{"a", "c"}));
    EXPECT_FALSE(session->find("b")->rect->isVisible());
    ctrl(false);

    click(onPanel({210, 20}));  // a plain click on one member keeps it alone
    EXPECT_EQ(session->tSelectedIDs, Ids{"c"});
    EXPECT_EQ(report(), selected("c", {200, 10}));
    EXPECT_FALSE(rect.isVisible());
    ctrl(true);
    click(onPanel({210, 20}));  // the only selected widget stays selected
    EXPECT_EQ(session->tSelectedIDs, Ids{"c"});
    ctrl(false);

    run("", "cancelAllSelected");
    EXPECT_TRUE(session->tSelectedIDs.empty());
    run("b", "isControlSelect", "bSelected = true");
    run("a", "isControlSelect", "bSelected = true, bIsMutilSelected = true");
    EXPECT_EQ(session->tSelectedIDs, (Ids{"b", "a"}));
    run("", "setSelectedColor", "nR = 1, nG = 2, nB = 3");
    EXPECT_EQ(session->find("b")->rect->getColor(), (Color3{1, 2, 3}));
}

TEST_F(EditorTouchTest, DraggingMovesTheSelectionWithThePointerInEachParentsSpace) {
    box("a", {10, 10});
    box("cover", {30, 30});  // drawn above a where they overlap
    box("c", {200, 10});
    click(onPanel({15, 15}));
    ctrl(true);
    click(onPanel({210, 20}));
    ctrl(false);
    drag(onPanel({40, 40}), onPanel({60, 45.5f}));
    EXPECT_EQ(session->tSelectedIDs, (Ids{"a", "c"})) << "the selected widget below wins the press";
    EXPECT_EQ(widget("a").getPosition(), Vec2(30, 15.5f)) << "fractions are kept";
    EXPECT_EQ(widget("c").getPosition(), Vec2(220, 15.5f));
    EXPECT_EQ(widget("cover").getPosition(), Vec2(30, 30));
    EXPECT_EQ(report(), selected("a", {30, 15.5f}) + selected("c", {220, 15.5f}));

    // A container and its child: the container moves, the child with it. A rotated, scaled child of a scaled
    // container follows the pointer in its parent's space.
    box("holder", {300, 100});
    widget("holder").setScale(2);
    box("kid", {5, 5}, "holder");
    widget("kid").setRotation(90);
    widget("kid").setScale(3);
    run("kid", "isControlSelect", "bSelected = true");
    const Vec2 grip = widget("kid").convertToWorldSpace({5, 5});
    drag(grip, grip + Vec2{10, -4});
    const auto near = [](Vec2 a, Vec2 b) { return (a - b).length() < 1e-4f; };
    EXPECT_PRED2(near, widget("kid").getPosition(), Vec2(10, 3));
    EXPECT_FLOAT_EQ(widget("kid").getRotation(), 90);
    run("holder", "isControlSelect", "bSelected = true, bIsMutilSelected = true");
    const Vec2 grip2 = widget("kid").convertToWorldSpace({5, 5});
    drag(grip2, grip2 + Vec2{8, 0});
    EXPECT_EQ(widget("holder").getPosition(), Vec2(308, 100));
    EXPECT_PRED2(near, widget("kid").getPosition(), Vec2(10, 3));
}

TEST_F(EditorTouchTest, ARubberBandSelectsTheVisibleEnabledUnlockedWidgetsItMeets) {
    box("a", {10, 10});
    box("b", {80, 10});
    box("far", {300, 200});
    box("locked", {150, 10});
    run("locked", "lockTarget", "isLock = true");
    box("hidden", {10, 80});
    run("hidden", "setVisible", "bRet = false");
    box("off", {80, 80});
    widget("off").setEnabled(false);
    box("inOff", {5, 5}, "off");
    drag(onPanel({5, 5}), onPanel({240, 160}));
    EXPECT_EQ(session->tSelectedIDs, (Ids{"a", "b"}));
    EXPECT_EQ(report(), selected("a", {10, 10}) + selected("b", {80, 10}));
    EXPECT_FALSE(session->multiSelectRect()->isVisible());
    EXPECT_FALSE(session->find("far")->rect->isVisible());

    click(onPanel({260, 260}));  // pressing the root panel's empty area: a band that never moved
    EXPECT_TRUE(session->tSelectedIDs.empty());
    EXPECT_EQ(report(), "ID=;|");
}

TEST_F(EditorTouchTest, CornerHandlesScaleTheSelection) {
    box("a", {100, 100});
    run("a", "isControlSelect", "bSelected = true");
    const auto handle = [&](int tag) {
        return dynamic_cast<QKWidget*>(session->find("a")->rect->getChildByTag(tag))->convertToWorldSpaceAR({0, 0});
    };
    const auto scales = [&] { return Vec2{widget("a").getScaleX(), widget("a").getScaleY()}; };

    drag(handle(0), handle(0) + Vec2{30, 30});
    EXPECT_EQ(scales(), Vec2(1, 1)) << "the lower-left handle scales nothing";
    drag(handle(3), handle(3) + Vec2{53, 40});
    EXPECT_EQ(scales(), Vec2(2, 1)) << "the lower-right handle scales x only";
    EXPECT_EQ(report(), "ID=a;bIsSelected=true,nScaleX=2.0,nScaleY=1.0|");

    widget("a").setScale(1);
    run("", "cancelAllSelected");
    run("a", "isControlSelect", "bSelected = true");
    keys->onKeyDownFunc(keys::kShift);
    drag(handle(2), handle(2) + Vec2{53, 26.5f});
    EXPECT_EQ(scales(), Vec2(1.5f, 1.5f)) << "with Shift both take the smaller scale";
    keys->onKeyUpFunc(keys::kShift);

    widget("a").setScale(0);
    run("", "cancelAllSelected");
    run("a", "isControlSelect", "bSelected = true");
    drag(handle(3), handle(3) + Vec2{3, 0});
    EXPECT_FLOAT_EQ(widget("a").getScaleX(), 0.02f) << "a scale of 0 grows from 0.01";
    widget("a").setScale(1);
    run("", "cancelAllSelected");
    run("a", "isControlSelect", "bSelected = true");
    drag(handle(3), handle(3) + Vec2{53 * 200, 0});
    EXPECT_EQ(widget("a").getScaleX(), 100) << "never beyond 100";

    // While the shell edits a layout action, the scale is told against the control's base scale in it.
    widget("a").setScale(1);
    run("", "cancelAllSelected");
    run("a", "isControlSelect", "bSelected = true");
    run("root", "addUIAction", "szActionName = \"w\", FPS = 10, duration = 1");
    run("root", "addActionControl", "szActionName = \"w\", szControlID = \"a\", nScaleX = 2, nScaleY = 2");
    run("", "setUIActionModel", "bEnable = true");
    drag(handle(3), handle(3) + Vec2{53, 40});
    EXPECT_EQ(report(), "ID=a;bIsSelected=true,nScaleX=1.0,nScaleY=0.5|");
}

TEST_F(EditorTouchTest, ASpaceDragPansTheDesignRootAndRepliesItsOrigin) {
    box("a", {10, 10});
    run("a", "isControlSelect", "bSelected = true");
    keys->onKeyDownFunc(keys::kSpace);
    drag({600, 300}, {650.5f, 320});
    keys->onKeyUpFunc(keys::kSpace);
    EXPECT_EQ(session->root()->getPosition(), kOrigin + Vec2(50.5f, 20));
    EXPECT_TRUE(session->tSelectedIDs.empty());
    EXPECT_FALSE(session->find("a")->rect->isVisible());
    EXPECT_EQ(report(), "originX = 378, originY = 180");
}

TEST_F(EditorTouchTest, InMapModeAPressBesideTheGridOnlyClearsTheSelection) {
    box("a", {10, 10});
    run("", "setGridEnabled", "bRet = true, nWidth = 20, nHeight = 20, szSavePath = \"\"");
    session->updateSelectedID("a");  // a selection made meanwhile (map mode serves no selection command)
    ASSERT_EQ(session->tSelectedIDs, Ids{"a"});
    // Left of and below the design root the grid does not reach: the touch panel takes the press, and a drag from
    // there over "a" neither draws a band nor selects or moves anything.
    drag(kOrigin - Vec2{40, 40}, onPanel({30, 30}));
    EXPECT_TRUE(session->tSelectedIDs.empty());
    EXPECT_FALSE(session->multiSelectRect()->isVisible());
    EXPECT_FALSE(session->find("a")->rect->isVisible());
    EXPECT_EQ(widget("a").getPosition(), (Vec2{10, 10}));
    EXPECT_EQ(report(), "ID=;|");
    // So the arrow keys have nothing to nudge.
    keys->onKeyDownFunc(keys::kRight);
    keys->onKeyUpFunc(keys::kRight);
    EXPECT_EQ(widget("a").getPosition(), (Vec2{10, 10}));
}

TEST_F(EditorTouchTest, ADropFromThePaletteLandsTheNewWidgetWhereItWasDropped) {
    box("target", {100, 100});
    run("", "createWidgetTouchMoved",
        "nX = " + std::to_string(kOrigin.x + 120) + ", nY = " + std::to_string(kOrigin.y + 130));
    EXPECT_EQ(session->getGlobleString(), "ID=target");
    EXPECT_EQ(widget("target").getShaderProgram(), "HighLight");
    EXPECT_EQ(session->tSelectedIDs, Ids{"target"});
    run("", "createWidgetTouchEnded", "nX = 0");
    EXPECT_EQ(widget("target").getShaderProgram(), "");
    run("dropped", "createImage", "szParent = \"target\"");
    EXPECT_EQ(widget("dropped").getPosition(), Vec2(20, 30));

    // Over an empty spot the current root panel is the target.
    run("", "createWidgetTouchMoved", "nX = " + std::to_string(kOrigin.x + 400) + ", nY = 10");
    EXPECT_EQ(session->getGlobleString(), "ID=page");

    // The right button: nothing with design mode off; else the next widget lands at the clicked point.
    run("", "setDesignMode", "bRet = false");
    run("", "rightButtonDown", "nX = 500, nY = 300");
    EXPECT_FALSE(session->bIsCreate);
    run("", "setDesignMode", "bRet = true");
    run("", "cancelAllSelected");
    run("", "rightButtonDown", "nX = " + std::to_string(kOrigin.x + 110) + ", nY = " + std::to_string(kOrigin.y + 105));
    EXPECT_EQ(session->getGlobleString(), "ID=target");
    run("second", "createImage", "szParent = \"target\"");
    EXPECT_EQ(widget("second").getPosition(), Vec2(10, 5));
    EXPECT_FALSE(session->bIsCreate);
}

TEST_F(EditorTouchTest, WithDesignModeOffACheckBoxReportsItsClick) {
    run("", "setDesignMode", "bRet = false");
    auto check = QKCheckBox::create();
    check->ignoreContentAdaptWithSize(false);
    check->setSize({40, 40});
    check->setTouchEnabled(true);
    Value args;
    args.set("szParent", "page");
    session->addToParent("check", check, args);
    check->setPosition({60, 60});
    session->registerEvents(*check);
    click(check->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(report(), std::string("ID=check;bIsCheckBoxSelected=") + (check->getSelectedState() ? "1|" : "0|"));
}

}  // namespace
}  // namespace nf::editor
