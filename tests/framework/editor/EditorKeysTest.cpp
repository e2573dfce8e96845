// The keyboard's nudges and the alignment commands of the editing mode, through the real key registry.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/editor/EditorSession.h"
#include "support/EditorShellCall.h"
#include "widgets/QKPanel.h"

namespace nf::editor {
namespace {

// Builds a small game with input, clock, key registry and session, then presses keys through the
// registry or sends alignment commands, and reads positions, replies and log lines. Turning design
// mode on in SetUp is what makes the arrow keys act on the ids in tSelectedIDs. Time stands still
// unless press advances it, so keys sent straight to the registry share the current moment. The
// raw pointers refer to services owned by the game.
struct EditorKeysTest : ::testing::Test {
    void SetUp() override {
        previous = setLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
        auto& input = game.emplace<InputService>();
        auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
        // The registry is built from the input router and the director's clock, so both services
        // have to be in the game first.
        keys = &game.emplace<KeyRegistry>(input.router(), director.clock());
        session = &game.emplace<EditorSession>(1136.f, 640.f, nullptr);
        session->init();
        run("", "setDesignMode", "bRet = true");
    }
    // The sink writes to this fixture's lines, and the game is destroyed after them. Putting the
    // old sink back here keeps any late message from reaching a vector that is gone.
    void TearDown() override { setLogSink(std::move(previous)); }
    void run(const std::string& id, const std::string& command, const std::string& record = "") {
        runShellCall(*session, id, command, record);
    }
    /// A key press well past every guard.
    void press(int code) {
        // The clock is moved before the key goes down, so that two presses in a row are not taken
        // as one by a time guard. There is no key-up: a test that needs one sends it.
        dynamic_cast<SteppedClock&>(game.get<Director>().clock()).advance(1);
        keys->onKeyDownFunc(code);
    }
    Vec2 at(const std::string& id) { return session->find(id)->widget->getPosition(); }
    void image(const std::string& id, const std::string& parent = "") {
        run(id, "createImage", parent.empty() ? "" : "szParent = \"" + parent + "\"");
        // With the anchor at the bottom left corner, a position is also the widget's left and
        // bottom edge, which lets the tests read edges directly from at().
        session->find(id)->widget->setAnchorPoint({0, 0});
    }

