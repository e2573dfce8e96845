// Fights built on the client: the tutorial fight, a stage's prologue with its script between actions, the skill
// demonstrations, and fighters that join a running fight (the prologue's, and summons).
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/Log.h"
#include "game/common/BaseScene.h"
#include "game/data/BaseDataManager.h"
#include "game/data/FightShowTables.h"
#include "game/data/HeroRowTables.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/StringUtil.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/rules/FightSceneView.h"
#include "game/fight/rules/FightSummons.h"

namespace nf::fight {

namespace {

// Attribute ids run from 1 to 17 and index attr directly, so the loops start at 1.
constexpr int kAttrCount = 17;
constexpr int kDummyEnemy = 45;
// Enemy slots begin at 9, so these are places 0, 3, 4, 5 and 6 of the enemy side.
constexpr int kDummySlots[] = {9, 12, 13, 14, 15};
constexpr int kDemoAgility = 100000;
constexpr int kPetAttrs[] = {2, 4, 12, 14};

// actions is the step at which the entry is due; guideStep and prologueStep compare it with the
// step they are given. What code and value mean depends on the reader: in the tutorial code is a
// skill icon, in the prologue its range selects the kind of event.
struct ScriptEntry {
    int code = 0, actions = 0, value = 0;
};

/// Script entries "code_actions_value", "|"-separated.
std::vector<ScriptEntry> scriptOf(const std::string& text) {
    // "2_3_101|5_4" gives {2, 3, 101} and {5, 4, 0}: a part that is missing or is no number
    // becomes 0, and an empty piece adds no entry.
    std::vector<ScriptEntry> out;
    for (const std::string& piece : data::split(text, "|")) {
        if (piece.empty()) continue;
        const auto parts = data::split(piece, "_");
        ScriptEntry e;
        if (parts.size() > 0) e.code = int(data::toNumber(parts[0]).value_or(0));
        if (parts.size() > 1) e.actions = int(data::toNumber(parts[1]).value_or(0));
        if (parts.size() > 2) e.value = int(data::toNumber(parts[2]).value_or(0));
        out.push_back(e);
    }
    return out;
}

/// Ids of a "," list by position, 0 where a cell is empty.
std::vector<int> idsOf(const std::string& text) {
    std::vector<int> out;
    for (const std::string& piece : data::split(text, ",")) out.push_back(int(data::toNumber(piece).value_or(0)));
    return out;
}

void fillAttrs(FightRoleInfo& info, const std::string& attribute) {
    for (int i = 1; i <= kAttrCount; ++i) info.attr[i] = FightManager::GetRoleAttr(i, attribute);
}

}  // namespace

int FightManager::GetRoleAttr(int id, const std::string& attribute) {
    const data::AttrMap attrs = data::GetAttrByString(attribute);
    const auto it = attrs.find(id);
    return it == attrs.end() ? 0 : int(std::floor(it->second));
}

// Builds a level 1 fighter from the hero template. An unknown id is logged and gives null, which
// callers must check; the fight builders then leave the slot empty.
std::shared_ptr<FightRoleInfo> FightManager::heroRecord(int roleId, int slot) const {
    const data::RoleRow* row = data::RoleData().objectByID(roleId);
    if (!row) {
        logError("fight: no hero template " + std::to_string(roleId));
        return nullptr;
    }
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = slot;
    info->typeid_ = 1;
    info->roleId = roleId;
    info->level = 1;
    fillAttrs(*info, row->attribute);
    // Attribute 1 is the hit points, so this has to follow fillAttrs.
    info->maxhp = info->attr[1];
    info->spellId = {row->skill, 1};
    info->passiveskill = passivesOf(row->passive_skill, 1, false);
    return info;
}

// The NPC counterpart of heroRecord: type 2 instead of 1, with level and skill level from the
// table. The tutorial asks for no passives, while prologue and joining NPCs get them.
std::shared_ptr<FightRoleInfo> FightManager::npcRecord(int npcId, int slot, bool passives) const {
    const data::NPCRow* row = data::NPCData().objectByID(npcId);
    if (!row) {
        logError("fight: no NPC " + std::to_string(npcId));
        return nullptr;
    }
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = slot;
    info->typeid_ = 2;
    info->roleId = npcId;
    info->level = row->level;
    fillAttrs(*info, row->attribute);
    info->maxhp = info->attr[1];
    info->spellId = {row->skill, row->skillLevel()};
    if (passives) info->passiveskill = passivesOf(row->passive_skill, 1, true);
    return info;
}

// The tutorial fight.

void FightManager::BeginGuideFight(int guideRowId) {
    const data::PlayerGuideStepRow* row = data::PlayerGuideStepData().objectByID(guideRowId);
    if (!row) {
        logError("fight: no tutorial fight record " + std::to_string(guideRowId));
        return;
    }
    FightBeginInfo info;
    info.bGuideFight = true;
    info.fighttype = 1;
    info.angerSelf = row->role_anger;
    info.angerEnemy = row->npc_anger;
    fightSpeed = kSpeed0;
    const auto heroes = idsOf(row->role), npcs = idsOf(row->npc);
    // The place in the list is the slot, so a 0 keeps its place and leaves the slot empty: "5,0,7"
    // fills slots 0 and 2. Cells after the ninth are ignored.
    for (std::size_t i = 0; i < heroes.size() && i < 9; ++i)
        if (heroes[i] != 0)
            if (auto r = heroRecord(heroes[i], int(i))) info.rolelist.push_back(r);
    // The enemy side starts at 9, so the third NPC cell stands in slot 11.
    for (std::size_t i = 0; i < npcs.size() && i < 9; ++i)
        if (npcs[i] != 0)
            if (auto r = npcRecord(npcs[i], int(i) + 9, false)) info.rolelist.push_back(r);
    fightBeginInfo = std::move(info);
    BeginFight();
}

void FightManager::OnGuideFightEnd(bool /*win*/) {
    if (view_) view_->CoverForGuideEnd();
    const data::PlayerGuideStepRow* row =
        data::PlayerGuideStepData().objectByID(data::PlayerGuideStepTable::kTutorialFight);
    // Leaves the fight for character creation. It is handed to the mission tip as a callback, or
    // runs at once when there is no tip hook or no table row, so the tutorial cannot get stuck
    // here.
    const auto done = [this] {
        Reset();
        changeScene(SceneType::CREATEPLAYER);
    };
    if (modes.showMissionTip && row)
        modes.showMissionTip(row->mission_id, false, done);
    else
        done();
}

// True means that an entry was due and tipsThenSkillGuide has taken over, which calls OnActionEnd
// when the player is done. Only the first entry for a step is used.
bool FightManager::guideStep(int step) {
    const data::PlayerGuideStepRow* row =
        data::PlayerGuideStepData().objectByID(data::PlayerGuideStepTable::kTutorialFight);
    if (!row) return false;
    for (const ScriptEntry& e : scriptOf(row->skill)) {
        if (e.actions != step) continue;
        tipsThenSkillGuide(e.value, e.code);
        return true;
    }
    return false;
}

// Chains two optional stages, a mission tip and then a guide to one skill icon, and ends in
// OnActionEnd. A stage without its hook is skipped, so the fight goes on even with neither.
void FightManager::tipsThenSkillGuide(int missionId, int icon) {
    const auto tipsDone = [this, icon] {
        // The fight may have been left while the tip was open; without this check the late
        // callback would act on a fight that is over.
        if (!isFighting) return;
        if (view_) view_->SetGuideRoleSkillEnable(icon);
        const std::string widget = "roleskill" + std::to_string(icon) + "|roleicon";
        // The guide step ends when the player taps the icon; without a guide the fight goes on at once.
        if (modes.showSkillGuide)
            modes.showSkillGuide(widget, [this] { OnActionEnd(); });
        else
            OnActionEnd();
    };
    if (modes.showMissionTip)
        modes.showMissionTip(missionId, true, tipsDone);
    else
        tipsDone();
}

// A stage's prologue.

bool FightManager::BeginPrologueFight() {
    // Without the hook the mission is 0. If the table has no row for the mission, the function
    // returns false and nothing has been changed.
    const int mission = modes.attackMissionId ? modes.attackMissionId() : 0;
    const data::MissionPrologueRow* row = data::MissionPrologueData().objectByID(mission);
    if (!row) return false;
    FightBeginInfo info;
    info.bPrologue = true;
    info.fighttype = 1;
    info.angerSelf = row->role_anger;
    info.angerEnemy = row->npc_anger;
    const int profession = modes.profession ? modes.profession() : 0;
    for (std::size_t i = 0; i < row->roles.size() && i < 9; ++i) {
        if (!row->roles[i] || *row->roles[i] == 0) continue;
        int id = *row->roles[i];
        // mainPlay in the table stands for the player's own character, and the profession selects
        // the template: with mainPlay 100 and profession 3, a cell of 100 becomes hero 103.
        if (row->mainPlay != 0 && id == row->mainPlay) id = row->mainPlay + profession;
        if (auto r = heroRecord(id, int(i))) info.rolelist.push_back(r);
    }
    for (std::size_t i = 0; i < row->npcs.size() && i < 9; ++i)
        if (row->npcs[i] && *row->npcs[i] != 0)
            if (auto r = npcRecord(*row->npcs[i], int(i) + 9, true)) info.rolelist.push_back(r);
    // Switched off before the start, since the script has steps that wait for the player to tap a
    // skill icon.
    isAutoFight = false;
    fightBeginInfo = std::move(info);
    BeginFight();
    return true;
}

// Runs the script entry due at this step. True means that the entry now controls the flow and
// OnActionEnd follows through resume or the skill guide; false means that nothing was due.
bool FightManager::prologueStep(int step) {
    if (!fightBeginInfo || !fightBeginInfo->bPrologue) return false;
    const data::MissionPrologueRow* row =
        data::MissionPrologueData().objectByID(modes.attackMissionId ? modes.attackMissionId() : 0);
    const std::vector<ScriptEntry> script = row ? scriptOf(row->skill) : std::vector<ScriptEntry>{};
    // With no row or an empty script the prologue flag is dropped, so later steps return at the
    // first check without parsing the table again.
    if (script.empty()) {
        fightBeginInfo->bPrologue = false;
        return false;
    }
    for (std::size_t k = 0; k < script.size(); ++k) {
        const ScriptEntry& e = script[k];
        if (e.actions != step) continue;
        // The entry listed last ends the prologue, whatever its step number. The entry with the
        // highest step must therefore stand last, or those due after it never run.
        if (k + 1 == script.size()) fightBeginInfo->bPrologue = false;
        // Also used as a callback that may come late, hence the check that the fight is still on.
        const auto resume = [this] {
            if (isFighting) OnActionEnd();
        };
        // The code picks the event: 0 shows a tip, up to 10 a tip and the guide for that skill
        // icon, 11 to 19 brings in a hero and 20 or more an NPC.
        if (e.code == 0) {
            if (modes.showMissionTip)
                modes.showMissionTip(e.value, true, resume);
            else
                resume();
        } else if (e.code <= 10) {
            tipsThenSkillGuide(e.value, e.code);
        } else {
            // Code 14 puts hero e.value into slot 4. Code 23 gives index 3, which addNewNpc turns
            // into slot 12.
            FightRole* joined =
                e.code < 20 ? addNewRole(e.value, e.code - 10, nullptr, std::nullopt) : addNewNpc(e.value, e.code - 20);
            // A fighter that walks in resumes the loop when it arrives; one that joins hidden (a summoned
            // template, a pet slot) or with no display to walk in on resumes it at once.
            const bool walks = joined && joined->GetSummoned() == 0 && !joined->ispet && roles_->view &&
                               roles_->view->onJoined(*joined);
            // Also covers a fighter that could not be created: joined is null, walks is false and
            // the loop goes on instead of waiting for an arrival.
            if (!walks) resume();
        }
        return true;
    }
    return false;
}

// Demonstrations.

namespace {

// Unlike heroRecord it takes the skill from the caller, adds no passives and logs nothing for an
// unknown id.
std::shared_ptr<FightRoleInfo> demoHero(int roleId, int slot, int skillId) {
    const data::RoleRow* row = data::RoleData().objectByID(roleId);
    if (!row) return nullptr;
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = slot;
    info->typeid_ = 1;
    info->roleId = roleId;
    info->level = 1;
    fillAttrs(*info, row->attribute);
    info->attr[5] = kDemoAgility;
    // Set apart from attribute 1 and different for each slot: slot 4 gets 9995 and slot 6 gets
    // 9993.
    info->maxhp = 10000 - (slot + 1);
    info->spellId = {skillId, 1};
    return info;
}

// A main character's skill comes from its list of leading spells, any other hero's from the
// template. 0 stands for an unknown hero or an empty list.
int demoSkill(int roleId) {
    const data::RoleRow* row = data::RoleData().objectByID(roleId);
    if (!row) return 0;
    if (data::ProtagonistData().IsMainPlayer(roleId)) {
        const auto leading = row->getLeadingSpellInfoConfigList();
        return leading.empty() ? 0 : (*leading.objectAt(1))->spell_id;
    }
    return row->skill;
}

}  // namespace

// Common end of the three demonstrations: the caller supplies its own fighters, and this adds the
// dummy enemies and starts the fight. Anger is set to 0 on both sides, overriding anything the
// caller put there.
void FightManager::beginShowFight(FightBeginInfo info) {
    info.bSkillShowFight = true;
    info.fighttype = 1;
    info.angerSelf = info.angerEnemy = 0;
    const data::NPCRow* dummy = data::NPCData().objectByID(kDummyEnemy);
    for (int slot : kDummySlots) {
        auto enemy = std::make_shared<FightRoleInfo>();
        enemy->posindex = slot;
        enemy->typeid_ = 2;
        enemy->roleId = kDummyEnemy;
        enemy->level = 1;
        if (dummy) fillAttrs(*enemy, dummy->attribute);
        enemy->maxhp = enemy->attr[1];
        info.rolelist.push_back(enemy);
    }
    fightSpeed = kSpeed0;
    fightBeginInfo = std::move(info);
    BeginFight();
}

void FightManager::BeginSkillShowFight(int heroId) {
    FightBeginInfo info;
    if (auto hero = demoHero(heroId, 4, demoSkill(heroId))) info.rolelist.push_back(hero);
    beginShowFight(std::move(info));
}

// Shows skill_2 instead of the normal skill. An outline of "3", compared as text, adds hero 1 with
// its own skill_2 in slot 6. An unknown hero leaves only the dummies in the fight.
void FightManager::BeginRedSkillShowFight(int heroId) {
    FightBeginInfo info;
    const data::RoleRow* row = data::RoleData().objectByID(heroId);
    if (row) {
        if (auto hero = demoHero(heroId, 4, row->skill_2)) info.rolelist.push_back(hero);
        if (row->outline == "3")
            if (const data::RoleRow* partner = data::RoleData().objectByID(1))
                if (auto second = demoHero(1, 6, partner->skill_2)) info.rolelist.push_back(second);
    }
    beginShowFight(std::move(info));
}

void FightManager::BeginPetSkillShowFight(int petId, int quality) {
    FightBeginInfo info;
    info.bPetSkillShowFight = true;
    for (int slot : {4, 6})
        if (auto hero = demoHero(1, slot, demoSkill(1))) info.rolelist.push_back(hero);
    auto pet = std::make_shared<FightRoleInfo>();
    // Slot 18 lies behind both sides, which take 0 to 8 and 9 to 17.
    pet->posindex = 18;
    pet->typeid_ = 1;
    pet->roleId = petId;
    pet->level = 1;
    // All attributes are zeroed first; then attribute 1 and those in kPetAttrs get 10000. The
    // order matters, as the loop would otherwise wipe them.
    for (int i = 1; i <= kAttrCount; ++i) pet->attr[i] = 0;
    pet->attr[1] = 10000;
    for (int id : kPetAttrs) pet->attr[id] = 10000;
    // For the pet this field carries the quality and not the hit points, which are in attribute 1.
    pet->maxhp = quality;
    const std::string skills = modes.petQualitySkills ? modes.petQualitySkills(quality, petId, 0) : "";
    if (!skills.empty()) {
        const auto ids = idsOf(skills);
        int skill = ids.empty() ? 0 : ids.front();
        const data::SkillRow* base = skill ? data::db().GetSkillBaseInfo(skill) : nullptr;
        // A skill that triggers another is replaced by it: if skill 500 names 501, the pet gets
        // 501. Just one such step is followed.
        if (base && base->triggerSkill != 0) skill = base->triggerSkill;
        pet->spellId = {skill, 1};
    }
    info.rolelist.push_back(pet);
    beginShowFight(std::move(info));
}

// Fighters joining a running fight.

FightRole* FightManager::addNewRole(int roleId, int slot, FightRole* copyFrom, std::optional<double> percent) {
    // Null means that nobody joined: no role manager, a slot outside the range or no record.
    if (!roles_ || slot < 0 || slot >= FightRoleManager::kSlots) return nullptr;
    std::shared_ptr<FightRoleInfo> info;
    if (!copyFrom) {
        info = heroRecord(roleId, slot);
        if (!info) return nullptr;
        // A fighter from a template becomes part of the fight's description. One copied from
        // another fighter, as below, is not entered there.
        if (fightBeginInfo) fightBeginInfo->rolelist.push_back(info);
    } else {
        // percent applies to copies only, and 100 is used when none is given.
        info = summonedRecord(roleId, slot, *copyFrom->logicInfo, percent.value_or(100));
        if (!info) return nullptr;
    }
    return roles_->addNewRoleIntoFight(info);
}

FightRole* FightManager::addNewNpc(int npcId, int index) {
    if (!roles_) return nullptr;
    // index counts from 0 within the enemy side, so 0 is slot 9.
    auto info = npcRecord(npcId, 9 + index, true);
    if (!info) return nullptr;
    if (fightBeginInfo) fightBeginInfo->rolelist.push_back(info);
    return roles_->addNewRoleIntoFight(info);
}

}  // namespace nf::fight
