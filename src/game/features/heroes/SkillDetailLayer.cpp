#include "game/features/heroes/SkillDetailLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {

ScreenRegistration<SkillDetailLayer> registration{std::string(SkillDetailLayer::kPath)};

using data::text;

/// The description without the markers of highlighted names.
std::string plain(std::string description) {
    std::erase_if(description, [](char c) { return c == '#' || c == '&'; });
    return description;
}

}  // namespace

kit::HeroFrame::Content SkillDetailLayer::content() {
    Content c{.title = text("SkillDetail_title"), .heroId = heroId_};
    const HeroPtr owned = the<CardRoleManager>().getRoleById(heroId_);
    c.hero = owned.get();
    const data::SkillRow* row = data::SkillBaseData().objectByID(skillId_);
    if (!row) {
        c.facts.push_back(text("HeroScreen_none"));
        return c;
    }
    int level = level_.value_or(1);
    if (owned && !level_)
        for (const auto& s : owned->spellLevelIdList)
            if (s.skillId == skillId_) level = s.level;
    c.facts.push_back(phrase(text("RoleSkill_line"), row->name, level));
    c.facts.push_back(phrase(text("SkillDetail_anger"), row->trigger_anger, row->cool_time));
    c.facts.push_back(plain(row->description));
    if (!owned) return c;
    const HeroGmId id = owned->gmId;
    const int skill = skillId_;
    const bool has = std::any_of(owned->spellLevelIdList.begin(), owned->spellLevelIdList.end(),
                                 [&](const model::SpellRef& s) { return s.skillId == skill; });
    if (has)
        c.actions = {{text("RoleSkill_raise"), [id, skill] { the<CardRoleManager>().upLevelSkill(id, skill); },
                      the<CardRoleManager>().checkRoleCanSkillUp(owned.get())}};
    return c;
}

}  // namespace nf::heroes
