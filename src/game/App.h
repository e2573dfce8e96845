#pragma once
// The running client: parses the command line, builds the Game, runs the start-up road and then one frame at a
// time, every host callback inside the error trap. A restart destroys the whole Game at the end of the frame and
// builds a new one, which runs the start-up road again with the restart's mode word.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"

union SDL_Event;

namespace nf {

namespace engine {
class ArmatureDataCache;
class AudioPlayer;
class FileUtils;
class Node;
}  // namespace engine
class Game;
class LogOutputs;
struct StartupEnvironment;

struct AppOptions {
    /// The settings file (default: settings.conf in the user folder).
    std::filesystem::path settingsFile;
    /// The built content.
    std::filesystem::path dataDir;
    /// An extra content folder, searched before everything else.
    std::filesystem::path contentDir;
    /// Saved state (default: the user's XDG data folder).
    std::filesystem::path userDir;
    std::optional<int> windowWidth, windowHeight;
    std::optional<std::string> serverHost;
    std::optional<int> serverPort;
    std::optional<std::string> resourceUrl;
    /// The start-up mode word of the first start.
    std::string mode;
    /// Frames to run before exiting; 0 runs until the window closes.
    std::uint64_t frames = 0;
    /// No window is shown (SDL's off-screen driver); frames then step the clock by the frame interval.
    bool offscreen = false;
    /// The heartbeat runs whatever the settings file says.
    bool heartbeat = false;
    /// The editing mode, in which the editor shell drives the client: it runs at debug level 1.
    bool editing = false;
    /// The editing mode's project folder: its Resource and DIDezazeruv folders and itself are searched first.
    std::filesystem::path project;
    /// The developer updater's screen comes first, at the first start only; its hand-over starts the game.
    bool devUpdate = false;
    /// The host's record for the updater (tblSvn): the target revision its field starts with.
    std::optional<std::string> devUpdateRevision;
};

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The frame rate the start-up asks for, and the window's frame interval.
    static constexpr double kFramesPerSecond = 30;

    /// The application being run, or nullptr.
    static App* current();

    /// Builds the Game and runs the start-up road with the mode word.
    void boot(const std::string& mode);
    /// One frame: the director (timers, then per-frame callbacks), then the scenes; each inside the error trap.
    void frame(double dt);
    /// The end of a frame: nodes removed during it are let go, then a requested restart happens.
    void endFrame();
    /// Asks for a restart into the start-up mode word; it happens at the end of the current frame.
    void restartScriptEngine(std::string mode);

    Game& game() { return *game_; }
    /// What the window shows: the running scene, or nothing.
    engine::Node* currentScene() const;
    /// What the window draws over it: the notification node, when the game has one.
    engine::Node* notificationNode() const;
    /// A platform event (as the window hands it over) for the game's input, inside the error trap.
    void handleEvent(const SDL_Event& event);
    /// How window points map to the design area, for touches.
    void setToDesign(std::function<engine::Vec2(engine::Vec2)> toDesign) { toDesign_ = std::move(toDesign); }
    const Settings& settings() const { return settings_; }
    /// The developer updater's debug-panel switch, read when the framework starts next.
    void setDebugLevel(int level) { settings_.debugLevel = level; }
    /// The developer updater's mark: the login skips the server's version check for the rest of the run.
    void markDeveloperUpdated() { settings_.debugUpdate = true; }
    const AppOptions& options() const { return options_; }
    engine::Size designSize() const { return design_; }
    engine::Size frameSize() const { return frameSize_; }
    int restarts() const { return restarts_; }
    /// The log file and the system log, which the debugger panel switches.
    LogOutputs& logOutputs() { return *logOutputs_; }
    /// Test hook: what the start-up road looks at (scene paths, updater, data files).
    void setStartupEnvironment(const StartupEnvironment& environment);

private:
    void buildFramework();
    /// The editing mode's own search paths, ahead of the others, and those of the path configuration.
    void addEditingSearchPaths();

    AppOptions options_;
    Settings settings_;
    std::unique_ptr<engine::FileUtils> files_;
    std::unique_ptr<engine::AudioPlayer> audio_;
    std::unique_ptr<engine::ArmatureDataCache> armatures_;
    std::unique_ptr<StartupEnvironment> startup_;
    std::unique_ptr<Game> game_;
    std::optional<std::string> restartMode_;
    engine::Size frameSize_, design_;
    std::function<engine::Vec2(engine::Vec2)> toDesign_;
    std::unique_ptr<LogOutputs> logOutputs_;
    double now_ = 0;
    int restarts_ = 0;
    bool devUpdateShown_ = false;
    int framesSinceTrim_ = 0;
    /// The last trim let pictures go: the next one hands the heap they leave free back to the system.
    bool heapToHandBack_ = false;
    App* previous_ = nullptr;
};

/// Restarts the client into a start-up mode at the end of the frame ("CompleteUpdate" reaches the login scene).
void restartScriptEngine(std::string mode);

/// Parses the command line, opens the window (or runs off screen) and runs frames until the window closes; in the
/// editing mode the editor shell's calls come in on the standard input.
int runApp(int argc, char** argv, bool editing = false);

}  // namespace nf
