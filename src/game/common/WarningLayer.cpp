/*
 * Puts up a dialog that the player can leave only through its button, which restarts the game;
 * open adds the layer by its registered path and shows it.
 */
#include "game/common/WarningLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"

namespace nf {

namespace {
ScreenRegistration<WarningLayer> warningLayerRegistration{std::string(WarningLayer::kPath)};
}

WarningLayer::WarningLayer() : BaseLayer(std::string(kLayout)) {
    setName("WarningLayer");
    setClassName("WarningLayer");
    // The back key listener checks this flag on the top layer and leaves the dialog open.
    isCanNotClose = true;
}

void WarningLayer::registerEvents() {
    onClick("btn_ok", [] {
        // Cached screens and the connection go first, so the restart does not begin with either
        // left over.
        the<AlertManager>().clearAllCache();
        the<connection::CommonManager>().closeConnection();  // and no reconnecting
        the<connection::ConnectionHost>().restartGame(kRestartMode);
    });
}

WarningLayer& WarningLayer::open() {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<WarningLayer>(kPath, LayerMode::BlockAndGray, LayerTween::Tween0);
    if (auto* scene = currentScene()) layer.toScene = engine::NodeRef(scene->shared());
    alerts.show();
    return layer;
}

}  // namespace nf
