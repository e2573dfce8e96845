/*
 * Binds the debug hot keys to toggles, hooks and console helpers. The callbacks and report timers
 * are registered under scope_ and capture this, so their use of the members is tied to this
 * object. A report timer is created when its report is first switched on, then stopped and
 * restarted through its stored id, where 0 means not created yet. Effects outside the framework,
 * such as a restart or opening a screen, go through the hooks, and a hook left empty is not
 * called.
 */
#include "framework/editor/DebugTools.h"

#include <malloc.h>

#include <sstream>

#include "engine/FileUtils.h"
#include "framework/core/BaseFunctions.h"
#include "framework/core/CallProfiler.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/core/SmallUtils.h"
#include "framework/core/Value.h"
#include "widgets/QKPanel.h"

namespace nf {

DebugTools::DebugTools(KeyRegistry& keys, Director& director, DebugToolsHooks hooks, bool editorModel)
    : EditorModel(editorModel), keys_(keys), director_(director), hooks_(std::move(hooks)) {
    registerHotKeys();
}

DebugTools::~DebugTools() = default;

// Adds the bytes in use in the malloc arenas to those in blocks mapped separately with mmap; large
// allocations land in the second figure and would be missed by the first alone.
double DebugTools::heapKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024;
}

void DebugTools::registerHotKeys() {
    // Shared by the key-down bindings, so each has the same 500 ms gap. The editing mode is tested
    // inside the callbacks, which means the keys stay registered there and simply have no effect.
    const KeyOptions guard{.nGap = kKeyGapMs};
    keys_.registerKeyDown(scope_, keys::kF12, "DebugTools.memory", guard, [this] {
        if (!EditorModel) showScriptMemmory(!bShowScriptMemmory);
    });
    keys_.registerKeyDown(scope_, keys::kF11, "DebugTools.profile", guard, [this] {
        if (!EditorModel) showProfile(!bShowProfile);
    });
    keys_.registerKeyDown(scope_, keys::kF9, "DebugTools.netLog", guard, [this] {
        if (EditorModel) return;
        bShowNetLog = !bShowNetLog;
        if (hooks_.setNetLog) hooks_.setNetLog(bShowNetLog);
    });
    keys_.registerKeyDown(scope_, keys::kF7, "DebugTools.restart", guard, [this] {
        if (!EditorModel && hooks_.restart) hooks_.restart("");
    });
    // Bound to the release of the key and with Ctrl required. It does not test EditorModel, so it
    // works in the editing mode as well.
    keys_.registerKeyUp(scope_, keys::kR, "DebugTools.entryScene", {.nGap = kKeyGapMs, .bEnableCtrl = true}, [this] {
        if (hooks_.openEntryScene) hooks_.openEntryScene();
    });
    keys_.registerKeyDown(scope_, keys::kKeypadDecimal, "DebugTools.keyEcho", guard,
                          [this] { keys_.bShowKey = !keys_.bShowKey; });
    keys_.registerKeyDown(scope_, keys::kF5, "DebugTools.f5", guard, [this] { onF5(); });
}

// The two timers are created together, so memoryTimer_ alone tells whether both exist. Switching
// on again resets and starts the same pair; adding new ones would print each report twice.
void DebugTools::showScriptMemmory(bool on) {
    bShowScriptMemmory = on;
    auto& timers = director_.timers();
    if (!on) {
        print({"==============Stop show Script Memory============="});
        if (memoryTimer_) timers.stop(memoryTimer_);
        if (collectTimer_) timers.stop(collectTimer_);
        return;
    }
    print({"=============Start show Script Memory============="});
    // Created at the first use and reused.
    if (!memoryTimer_) {
        memoryTimer_ = director_.addTimer(scope_, kMemoryReportMs, Timers::kForever, nullptr, [this](double) {
            print({"[Memory] ", heapKilobytes(), "\t\tat time:(" + serialize(Value(director_.clock().now())) + ")"});
        });
        // malloc_trim hands free heap pages back to the system. It releases no block still in use,
        // so the figure from heapKilobytes() does not drop because of it.
        collectTimer_ =
            director_.addTimer(scope_, kCollectionMs, Timers::kForever, nullptr, [](double) { malloc_trim(0); });
    } else {
        timers.reset(memoryTimer_);
        timers.reset(collectTimer_);
        timers.start(memoryTimer_);
        timers.start(collectTimer_);
    }
}

// Static and callable before a Game exists; without a Game or a profiler the list is empty. The
// lines keep the order of the profiler's report.
std::vector<std::string> DebugTools::profileLines() {
    std::vector<std::string> lines;
    if (!Game::exists()) return lines;
    if (const auto* profiler = Game::current().find<CallProfiler>())
        for (const auto& [name, count] : profiler->report()) lines.push_back(name + ":" + std::to_string(count));
    return lines;
}

