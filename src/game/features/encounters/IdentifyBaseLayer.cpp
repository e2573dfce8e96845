/*
 * Reuses the gambling tab's layout for the certificate by swapping the button picture and
 * background once the UI is built. The button sends a request through IdentifyMainManager and
 * opens nothing itself.
 */
#include "game/features/encounters/IdentifyBaseLayer.h"

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/features/encounters/GambleLayer.h"
#include "game/features/encounters/IdentifyMainManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::encounters {
namespace {
ScreenRegistration<IdentifyBaseLayer> identifyBaseLayerRegistration{std::string(IdentifyBaseLayer::kPath)};
constexpr Vec2 kGoShift{6, 40};
}  // namespace

IdentifyBaseLayer::IdentifyBaseLayer() : QiyuTabScreen(std::string(GambleLayer::kLayout)) {
    setClassName("IdentifyBaseLayer");
}

void IdentifyBaseLayer::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    find("btn_help")->setVisible(false);
    auto* go = find<QKButton>("btn_go");
    go->setTextureNormal("ui_new/qiyu/identify/btn_jd.png");
    // The shift is relative to the place the layout gives the button: from (100, 50) it would move
    // to (106, 90).
    go->setPosition(go->getPosition() + kGoShift);
    find<QKImage>("img_bg1")->setTexture("ui_new/qiyu/identify/img_jd.jpg");
}

void IdentifyBaseLayer::registerEvents() {
    onClick("btn_go", [] { the<IdentifyMainManager>().requestRoleIdentifyMsg(); });
}

}  // namespace nf::encounters
