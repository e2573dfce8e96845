// The client's command line and its window: the options become an App, whose frames the window's host then runs.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/TerminalLog.h"
#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "game/App.h"
#include "host/LineReader.h"

namespace nf {

// Parsing fills the options, which move into an App; a window host then drives that App through
// callbacks until its run ends. Bad arguments return CLI11's exit code, absent content or a window
// that cannot open returns 1, and a finished run returns 0. The editing flag adds the --project
// option and lets standard input drive the editor session.
int runApp(int argc, char** argv, bool editing) {
    CLI::App cli{editing ? "Ninefold's editing mode: the editor shell drives the client through its standard input."
                         : "Ninefold: a martial-arts card game client."};
    AppOptions options;
    options.editing = editing;
    std::string window;
    if (editing)
        cli.add_option("--project", options.project, "The shell's project folder, searched before the content");
    cli.add_option("--settings", options.settingsFile, "Settings file (default: settings.conf in the user folder)");
    cli.add_option("--data-dir", options.dataDir, "Folder of the built content");
    cli.add_option("--content", options.contentDir, "Extra content folder, searched before the built content");
    cli.add_option("--window", window, "Window size in points, WIDTHxHEIGHT (default 1280x720)");
    cli.add_option("--frames", options.frames, "Run this many frames, then exit (0: until the window closes)");
    cli.add_option("--server-host", options.serverHost, "Game server host (overrides the settings)");
    cli.add_option("--server-port", options.serverPort, "Game server port (overrides the settings)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--resource-url", options.resourceUrl, "The resource server: server list, notice, updates");
    cli.add_option("--user-dir", options.userDir, "Folder for saved state (default: the XDG data folder)");
    cli.add_flag("--dev-update", options.devUpdate,
                 "Show the developer updater first (the development resource server, into QKDebug)");
    cli.add_option("--dev-update-revision", options.devUpdateRevision,
                   "The target revision the developer updater's field starts with");
    cli.add_flag("--heartbeat", options.heartbeat, "Send the heartbeat and reconnect when the server goes silent");
    cli.add_option("--mode", options.mode, "Start-up mode word (CompleteUpdate, EnterGame, loginOut, ObbDownload)");
    std::string logWord = "info";
    cli.add_option("--log", logWord, "What the terminal shows: warning, error, info (the default) or debug (all)")
        ->check([](const std::string& word) {
            // An empty string means accepted to CLI11. Since unknown words are refused here while
            // parsing, the level can be dereferenced after the parse without another test.
            return logLevelNamed(word) ? std::string() : "expected debug, info, warning or error";
        });
    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            int w = 0, h = 0;
            char x = 0;
            // All three conversions must succeed: "1600x900" gives 1600, 'x' and 900, while
            // "1600*900" fails on the separator and "300x200" on the minimum size. ValidationError
            // is a ParseError, so the handler below reports it like any other bad argument.
            if (std::sscanf(window.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 320 || h < 240)
                throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, at least 320x240");
            options.windowWidth = w;
            options.windowHeight = h;
        }
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives here as a ParseError; exit prints the help or the error
        // text and gives the matching exit code, 0 for help.
        return cli.exit(e);
    }
    setTerminalLogLevel(*logLevelNamed(logWord));

    // Without its built content the game has nothing to show, not even a message: it says where it looked, and stops.
    if (const auto messages = options.dataDir / "messages.json"; !std::filesystem::exists(messages)) {
        // An empty data folder makes the path above plain "messages.json", looked up in the
        // working directory, hence the "." in the message.
        const std::string folder = options.dataDir.empty() ? std::string(".") : options.dataDir.string();
        std::fprintf(stderr,
                     "ninefold: no game content in %s (it holds no messages.json): build it with ./play, or name the "
                     "built content folder with --data-dir\n",
                     folder.c_str());
        return 1;
    }

