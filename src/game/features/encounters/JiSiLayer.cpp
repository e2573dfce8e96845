/*
 * Registers the encounters hub's incense sacrifice tab under its path and passes its go button to
 * JiSiManager, which opens the sacrifice screen; the tab holds no state.
 */
#include "game/features/encounters/JiSiLayer.h"

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/features/encounters/JiSiManager.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiSiLayer> jiSiLayerRegistration{std::string(JiSiLayer::kPath)};
}  // namespace

JiSiLayer::JiSiLayer() : QiyuTabScreen(std::string(kLayout)) { setClassName("JiSiLayer"); }

void JiSiLayer::registerEvents() {
    onClick("btn_go", [] { the<JiSiManager>().openJiSiMainLayer(); });
}

}  // namespace nf::encounters
