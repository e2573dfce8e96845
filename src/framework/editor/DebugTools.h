#pragma once
// The hot keys of a debug build, on the key registry: F12 the memory report, F11 the call profiler, F9 the network
// log, F7 a restart, Ctrl+R the developer entry scene, the keypad's point the key echo, and F5 either the editor's
// debug switch (editing mode) or the developer script, a list of screens to open. In the editing mode F12, F11, F9
// and F7 do nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "framework/editor/DebugPanel.h"

namespace nf {

class Director;
class KeyRegistry;

/// What the hot keys ask of the game around the framework.
struct DebugToolsHooks {
    /// Restarts the client into a start-up mode word ("" is a start without one).
    std::function<void(std::string mode)> restart;
    /// Closes the connection, sizes the window and shows the developer entry scene.
    std::function<void()> openEntryScene;
    /// Opens a registered screen by module path; false for an unknown one.
    std::function<bool(std::string_view path)> openScreen;
    /// Switches the network log of the default connection.
    std::function<void(bool on)> setNetLog;
    /// What the debugger panel needs, and the design size it covers.
    DebugPanelHooks panel{};
    engine::Size design{1136, 640};
};

class DebugTools final : public Service {
public:
    static constexpr int kKeyGapMs = 500;
    static constexpr double kMemoryReportMs = 2000, kCollectionMs = 10000, kProfileReportMs = 10000;
    /// The developer script: a data file of screen module paths, one a line.
    static constexpr std::string_view kDebugScript = "debugScript";

    DebugTools(KeyRegistry& keys, Director& director, DebugToolsHooks hooks, bool editorModel);
    ~DebugTools() override;

    /// The toggles the hot keys flip; each starts off.
    void showScriptMemmory(bool on);
    void showProfile(bool on);
    bool bShowScriptMemmory = false, bShowProfile = false, bShowNetLog = false;
    /// The editing mode: four hot keys are off and F5 is the editor's debug switch.
    const bool EditorModel;
    bool bIsEditorDebug = false;

    /// The heap in use, in kilobytes (what the memory report prints).
    static double heapKilobytes();

    /// Asks the platform's remote script debugger to connect; this build has none, so it says so unless script
    /// debugging is on and an outside debugger is attached.
    void startRemoteDebug(std::string_view host = "localhost");
    /// Builds the debugger panel (level 1), once; later calls do nothing.
    void createDebugerLayer();
    /// Stops the panel's timers and pauses the director (for a developer at the console).
    void purgeDebug();
    /// F5: the editor's switch, or the developer script's screens.
    void onF5();
    /// The profiler's report lines, "name:count", highest first.
    static std::vector<std::string> profileLines();
    /// Prints the scene's tree of named nodes, each with its index from 1, and keeps them by index in objTreeDict
    /// (for a developer at the console); nothing without a scene.
    void printSceneTree(const engine::Node* scene);
    std::vector<engine::NodeRef> objTreeDict;

private:
    void registerHotKeys();

    KeyRegistry& keys_;
    Director& director_;
    DebugToolsHooks hooks_;
    Scope scope_;
    TimerId memoryTimer_ = 0, collectTimer_ = 0, profileTimer_ = 0;
};

}  // namespace nf
