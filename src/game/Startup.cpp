#include "game/Startup.h"

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Stopwatch.h"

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
    if (mode == kObbDownload) return updateScene();
    // The default mode. The expansion-file download is never switched on by the plugin layer, so it is not checked.
    if (env_.dataFileExists && env_.dataFileExists(kDefaultDisplay)) return env_.scenes.splash;
    return updateScene();
}

void Startup::run(Game& game, std::string_view mode, const std::function<void()>& initGame) const {
    logInfo(env_.hasResourceUpdater ? "---QKGameStartup:run 有最新的资源更新功能"
                                    : "---QKGameStartup:run 没有最新的资源更新功能");
    logInfo(consoleLine(mode));
    if (initGame) {
        Stopwatch watch;
        watch.b();
        initGame();
        watch.e("Init: ");
    }
    const std::string scene = firstScene(mode);
    const bool isDefault = mode != kCompleteUpdate && mode != kEnterGame && mode != kLoginOut && mode != kObbDownload;
    if (isDefault) logInfo(scene == env_.scenes.splash ? "进入默认界面" : "进入游戏界面");
    game.get<SceneManager>().changeScene(scene);
}

}  // namespace nf
