/*
 * Starts the client inside the test process, steps it frame by frame and looks at which scene
 * runs, what the error trap counted and what is left alive. Most tests take an App from the
 * fixture's makeApp, which puts named stub scenes in place of the real ones, then call boot with a
 * mode word and let frames run, since changes of scene and restarts take effect only as frames
 * pass. Errors during a start do not leave boot, so the tests read them from ErrorTrap. Tests of a
 * failing start build their App directly, over missing or spoilt content.
 */
#include "game/App.h"
#include "support/Content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/ErrorTrap.h"
#include "framework/core/Game.h"
#include "framework/core/Platform.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Value.h"
#include "framework/editor/EditorSession.h"
#include "framework/editor/ShellHost.h"
#include "framework/platform/QKPlugins.h"
#include "framework/ui/QKUIBase.h"
#include "game/Startup.h"
#include "game/StartupFailureScene.h"
#include "game/UpdateScene.h"
#include "game/model/ManagerRegistry.h"
#include "support/LogCapture.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf {
namespace {

/// Scenes registered under test-only paths, each named after its path.
StartupScenes testScenes() {
    // The platformLogout scene keeps its default here; the test of the platform's handlers sets it
    // itself.
    StartupScenes s{"test.startup.Login", "test.startup.Splash", "test.startup.Update", "test.startup.UpdateNew",
                    "test.startup.Notice"};
    for (const auto& path : {s.login, s.splash, s.update, s.updateWithResources, s.loginNotice}) {
        // The path is captured by value because the maker runs long after this loop, when the
        // scene is first wanted. The class name it sets is what runningScene reports.
        SceneManager::registerScene(path, [path](const SceneData&) {
            auto scene = std::make_shared<ManagedScene>();
            scene->setClassName(path);
            return scene;
        });
    }
    return s;
}

/// A platform plugin that keeps the handlers it is given, so that a test can play the platform's part.
struct PlatformPlugins final : QKPlugins {
    PlatformPlugins() : QKPlugins("") {}
    bool isPluginExist() const override { return true; }
    bool isLogined() const override { return true; }
    void Login(std::function<void()>) override {}
    void LoginOut() override {}
    void accountSwitch() override {}
    void hideToolBar() override {}
    std::optional<std::string> getUserID() const override { return "p1"; }
    void setUserID(std::string) override {}
    std::optional<std::string> getCheckServerToken() const override { return std::nullopt; }
    std::optional<std::string> getSdkName() const override { return std::nullopt; }
    std::optional<std::string> getSdkVersion() const override { return std::nullopt; }
    void setInitCallBack(ResultCallback f) override { init = std::move(f); }
    void setLoginOutCallBack(std::function<void()> f) override { logout = std::move(f); }
    void setLeaveCallBack(std::function<void()> f) override { leave = std::move(f); }
    // Only counts. The platform's answer comes when the test calls init, so the state before the
    // answer can be looked at as well.
    void InitPlugins() override { ++started; }
    ResultCallback init;
    std::function<void()> logout, leave;
    int started = 0;
};

// The user folder carries the process id, so test programs running side by side do not meet. Tests
// within one process share it, and a file one of them writes there stays for the next unless it is
// removed.
struct AppFixture : testing::Test {
    std::filesystem::path user = std::filesystem::temp_directory_path() / ("nf-app-test-" + std::to_string(::getpid()));

