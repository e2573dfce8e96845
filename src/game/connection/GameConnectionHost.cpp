/*
 * Answers the connection manager from the running game: its settings, the alert manager's screens,
 * the current scene and the player model. What the login screens supply comes through the function
 * members chosenServer and loginData, which are tested on each call and so may be set late.
 */
#include "game/connection/GameConnectionHost.h"

#include "framework/core/Settings.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ReconnectLayer.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/model/MainPlayer.h"

namespace nf::connection {

std::optional<ServerChoice> GameConnectionHost::currentServer() {
    if (chosenServer) return chosenServer();
    const auto* settings = Game::current().find<Settings>();
    // No settings means no known server, not a default address.
    if (!settings) return std::nullopt;
    return ServerChoice{1, settings->serverHost + ":" + std::to_string(settings->serverPort)};
}

LoginSources GameConnectionHost::loginSources() { return loginData ? loginData() : LoginSources{}; }

void GameConnectionHost::toast(std::string_view text) { toastMessage(text); }

std::string GameConnectionHost::topLayerName() {
    // A screen held by the alert manager wins over the current scene's own; the scene is asked
    // only when there is none.
    const auto* alerts = Game::current().find<AlertManager>();
    const BaseLayer* top = alerts ? alerts->getTopLayer() : nullptr;
    if (!top) {
        const BaseScene* scene = currentScene();
        top = scene ? scene->getTopLayer() : nullptr;
    }
    return top ? top->className() : std::string();
}

void GameConnectionHost::openReconnectLayer() { ReconnectLayer::open(); }

void GameConnectionHost::openOtherLoginDialog(std::function<void()> onOk) {
    ReconnectLayer::open(data::text("CommonManager_other_user_login"), data::text("common_relogin"), std::move(onOk));
}

void GameConnectionHost::closeTopLayer() { the<AlertManager>().close(); }

void GameConnectionHost::reshowScene() {
    if (auto* scene = currentScene()) {
        scene->onShow();
        scene->reShow();
    }
}

void GameConnectionHost::backToLogin() {
    auto& alerts = the<AlertManager>();
    alerts.clear();
    alerts.changeSceneForce(std::string(SceneType::LOGIN));
}

void GameConnectionHost::restartGame(std::string_view mode) { restartScriptEngine(std::string(mode)); }

bool GameConnectionHost::playerEnteredGame() {
    const auto* player = Game::current().find<model::MainPlayer>();
    // Without a player model the answer is no, so this may be asked before one is registered.
    return player && player->bIsEnterGame();
}

}  // namespace nf::connection
