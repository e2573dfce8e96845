/*
 * Describes one skill of a hero template at a chosen level, and adds a raise button only if the
 * player owns the hero and the hero has the skill. An unknown skill ends the page early with a
 * single line.
 */
#include "game/features/heroes/SkillDetailLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillDescription.h"
#include "game/data/SkillLevelData.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {

ScreenRegistration<SkillDetailLayer> skillDetailLayerRegistration{std::string(SkillDetailLayer::kPath)};

using data::text;

}  // namespace

kit::HeroFrame::Content SkillDetailLayer::content() {
    Content c{.title = text("SkillDetail_title"), .heroId = heroId_};
    const model::HeroPtr owned = the<model::CardRoleManager>().getRoleById(heroId_);
    c.hero = owned.get();
    const data::SkillRow* row = data::SkillBaseData().objectByID(skillId_);
    if (!row) {
        c.facts.push_back(text("HeroScreen_none"));
        return c;
    }
    // A level given to loadData wins, then the owned hero's level of the skill, then 1. An owned
    // hero with the skill at 6 shows 6, or 3 if 3 was given.
    int level = level_.value_or(1);
    if (owned && !level_)
        for (const auto& s : owned->spellLevelIdList)
            if (s.skillId == skillId_) level = s.level;
    c.facts.push_back(phrase(text("RoleSkill_line"), row->name, level));
    c.facts.push_back(phrase(text("SkillDetail_anger"), row->trigger_anger, row->cool_time));
    const auto* record =
        Game::current().get<data::BaseDataManager>().skillLevels().getInfoBySkillAndLevel(skillId_, level);
    // Without a record for this skill and level, the row's description is shown as it stands.
    c.facts.push_back(record ? data::withoutMarkup(row->getTichTextDes(*record, row->description)) : row->description);
    if (!owned) return c;
    const model::HeroGmId id = owned->gmId;
    // A copy for the button's handler, which then needs no access to this screen.
    const int skill = skillId_;
    const bool has = std::any_of(owned->spellLevelIdList.begin(), owned->spellLevelIdList.end(),
                                 [&](const model::SpellRef& s) { return s.skillId == skill; });
    // An owned hero may lack the skill being read; the page then has no button. When it is there,
    // the manager's check decides whether it is open.
    if (has)
        c.actions = {{text("RoleSkill_raise"), [id, skill] { the<model::CardRoleManager>().upLevelSkill(id, skill); },
                      the<model::CardRoleManager>().checkRoleCanSkillUp(owned.get())}};
    return c;
}

}  // namespace nf::heroes
