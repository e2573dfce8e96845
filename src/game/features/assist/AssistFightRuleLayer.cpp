/*
 * Shows a fixed layout as a panel whose only listener sits on its close button.
 */
#include "game/features/assist/AssistFightRuleLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"

namespace nf::assist {

namespace {
// Constructed during static initialisation, which registers the screen under kPath.
ScreenRegistration<AssistFightRuleLayer> assistFightRuleLayerRegistration{std::string(AssistFightRuleLayer::kPath)};
}  // namespace

AssistFightRuleLayer::AssistFightRuleLayer() : BaseLayer(std::string(kLayout)) { setClassName("AssistFightRuleLayer"); }

void AssistFightRuleLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

}  // namespace nf::assist
