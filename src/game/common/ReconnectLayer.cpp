/*
 * Builds a modal dialog, fills it and decides what its one button does. open() stores the texts
 * and the optional callback on the layer before handing it to the AlertManager, and initUI writes
 * the texts into the widgets. A press reaches confirm(), which closes the dialog and then either
 * runs the callback or leaves the tutorial and reconnects.
 */
#include "game/common/ReconnectLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
ScreenRegistration<ReconnectLayer> reconnectLayerRegistration{std::string(ReconnectLayer::kPath)};
}

ReconnectLayer::ReconnectLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ReconnectLayer");
    isCanNotClose = true;
}

void ReconnectLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // An empty message falls back to the catalogue text, while an empty caption leaves the
    // layout's own one in place.
    find<QKLabel>("txt_message")->setText(message_.empty() ? data::text("common_net_reset_connnet") : message_);
    if (!okText_.empty()) find<QKButton>("btn_ok")->setText(okText_);
}

void ReconnectLayer::registerEvents() {
    onClick("btn_ok", [this] { confirm(); });
}

void ReconnectLayer::confirm() {
    the<AlertManager>().close();  // this screen: nothing else may stand over it
    if (onOk_) {
        // Run from a local, the callback stays alive even if it destroys this layer and onOk_ with
        // it.
        auto onOk = std::move(onOk_);
        return onOk();
    }
    leaveTutorial();
    // A closed connection in heartbeat mode: the next login is a re-login.
    auto& connection = the<connection::CommonManager>();
    connection.heartBeatcloseConnection();
    connection.connectServer(true);
}

// Scenes other than the three named here are left as they are, and nothing happens without a
// running tutorial or a current scene.
void ReconnectLayer::leaveTutorial() {
    auto& host = dialogHost();
    auto* scene = currentScene();
    if (!host.tutorialRunning() || !scene) return;
    auto& alerts = the<AlertManager>();
    const std::string name = scene->className();
    if (name == "HomeScene") {
        host.restartTutorial();
        alerts.closeAll();
    } else if (name == "FightScene" || name == "FightResultScene") {
        host.restartTutorial();
        // The town's screens are closed once it is back: by then it is the current scene, not the fight.
        alerts.Force_Scene_Callback = [] { the<AlertManager>().closeAll(); };
        alerts.changeScene(std::string(SceneType::HOME), {}, QKSceneChangeType_PopBack);
    }
}

ReconnectLayer& ReconnectLayer::open() { return open({}, {}, nullptr); }

ReconnectLayer& ReconnectLayer::open(std::string message, std::string okText, std::function<void()> onOk) {
    if (auto* view = loadingView()) view->hideAllLoading();
    auto& alerts = the<AlertManager>();
    auto layer_ = makeLayer<ReconnectLayer>();
    layer_->message_ = std::move(message);
    layer_->okText_ = std::move(okText);
    layer_->onOk_ = std::move(onOk);
    // Where the widgets already exist, initUI ran before message_ was set and showed the default,
    // so the text is written again; otherwise findOptional gives null and initUI does it later.
    if (!layer_->message_.empty())
        if (auto* label = layer_->findOptional<QKLabel>("txt_message")) label->setText(layer_->message_);
    if (!layer_->okText_.empty())
        if (auto* button = layer_->findOptional<QKButton>("btn_ok")) button->setText(layer_->okText_);
    alerts.addLayer(layer_, LayerMode::BlockAndGray, LayerTween::None);
    auto& layer = *layer_;
    if (auto* scene = currentScene()) layer.toScene = engine::NodeRef(scene->shared());
    alerts.show();
    return layer;
}

}  // namespace nf
