/*
 * Shows the hero as it stands now, its quality first and then its totals, with a button that
 * closes the popup; it keeps no earlier values to compare with.
 */
#include "game/features/heroes/RoleBreakResultLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/QualityUtil.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {
ScreenRegistration<RoleBreakResultLayer> roleBreakResultLayerRegistration{std::string(RoleBreakResultLayer::kPath)};
}

kit::HeroFrame::Content RoleBreakResultLayer::content() {
    Content c{.title = data::text("RoleBreakResult_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    c.facts.push_back(phrase(data::text("RoleBreakResult_quality"), data::qualityName(h->quality)));
    // The quality line has taken one fact place, hence one fewer than kFacts for the attributes.
    for (const std::string& line : attributeLines(h->getTotalAttribute(), kit::HeroFrame::kFacts - 1))
        c.facts.push_back(line);
    c.actions = {{data::text("common_ok"), [] { the<AlertManager>().close(); }}};
    return c;
}

}  // namespace nf::heroes
