/*
 * Takes the game from a mode word to its first scene and answers the platform plugin afterwards.
 * The run method registers the plugin's handlers, initialises the game and then opens the scene
 * that firstScene picks from the environment. The handlers outlive that call, so they hold the
 * game by reference and copies of what else they need, and look up most services only when they
 * fire.
 */
#include "game/Startup.h"

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Stopwatch.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"

namespace nf {

std::string_view Startup::consoleLine(std::string_view mode) {
    if (mode == kCompleteUpdate) return "============检查更新完成 CompleteUpdate==============";
    if (mode == kEnterGame) return "============显示完默认界面马上进入游戏 EnterGame==============";
    if (mode == kLoginOut) return "============游戏注销回到登录界面 loginOut==============";
    if (mode == kObbDownload) return "============检查完了obb 进入游戏 默认界面 ==============";
    return "============进入游戏 默认界面 ==============";
}

std::string Startup::updateScene() const {
    return env_.hasResourceUpdater ? env_.scenes.updateWithResources : env_.scenes.update;
}

std::string Startup::firstScene(std::string_view mode) const {
    if (mode == kCompleteUpdate) return env_.scenes.login;
    if (mode == kEnterGame) return env_.scenes.update;
    if (mode == kLoginOut) return env_.scenes.loginNotice;
    // Takes the update screen without asking for the splash list, which is the one difference from
    // the default mode below.
    if (mode == kObbDownload) return updateScene();
    // The default mode. The expansion-file download is never switched on by the plugin layer, so it is not checked.
    if (env_.dataFileExists && env_.dataFileExists(kDefaultDisplay)) return env_.scenes.splash;
    return updateScene();
}

void Startup::initSDK(Game& game, std::function<void()> initGame) const {
    auto* plugins = game.find<QKPlugins>();
    // Without a plugin no handler is set and InitPlugins is not called; the rest of the start goes
    // on the same way.
    if (!plugins || !plugins->isPluginExist()) return;
    // The login path is copied into the handler rather than reached through this object, so a late
    // answer from the platform does not depend on the Startup still existing.
    plugins->setInitCallBack([&game, initGame, login = env_.scenes.login](int code, const std::string&) {
        // Any other result leaves the current scene and the game as they are.
        if (code != QKPlugins::ACTION_RET_INIT_SUCCEED) return;
        if (initGame) initGame();
        game.get<SceneManager>().changeScene(login);
    });
    plugins->setLoginOutCallBack([&game, notice = env_.scenes.platformLogout] {
        logInfo("onSdkPlatformLogout");
        // Each service is looked up when the logout arrives and skipped if absent, since a logout
        // may come before the game's initialisation has built them. Player state, cached dialogs
        // and the connection are dealt with before the scene changes.
        if (auto* player = game.find<model::MainPlayer>()) player->reset();
        if (auto* alerts = game.find<AlertManager>()) alerts->clearAllCache();
        if (auto* connection = game.find<connection::CommonManager>()) connection->closeConnection();
        const BaseScene* scene = currentScene();
        if (scene && scene->className() == "FightScene") {
            if (auto* fights = game.find<fight::FightManager>()) fights->Reset();
            Director::removeUnusedTextures();  // the memory warning: what only the fight used goes
        }
        // The desktop shows no web view, so there is none to take away.
        if (auto* alerts = game.find<AlertManager>())
            alerts->changeScene(notice);
        else
            game.get<SceneManager>().changeScene(notice);
    });
    plugins->setLeaveCallBack([&game] {
        Stopwatch watch;
        watch.b();
        game.get<Director>().dispatch(kSdkPlatformLeave);
        watch.e("onSdkPlatformLeave");
        logInfo("dispatchGlobalEventWith onSdkPlatformLeave");
    });
    // Started last, so that a result delivered during this very call already finds its handler.
    plugins->InitPlugins();
}

void Startup::run(Game& game, std::string_view mode, const std::function<void()>& initGame) const {
    if (auto* director = game.find<Director>()) {
        director->setTouchEnabled(true);
        director->setTouchSingled(true);
    }
    initSDK(game, initGame);
    logInfo(env_.hasResourceUpdater ? "---QKGameStartup:run 有最新的资源更新功能"
                                    : "---QKGameStartup:run 没有最新的资源更新功能");
    logInfo(consoleLine(mode));
    if (initGame) {
        Stopwatch watch;
        watch.b();
        // The first scene is opened only after this, since its screens may use the services built
        // here. An exception leaves run at this point and no scene is changed.
        initGame();
        watch.e("Init: ");
    }
    const std::string scene = firstScene(mode);
    // An unknown word counts as default just as in firstScene; the flag affects only the log line,
    // not the choice of scene.
    const bool isDefault = mode != kCompleteUpdate && mode != kEnterGame && mode != kLoginOut && mode != kObbDownload;
    if (isDefault) logInfo(scene == env_.scenes.splash ? "进入默认界面" : "进入游戏界面");
    game.get<SceneManager>().changeScene(scene);
}

}  // namespace nf
