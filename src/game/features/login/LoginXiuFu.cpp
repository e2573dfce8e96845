/*
 * Runs the repair popup, whose button either reports that no repair is possible or drops the
 * running session and moves to the update scene. The popup registers itself under its path.
 */
#include "game/features/login/LoginXiuFu.h"

#include "framework/core/SceneManager.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "game/Startup.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/model/MainPlayer.h"

namespace nf::login {
namespace {
ScreenRegistration<LoginXiuFu> loginXiuFuRegistration{std::string(LoginXiuFu::kPath)};
}

LoginXiuFu::LoginXiuFu() : BaseLayer(std::string(kLayout)) { setClassName("LoginXiuFu"); }

void LoginXiuFu::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_xiufu", [this] { onBtnXiuFuClick(); });
}

void LoginXiuFu::onBtnXiuFuClick() {
    auto* updater = Game::current().find<QKClientResourceUpdate>();
    const StartupScenes scenes;
    // Both needs are checked before anything is touched, so a client that cannot repair keeps its
    // player data and its connection.
    if (!updater || !SceneManager::hasScene(scenes.updateWithResources)) {
        // Without an updater there is nothing to download again: the popup says so instead of failing.
        the<AlertManager>().close();
        toastMessage(data::text("loginXiuFu_unavailable"));
        return;
    }
    // Player model, cached screens and connection are all cleared ahead of the scene change, so
    // nothing of the old session is carried into the update scene.
    updater->ResetVersionAndDownloadNewResource();
    the<model::MainPlayer>().reset();
    the<AlertManager>().clearAllCache();
    the<connection::CommonManager>().closeConnection();
    the<AlertManager>().changeScene(scenes.updateWithResources);
}

}  // namespace nf::login
