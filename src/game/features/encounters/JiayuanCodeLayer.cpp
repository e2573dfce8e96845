/*
 * Registers the homestead's hub tab under its screen name and wires its single button, which hands
 * the opening of the homestead to QiyuManager as a request.
 */
#include "game/features/encounters/JiayuanCodeLayer.h"

#include "game/common/AlertManager.h"
#include "game/features/encounters/QiyuManager.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiayuanCodeLayer> jiayuanCodeLayerRegistration{"logic.qiyu.JiayuanCodeLayer"};
}  // namespace

JiayuanCodeLayer::JiayuanCodeLayer() : QiyuTabScreen("encounters/CodeLayer") { setClassName("JiayuanCodeLayer"); }

void JiayuanCodeLayer::registerEvents() {
    onClick("btn_go", [] { the<QiyuManager>().requestOpenJiayuan(); });
}

}  // namespace nf::encounters
