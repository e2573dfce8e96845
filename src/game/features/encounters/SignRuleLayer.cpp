/*
 * Registers the rules popup under NewSignLayer::kRulePath, a path kept by the calendar's class,
 * and gives it one handler, which closes it from btn_close.
 */
#include "game/features/encounters/SignRuleLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/encounters/NewSignLayer.h"

namespace nf::encounters {
namespace {
ScreenRegistration<SignRuleLayer> signRuleLayerRegistration{std::string(NewSignLayer::kRulePath)};
}  // namespace

SignRuleLayer::SignRuleLayer() : BaseLayer(std::string(kLayout)) { setClassName("SignRuleLayer"); }

void SignRuleLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

}  // namespace nf::encounters
