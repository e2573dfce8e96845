// The editing mode's command protocol as the shell meets it: widgets made, changed and removed through test(), the
// result reply with its position block, the CmdGet report, the fatal state, and the tree operations' edge cases.
#include "framework/editor/EditorSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/ui/MCLoader.h"
#include "widgets/QKImage.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/WidgetHost.h"

namespace nf::editor {
namespace {

// Talks to a session through test(), as the shell does, and checks the registry, the widgets and
// the two reply texts. The session needs init() before its first command, and log lines are
// swallowed unless a test installs its own sink.
struct EditorSessionTest : ::testing::Test {
    void SetUp() override {
        previous = setLogSink([](LogLevel, std::string_view) {});
        session.init();
    }
    void TearDown() override { setLogSink(std::move(previous)); }

    /// One call of one command; the argument record in the notation, as the shell writes it.
    void run(const std::string& id, const std::string& command, const std::string& record = "") {
        // The arguments are texts within a text: the outer list holds one string per command, and
        // each string is itself a record to be read.
        session.test(id, "return {\"" + command + "\"}", "return {" + quoted(record) + "}");
    }
    // Turns szParent = "panel" into the literal "return {szParent = \"panel\"}". Quotes and
    // backslashes are escaped so that the outer text does not end early. An empty record becomes
    // an empty string.
    static std::string quoted(const std::string& record) {
        if (record.empty()) return "\"\"";
        std::string out = "\"return {";
        for (const char c : record) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "}\"";
    }
    // The id must be registered, as the result of find() is used unchecked.
    QKWidget& widget(const std::string& id) { return *session.find(id)->widget; }
    // Refers to the list inside the registry entry, so the reference must not be kept past the
    // removal of that widget.
    const std::vector<std::string>& children(const std::string& id) { return session.find(id)->children; }

