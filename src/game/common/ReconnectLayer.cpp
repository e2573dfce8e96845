#include "game/common/ReconnectLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
ScreenRegistration<ReconnectLayer> registration{std::string(ReconnectLayer::kPath)};
}

ReconnectLayer::ReconnectLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ReconnectLayer");
    isCanNotClose = true;
}

void ReconnectLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLabel>("txt_message")->setText(data::text("common_net_reset_connnet"));
}

void ReconnectLayer::registerEvents() {
    onClick("btn_ok", [this] { confirm(); });
}

void ReconnectLayer::confirm() {
    the<AlertManager>().close();  // this screen: nothing else may stand over it
    // A closed connection in heartbeat mode: the next login is a re-login.
    auto& connection = the<connection::CommonManager>();
    connection.heartBeatcloseConnection();
    connection.connectServer(true);
}

ReconnectLayer& ReconnectLayer::open() {
    if (auto* view = loadingView()) view->hideAllLoading();
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<ReconnectLayer>(kPath, LayerMode::BlockAndGray, LayerTween::None);
    if (auto* scene = currentScene()) layer.toScene = engine::NodeRef(scene->shared());
    alerts.show();
    return layer;
}

}  // namespace nf