// The flag changes even when there is no profiler, so the hot key keeps alternating, but then
// nothing is printed or timed. Switching off stops the counting as well as the report timer.
void DebugTools::showProfile(bool on) {
    bShowProfile = on;
    auto* profiler = Game::current().find<CallProfiler>();
    if (!profiler) return;
    auto& timers = director_.timers();
    if (!on) {
        print({"==============Stop show Profile============="});
        profiler->setOn(false);
        if (profileTimer_) timers.stop(profileTimer_);
        return;
    }
    print({"=============Start show Profile============="});
    profiler->setOn(true);
    if (!profileTimer_) {
        profileTimer_ = director_.addTimer(scope_, kProfileReportMs, Timers::kForever, nullptr, [](double) {
            for (const auto& line : profileLines()) print({line});
        });
    } else {
        timers.reset(profileTimer_);
        timers.start(profileTimer_);
    }
}

// Clears the index first, so the numbers belong to the latest print. Nodes are numbered in the
// order visited, parent before children. A line such as "├┄┄map(QKPanel)+  [3]false" is the third
// node, visible, a panel that does not clip.
void DebugTools::printSceneTree(const engine::Node* scene) {
    if (!scene) return;
    objTreeDict.clear();
    const std::string rule(64, '=');
    print({rule});
    print({""});
    print({"scene"});
    // A std::function held by name lets the lambda call itself; it captures itself by reference,
    // which is fine as it is used just within this call.
    const std::function<void(const engine::Node&, const std::string&)> walk = [&](const engine::Node& node,
                                                                                  const std::string& indent) {
        for (const auto& child : node.getChildren()) {
            // A child without a name is left out together with everything below it, including
            // named descendants.
            if (!child || child->getName().empty()) continue;
            // Stored before the line is built, so size() is already this node's number: the node
            // printed as [1] is at vector position 0.
            objTreeDict.push_back(child);
            const auto* widget = dynamic_cast<const QKWidget*>(child.get());
            std::string line = indent + "├┄┄" + child->getName() + "(" +
                               (widget ? std::string(widget->getDescription()) : child->className()) + ")" +
                               (child->isVisible() ? "+" : "-") + "  [" + std::to_string(objTreeDict.size()) + "]";
            if (const auto* panel = dynamic_cast<const QKPanel*>(child.get()))
                line += panel->isClippingEnabled() ? "true" : "false";
            print({line});
            walk(*child, indent + "    ");
        }
    };
    walk(*scene, "");
    print({""});
    print({"a node is reached as objTreeDict at its index"});
    print({rule});
}

// Needs the settings service, its scriptDebug flag and a DebuggerOutput service. Even with all
// three, it prints the host and opens no connection itself.
void DebugTools::startRemoteDebug(std::string_view host) {
    print({"Try to start remote debug..."});
    const auto* settings = Game::current().find<Settings>();
    if (!settings || !settings->scriptDebug || !Game::current().find<DebuggerOutput>()) {
        print({"Remote debug not enabled or not supported..."});
        return;
    }
    print({"Remote debug towards " + std::string(host)});
}

// The panel is registered as a service of the Game, which is what the lookup finds on a later
// call; a second panel would add another opener to the notification node.
void DebugTools::createDebugerLayer() {
    Game& game = Game::current();
    if (game.find<DebugPanel>()) return;
    game.emplace<DebugPanel>(director_, hooks_.panel, hooks_.design);
}

// The director is paused even when no panel was built.
void DebugTools::purgeDebug() {
    if (auto* panel = Game::current().find<DebugPanel>()) panel->close();
    director_.pause();
}

// In the editing mode the key flips the flag and returns before the script is read.
void DebugTools::onF5() {
    if (EditorModel) {
        bIsEditorDebug = !bIsEditorDebug;
        print(
            {bIsEditorDebug
                 ? "------------------------------------- open debug model ---------------------------------------"
                 : "------------------------------------- close debug model ---------------------------------------"});
        return;
    }
    // The script is data, never run: the screens it names are opened one after another.
    const auto* files = engine::FileUtils::current();
    const auto text = files ? files->readText(kDebugScript) : std::nullopt;
    // A missing script is an ordinary case and ends quietly.
    if (!text) return;
    std::istringstream lines(*text);
    // Trailing carriage returns and spaces are trimmed, so a script with Windows line ends still
    // matches its module paths. Blank lines and lines starting with # are skipped. A screen that
    // fails to open, or a missing hook, gives a warning and the loop goes on with the next line.
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (!hooks_.openScreen || !hooks_.openScreen(line)) logWarning("debugScript: no screen " + line);
    }
}

}  // namespace nf