    Game game;
    KeyRegistry* keys = nullptr;
    EditorSession* session = nullptr;
    std::vector<std::string> lines;
    LogSink previous;
};

TEST_F(EditorKeysTest, TheArrowsNudgeTheSelectionByTheStepAndCtrlsStep) {
    image("a");
    session->tSelectedIDs = {"a"};
    press(keys::kLeft);
    EXPECT_EQ(at("a"), Vec2(-1, 0));
    EXPECT_EQ(session->getCmdGetString(), "ID=a;positionX=-1.000000,positionY=0.000000,nXPer=0.00, nYPer=0.00|");
    // Held down across the next press only. The steps add up as -1 - 10 = -11 in x, and the 1 in y
    // shows that the normal step is back once the key is up.
    keys->onKeyDownFunc(keys::kCtrl);
    press(keys::kLeft);
    keys->onKeyUpFunc(keys::kCtrl);
    press(keys::kUp);
    EXPECT_EQ(at("a"), Vec2(-11, 1));

    // The steps outlast a new edit scene, whose keys are not installed twice.
    run("", "setKeyMoveStep", "nNormalStep = 5, nCtrlStep = 50");
    run("", "removeAllChildren");
    // Switches the mode on for a second time. Keys installed twice would nudge twice for one press
    // and put "b" at 10 instead of 5.
    run("", "setDesignMode", "bRet = true");
    image("b");
    session->tSelectedIDs = {"b"};
    press(keys::kRight);
    EXPECT_EQ(at("b"), Vec2(5, 0));

    run("", "setDesignMode", "bRet = false");
    press(keys::kRight);
    EXPECT_EQ(at("b"), Vec2(5, 0));
    EXPECT_NE(lines.back().find("now is not in designed model"), std::string::npos);
}

TEST_F(EditorKeysTest, OnlyWidgetsThatTheirParentLetsMoveAndNoneBelowAnotherSelectedOne) {
    run("box", "createPanel");
    image("inBox", "box");
    run("column", "createPanel");
    session->find("column")->widget->setPosition({500, 0});
    // Done on the widget directly, not by a shell command. The image added next is placed by the
    // column, which is why its position is recorded before the key press.
    dynamic_cast<QKPanel&>(*session->find("column")->widget).setLayoutType(QK_LAYOUT_LINEAR_VERTICAL);
    image("inColumn", "column");
    const Vec2 stacked = at("inColumn");
    // One of each case: a free panel, a child whose selected panel already carries it, and a child
    // whose place belongs to a vertical layout. Only the first may change its own position.
    session->tSelectedIDs = {"box", "inBox", "inColumn"};
    press(keys::kDown);
    EXPECT_EQ(at("box"), Vec2(0, -1));
    EXPECT_EQ(at("inBox"), Vec2(0, 0)) << "it moves with its panel";
    EXPECT_EQ(at("inColumn"), stacked);
    EXPECT_EQ(session->getCmdGetString().find("inBox"), std::string::npos);
}

TEST_F(EditorKeysTest, LosingTheKeyboardReleasesSpaceAndShift) {
    keys->onKeyDownFunc(keys::kSpace);
    keys->onKeyDownFunc(keys::kShift);
    EXPECT_TRUE(session->bSpaceDown && session->bShiftDown);
    // Space and shift never get a key-up of their own here; the backspace press alone has to clear
    // both flags.
    press(keys::kBackSpace);
    keys->onKeyUpFunc(keys::kBackSpace);
    EXPECT_FALSE(session->bSpaceDown || session->bShiftDown);
}

TEST_F(EditorKeysTest, AlignmentsLineUpTheSelectedWidgetsOnScreenEdges) {
    image("a");
    image("b");
    image("c");
    session->find("b")->widget->setPosition({40, 10});
    session->find("c")->widget->setPosition({80, 20});
    session->tSelectedIDs = {"a"};
    run("", "alignTheRight");
    EXPECT_EQ(at("a"), Vec2(0, 0)) << "one widget: nothing";

    session->tSelectedIDs = {"a", "b", "c"};
    // The leftmost edge, 0, becomes the target. Only x changes, so 10 and 20 stay as they were.
    run("", "alignTheLeft");
    EXPECT_EQ(at("b"), Vec2(0, 10));
    EXPECT_EQ(at("c"), Vec2(0, 20));
    EXPECT_EQ(session->getCmdGetString().rfind("ID=a;bIsSelected=true,positionX=0.000000", 0), 0u)
        << "the one already there is reported too";
    // The images are equally tall, so the highest top edge is that of "c" and lining up the tops
    // gives all of them its y of 20.
    run("", "alignTheTop");
    EXPECT_EQ(at("a").y, 20);
    EXPECT_EQ(at("b").y, 20);

    // Widths 100 and 300 with left edges at 0 and 200 centre both on 250.
    for (const auto& [id, width, left] : {std::tuple{"narrow", 100.f, 0.f}, {"wide", 300.f, 200.f}}) {
        run(id, "createPanel");
        run(id, "setAnchorPoint", "nX = 0, nY = 0");
        run(id, "setSize", "nWidth = " + std::to_string(width) + ", nHeight = 50");
        run(id, "setPosition", "nX = " + std::to_string(left) + ", nY = 0");
    }
    session->tSelectedIDs = {"narrow", "wide"};
    // The target is the middle of the span that the widgets cover together, from 0 to 500, and not
    // the mean of their centres, which would be 200. From 250 the left edges follow as 250 - 50 =
    // 200 and 250 - 150 = 100.
    run("", "alignTheHorizonCenter");
    EXPECT_FLOAT_EQ(at("narrow").x, 200);
    EXPECT_FLOAT_EQ(at("wide").x, 100);
}

}  // namespace
}  // namespace nf::editor
