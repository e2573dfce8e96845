/*
 * Names the kind of upgrade and compares the power handed over by the opener with the hero's power
 * at the time of drawing.
 */
#include "game/features/heroes/RoleBreakResultNewLayer.h"

#include "game/common/AlertManager.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {
ScreenRegistration<RoleBreakResultNewLayer> roleBreakResultNewLayerRegistration{
    std::string(RoleBreakResultNewLayer::kPath)};
}

kit::HeroFrame::Content RoleBreakResultNewLayer::content() {
    Content c{.title = data::text("RoleUp_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    constexpr int kKinds = 5;  // the kinds of UpEffectType
    // The default kind 0, or one outside 1 to 5, leaves out the kind line and still shows the
    // power.
    if (kind_ >= 1 && kind_ <= kKinds) c.facts.push_back(data::textAt("RoleUp_kind", kind_));
    // The earlier power has to come from the opener, because the hero can only give its present
    // one.
    c.facts.push_back(powerChange(powerBefore_, h->getpower()));
    c.actions = {{data::text("common_ok"), [] { the<AlertManager>().close(); }}};
    return c;
}

}  // namespace nf::heroes