    // Both values are copied out because the options are moved into the App below and must not be
    // read afterwards.
    const std::uint64_t frames = options.frames;
    const std::string mode = options.mode;
    // The environment can only switch offscreen on, never off. Further down the same flag also
    // selects the stepped clock.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string_view(driver) == "offscreen")
        options.offscreen = true;
    App app(std::move(options));

    // Opening the window is mostly the graphics driver's own work: the atlas descriptions are read meanwhile.
    auto atlases = std::async(std::launch::async, [files = engine::FileUtils::current()] {
        // This runs on the worker thread, with the file lookup captured beforehand on the calling
        // thread. The result is collected by get() once the window is open, which waits if the
        // reading is still going on. On the early return after a failed window, the future's
        // destructor waits for the worker too, before the App is destroyed.
        return engine::Assets::readAtlasIndex("art/index.json", [files](std::string_view name) {
            // A refused name is simply not found here: the lookup's own warning would come from this thread.
            if (!files || !engine::FileUtils::isSafeName(name)) return std::optional<std::string>();
            return files->fullPathForFilename(name);
        });
    });
    engine::ApplicationOptions windowOptions;
    windowOptions.windowWidth = app.settings().windowWidth;
    windowOptions.windowHeight = app.settings().windowHeight;
    windowOptions.offscreen = app.options().offscreen;
    windowOptions.steppedClock = app.options().offscreen;
    windowOptions.frameInterval = 1.0 / App::kFramesPerSecond;
    windowOptions.design = app.designSize();
    std::unique_ptr<engine::Application> host;
    try {
        // The host is declared after the App, so it is destroyed first, while the App its
        // callbacks refer to still exists.
        host = std::make_unique<engine::Application>(windowOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ninefold: cannot open the game window: %s\n", e.what());
        return 1;
    }
    host->setDesignResolution(app.designSize());
    // As with pictures, a sound effect is decoded on another thread rather than by the frame that plays it.
    if (auto* audio = engine::AudioPlayer::current()) audio->setLoadInBackground(true);
    // Every picture lies in an atlas of the content; the index tells which.
    if (!host->assets().addAtlases(atlases.get())) logError("no picture atlases in the content");
    app.setToDesign([h = host.get()](engine::Vec2 p) { return h->windowToDesign(p); });
    host::LineReader shell;
    // Shell lines are handled after the App's frame, so a command sees the state that frame left.
    // The game and its session are looked up anew on every call and never kept, because a restart
    // replaces the game's services.
    host->onUpdate = [&app, &shell, editing = app.options().editing](double dt) {
        app.frame(dt);
        if (!editing || !Game::exists()) return;
        auto* session = Game::current().find<editor::EditorSession>();
        if (!session) return;
        // Set once per session; a session built after a restart has no handler yet and gets one on
        // its first frame here.
        if (!session->onCmdGetBetweenCalls)
            session->onCmdGetBetweenCalls = [](const std::string& reply) {
                std::fputs((editor::cmdGetLine(reply) + "\n").c_str(), stdout);
                // Output to a pipe is normally held in a buffer, so without the flush the shell
                // could wait for a reply that has already been written.
                std::fflush(stdout);
            };
        for (const auto& line : shell.poll()) {
            const std::string answer = editor::runShellLine(*session, line);
            std::fputs((answer + "\n").c_str(), stdout);
            std::fflush(stdout);
        }
    };
    // The scene and the overlay are asked for through functions rather than handed over once, so a
    // scene change needs no word to the host.
    host->scene = [&app] { return app.currentScene(); };
    host->overlay = [&app] { return app.notificationNode(); };
    host->onEvent = [&app](const SDL_Event& event) { app.handleEvent(event); };
    host->onFrameEnd = [&app] { app.endFrame(); };
    // Boot comes after the callbacks are set and before the first frame, so that frame already has
    // a started App behind it.
    app.boot(mode);
    host->run(frames);
    return 0;
}

}  // namespace nf
