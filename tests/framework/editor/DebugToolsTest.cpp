// The debug build's hot keys: what each one switches, the reports they start, the editing mode's own meaning of
// F5, and the developer script, whose screens are opened and never run.
#include "framework/editor/DebugTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "framework/core/CallProfiler.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/editor/SwitchNode.h"
#include "support/StandIn.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

// Drives the debug tools through the key registry with a clock stepped by hand, and watches them
// through two lists: calls, filled by the hooks, and lines, filled by the replaced log sink. A
// test calls build first, since keys and tools are null until then, and afterwards moves time only
// through press and later. Timers therefore fire at known steps and no test waits for real time.
// The switch widget's test at the end uses none of this and runs in a game without a director.
struct DebugToolsTest : ::testing::Test {
    // The order follows the dependencies: the registry takes the input router and the director's
    // clock, and the tools take the registry and the director. The flag chooses between the plain
    // debug build and the editing mode.
    void build(bool editorModel) {
        auto& input = game.emplace<InputService>();
        auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
        director.start();
        keys = &game.emplace<KeyRegistry>(input.router(), director.clock());
        game.emplace<CallProfiler>();
        DebugToolsHooks hooks;
        hooks.restart = [this](std::string mode) { calls.push_back("restart(" + mode + ")"); };
        hooks.openEntryScene = [this] { calls.push_back("entry"); };
        hooks.setNetLog = [this](bool on) { calls.push_back(on ? "netLog on" : "netLog off"); };
        // The result tells the tools whether the screen opened. Only paths that start with
        // "logic." succeed here, which lets the script test provoke a refusal as well.
        hooks.openScreen = [this](std::string_view path) {
            calls.push_back("open " + std::string(path));
            return path.starts_with("logic.");
        };
        tools = &game.emplace<DebugTools>(*keys, director, hooks, editorModel);
    }
    void SetUp() override {
        // The sink in place before is kept so that TearDown can put it back.
        previous = setLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    // The sink installed by SetUp captures this fixture, so it has to be replaced before the
    // fixture and its lines are destroyed.
    void TearDown() override { setLogSink(std::move(previous)); }
    /// A key press a second after the last, past every guard.
    void press(int code) {
        later(1);
        keys->onKeyDownFunc(code);
    }
    // Clock and director move by the same amount, clock first, so code that reads the time and
    // timers that count the step agree. The reference cast throws if the director runs on any
    // other clock.
    void later(double seconds) {
        auto& director = game.get<Director>();
        dynamic_cast<SteppedClock&>(director.clock()).advance(seconds);
        director.update(seconds);
    }
    bool logged(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != l.npos) return true;
        return false;
    }

    Game game;
    // Both pointers are borrowed: the game owns the objects, and build sets the pointers.
    KeyRegistry* keys = nullptr;
    DebugTools* tools = nullptr;
    std::vector<std::string> calls, lines;
    LogSink previous;
};

TEST_F(DebugToolsTest, TheHotKeysSwitchTheirToolsAndAskTheGameForTheRest) {
    build(false);
    press(keys::kF9);
    press(keys::kF9);
    press(keys::kF7);
    // The R key acts on release, so press cannot be used for it and the pause has to be made by
    // hand.
    later(1);
    keys->onKeyUpFunc(keys::kR);  // Ctrl is not held
    keys->onKeyDownFunc(keys::kCtrl);
    keys->onKeyUpFunc(keys::kR);
    // Two F9 presses switch the net log on and off, F7 restarts, and R opens the entry scene only
    // on the second release, when Ctrl is down. A first release that counted would add a fifth
    // entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"netLog on", "netLog off", "restart()", "entry"}));

    // This key turns on the display of key codes, so the space pressed next is logged with its
    // code, 32.
    press(keys::kKeypadDecimal);
    EXPECT_TRUE(keys->bShowKey);
    press(keys::kSpace);
    EXPECT_TRUE(logged("==> key[ 32 ] down."));
}

TEST_F(DebugToolsTest, TheMemoryReportAndTheProfilerReportOnTheirTimersUntilSwitchedOff) {
    build(false);
    press(keys::kF12);
    EXPECT_TRUE(tools->bShowScriptMemmory);
    later(0.01);  // a new timer joins at the end of the next update
    // Without the short step before it, these 2 s would pass while the timer was still waiting to
    // join, and no report would come.
    later(2);
    EXPECT_TRUE(logged("[Memory] ")) << "every 2 s";
    EXPECT_TRUE(logged("\t\tat time:("));

    press(keys::kF11);
    later(0.01);
    game.get<Director>().dispatch(Event<int>{"Test.PING"}, 1);  // nobody listens: nothing is called
    Scope listener;
    const Event<int> ping{"Test.PING"};
    game.get<Director>().listen(listener, ping, [](int) {});
    game.get<Director>().dispatch(ping, 1);
    game.get<Director>().dispatch(ping, 2);
    // Emptied so that the checks below can match only what the 10 s step writes.
    lines.clear();
    later(10);
    // Three events were sent, but the first had no listener and called nothing, so the count is 2.
    EXPECT_TRUE(logged("[event](Test.PING):2")) << "the report after 10 s";
    EXPECT_TRUE(logged("[timer]:"));

    press(keys::kF12);
    press(keys::kF11);
    EXPECT_TRUE(logged("==============Stop show Profile============="));
    lines.clear();
    // Longer than both the 2 s and the 10 s interval, so a timer left running would have to report
    // within this step.
    later(20);
    EXPECT_FALSE(logged("[Memory] "));
    EXPECT_FALSE(logged("[event]"));
}

