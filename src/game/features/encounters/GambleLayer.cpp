/*
 * Sets up a poster tab that hides the help button of its layout and has btn_go open the gambling
 * screen through GambleManager, which pushes that screen by its registered path.
 */
#include "game/features/encounters/GambleLayer.h"

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/features/encounters/GambleManager.h"

namespace nf::encounters {
namespace {
ScreenRegistration<GambleLayer> gambleLayerRegistration{std::string(GambleLayer::kPath)};
}  // namespace

GambleLayer::GambleLayer() : QiyuTabScreen(std::string(kLayout)) { setClassName("GambleLayer"); }

void GambleLayer::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    find("btn_help")->setVisible(false);
}

void GambleLayer::registerEvents() {
    onClick("btn_go", [] { the<GambleManager>().openGambleMainLayer(); });
}

}  // namespace nf::encounters
