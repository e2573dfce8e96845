#include "game/App.h"

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SkeletonData.h"
#include "framework/core/CallProfiler.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/ErrorTrap.h"
#include "framework/core/Game.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/LocalStore.h"
#include "framework/core/Log.h"
#include "framework/core/LogManager.h"
#include "framework/core/LogOutputs.h"
#include "framework/core/Platform.h"
#include "framework/core/Random.h"
#include "framework/core/SceneManager.h"
#include "framework/core/ShaderManager.h"
#include "framework/editor/DebugTools.h"
#include "framework/editor/EditorPaths.h"
#include "framework/editor/EditorSession.h"
#include "framework/net/DevLogMirror.h"
#include "framework/net/HttpService.h"
#include "framework/net/NetClient.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKNativeBridge.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/QKPushServer.h"
#include "framework/platform/QKWebView.h"
#include "framework/ui/MCLoader.h"
#include "framework/ui/NotificationNode.h"
#include "framework/ui/QKResourceCache.h"
#include "framework/ui/QKUIBase.h"
#include "framework/ui/QKUILoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WidgetService.h"
#include "game/EntryScene.h"
#include "game/GameInit.h"
#include "game/Startup.h"
#include "game/StartupFailureScene.h"
#include "game/UpdateScene.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "host/Input.h"
#include "host/Window.h"
#include "widgets/WidgetAdaptor.h"
#include "widgets/WidgetShortcut.h"

