// A battle fighter's states: the list the round record fills and empties (never by itself), their icons, names,
// body effects and stand and hit movements, removal by slot, type or id, cleansing, the halos and attribute sums,
// and the passive lookups.
#include <cmath>

#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/FightShowTables.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "messages/fight.h"

namespace nf::fight {

namespace {

// Types 12 to 15 stop a fighter from acting; the manual skill check runs from 10 up to the same
// end, 15. Types 10 and 11 therefore block only manual skills, and whatever blocks acting blocks
// manual skills too.
constexpr int kForbidActFrom = 12, kForbidActTo = 15, kForbidSkillFrom = 10;
// Attribute ids 1 to 17 are flat values. A state's percentage for attribute n is stored under 17 +
// n, so the percentage for attribute 3 has key 20.
constexpr int kAttributes = 17;

const data::BuffRow* rowOf(const BattleBuffEntry& e) { return e.config ? e.config->row : nullptr; }

}  // namespace

int BattleBuffEntry::id() const { return config && config->row ? config->row->id : 0; }
int BattleBuffEntry::type() const { return config && config->row ? config->row->type : 0; }

// The new state goes into the list before its icon, effect and name are shown, and the death check
// comes last so that it counts the new entry. An id and level without a record or row change
// nothing.
void BattleRoleDisplay::AddBuff(int buffId, int level, double hurt) {
    const data::BuffLevelRecord* config = data::db().skillLevels().getBuffInfo(buffId, level);
    if (!config || !config->row) return;
    const data::BuffRow& row = *config->row;
    // Must run before the new entry is pushed, or that entry would be removed with the old ones.
    // The match is by type, so a different state of the same type is replaced as well.
    if (row.is_repeat == 0) RemoveBuffByType(row.type);
    auto entry = std::make_shared<BattleBuffEntry>();
    entry->config = config;
    entry->hurt = hurt;
    // Removal in these methods only clears bValid and never erases, so an entry's index stays the
    // same while later states are appended.
    buffList.push_back(entry);
    if (FighterView* f = figure(); f && row.icon_id != 0) f->AddBuffIcon(buffId, row.icon_id);
    const bool loop = row.effect_loop == 1, behind = row.under_show != 0;
    // A true result from addBuffDisplay means no second body effect is made. Without a view it
    // gives false, and AddBodyEffect is called.
    if (row.effect_id != 0 && !addBuffDisplay(row.effect_id, loop))
        AddBodyEffect(std::to_string(row.effect_id), loop, behind, 0, 0, row.rotation != 0);
    // Only types numbered above Burn show their name on arrival. Poison, Burn and Bleed have
    // theirs shown by ShowHpChangeBuff when a state cycle is played.
    if (row.type > BattleBuffType::Burn) ShowBufferName(row.type, row.id);
    // The taunter is taken to be the attacker of the action now playing. With no such action
    // defianceTarget keeps its old value.
    if (row.type == BattleBuffType::Taunt)
        if (const auto* rounds = Game::current().find<BattleReplayManager>(); rounds && rounds->currAction)
            if (const BattleRoleDisplay* actor = rounds->currAction->attackerRole) defianceTarget = actor->pos();
    TestReleaseManualSkill();
    TestDieBuff();
}

// A second call for the same entry does nothing, so overlapping removals do not take an effect or
// icon away twice.
void BattleRoleDisplay::removeEntry(BattleBuffEntry& entry) {
    if (!entry.bValid) return;
    entry.bValid = false;
    const data::BuffRow* row = rowOf(entry);
    if (!row) return;
    // A display two states share goes with the first of them.
    if (row->effect_id != 0) RemoveBuffDisplay(row->effect_id);
    // HaveBuff reports whether another valid state with this id remains. That answer is right only
    // because bValid was cleared above; otherwise the entry would count itself.
    if (FighterView* f = figure()) f->RemoveBuffIcon(row->id, HaveBuff(row->id));
}

// The stand movement is chosen again even when the index is out of range or the entry was already
// removed.
void BattleRoleDisplay::RemoveBuffByIndex(std::size_t index) {
    if (index < buffList.size()) removeEntry(*buffList[index]);
    PlayStandAnim();
    TestReleaseManualSkill();
}

// Removes every valid state of the type, not just the first. Walking forward by index works
// because removal leaves the list's length and order alone.
void BattleRoleDisplay::RemoveBuffByType(int type) {
    for (std::size_t i = 0; i < buffList.size(); ++i)
        if (buffList[i]->bValid && buffList[i]->type() == type) RemoveBuffByIndex(i);
}

void BattleRoleDisplay::RemoveBuffById(int buffId) {
    for (std::size_t i = 0; i < buffList.size(); ++i)
        if (buffList[i]->bValid && buffList[i]->id() == buffId) RemoveBuffByIndex(i);
}

void BattleRoleDisplay::RemoveAllBuff() {
    for (std::size_t i = 0; i < buffList.size(); ++i)
        if (buffList[i]->bValid) RemoveBuffByIndex(i);
}

void BattleRoleDisplay::RemoveZhanShaBuff() {
    for (std::size_t i = 0; i < buffList.size(); ++i)
        if (buffList[i]->bValid && isDunBuff(buffList[i]->type())) RemoveBuffByIndex(i);
}

// Seen from the other side, a cleanse strips states with good_buff 1; from the same side, those
// with good_buff 0. Rows with a nonzero is_clean stay in both cases, and the closing name appears
// even when nothing was removed.
void BattleRoleDisplay::CleanBuff(const BattleRoleDisplay& source) {
    AddBodyEffect("jinghua", false, false);
    const bool hostile = !BattleRoleManager::IsSameSide({&source, this});
    for (std::size_t i = 0; i < buffList.size(); ++i) {
        const BattleBuffEntry& e = *buffList[i];
        const data::BuffRow* row = rowOf(e);
        if (!e.bValid || !row || row->is_clean != 0) continue;
        if ((hostile && row->good_buff == 1) || (!hostile && row->good_buff == 0)) RemoveBuffByIndex(i);
    }
    ShowEffectName(hostile ? "qusan" : "jinghua");
}

// Gives the earliest added valid state of the type, or null. The list owns the entry, so the
// pointer must not be kept beyond it.
const BattleBuffEntry* BattleRoleDisplay::GetBuffByType(int type) const {
    for (const auto& e : buffList)
        if (e->bValid && e->type() == type) return e.get();
    return nullptr;
}

bool BattleRoleDisplay::HaveBuff(int buffId) const {
    for (const auto& e : buffList)
        if (e->bValid && e->id() == buffId) return true;
    return false;
}

bool BattleRoleDisplay::HaveForbidAttackBuff() const {
    for (int t = kForbidActFrom; t <= kForbidActTo; ++t)
        if (GetBuffByType(t)) return true;
    return false;
}

bool BattleRoleDisplay::HaveForbidManualSkillBuff() const {
    for (int t = kForbidSkillFrom; t <= kForbidActTo; ++t)
        if (GetBuffByType(t)) return true;
    return false;
}

// The battle's controls offer no skill icons: nothing is told.
void BattleRoleDisplay::TestReleaseManualSkill() {}

// The two states kill only while both are valid, in whichever order they came. AddBuff runs this
// check after each new state.
void BattleRoleDisplay::TestDieBuff() {
    if (GetBuffByType(BattleBuffType::DieA) && GetBuffByType(BattleBuffType::DieB)) SetHp(0);
}

void BattleRoleDisplay::ShowBufferName(int type, int buffId) { showNameImage(data::buffNameImage(buffId, type)); }

bool BattleRoleDisplay::addBuffDisplay(int effectId, bool loop) {
    return view_ && view_->addBuffDisplay(effectId, loop);
}

bool BattleRoleDisplay::RemoveBuffDisplay(int effectId) { return view_ && view_->RemoveBuffDisplay(effectId); }

// The name comes from the state table, not from buffList, so it shows even if the state has
// already been removed. A missing effect value counts as 0.
double BattleRoleDisplay::ShowHpChangeBuff(const s2c::BattleStateCycle& cycle) {
    if (const data::BuffRow* row = data::SkillBufferData().objectByID(cycle.stateId.value_or(0))) {
        const int t = row->type;
        if (t == BattleBuffType::Poison || t == BattleBuffType::Burn || t == BattleBuffType::Bleed)
            ShowBufferName(t, row->id);
    }
    return cycle.effectValue.value_or(0);
}

// One value for each valid state, in list order, with zeros and repeats left in for the caller to
// sort out.
std::vector<int> BattleRoleDisplay::standDisplays() const {
    std::vector<int> out;
    for (const auto& e : buffList)
        if (e->bValid && rowOf(*e)) out.push_back(rowOf(*e)->stand_display);
    return out;
}

std::vector<int> BattleRoleDisplay::hitDisplays() const {
    std::vector<int> out;
    for (const auto& e : buffList)
        if (e->bValid && rowOf(*e)) out.push_back(rowOf(*e)->behit_display);
    return out;
}

// --- halos, attribute sums, passives ----------------------------------------------------------------------------

void BattleRoleDisplay::CreateHalo() {
    // Cleared first, so a second call does not add the same halos on top of the old sums.
    haloTypeList.clear();
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillLevelRecord* level = data::db().skillLevels().objectByID(ref);
        const data::SkillRow* base = data::db().GetSkillBaseInfo(ref.skillId);
        if (!level || !base || (base->type != kGainHalo && base->type != kCutHalo)) continue;
        // The halo's flat values per attribute; its percentages and healing bonus change no sum here.
        auto& vector = haloTypeList[base->type];
        for (const auto& [id, value] : level->attr_add)
            if (id >= 1 && id <= kAttributes) vector[id] += value;
        AddBodyEffect(std::to_string(kHaloEffect), true, true);
    }
}

