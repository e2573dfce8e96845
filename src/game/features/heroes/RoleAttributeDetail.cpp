/*
 * Lays out a hero's total attributes across the facts and steps panels. fillAttributes is shared
 * with the main hero's attribute screen, so it adds to whatever content the caller has begun.
 */
#include "game/features/heroes/RoleAttributeDetail.h"

#include "game/common/AlertManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"

namespace nf::heroes {

namespace {
ScreenRegistration<RoleAttributeDetail> roleAttributeDetailRegistration{std::string(RoleAttributeDetail::kPath)};
}

void fillAttributes(kit::HeroFrame::Content& c, const model::CardRole& hero) {
    const auto lines = attributeLines(hero.getTotalAttribute(), kit::HeroFrame::kFacts + kit::HeroFrame::kSteps);
    // The size is tested again for each line, so facts put there by the caller count too; once
    // kFacts is reached, the remaining lines go to the steps.
    for (const std::string& line : lines) (c.facts.size() < kit::HeroFrame::kFacts ? c.facts : c.steps).push_back(line);
    if (c.facts.empty()) c.facts.push_back(data::text("HeroScreen_none"));
}

kit::HeroFrame::Content RoleAttributeDetail::content() {
    Content c{.title = data::text("RoleAttribute_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    fillAttributes(c, *h);
    // A protagonist gets no rename button, and so no actions at all on this screen.
    if (!h->isMainRole())
        c.actions.push_back(
            {data::text("RoleAttribute_rename"), [id = h->gmId] { the<model::CardRoleManager>().openRoleReName(id); }});
    return c;
}

}  // namespace nf::heroes