namespace nf {
namespace {

App* g_app = nullptr;

/// The window the developer entry scene asks for.
constexpr struct { int width, height; } kEntryWindow{1300, 780};
/// How often the picture cache lets go of what was not drawn lately.
constexpr int kFramesBetweenTrims = 30;
/// Draws thrown away after seeding, as the framework has always done.
constexpr int kDiscardedDraws = 4;

/// The director's clock: the seconds of frame time the application has run.
class FrameClock final : public Clock {
public:
    explicit FrameClock(const double& now) : now_(now) {}
    double now() const override { return now_; }

private:
    const double& now_;
};

void seed(Random& random, std::uint64_t value) {
    random.reseed(value);
    for (int i = 0; i < kDiscardedDraws; ++i) random.bits();
}

void banner(const Settings& s, engine::Size window, engine::Size frame) {
    logInfo("");
    logInfo("=======================DIDezazeruv Infos===============");
    logInfo("ZelqorEngine Version: " + std::string(kEngineVersion));
    logInfo("zq.platform: " + std::string(runningPlatformName(s.platformId)));
    char line[96];
    std::snprintf(line, sizeof line, "zq.winSize: width(%d)  height(%d)", int(window.width), int(window.height));
    logInfo(line);
    std::snprintf(line, sizeof line, "zq.frameSize: width(%d)  height(%d)", int(frame.width), int(frame.height));
    logInfo(line);
    logInfo("DEBUG Level: " + std::to_string(s.debugLevel));
    logInfo(std::string("Adaptor enabled: ") + (s.adaptor ? "true" : "false"));
    logInfo(std::string("ENABLE_SCRIPT_DEBUG: ") + (s.scriptDebug ? "true" : "false"));
    logInfo(std::string(55, '='));
    logInfo("");
}

DebugToolsHooks debugToolsHooks(LogOutputs& outputs, engine::Size design) {
    DebugToolsHooks hooks;
    hooks.design = design;
    hooks.panel.querySinks = [&outputs] { return outputs.query(); };
    hooks.panel.enableSink = [&outputs](int output, bool on) { outputs.enable(output, on); };
    hooks.panel.setNetLog = [](bool on) {
        if (auto* network = Game::current().find<net::NetClient>()) network->setNetLogEnable(on);
    };
    hooks.panel.flows = [] {
        auto* network = Game::current().find<net::NetClient>();
        return network ? std::pair{network->recvFlow(), network->sendFlow()}
                       : std::pair<std::uint64_t, std::uint64_t>{};
    };
    hooks.restart = [](std::string mode) { restartScriptEngine(std::move(mode)); };
    hooks.setNetLog = [](bool on) {
        if (auto* network = Game::current().find<net::NetClient>()) network->setNetLogEnable(on);
    };
    hooks.openEntryScene = [] {
        auto& game = Game::current();
        if (auto* network = game.find<net::NetClient>()) network->closeSocket();
        // The developer's window size; the design area stays letterboxed inside it.
        if (auto* window = engine::Application::current())
            window->window().setSize(kEntryWindow.width, kEntryWindow.height);
        if (const App* app = App::current())
            game.get<SceneManager>().changeScene(std::make_shared<EntryScene>(app->designSize()));
    };
    hooks.openScreen = [](std::string_view path) {
        auto* alerts = Game::current().find<AlertManager>();
        if (!alerts || !hasScreen(path)) return false;
        alerts->addLayerByFile(path);
        alerts->show();
        return true;
    };
    return hooks;
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)), previous_(g_app) {
    g_app = this;
    if (options_.userDir.empty()) options_.userDir = defaultUserDir();
    std::error_code ignored;
    std::filesystem::create_directories(options_.userDir, ignored);
    if (options_.settingsFile.empty()) options_.settingsFile = options_.userDir / "settings.conf";
    settings_ = Settings::load(options_.settingsFile);
    if (options_.serverHost) settings_.serverHost = *options_.serverHost;
    if (options_.serverPort) settings_.serverPort = *options_.serverPort;
    if (options_.resourceUrl) settings_.resourceUrl = *options_.resourceUrl;
    if (options_.windowWidth) settings_.windowWidth = *options_.windowWidth;
    if (options_.windowHeight) settings_.windowHeight = *options_.windowHeight;
    if (options_.heartbeat) settings_.heartbeat = true;
    if (options_.editing) settings_.debugLevel = 1;

    // Only data is read from these: an extra content folder first, then downloaded resources, then what ships.
    files_ = std::make_unique<engine::FileUtils>();
    std::vector<std::string> roots;
    if (!options_.contentDir.empty()) roots.push_back(options_.contentDir.string());
    roots.push_back((options_.userDir / "QKDebug").string());  // the developer updater's override folder
    roots.push_back((options_.userDir / "update").string());
    if (!options_.dataDir.empty()) roots.push_back(options_.dataDir.string());
    files_->setSearchPaths(std::move(roots));
    files_->setWritablePath(options_.userDir.string());
    if (options_.editing) addEditingSearchPaths();
    // The engine's own messages (a missing picture or sound, a damaged store) go to the game's log.
    engine::setEngineLogSink([](engine::EngineLogLevel level, std::string_view text) {
        log(level == engine::EngineLogLevel::Error     ? LogLevel::Error
            : level == engine::EngineLogLevel::Warning ? LogLevel::Warning
                                                       : LogLevel::Info,
            text);
    });
    audio_ = std::make_unique<engine::AudioPlayer>();
    armatures_ = std::make_unique<engine::ArmatureDataCache>();

    // A development build also keeps its log in a file of the user folder (the debugger panel switches it).
    logOutputs_ =
        std::make_unique<LogOutputs>(options_.userDir / "debug.log", settings_.versionDebug ? LogOutputs::kFile : 0);
    frameSize_ = {static_cast<float>(settings_.windowWidth), static_cast<float>(settings_.windowHeight)};
    design_ = designSizeFor(frameSize_);
    startup_ = std::make_unique<StartupEnvironment>();
    startup_->dataFileExists = [this](std::string_view name) { return files_->isFileExist(name); };
    startup_->hasResourceUpdater = settings_.zipUpdater;
}

void App::addEditingSearchPaths() {
    const auto folder = [](std::string path) {
        if (!path.empty() && path.back() != '/') path += '/';
        return path;
    };
    // The desktop build's bridge reaches no host, so no phone storage root or package name is known here: the
    // writable folder is the base on every platform id.
    const auto paths = editor::editorSearchPaths(settings_.platformId, folder(files_->getWritablePath()),
                                                 folder(options_.project.string()));
    try {
        editor::addEditorSearchPaths(*files_, paths);
    } catch (const std::exception& error) {
        logError(std::string("the editing mode's search paths: ") + error.what());
    }
}

App::~App() {
    game_.reset();
    engine::Graveyard::flush();
    logOutputs_.reset();
    armatures_.reset();
    audio_.reset();
    engine::setEngineLogSink(nullptr);
    g_app = previous_;
}

App* App::current() { return g_app; }

void App::setStartupEnvironment(const StartupEnvironment& environment) {
    auto exists = startup_->dataFileExists;
    *startup_ = environment;
    if (!startup_->dataFileExists) startup_->dataFileExists = std::move(exists);
}

void App::buildFramework() {
    game_ = std::make_unique<Game>();
    Game& game = *game_;
    // The trap comes first, so that it exists whatever fails later; the game's reporting services join it later.
    game.emplace<ErrorTrap>(settings_.versionDebug);
    game.emplace<Settings>(settings_);
    const auto seedValue = settings_.seed.value_or(static_cast<std::uint64_t>(std::time(nullptr)));
    seed(game.emplace<RulesRandom>(), seedValue);
    seed(game.emplace<LooksRandom>(), seedValue ^ 0x9E3779B97F4A7C15ull);
    game.emplace<LogManager>();
    game.emplace<LocalStore>((options_.userDir / "store.json").string());
    game.emplace<InputService>().router().setToDesign(toDesign_);
    // The desktop build reaches no host code: the bridge calls nothing, and the device facts come from the machine.
    auto& bridge = game.emplace<QKNativeBridge>(TargetPlatform::Other);
    game.emplace<QKDeviceInfo>(bridge, [this] { return frameSize_; });
    game.emplace<QKWebView>(bridge, [this] { return WebViewGeometry{design_, frameSize_}; });
    game.emplace<QKPushServer>();
    // The desktop has no platform plugin: its stub serves, with a typed account name.
    if (settings_.platformPlugin == "quick") {
        game.emplace<QKPluginsQuick, QKPlugins>(settings_.resourceUrl, bridge);
    } else {
        game.emplace<QKPluginsWin32, QKPlugins>(settings_.resourceUrl, settings_.defaultToken);
    }
    auto& http = game.emplace<net::HttpService>();
    // The updaters download into the downloaded resources, which the search paths read before what ships.
    const host::UpdaterFolders folders{options_.userDir / "update", options_.userDir / "updater"};
    game.emplace<QKClientUpdate>(http.client(), folders);
    if (settings_.zipUpdater) game.emplace<QKClientResourceUpdate>(http.client(), folders);
    game.emplace<QKClientObbDownload>(http.client(), folders);
    configureUpdaters(game);
    if (settings_.debugLevel != 0 && settings_.debugHttpMessages)
        game.emplace<net::DevLogMirror, PrintMirror>(settings_.devLogHost, settings_.devLogPort);
    auto& director = game.emplace<Director>(std::make_unique<FrameClock>(now_));
    // Any debug level gives the debug tools: the keyboard hooks, the hot keys and the call profiler.
    if (settings_.debugLevel != 0) {
        auto& keys = game.emplace<KeyRegistry>(game.get<InputService>().router(), director.clock());
        game.emplace<CallProfiler>();
        game.emplace<DebugTools>(keys, director, debugToolsHooks(*logOutputs_, design_), options_.editing);
    }
    game.emplace<ShaderManager>().init();
    auto& scenes = game.emplace<SceneManager>(director);
    scenes.stack().setWinSize(design_);
    // A scene that is left for good lets go of its clip descriptions and the sprite frames only it used.
    scenes.setCacheTidier([] {
        Director::clearMovieClipCache();
        Director::removeUnusedSpriteFrames();
    });
    game.emplace<WidgetService>();
    auto& loader = game.emplace<QKUIBase>();
    loader.setDesignSize(design_);
    // While editing, a loaded layout gets its animation model even from an empty action record.
    loader.setEditorMode(options_.editing);
    game.emplace<QKUILoadManager>();
    game.emplace<MCLoader>();
    game.emplace<QKResourceCache>();
    game.emplace<UIManager>();
    director.setFPS(App::kFramesPerSecond);
    director.start();
    // Level 1 also has the debugger panel, opened by a double tap in the corner at the origin.
    if (auto* tools = game.find<DebugTools>(); tools && settings_.debugLevel == 1)
        ErrorTrap::guard("debugger panel", [&] { tools->createDebugerLayer(); });
}

void App::boot(const std::string& mode) {
    if (game_) return;
    buildFramework();
    banner(settings_, frameSize_, frameSize_);
    // A normal start of a debug build asks for the remote script debugger; the editing mode does not.
    if (auto* tools = game_->find<DebugTools>(); tools && !options_.editing) tools->startRemoteDebug();
    adaptor::setEnabled(settings_.adaptor);
    WidgetShortcut::setDeviceFrame(frameSize_);
    const bool started = ErrorTrap::guard(
        "start-up", [&] { Startup(*startup_).run(*game_, mode, [&] { gameInit(*game_, options_.dataDir); }); });
    // The editing mode shows its edit scene in place of the first scene, and the shell drives it from then on. A
    // start that failed still answers the shell: every call gets the fatal message.
    if (options_.editing) {
        const bool editing = started && ErrorTrap::guard("editing", [&] {
                                 auto& session = game_->emplace<editor::EditorSession>(
                                     design_.width, design_.height, [this](std::shared_ptr<engine::Scene> scene) {
                                         game_->get<SceneManager>().changeScene(scene);
                                     });
                                 session.init();
                             });
        if (!editing)
            ErrorTrap::guard("editing after a failed start", [&] {
                auto* session = game_->find<editor::EditorSession>();
                if (!session) session = &game_->emplace<editor::EditorSession>(design_.width, design_.height, nullptr);
                session->enterFatal(game_->get<ErrorTrap>().lastMessage());
            });
    }
    // Asked for on the command line, the developer updater's screen comes before the game, once.
    if (started && options_.devUpdate && !options_.editing && !devUpdateShown_) {
        devUpdateShown_ = true;
        ErrorTrap::guard("developer update", [&] { UpdateScene::run([this] { restartScriptEngine(options_.mode); }); });
    }
    // A start that failed would leave the window black, with the reason only in the log: it goes on screen.
    if (!started)
        ErrorTrap::guard("start-up failure", [&] {
            game_->get<SceneManager>().changeScene(
                std::make_shared<StartupFailureScene>(design_, game_->get<ErrorTrap>().lastMessage()));
        });
}

void App::frame(double dt) {
    now_ += dt;
    if (!game_) return;
    auto& director = game_->get<Director>();
    if (auto* network = game_->find<net::NetClient>()) ErrorTrap::guard("network", [&] { network->poll(); });
    if (auto* http = game_->find<net::HttpService>()) ErrorTrap::guard("http", [&] { http->poll(); });
    if (auto* widgets = game_->find<WidgetService>()) ErrorTrap::guard("touches", [&] { widgets->frame(); });
    ErrorTrap::guard("frame update", [&] { director.update(dt); });
    if (director.isPaused()) return;  // a paused director holds the scenes too
    ErrorTrap::guard("scenes",
                     [&] { game_->get<SceneManager>().stack().step(static_cast<float>(dt * director.timeScale())); });
    if (auto* notification = game_->find<NotificationNode>())
        ErrorTrap::guard("notification node", [&] { notification->frame(dt * director.timeScale()); });
}

engine::Node* App::notificationNode() const {
    if (!game_) return nullptr;
    auto* notification = game_->find<NotificationNode>();
    return notification ? &notification->node() : nullptr;
}

engine::Node* App::currentScene() const {
    if (!game_) return nullptr;
    return game_->get<SceneManager>().currentScene().get();
}

void App::handleEvent(const SDL_Event& event) {
    if (!game_) return;
    // What the window gave, and what the router made of it: a press that reaches no handler is told apart from one
    // the window never sent.
    const std::string raw = host::describeMouseEvent(event);
    host::InputEvent input;
    const bool translated = host::translateEvent(event, input);
    auto* service = game_->find<InputService>();
    if (translated && service) ErrorTrap::guard("input", [&] { service->router().handle(input); });
    if (raw.empty()) return;
    std::string line = "input: " + raw;
    if (!translated) line += ", dropped";
    if (service) {
        const auto& router = service->router();
        line += router.isTouching() ? ", touching" : ", no touch";
        if (!router.isTouchEnabled()) line += ", touches off";
    }
    logDebug(line);
}

void App::endFrame() {
    engine::Graveyard::flush();
    if (audio_) audio_->collectLoaded();
    if (auto* assets = engine::Assets::current()) assets->collectDecoded();
    // Between frames, with what the frame let go of gone: the pictures no screen showed lately stay within bounds,
    // but for the town's, kept from the last time it showed alone, where the player comes back after every screen.
    if (auto* assets = engine::Assets::current(); assets && ++framesSinceTrim_ >= kFramesBetweenTrims) {
        framesSinceTrim_ = 0;
        const BaseScene* scene = game_ ? nf::currentScene() : nullptr;
        if (scene && scene->className() == "HomeScene" && scene->getTopLayer() == scene->getButtomLayer())
            assets->keepDrawn();
        // The pixels of pictures let go at the last trim are freed by now, the renderer's copies too: the heap
        // hands their pages back, which it would otherwise keep for the next pictures read.
        if (heapToHandBack_) malloc_trim(0);
        const int textures = assets->countTextures().all;
        assets->trimTextures();
        heapToHandBack_ = assets->countTextures().all < textures;
    }
    if (!restartMode_) return;
    const std::string mode = std::move(*restartMode_);
    restartMode_.reset();
    game_.reset();  // every service, scene and subscription of the old game goes, in reverse order
    engine::Graveyard::flush();
    ++restarts_;
    boot(mode);
}

void App::restartScriptEngine(std::string mode) { restartMode_ = std::move(mode); }

void restartScriptEngine(std::string mode) {
    if (auto* app = App::current()) app->restartScriptEngine(std::move(mode));
}

}  // namespace nf
