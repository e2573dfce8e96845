#include "game/features/heroes/MainSkillListLayer.h"

#include "game/common/AlertManager.h"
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
    bool inUse = false;
    const int cap = the<model::MainPlayer>().getRoleSkillMax();
    for (const auto& s : h->leadingRoleSpellList) {
        skills.push_back(s.spellId);
        used.push_back(s.choice);
        inUse = inUse || s.choice;
        if (s.choice && !next && s.spellId.level < h->level && s.spellId.level < cap) next = s.spellId;
        if (!s.choice && !spare) spare = s.spellId;
    }
    c.facts = skillLines(skills, kit::HeroFrame::kFacts, used);
    if (c.facts.empty()) c.facts.push_back(text("MainSkill_none"));
    // The skill in use that can rise no further says so, as the other heroes' skills do, where the step stood empty.
    if (next)
        c.steps.push_back(skillRaiseStep(*next));
    else if (inUse)
        c.steps.push_back(text("RoleSkill_at_cap"));
    const model::HeroGmId id = h->gmId;
    const int raise = next ? next->skillId : 0, take = spare ? spare->skillId : 0;
    // A skill in use that can rise keeps the button open: a tap short of coins or skill points meets their dialogs.
    c.actions = {
        {text("MainSkill_choose"), [take] { the<model::CardRoleManager>().selectSpell(take); }, spare.has_value()},
        {text("RoleSkill_raise"), [id, raise] { raiseSkill(id, raise); }, next.has_value(),
         next ? skillRaiseCoins(next->level) : 0},
    };
    return c;
}

}  // namespace nf::heroes
