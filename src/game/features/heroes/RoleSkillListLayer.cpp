#include "game/features/heroes/RoleSkillListLayer.h"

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

std::optional<model::SpellRef> RoleSkillListLayer::nextSkill(const model::CardRole& hero) {
    const int cap = the<model::MainPlayer>().getRoleSkillMax();
    for (const auto& s : hero.spellLevelIdList)
        if (s.level < hero.level && s.level < cap) return s;
    return std::nullopt;
}

kit::HeroFrame::Content RoleSkillListLayer::content() {
    Content c{.title = text("RoleSkill_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    c.facts = skillLines(h->spellLevelIdList, kit::HeroFrame::kFacts - 1);
    auto& me = the<model::MainPlayer>();
    const auto points = me.GetChallengeTimesInfo(data::EnumRecoverableResType::SKILL_POINT);
    c.facts.push_back(phrase(text("RoleSkill_points"), points ? points->currentValue : 0));
    const model::HeroGmId id = h->gmId;
    const std::optional<model::SpellRef> next = nextSkill(*h);
    if (!next) {
        c.steps.push_back(text("RoleSkill_at_cap"));
    } else {
        auto& costs = Game::current().get<data::BaseDataManager>().table<data::SkillAttributeTable>();
        const auto* cost = costs.objectByID(next->level);
        const data::SkillRow* row = data::SkillBaseData().objectByID(next->skillId);
        c.steps.push_back(phrase(text("RoleSkill_next"), row ? row->name : std::string(), next->level + 1,
                                 cost ? cost->uplevel_cost : 0));
        c.steps.push_back(powerChange(h->getpower(), powerAfterSkill(*h, next->skillId)));
    }
    const bool can = the<model::CardRoleManager>().checkRoleCanSkillUp(h.get());
    const int skill = next ? next->skillId : 0;
    const int heroId = h->id;
    c.actions = {
        {text("RoleSkill_detail"), [heroId, skill] { the<model::CardRoleManager>().openSkillInfo(heroId, skill); },
         next.has_value()},
        {text("RoleSkill_raise_all"), [id] { the<model::CardRoleManager>().upLevelSkill(id, 0); }, can},
        {text("RoleSkill_raise"), [id, skill] { the<model::CardRoleManager>().upLevelSkill(id, skill); }, can && next},
    };
    return c;
}

}  // namespace nf::heroes
