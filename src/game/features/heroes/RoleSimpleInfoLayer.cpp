/*
 * Builds a read-only page for the hero template set by loadData. The text comes from the template
 * tables, so it is the same for a hero the player lacks; ownership only attaches the player's own
 * hero and picks one of two lines.
 */
#include "game/features/heroes/RoleSimpleInfoLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {

ScreenRegistration<RoleSimpleInfoLayer> roleSimpleInfoLayerRegistration{std::string(RoleSimpleInfoLayer::kPath)};

using data::text;

}  // namespace

kit::HeroFrame::Content RoleSimpleInfoLayer::content() {
    Content c{.title = text("RoleSimple_title"), .heroId = templateId_};
    const model::HeroPtr owned = the<model::CardRoleManager>().getRoleById(templateId_);
    // Null when the hero is not owned; heroId above names the template in both cases.
    c.hero = owned.get();
    const data::RoleRow* row = data::RoleData().objectByID(templateId_);
    if (!row) {
        c.facts.push_back(text("HeroScreen_none"));
        return c;
    }
    c.facts.push_back(phrase(text("RoleSimple_kind"), data::qualityName(row->quality), row->attr_description));
    std::string skills;
    for (const data::SkillRow* skill : row->getSpellInfoList()) {
        if (!skill) continue;
        // The separator goes in before every name but the first, so a skipped entry leaves no gap:
        // A, null, B reads "A、B".
        if (!skills.empty()) skills += "、";
        skills += skill->name;
    }
    c.facts.push_back(phrase(text("RoleSimple_skills"), skills.empty() ? text("HeroScreen_none") : skills));
    c.facts.push_back(owned ? text("RoleSimple_owned") : text("RoleSimple_not_owned"));
    c.facts.push_back(row->description);
    return c;
}

}  // namespace nf::heroes
