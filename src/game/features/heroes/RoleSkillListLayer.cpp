/*
 * Lists a hero's skills and offers to raise them, always working from the first skill that is
 * below both the hero's level and the player's skill cap. That skill sets the preview, the price
 * and the target of the single raise, while the one-key raise is priced on its own. The free
 * functions hold the wording, price and request of a raise apart from the screen, so they work on
 * any skill reference passed in.
 */
#include "game/features/heroes/RoleSkillListLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<RoleSkillListLayer> roleSkillListLayerRegistration{std::string(RoleSkillListLayer::kPath)};

using data::text;

}  // namespace

// maxLines limits the lines made, not the skills read: a skill without a table row is skipped and
// costs no line, so with maxLines 2 and an unknown first skill the second and third are shown.
// inUse is matched by position in skills, and positions past its end count as not in use.
std::vector<std::string> skillLines(const std::vector<model::SpellRef>& skills, std::size_t maxLines,
                                    const std::vector<bool>& inUse) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < skills.size() && lines.size() < maxLines; ++i) {
        const data::SkillRow* row = data::SkillBaseData().objectByID(skills[i].skillId);
        if (!row) continue;
        const bool used = i < inUse.size() && inUse[i];
        lines.push_back(
            phrase(used ? text("RoleSkill_line_used") : text("RoleSkill_line"), row->name, skills[i].level));
    }
    return lines;
}

// The row is that of the level being left: going from 4 to 5 is priced by row 4.
long long skillRaiseCoins(int level) {
    const auto* cost =
        Game::current().get<data::BaseDataManager>().table<data::SkillAttributeTable>().objectByID(level);
    return cost ? cost->uplevel_cost : 0;
}

std::string skillRaiseStep(const model::SpellRef& skill) {
    const data::SkillRow* row = data::SkillBaseData().objectByID(skill.skillId);
    return phrase(text("RoleSkill_next"), row ? row->name : std::string(), skill.level + 1,
                  skillRaiseCoins(skill.level));
}

void raiseSkill(model::HeroGmId id, int skill) { the<model::CardRoleManager>().upLevelSkill(id, skill); }

std::optional<model::SpellRef> RoleSkillListLayer::nextSkill(const model::CardRole& hero) {
    const int cap = the<model::MainPlayer>().getRoleSkillMax();
    // Both limits are strict. With the hero at level 30 and a cap of 25, a skill at 25 is passed
    // over and one at 24 is returned.
    for (const auto& s : hero.spellLevelIdList)
        if (s.level < hero.level && s.level < cap) return s;
    return std::nullopt;
}

kit::HeroFrame::Content RoleSkillListLayer::content() {
    Content c{.title = text("RoleSkill_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    // One fact is held back for the skill points added below.
    c.facts = skillLines(h->spellLevelIdList, kit::HeroFrame::kFacts - 1);
    auto& me = the<model::MainPlayer>();
    const auto points = me.GetChallengeTimesInfo(data::EnumRecoverableResType::SKILL_POINT);
    c.facts.push_back(phrase(text("RoleSkill_points"), points ? points->currentValue : 0));
    const model::HeroGmId id = h->gmId;
    const std::optional<model::SpellRef> next = nextSkill(*h);
    if (!next) {
        c.steps.push_back(text("RoleSkill_at_cap"));
    } else {
        c.steps.push_back(skillRaiseStep(*next));
        // Previews the same skill that the single raise button sends.
        c.steps.push_back(powerChange(h->getpower(), powerAfterSkill(*h, next->skillId)));
    }
    // A skill that can rise keeps both raising buttons open: a tap short of coins or skill points meets their
    // dialogs. The one-key raise wants the coins of the cheapest skill that can rise, as it takes any it can pay.
    const int skill = next ? next->skillId : 0;
    // With nothing left to raise, the skill id and both prices stay 0 and the buttons are closed.
    const long long coins = next ? skillRaiseCoins(next->level) : 0;
    // Starts from the next skill's price and can only fall, under the same two limits as
    // nextSkill. If the next skill costs 500 and a later one 200, the single raise asks 500 and
    // the one-key raise 200.
    long long cheapest = coins;
    for (const auto& s : h->spellLevelIdList)
        if (s.level < h->level && s.level < me.getRoleSkillMax())
            cheapest = std::min(cheapest, skillRaiseCoins(s.level));
    // The skill page is opened with the template id, while raising needs the gmId of the player's
    // own hero; the two must not be swapped.
    const int heroId = h->id;
    const bool open = next.has_value();
    c.actions = {
        {text("RoleSkill_detail"), [heroId, skill] { the<model::CardRoleManager>().openSkillInfo(heroId, skill); },
         open},
        {text("RoleSkill_raise_all"), [id] { raiseSkill(id, 0); }, open, cheapest},
        {text("RoleSkill_raise"), [id, skill] { raiseSkill(id, skill); }, open, coins},
    };
    return c;
}

}  // namespace nf::heroes