// Own value plus halos, then the flat values of valid states, then their summed percentages. With
// own 100, halos 20, a state giving 30 flat and another 10 percent, the total is 150 + floor(15) =
// 165.
double BattleRoleDisplay::GetAttrNum(int attrIndex) const {
    const auto own = logicInfo->attrAt(attrIndex);
    if (!own) return 0;
    // Held at 0 before states are added, so a halo deficit does not eat into a state's bonus: own
    // 10, halos -30 and a state of 5 give 5, not 0.
    double v = std::max(0.0, *own + registry_->GetTotalHaloAttrAdd(side(), attrIndex));
    double percent = 0;
    for (const auto& e : buffList) {
        if (!e->bValid || !e->config || e->config->attr_change.empty() || e->config->attr_change == "0") continue;
        const data::AttrMap change = data::GetAttrByString(e->config->attr_change);
        if (const auto it = change.find(kAttributes + attrIndex); it != change.end()) percent += it->second;
        if (const auto it = change.find(attrIndex); it != change.end()) v += it->second;
    }
    // Applied after the loop so that the order of states does not matter. floor rounds downward
    // for losses too: -2.5 becomes -3.
    v = v + std::floor(v * percent / 100);
    return std::max(0.0, v);
}

// The first passive in list order whose base skill has this effect wins; passives lacking a level
// record or base row are passed over.
const data::SkillLevelRecord* BattleRoleDisplay::getPassiveSkillInfoByEffect(int effect) const {
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillLevelRecord* level = data::db().skillLevels().objectByID(ref);
        const data::SkillRow* base = data::db().GetSkillBaseInfo(ref.skillId);
        if (level && base && base->effect == effect) return level;
    }
    return nullptr;
}

}  // namespace nf::fight