TEST_F(DebugToolsTest, InTheEditingModeFourKeysAreOffAndF5IsTheEditorsSwitch) {
    build(true);
    for (const int code : {keys::kF12, keys::kF11, keys::kF9, keys::kF7}) press(code);
    // No hook call covers F9 and F7; the two flags below cover F12 and F11, which work without
    // hooks.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(tools->bShowScriptMemmory);
    EXPECT_FALSE(tools->bShowProfile);
    press(keys::kF5);
    EXPECT_TRUE(tools->bIsEditorDebug);
    EXPECT_TRUE(logged("open debug model"));
    press(keys::kF5);
    EXPECT_FALSE(tools->bIsEditorDebug);
    EXPECT_TRUE(logged("close debug model"));
}

TEST_F(DebugToolsTest, TheDeveloperScriptIsAListOfScreensToOpen) {
    build(false);
    test::TempDir dir;
    engine::FileUtils files;
    // The temporary directory is the only search path, so the first F5 finds no script and the
    // second finds just the one written below.
    files.setSearchPaths({dir.path().string()});
    press(keys::kF5);  // no script: nothing
    EXPECT_TRUE(calls.empty());
    // The temporary stream closes at the end of this statement, so the script is complete before
    // F5 reads it. Of its lines, the first loses its carriage return, the blank one and the one
    // starting with # are skipped, and the last is handed over as a screen path like any other.
    std::ofstream(dir.path() / "debugScript") << "logic.bag.BagLayer\r\n\n# a note\nos.execute(\"rm\")\n";
    press(keys::kF5);
    EXPECT_EQ(calls, (std::vector<std::string>{"open logic.bag.BagLayer", "open os.execute(\"rm\")"}));
    // The hook returned false for this path, as it does not start with "logic.", and the tools log
    // the refusal.
    EXPECT_TRUE(logged("debugScript: no screen os.execute"));
}

TEST_F(DebugToolsTest, TheRemoteDebuggerIsNotThereInThisBuild) {
    build(false);
    tools->startRemoteDebug();
    EXPECT_TRUE(logged("Try to start remote debug..."));
    EXPECT_TRUE(logged("Remote debug not enabled or not supported..."));
}

TEST_F(DebugToolsTest, TheSceneTreeListsNamedNodesDepthFirstWithTheirIndexes) {
    build(false);
    auto scene = engine::Node::create();
    auto panel = QKPanel::create();
    panel->setName("panel_root");
    panel->setClippingEnabled(true);
    auto hidden = engine::Node::create();
    hidden->setName("hidden");
    hidden->setVisible(false);
    auto unnamed = engine::Node::create();
    auto below = engine::Node::create();
    below->setName("lost");  // under an unnamed node: skipped with it
    unnamed->addChild(below);
    panel->addChild(hidden);
    scene->addChild(panel);
    scene->addChild(unnamed);
    lines.clear();
    tools->printSceneTree(scene.get());
    // The visible panel is marked + and the invisible node -, and the child is indented one level
    // deeper than its parent.
    EXPECT_TRUE(logged("├┄┄panel_root(QKPanel)+  [1]true"));
    EXPECT_TRUE(logged("    ├┄┄hidden(Node)-  [2]"));
    EXPECT_FALSE(logged("lost"));
    ASSERT_EQ(tools->objTreeDict.size(), 2u);
    // The printed indexes start at 1 but the list starts at 0, so the node shown as [2] is entry
    // 1. Entries are weak, so they must be locked before use and do not keep the scene alive.
    EXPECT_EQ(tools->objTreeDict[1].lock().get(), hidden.get());
    tools->printSceneTree(nullptr);  // no scene: nothing
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(SwitchNodeTest, ItTellsItsStartOnceAndSlidesOnlyOnAChange) {
    Game game;  // no director: a change shows at once
    std::vector<bool> heard;
    auto toggle = SwitchNode::create(
        {70, 25}, [&](bool on) { heard.push_back(on); }, false);
    EXPECT_EQ(heard, (std::vector<bool>{false})) << "the start, once";
    // Off puts the block at half the width, 70 / 2 = 35, and on puts it at 0.
    EXPECT_FLOAT_EQ(toggle->block()->getPositionX(), 35);
    // "ON" over the left half, "OFF" over the right; the block lies under the label of the state shown.
    ASSERT_TRUE(toggle->onLabel() && toggle->offLabel());
    EXPECT_EQ(toggle->onLabel()->getText(), "ON");
    EXPECT_EQ(toggle->offLabel()->getText(), "OFF");
    // True when the block's box covers the label's position and the label has the higher z order,
    // so the text is drawn over the block and not hidden by it.
    const auto under = [&](const QKLabel* label) {
        return toggle->block()->getBoundingBox().contains(label->getPosition()) &&
               label->getLocalZOrder() > toggle->block()->getLocalZOrder();
    };
    EXPECT_TRUE(under(toggle->offLabel()) && !under(toggle->onLabel()));
    toggle->off();
    EXPECT_EQ(heard.size(), 1u) << "the state it has already";
    toggle->on();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(toggle->block()->getPositionX(), 0) << "on: the block slides left by half the width";
    EXPECT_TRUE(under(toggle->onLabel()) && !under(toggle->offLabel()));
    EXPECT_TRUE(toggle->isOn && toggle->curState && toggle->canTouch);
    // Flips whichever state is current: the switch was on, so the listener hears false and the
    // block returns to 35.
    toggle->changeState();
    EXPECT_EQ(heard.back(), false);
    EXPECT_FLOAT_EQ(toggle->block()->getPositionX(), 35);
    // Also shows that a switch can be made without a listener.
    EXPECT_TRUE(SwitchNode::create({70, 25}, nullptr)->isOn) << "on unless false";
}

}  // namespace
}  // namespace nf