    // The client opens its audio player: without a device of its own choosing, the silent one.
    AppFixture() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    // Builds an App that is ready but not booted; the caller chooses the mode word. The more
    // callback runs after the defaults are set and before the App is built, so it can replace any
    // option, including the settings file and the content folder.
    std::unique_ptr<App> makeApp(int width = 1280, int height = 720, bool updater = false, bool splash = false,
                                 const std::function<void(AppOptions&)>& more = nullptr) {
        AppOptions options;
        options.dataDir = test::contentDir().string();
        options.userDir = user;
        options.settingsFile = user / "none.conf";
        options.windowWidth = width;
        options.windowHeight = height;
        if (more) more(options);
        auto app = std::make_unique<App>(options);
        StartupEnvironment env;
        env.scenes = testScenes();
        env.hasResourceUpdater = updater;
        // Only the default splash file is ever reported, and only when the test asks for a splash.
        // Any other name is answered as absent, so the choice of scene does not depend on the
        // files on disk.
        env.dataFileExists = [splash](std::string_view name) { return splash && name == Startup::kDefaultDisplay; };
        app->setStartupEnvironment(env);
        return app;
    }
    // An empty string means that no scene is running, so a comparison fails with a readable
    // message instead of following a null pointer.
    static std::string runningScene(App& app) {
        const auto scene = app.game().get<SceneManager>().currentScene();
        return scene ? scene->className() : "";
    }
    // A frame is complete only with endFrame: a restart asked for during the frame is carried out
    // at its end, so tests of restarts depend on both calls.
    static void frames(App& app, int n) {
        for (int i = 0; i < n; ++i) {
            app.frame(1.0 / 30);
            app.endFrame();
        }
    }
};

TEST_F(AppFixture, EachModeWordReachesItsSceneAtTheDesignSize) {
    struct Case {
        std::string mode;
        bool updater, splash;
        std::string scene;
    };
    // The pairs show which inputs matter. For "ObbDownload" and for the empty word the updater
    // flag decides between Update and UpdateNew, while "EnterGame" goes to Update even with the
    // updater there. An unknown word such as "Other" comes to the splash when its file exists.
    const std::vector<Case> cases = {
        {"CompleteUpdate", false, true, "test.startup.Login"},
        {"EnterGame", true, true, "test.startup.Update"},
        {"loginOut", false, false, "test.startup.Notice"},
        {"ObbDownload", false, true, "test.startup.Update"},
        {"ObbDownload", true, false, "test.startup.UpdateNew"},
        {"Other", false, true, "test.startup.Splash"},
        {"", false, false, "test.startup.Update"},
        {"", true, false, "test.startup.UpdateNew"},
    };
    for (const auto& c : cases) {
        auto app = makeApp(1280, 720, c.updater, c.splash);
        app->boot(c.mode);
        frames(*app, 1);
        EXPECT_EQ(runningScene(*app), c.scene) << "mode \"" << c.mode << "\"";
        // An error while booting or in the first frame would be caught and only counted, so the
        // right scene alone does not prove a clean start.
        EXPECT_EQ(app->game().get<ErrorTrap>().trappedCount(), 0);
        const auto scene = app->game().get<SceneManager>().currentScene();
        ASSERT_TRUE(scene);
        // The scene is measured in design units, not in the window's 1280 by 720 pixels.
        EXPECT_EQ(scene->getContentSize(), (engine::Size{1136, 640}));
    }
    // A 4:3 window, 1024 / 768 = 1.33 against 1280 / 720 = 1.78 above, gets the narrower design of
    // 960 by 640; the height stays 640.
    auto narrow = makeApp(1024, 768);
    narrow->boot("CompleteUpdate");
    frames(*narrow, 1);
    EXPECT_EQ(narrow->game().get<SceneManager>().currentScene()->getContentSize(), (engine::Size{960, 640}));
}

TEST_F(AppFixture, AskedForTheDeveloperUpdaterComesFirstOnceWithTheHostsRevision) {
    // The folder has to exist first: an ofstream does not create it and would fail without a word,
    // leaving the App without the platform id.
    std::filesystem::create_directories(user);
    // A platform the updater keeps no record for: Clear cannot write one and says so in the native message box.
    std::ofstream(user / "other.conf") << "platform.id = 9\n";
    auto app = makeApp(1280, 720, false, true, [this](AppOptions& o) {
        o.devUpdate = true;
        o.devUpdateRevision = "15";
        o.mode = "CompleteUpdate";
        o.settingsFile = user / "other.conf";
    });
    app->boot("CompleteUpdate");
    frames(*app, 1);
    // The mode word alone would lead to the login, so this shows that the updater goes before it.
    ASSERT_EQ(runningScene(*app), "UpdateScene");
    auto* scene = dynamic_cast<UpdateScene*>(app->game().get<SceneManager>().currentScene().get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->versionTextField->getText(), "15");
    EXPECT_EQ(scene->versionLabel->getText(), kEngineVersion);
    // The capture has to be in place before the click, whose handler writes the message that is
    // looked for right after.
    test::LogCapture log;
    scene->clearBtn->performClick();
    EXPECT_TRUE(log.contains("[message box] svnConfigFile error: fullPath error"));
    // Leaving hands over by a restart, which takes place at a frame's end; the second frame lets
    // the new start bring up its scene. The devUpdate option is still set then, so the login scene
    // proves that the updater shows only once.
    scene->leaveScene();
    frames(*app, 2);
    EXPECT_EQ(app->restarts(), 1);
    EXPECT_EQ(runningScene(*app), "test.startup.Login") << "the hand-over starts the game, and the updater stays away";
}

TEST_F(AppFixture, ThePlatformsHandlersInitialiseLogOutAndLeave) {
    // A bare game with just the services this test puts in, so the handlers are seen without an
    // App's own start around them.
    Game game;
    auto& director = game.emplace<Director>();
    auto& scenes = game.emplace<SceneManager>(director);
    // Registered under the base type QKPlugins, through which the startup code asks for it, while
    // the reference kept here still gives access to the recorded handlers.
    auto& plugins = game.emplace<PlatformPlugins, QKPlugins>();
    StartupEnvironment env;
    env.scenes = testScenes();
    // A path other than the login's, so that a log-out and a successful initialisation can be told
    // apart by the scene they lead to.
    env.scenes.platformLogout = env.scenes.loginNotice;
    int inits = 0;
    Startup(env).initSDK(game, [&] { ++inits; });
    ASSERT_EQ(plugins.started, 1);
    // Calling an empty std::function throws, so the test stops here if a handler was not handed
    // over.
    ASSERT_TRUE(plugins.init && plugins.logout && plugins.leave);
    const auto running = [&]() -> std::string {
        scenes.stack().step(0);  // a change of scene takes place at the next step
        return scenes.currentScene() ? scenes.currentScene()->className() : "";
    };

    // A failed initialisation neither calls back nor opens a scene; the success below does both.
    plugins.init(QKPlugins::ACTION_RET_INIT_FAILED, "no");
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(running(), "");
    plugins.init(QKPlugins::ACTION_RET_INIT_SUCCEED, "");
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(running(), "test.startup.Login");

    Scope screen;
    int leaves = 0;
    director.listen(screen, Startup::kSdkPlatformLeave, [&] { ++leaves; });
    // Leaving only raises the event for whoever listens; going to another scene is the log-out's
    // part.
    plugins.leave();
    EXPECT_EQ(leaves, 1);
    plugins.logout();
    EXPECT_EQ(running(), "test.startup.Notice");
}

TEST_F(AppFixture, AnErrorInATimerReachesTheTrapAndTheGameGoesOn) {
    auto app = makeApp();
    app->boot("CompleteUpdate");
    int reports = 0, warnings = 0, ticks = 0;
    // Two scopes, so that the reporting can end below while the timers of the screen go on. Both
    // are declared after the app and the counters and so are destroyed before them, which matters
    // because the handlers hold references to the counters.
    Scope services, screen;
    auto& trap = app->game().get<ErrorTrap>();
    trap.setReporter(services, [&](const std::string& text) {
        ++reports;
        // The text sought has a slash and an n after the message, not a line break.
        EXPECT_NE(text.find("boom/n"), std::string::npos);
    });
    trap.setWarningOpener(services, [&] { ++warnings; });
    auto& director = app->game().get<Director>();
    // The third argument is the number of runs: 1 fires once and -1 repeats without end. With one
    // throw there has to be exactly one trapped error, one report and one warning.
    director.addTimer(screen, 0, 1, nullptr, [](double) { throw std::runtime_error("boom"); });
    director.addTimer(screen, 0, -1, nullptr, [&](double) { ++ticks; });
    frames(*app, 5);
    EXPECT_EQ(trap.trappedCount(), 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(warnings, 1);
    // Five frames have run; asking for three ticks leaves room for a frame or two before the timer
    // first fires and still shows that it outlived the error.
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(runningScene(*app), "test.startup.Login");

    services.clear();  // the services are gone: the trap still logs
    director.addTimer(screen, 0, 1, nullptr, [](double) { throw std::runtime_error("again"); });
    frames(*app, 3);
    EXPECT_EQ(trap.trappedCount(), 2);
    EXPECT_EQ(reports, 1);
}

TEST_F(AppFixture, AFailedStartIsTrappedWithoutTheReportingServices) {
    AppOptions options;
    options.userDir = user;
    options.settingsFile = user / "none.conf";
    options.dataDir = user / "no-content-here";
    App app(options);
    app.boot("CompleteUpdate");  // the game initialisation cannot read its data
    // The failure is counted although no reporter or warning opener was ever set, so the trap has
    // to cope without them.
    EXPECT_EQ(app.game().get<ErrorTrap>().trappedCount(), 1);
    frames(app, 2);  // and the frames still run
}

TEST_F(AppFixture, AStartThatFailsShowsItsReasonOnScreen) {
    namespace fs = std::filesystem;
    const fs::path content = test::contentDir();
    struct Case {
        std::string file, mode;
        // Takes the whole content of the good file and gives back the damaged one; said is a piece
        // of the reason that must then be on the screen.
        std::function<std::string(std::string)> spoil;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"tables/LevelData.nft", "CompleteUpdate", [](std::string bytes) { return bytes.substr(0, 100); }, "LevelData"},
        {"layouts/update/UpdateLayer.json", "EnterGame",
         [](std::string json) {
             // The key with its quotes is 12 characters long, and the new name leaves the JSON
             // valid, so the failure is the missing node and not a parse error. Should the layout
             // no longer contain the key, find gives npos and replace throws, which fails the test
             // instead of testing an undamaged file.
             const auto at = json.find("\"txt_update\"");
             return json.replace(at, 12, "\"txt_gone\"");
         },
         "bg.txt_update"},
        {"layouts/update/UpdateLayer.json", "EnterGame", [](std::string json) { return json.substr(0, 40); },
         "malformed"},
        // Without a catalogue the screen still has its words.
        {"texts/catalogue.txt", "CompleteUpdate", [](std::string) { return std::string("damaged\n"); },
         "not a text catalogue"},
    };
    for (const auto& c : cases) {
        // This folder holds only the one spoilt file and is searched before the real content,
        // which supplies the rest. It is emptied for each case, or the damage of the case before
        // would still be found.
        const fs::path extra = user / "extra";
        fs::remove_all(extra);
        fs::create_directories((extra / c.file).parent_path());
        std::ifstream in(content / c.file, std::ios::binary);
        std::ofstream(extra / c.file, std::ios::binary) << c.spoil(std::string(std::istreambuf_iterator<char>(in), {}));
        AppOptions options;
        options.dataDir = content;
        options.contentDir = extra;
        options.userDir = user;
        options.settingsFile = user / "none.conf";
        // Built without makeApp, because its stub scenes would never load the layouts that two of
        // the cases spoil.
        App app(options);
        app.boot(c.mode);
        frames(app, 2);
        // Exactly one: showing the failure must not raise an error of its own.
        EXPECT_EQ(app.game().get<ErrorTrap>().trappedCount(), 1) << c.file;
        auto* scene = dynamic_cast<StartupFailureScene*>(app.currentScene());
        ASSERT_NE(scene, nullptr) << c.file << " left "
                                  << (app.currentScene() ? app.currentScene()->className() : "no scene");
        EXPECT_NE(scene->reason().find(c.said), std::string::npos) << scene->reason();
        const auto* reason = dynamic_cast<engine::Label*>(scene->getChildByName("txt_reason"));
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->getString(), scene->reason());
        // A long reason has to be wrapped or shrunk to fit, or its ends would lie outside the
        // screen.
        EXPECT_LE(reason->getTextSize().width, scene->getContentSize().width);
        const auto* title = dynamic_cast<engine::Label*>(scene->getChildByName("txt_title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "游戏无法启动");
    }
    fs::remove_all(user / "extra");
}

TEST_F(AppFixture, AHundredRestartsLeakNothing) {
    auto app = makeApp();
    app->boot("CompleteUpdate");
    frames(*app, 2);
    // One restart goes before the counting, so that whatever only a first restart sets up is
    // already in the numbers compared at the end.
    app->restartScriptEngine("loginOut");
    frames(*app, 2);
    const auto nodes = engine::Node::liveCount();
    const auto services = Service::liveCount();
    // The mode words alternate, and the last turn, i = 99, is odd and asks for "loginOut". The run
    // thus ends in the same scene as the one counted above, and the two counts can be compared
    // exactly.
    for (int i = 0; i < 100; ++i) {
        // Asked for from inside a callback, as buttons and sockets do; it happens at the frame's end.
        Scope owner;
        // The Director is fetched anew in each turn and not kept in a reference, as a restart lies
        // between the turns.
        app->game().get<Director>().addTimer(owner, 0, 1, nullptr,
                                             [i](double) { restartScriptEngine(i % 2 ? "loginOut" : "EnterGame"); });
        frames(*app, 3);
    }
    // The hundred of the loop and the one before the counting.
    EXPECT_EQ(app->restarts(), 101);
    frames(*app, 1);
    EXPECT_EQ(engine::Node::liveCount(), nodes);
    EXPECT_EQ(Service::liveCount(), services);
}

TEST_F(AppFixture, TheEditingModeSearchesItsOwnFoldersFirstAndThePathConfigurationsLast) {
    namespace fs = std::filesystem;
    const fs::path extra = user / "extra-config";
    fs::create_directories(extra / "StartupScripts");
    // The two lists are treated differently: an Update folder is put behind the platform's base
    // folder, while a Package folder is taken as it stands. With the first case's base this gives
    // the user folder followed by "U/", and then "P/".
    std::ofstream(extra / "StartupScripts" / "QKPathConfig.json") << R"({"Update": ["U/"], "Package": ["P/"]})";
    const std::string home = user.string() + "/", project = (user / "shell").string() + "/";
    struct Case {
        int platform;
        std::vector<std::string> front;
        std::string base;
    };
    const std::vector<Case> cases = {
        {PLATFORM_WIN32, {project + "Resource/", project + "DIDezazeruv/", project}, home},
        {PLATFORM_IOS, {home + "../Library/QKDebug/"}, home + "../Library/"},
        {PLATFORM_ANDROID, {home, home + "QKDebug/"}, home},
    };
    for (const auto& c : cases) {
        // Written anew for each platform, and before the App is made, since the search paths are
        // checked without any boot.
        std::ofstream(user / "platform.conf") << "platform.id = " << c.platform << "\n";
        // Made before the App, because the "add path" lines are logged while it is being built.
        test::LogCapture log;
        auto app = makeApp(1280, 720, false, false, [&](AppOptions& o) {
            o.editing = true;
            o.project = user / "shell";
            o.contentDir = extra;
            o.settingsFile = user / "platform.conf";
        });
        // The editor's folders come before the content; one the client searches already keeps its place.
        const auto& paths = engine::FileUtils::current()->getSearchPaths();
        // Gives the place of a folder in the search order, or the number of paths when it is not
        // there at all.
        const auto at = [&](const std::string& root) { return std::ranges::find(paths, root) - paths.begin(); };
        // Two more for the folders of the path configuration. This also guards the reads of
        // front() and of the last two entries below.
        ASSERT_GE(paths.size(), c.front.size() + 2) << c.platform;
        EXPECT_EQ(paths.front(), c.front.front()) << c.platform;
        // The search paths end in a slash, so the content folder needs one to be found among them.
        std::string content = test::contentDir().string();
        if (content.back() != '/') content += '/';
        // Needed for the comparisons that follow: were the content folder missing, its place would
        // be the end, and every folder found would seem to come before it.
        ASSERT_LT(at(content), std::ssize(paths));
        for (const auto& folder : c.front) {
            // This also proves that the folder is there, because a missing one would be placed at
            // the end, after the content.
            EXPECT_LT(at(folder), at(content)) << folder;
            EXPECT_TRUE(log.contains("add path: " + folder)) << folder;
        }
        EXPECT_EQ(std::vector<std::string>(paths.end() - 2, paths.end()),
                  (std::vector<std::string>{c.base + "U/", "P/"}))
            << c.platform;
    }
    // A normal start keeps its own order: the extra content folder first.
    auto game = makeApp(1280, 720, false, false, [&](AppOptions& o) { o.contentDir = extra; });
    EXPECT_EQ(engine::FileUtils::current()->getSearchPaths().front(), extra.string() + "/");
    fs::remove_all(extra);
}

TEST_F(AppFixture, TheEditingModeOpensTheEditSceneOrAnswersEveryCallWithTheFatalMessage) {
    auto app = makeApp(1280, 720, false, false, [](AppOptions& o) { o.editing = true; });
    app->boot("");
    frames(*app, 1);
    auto* session = app->game().find<editor::EditorSession>();
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->isFatal());
    EXPECT_EQ(app->game().get<SceneManager>().currentScene(), session->scene());
    EXPECT_TRUE(app->game().get<QKUIBase>().editorMode()) << "layouts load in the editor's form";
    // A second App without the editing option shows that the editor's form of loading belongs to
    // the editing start and is not simply on.
    auto normal = makeApp();
    normal->boot("CompleteUpdate");
    EXPECT_FALSE(normal->game().get<QKUIBase>().editorMode());

    // Without its content the start fails; the shell still gets an answer to each call, the fatal message.
    AppOptions options;
    options.userDir = user;
    options.settingsFile = user / "none.conf";
    options.dataDir = user / "no-content-here";
    options.editing = true;
    App broken(options);
    broken.boot("");
    auto* stranded = broken.game().find<editor::EditorSession>();
    // The session has to exist even though the start failed, as it is what answers the shell.
    ASSERT_NE(stranded, nullptr);
    EXPECT_TRUE(stranded->isFatal());
    const auto answer =
        Value::parseJson(editor::runShellLine(*stranded, R"(["p", "return {\"createPanel\"}", "return {}"])"));
    ASSERT_TRUE(answer);
    // The caller gets an empty result, and the message travels in the commands it is told to
    // fetch.
    EXPECT_EQ((*answer)["result"].asString(), "");
    EXPECT_EQ((*answer)["cmdGet"].asString(), editor::EditorSession::fatalMessage());
}

TEST_F(AppFixture, EachAreasManagersComeInTheOrderOfItsStepsPlace) {
    auto app = makeApp();
    app->boot("CompleteUpdate");
    frames(*app, 1);
    const auto& names = app->game().get<model::ManagerRegistry>().names();
    // A name that is not registered gets the place after the last one.
    const auto at = [&names](std::string_view name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // One manager of each step, in the start's order; the steps' own units link in another (their files' names).
    const std::vector<std::string_view> steps{"ErrorCodeManager", "CardRoleManager",
                                              "StrategyManager",  "FightManager",
                                              "EudemonManager",   "RewardManager",
                                              "MissionManager",   "ClimbManager",
                                              "TaskManager",      "OperationActivitiesManager",
                                              "FactionManager",   "MultiServerFightManager",
                                              "PayManager",       "AdventureManager"};
    // Comparing neighbours is enough to fix the whole order. A missing name in the middle fails
    // too, since its place at the end cannot be before the next one's.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(at(steps[i - 1]), at(steps[i])) << steps[i];
    // The last name has no successor to betray that it is missing, so its presence is checked by
    // itself.
    EXPECT_LT(at(steps.back()), static_cast<std::ptrdiff_t>(names.size()));
}

TEST(AppStart, WithoutItsContentTheGameSaysWhereItLookedAndStops) {
    // Before any window opens: a missing content folder is named, with the way to build one.
    char program[] = "ninefold", dataDir[] = "--data-dir", missing[] = "/nonexistent/ninefold-content",
         frames[] = "--frames", one[] = "1";
    // The arguments are arrays and not literals because argv holds pointers to writable
    // characters. The 5 given to runApp below is their number and has to follow any change here.
    char* argv[] = {program, dataDir, missing, frames, one};
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp(5, argv), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no game content in /nonexistent/ninefold-content"), std::string::npos) << said;
    // Besides the folder it looked in, the message has to name the option that sets another.
    EXPECT_NE(said.find("--data-dir"), std::string::npos) << said;
}

}  // namespace
}  // namespace nf