    LogSink previous;
    EditorSession session{1136, 640, nullptr};
};

TEST_F(EditorSessionTest, TheEditSceneHasItsFixedEntriesAndAGridInTheMiddle) {
    ASSERT_TRUE(session.root() && session.uiLayer() && session.touchPanel());
    // The 480 by 320 design root is centred in the 1136 by 640 window, at (328, 160).
    EXPECT_EQ(session.root()->getPosition(), Vec2((1136 - 480) / 2.f, (640 - 320) / 2.f));
    EXPECT_EQ(session.touchPanel()->getLocalZOrder(), EditorSession::kTouchPanelZ);
}

TEST_F(EditorSessionTest, CreatedWidgetsAreRegisteredPlacedAndDescribedInTheResultReply) {
    run("panel", "createPanel");
    EXPECT_EQ(session.getGlobleString(), "nX = 0, nY = 0, nWidth = 400, nHeight = 400, ");
    EXPECT_EQ(session.szCurRootPanelID, "panel");
    run("button", "createButton", "szParent = \"panel\"");
    run("image", "createImage", "szParent = \"nowhere\"");  // an unknown parent: the top level
    EXPECT_EQ(children("panel"), std::vector<std::string>{"button"});
    EXPECT_EQ(children("root"), (std::vector<std::string>{"panel", "image"}));
    // The entry records the parent that was really used, not the unknown name from the command.
    EXPECT_EQ(session.find("image")->szParentID, "root");

    // %d is the whole part toward zero; an image reports its blend function.
    run("image", "setPosition", "nX = -3.75, nY = 20.5");
    // -3.75 is reported as -3, not rounded down to -4.
    EXPECT_EQ(session.getGlobleString().rfind("nX = -3, nY = 20, nWidth = ", 0), 0u) << session.getGlobleString();
    EXPECT_NE(session.getGlobleString().find("BlendFuncSrc = "), std::string::npos);
    run("button", "setColor", "nR = 51, nG = 155, nB = 0");
    EXPECT_EQ(widget("button").getColor(), (Color3{51, 155, 0}));
    run("button", "setColor", "nR = 1");  // a needed key is missing: nothing
    EXPECT_EQ(widget("button").getColor(), (Color3{51, 155, 0}));
    // The command changed nothing, yet the call still answers with the widget's position block.
    EXPECT_EQ(session.getGlobleString().rfind("nX = 0, nY = 0, nWidth = ", 0), 0u);
    EXPECT_EQ(session.getGlobleString().find("BlendFunc"), std::string::npos) << "a button has none";

    run("panel", "createButton");  // a taken id makes nothing
    // The panel registered first stays in place, and no button replaces it.
    EXPECT_EQ(widget("panel").getDescription(), "QKPanel");
}

TEST_F(EditorSessionTest, APageViewTakesAPageWhenTheProjectLacksThePagesGroundPicture) {
    // What the fuzzer sent, where no picture can be loaded: the page's ground cannot be made.
    WidgetHost host;
    host.setErrorSink([](std::string_view) {});
    // Reporting no size for a picture stands for a picture that cannot be loaded.
    host.setPictureSize([](std::string_view) -> std::optional<Size> { return std::nullopt; });
    run("pv", "createPageView");
    run("pv", "addPage");
    EXPECT_FALSE(session.isFatal());
    auto& view = static_cast<QKPageView&>(widget("pv"));
    // The page itself must be added even though its ground is missing.
    ASSERT_EQ(view.getPageCount(), 1);
    for (const auto& child : view.getPage(0)->getChildren())
        EXPECT_EQ(dynamic_cast<QKImage*>(child.get()), nullptr) << "a bare page, without its ground";
}

TEST_F(EditorSessionTest, ACallWithFewerArgumentTextsRunsTheRestWithAnEmptyRecord) {
    run("panel", "createPanel");
    // Three commands meet two argument texts. The last setPosition runs with an empty record,
    // lacks the keys it needs and leaves (5, 6) in place.
    session.test("panel", R"(return {"setPosition", "setZOrder", "setPosition"})",
                 R"(return {"return {nX = 5, nY = 6}", "return {nOrder = 3}"})");
    EXPECT_EQ(widget("panel").getPosition(), Vec2(5, 6));
    EXPECT_EQ(widget("panel").getLocalZOrder(), 3);
    EXPECT_FALSE(session.isFatal());
}

TEST_F(EditorSessionTest, AnUnreadableTextOrAnUnknownIdEndsInTheFatalState) {
    // Each case gets a session of its own, because a session in the fatal state runs no further
    // commands.
    for (const bool unreadable : {false, true}) {
        EditorSession other{960, 640, nullptr};
        other.init();
        if (unreadable)
            other.test("", "return {\"createPanel\"", "return {}");
        else
            other.test("ghost", "return {\"setPosition\"}", "return {\"return {nX = 1, nY = 2}\"}");
        EXPECT_TRUE(other.isFatal());
        std::vector<std::string> between;
        // Set after the failing call, so what it collects could come from the next call alone.
        other.onCmdGetBetweenCalls = [&](const std::string& reply) { between.push_back(reply); };
        // A correct command is sent on purpose: even this one must not run, and it is answered
        // with the error message in place of a result.
        other.test("p", "return {\"createPanel\"}", "return {}");
        EXPECT_FALSE(other.isRegistered("p")) << "nothing runs any more";
        EXPECT_TRUE(between.empty()) << "the fatal message is the call's own reply, not a line of its own as well";
        EXPECT_EQ(other.getGlobleString(), "");
        EXPECT_EQ(other.getCmdGetString().rfind("showMessage:Error,", 0), 0u);
        EXPECT_EQ(other.getCmdGetString().back(), ':');
    }
}

TEST_F(EditorSessionTest, TheCmdGetReportNamesEachQueuedWidgetOnceAtTheEndOfTheCall) {
    run("panel", "createPanel");
    run("child", "createLabel", "szParent = \"panel\"");
    run("panel", "setAnchorPoint", "nX = 0.5, nY = 0.5");
    // Changing the parent's anchor point reports the child too, and the child comes first.
    EXPECT_EQ(session.getCmdGetString(),
              "ID=child;positionX=0.000000,positionY=0.000000,nXPer=0.00, nYPer=0.00|"
              "ID=panel;positionX=0.000000,positionY=0.000000,nXPer=0.00, nYPer=0.00|");
    // Queued twice, once as selected: one entry, the selected form.
    session.queueReport("panel", true);
    session.queueReport("panel");
    session.queueReport("child");
    run("panel", "setTag", "nTag = 4");
    EXPECT_EQ(session.getCmdGetString(),
              "ID=panel;bIsSelected=true,positionX=0.000000,positionY=0.000000,nXPer=0.00, nYPer=0.00|"
              "ID=child;positionX=0.000000,positionY=0.000000,nXPer=0.00, nYPer=0.00|");

    // Between calls a reply set by a handler goes to the shell at once; inside a call it waits for the end.
    std::vector<std::string> sent;
    session.onCmdGetBetweenCalls = [&](const std::string& reply) { sent.push_back(reply); };
    session.setCmdGetString("ID=;|");
    run("panel", "setTag", "nTag = 5");
    // The setTag call made a report of its own, but that one is fetched with getCmdGetString and
    // does not pass through the callback.
    EXPECT_EQ(sent, std::vector<std::string>{"ID=;|"});
}

TEST_F(EditorSessionTest, RemovingAndReparentingKeepTheRegistryAndTheChildrenListsTrue) {
    run("outer", "createPanel");
    run("inner", "createPanel", "szParent = \"outer\"");
    run("leaf", "createButton", "szParent = \"inner\"");
    run("other", "createPanel");
    // The id is listed twice to show how many of its entries a removal takes out.
    session.tLockTargets = {"leaf", "leaf"};

    // The leaf lies under inner, which lies under outer; accepting this would close the tree into
    // a ring.
    run("outer", "changeParent", "szParentId = \"leaf\"");  // below itself: refused
    EXPECT_EQ(session.find("outer")->szParentID, "root");
    run("leaf", "changeParent", "szParentId = \"nowhere\"");  // unknown: the root
    EXPECT_EQ(session.find("leaf")->szParentID, "root");
    EXPECT_TRUE(children("inner").empty());
    // A widget that changes parent goes to the end of the new parent's list.
    EXPECT_EQ(children("root"), (std::vector<std::string>{"outer", "other", "leaf"}));
    EXPECT_NE(session.getCmdGetString().find("ID=leaf;"), std::string::npos);
    // Puts the leaf back two levels below outer, so that the removal has to reach deeper than the
    // direct children.
    run("leaf", "changeParent", "szParentId = \"inner\"");

    run("outer", "removeFromParent");
    for (const char* gone : {"outer", "inner", "leaf"}) EXPECT_FALSE(session.isRegistered(gone)) << gone;
    EXPECT_EQ(children("root"), std::vector<std::string>{"other"});
    EXPECT_TRUE(session.tLockTargets.size() == 1) << "one occurrence leaves with the widget";
    EXPECT_EQ(session.getGlobleString(), "") << "the call's widget is gone: no position block";
}

TEST_F(EditorSessionTest, AnEqualZOrderGoesAfterItsEqualsAndALowerOneFirst) {
    for (const char* id : {"a", "b", "c"}) run(id, "createImage");
    // The list goes from a, b, c to a, c, b. When a then gets the same order 2, it is placed
    // behind b, which gives c, b, a.
    run("b", "setZOrder", "nOrder = 2");
    run("a", "setZOrder", "nOrder = 2");
    EXPECT_EQ(children("root"), (std::vector<std::string>{"c", "b", "a"}));
    // With -1 it comes before c, whose order is still 0.
    run("a", "setZOrder", "nOrder = -1");
    EXPECT_EQ(children("root"), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(EditorSessionTest, EscapesAreDecodedOnceFromLeftToRight) {
    Value args;
    // The first item is the test for a single pass: &amp;lt; must become &lt; and not go on to <.
    // A name that is not known stays as written.
    args.set("szText", "&amp;lt; &lt;b&gt; &quot;x&quot; &bslash; &apos; &unknown;");
    EditorSession::convertSpecialChar(args);
    EXPECT_EQ(args["szText"], Value("&lt; <b> \"x\" \\ ' &unknown;"));
}

TEST_F(EditorSessionTest, ScrollingAndZoomingTheCanvas) {
    const Vec2 centred = session.root()->getPosition();
    run("", "moveAllWidgetBy", "nDeltX = 0.1, nDeltY = 0");
    // The value is a share of 5000 units, and scrolling right moves the root left: 0.1 * 5000 =
    // 500.
    EXPECT_FLOAT_EQ(session.root()->getPositionX(), centred.x - 500);
    run("", "moveAllWidgetBy", "nDeltX = 0.3, nDeltY = 0");
    // The scroll position is absolute, counted from the centred place. Added to the earlier 500,
    // the result would be 2000 and not 1500.
    EXPECT_NEAR(session.root()->getPositionX(), centred.x - 1500, 0.01);
    run("", "moveAllWidgetBy", "nDeltX = 0, nDeltY = 0");
    EXPECT_EQ(session.root()->getPosition(), centred);

    run("", "moveAllWidgetBy", "nDeltX = 0.1, nDeltY = 0");
    run("", "removeAllChildren");
    EXPECT_DOUBLE_EQ(session.scrollX, 0.1) << "the scroll position lasts across a new edit scene";

    run("", "setDesignPanelScale", "nScale = 2");
    // Keeps the canvas point that lies under the middle of the window, to compare after the next
    // scaling.
    const Vec2 middle = session.root()->convertToNodeSpace({1136 / 2.f, 640 / 2.f});
    EXPECT_EQ(session.getGlobleString().rfind("originX = ", 0), 0u);
    run("image", "createImage");
    run("image", "setDesignPanelScale", "nScale = 2");
    // The text originX = itself ends in nX = , so a plain search for that key would take the
    // position block as already present and leave it out.
    EXPECT_EQ(session.getGlobleString().rfind("nX = 0, nY = 0, ", 0), 0u) << "originX = does not count as nX =";
    EXPECT_NE(session.getGlobleString().find(", originX = "), std::string::npos);
    EXPECT_EQ(session.root()->convertToNodeSpace({1136 / 2.f, 640 / 2.f}), middle);
}

TEST_F(EditorSessionTest, EachCallIsLoggedWithTheWidgetsNameAndNativeClass) {
    run("ok", "createButton");
    run("ok", "setName", "szName = \"okBtn\"");
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    run("ok", "setTag", "nTag = 1");
    // The sink above writes to a local list by reference, so it has to be replaced before the list
    // goes out of scope.
    setLogSink([](LogLevel, std::string_view) {});
    ASSERT_FALSE(lines.empty());
    // The name comes from setName and the type from the native class, which is why both differ
    // from the id ok.
    EXPECT_EQ(lines.front().rfind("recived command:\n\tID:\tok\n\tName&Type:\tokBtn\tQKButton\n\tcommands:\t", 0), 0u)
        << lines.front();
}

TEST_F(EditorSessionTest, PauseHoldsAWidgetsActionsAndResumeLetsThemGoOn) {
    run("image", "createImage");
    run("image", "pause");
    EXPECT_TRUE(widget("image").isPaused());
    run("image", "resume");
    EXPECT_FALSE(widget("image").isPaused());
}

TEST_F(EditorSessionTest, SizingToTheContentRepliesWithoutTheSizePair) {
    run("label", "createLabel");
    run("label", "ignoreContentAdaptWithSize", "bRet = false");
    EXPECT_TRUE(session.find("label")->_bUseCustomSize);
    // The width and height are missing from this reply, and a 1 follows the position instead.
    EXPECT_EQ(session.getGlobleString(), "nX = 0, nY = 0, 1");
    run("label", "setSize", "nWidth = 300, nHeight = 40");
    // With the custom size switched on, a size given by command is kept.
    EXPECT_EQ(widget("label").getSize(), Size(300, 40));
}

TEST_F(EditorSessionTest, CommonCommandsChangeOnlyWhatTheirKeysName) {
    run("image", "createImage");
    QKWidget& w = widget("image");
    run("image", "setPositionPercent", "nXper = 50, nYper = 25");
    // Percent values are divided by 100 here, 50 becoming 0.5, while the relative size below takes
    // the numbers as they come.
    EXPECT_EQ(w.getPositionPercent(), Vec2(0.5f, 0.25f));
    run("image", "setSizeRelative", "nXper = 50, nYper = 25");
    EXPECT_EQ(w.getSizeRelative(), Size(50, 25)) << "passed on unchanged";
    run("image", "setScaleXY", "nX = 2");
    // The missing nY leaves the vertical scale at 1.
    EXPECT_EQ(Vec2(w.getScaleX(), w.getScaleY()), Vec2(2, 1));
    // Source and destination are set by separate commands, and each has to keep the other's value.
    run("image", "setBlendFuncDst", "nDst = 771");
    run("image", "setBlendFuncSrc", "nSrc = 1");
    EXPECT_EQ(w.getBlendFunc().src, 1);
    EXPECT_EQ(w.getBlendFunc().dst, 771);

    run("image", "setTouchSize", "nWidth = 60, nHeight = 40");
    EXPECT_EQ(w.getSize(), Size(60, 40));
    // The touch size changes both the widget's size and the area that is hit.
    EXPECT_EQ(w.getHitRect().size, Size(60, 40));
    run("image", "setReferenceImage", "szFileName = \"test/grid.png\"");
    // The second call changes the texture of the existing picture and does not add another child.
    run("image", "setReferenceImage", "szFileName = \"test/blocks.png\"");
    const auto& reference = session.find("image")->objReferenceImage;
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getParent(), &w) << "one picture, made once";
    EXPECT_EQ(reference->getTexture(), "test/blocks.png");
    EXPECT_TRUE(reference->isZQFlagEnabled(QKNODE_PRIVATE_CHILD));
    run("image", "setReferenceImageVisible", "bVisible = false");
    EXPECT_FALSE(reference->isVisible());
    run("image", "stop");  // an image does not play: nothing
    EXPECT_FALSE(session.isFatal());
}

// Uses a Game instead of the fixture's bare session, because the clip cache is a service that the
// session has to find there. The inner block ends the game while the silent sink is still in
// place, and the former sink comes back afterwards.
TEST(EditorSessionCanvas, ANewCanvasLetsGoOfTheCachedMovieClips) {
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    {
        Game game;
        auto& clips = game.emplace<MCLoader>();
        auto& session = game.emplace<EditorSession>(1136.f, 640.f, nullptr);
        session.init();
        clips.registerPage(R"({"frames": {}})", "clip.png", 0, false);
        // Makes sure there is something to let go of, or the check for 0 below would prove
        // nothing.
        ASSERT_EQ(clips.cached(), 1u);
        session.test("", "return {\"removeAllChildren\"}", "return {}");
        EXPECT_EQ(clips.cached(), 0u);
        EXPECT_TRUE(session.root()) << "and a new edit scene stands";
    }
    setLogSink(previous);
}

}  // namespace
}  // namespace nf::editor
