#include "game/features/heroes/MainSkillListLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/features/heroes/RoleSkillListLayer.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<MainSkillListLayer> mainSkillListLayerRegistration{std::string(MainSkillListLayer::kPath)};

using data::text;

}  // namespace

kit::HeroFrame::Content MainSkillListLayer::content() {
    Content c{.title = text("MainSkill_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    std::vector<model::SpellRef> skills;
    std::vector<bool> used;
    std::optional<model::SpellRef> next, spare;
    const int cap = the<model::MainPlayer>().getRoleSkillMax();
    for (const auto& s : h->leadingRoleSpellList) {
        skills.push_back(s.spellId);
        used.push_back(s.choice);
        if (s.choice && !next && s.spellId.level < h->level && s.spellId.level < cap) next = s.spellId;
        if (!s.choice && !spare) spare = s.spellId;
    }
    c.facts = skillLines(skills, kit::HeroFrame::kFacts, used);
    if (c.facts.empty()) c.facts.push_back(text("MainSkill_none"));
    if (next) {
        auto& costs = Game::current().get<data::BaseDataManager>().table<data::SkillAttributeTable>();
        const auto* cost = costs.objectByID(next->level);
        const data::SkillRow* row = data::SkillBaseData().objectByID(next->skillId);
        c.steps.push_back(phrase(text("RoleSkill_next"), row ? row->name : std::string(), next->level + 1,
                                 cost ? cost->uplevel_cost : 0));
    }
    const model::HeroGmId id = h->gmId;
    const int raise = next ? next->skillId : 0, take = spare ? spare->skillId : 0;
    c.actions = {
        {text("MainSkill_choose"), [take] { the<model::CardRoleManager>().selectSpell(take); }, spare.has_value()},
        {text("RoleSkill_raise"), [id, raise] { the<model::CardRoleManager>().upLevelSkill(id, raise); },
         next && the<model::CardRoleManager>().checkRoleCanSkillUp(h.get())},
    };
    return c;
}

}  // namespace nf::heroes
