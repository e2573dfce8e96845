// Adding a buff (the silence refusal, the stacking rules, shields), the death marks, cleansing and the removal of
// kinds of buffs. Counting and expiry are in FightRoleBuffExpiry.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

const data::BuffRow& rowOf(const FightBuff& b) { return *b.config->row; }

// Buff types that silence the holder's passives; adding one strips the holder's cleansable good buffs.
bool isSilence(int type) { return type == 63 || type == 86 || type == 509; }

}  // namespace

// Settles the refusals before changing anything, then makes room, stores the buff and only after
// that sets off the effects that look for it in buffList. True can also mean that a held buff was
// shortened instead, and the holder may have died by then through TestDieBuff.
bool FightRole::AddBuff(FightRole* source, int buffId, int level, double hurt) {
    const data::BuffLevelRecord* config = grid_->rows().buff(buffId, level);
    if (!config || !config->row) {
        logError(std::to_string(buffId) + ":buffer not find");
        return false;
    }
    const data::BuffRow& row = *config->row;
    // Type 94 is let in only when one of the holder's passives names this very buffId as its
    // extra_buffid; an entry with skillId 0 is empty.
    if (row.type == 94) {
        const bool named = std::any_of(passiveSkill.begin(), passiveSkill.end(), [&](const FightSkillRef& ref) {
            const data::SkillRow* base = ref.skillId ? grid_->rows().skill(ref.skillId) : nullptr;
            return base && base->extra_buffid == buffId;
        });
        if (!named) return false;
    }
    // These are the flags cleanBuffByGood(true) strips by, so a silenced holder cannot regain the
    // kind of buff the silence took.
    if (row.good_buff == 1 && row.is_clean == 0 && isCanNotTriggerBeiDong()) return false;
    FightBuff* held = GetBuffByType(row.type);
    // is_replace picks the stacking rule. With 0 the buff gives way to a held one of its type that
    // is also 0. With 2 a held one loses a turn of lastNum, 3 becoming 2 and 0 staying 0, and
    // nothing is added. Otherwise a positive upper_limit of 3 refuses the fourth valid buff of the
    // type.
    if (row.is_replace == 0) {
        if (held && rowOf(*held).is_replace == 0) return false;
    } else if (row.is_replace == 2) {
        if (held) {
            held->lastNum = std::max(0, held->lastNum - 1);
            return true;
        }
    } else if (row.upper_limit > 0) {
        const auto count = std::count_if(buffList.begin(), buffList.end(),
                                         [&](const FightBuffPtr& b) { return b->bValid && b->type() == row.type; });
        if (count >= row.upper_limit) return false;
    }
    // Without is_repeat the new buff takes the place of older ones of its type; shields get their
    // dunBufTrigger first, while they are still held.
    if (row.is_repeat == 0) {
        if (isDunBuff(row.type)) {
            const int n = buffList.length();
            for (int i = 1; i <= n; ++i) {
                FightBuff& b = **buffList.objectAt(i);
                if (b.bValid && b.type() == row.type) dunBufTrigger(b);
            }
        }
        RemoveBuffByType(row.type);
    }
    auto buff = std::make_shared<FightBuff>();
    buff->config = config;
    // For a shield, hurt is what it can still absorb, worn down by calculateDunHurt, so the passed
    // hurt is not used. With no source the holder's own attributes set the size.
    buff->hurt = isDunBuff(row.type) ? calculateDunNum(*config, source ? *source : *this) : hurt;
    buff->fromTarget = source;
    logDebug("buff " + std::to_string(buffId) + " type " + std::to_string(row.type) + " from " +
             std::to_string(source ? source->pos() : -1) + " on " + std::to_string(pos()));
    logBuff("add", *buff);
    buffList.pushBack(buff);
    // A gain of 0 still makes AddAnger clamp, which lifts the team to the floor this buff sets.
    // FindMinAnger reads the buff from the holder, so it must be in buffList by now.
    if (row.type == 77) grid().AddAnger(side(), 0);
    // CleanBuff raises this flag when a hostile cleanse takes a type 83; a fresh one lowers it
    // again.
    if (row.type == 83) bMrllBack = false;
    if (FightRoleView* view = grid().view) view->onBuffAdded(*this, *buff, row.type > 2);
    if (row.type == 18) {
        // The fighter whose action is being played gave the taunt; outside an action its source did.
        FightRole* attacker = nullptr;
        if (FightRoundManager* rounds = grid().rounds; rounds && rounds->currAction && rounds->currAction->actionInfo)
            attacker = grid().GetRoleByGirdIndex(rounds->currAction->actionInfo->attackerpos);
        defianceTarget = attacker ? attacker : source;
    }
    if (isSilence(row.type)) cleanBuffByGood(true);
    TestReleaseManualSkill();
    TestDieBuff();
    return true;
}

void FightRole::logBuff(const char* what, const FightBuff& buff) const {
    if (!grid_->fightLogOpen()) return;
    const int action = grid_->rounds ? grid_->rounds->actionCount - 1 : 0;
    const FightRole* from = buff.fromTarget;
    grid_->fightLog(data::EnumFight_Log::BUFF, {"action", action, what, buff.id(), "type", buff.type(), "holder", pos(),
                                                logicInfo->name.value_or(""), "source", from ? from->pos() : -1,
                                                from ? from->logicInfo->name.value_or("") : ""});
}

// Types 25 and 26 held together kill the holder, or leave it 1 hit point if it has type 56. Both
// marks go first, so a nested call does not find the pair again.
void FightRole::TestDieBuff() {
    if (!hasBuffType(25) || !hasBuffType(26)) return;
    RemoveBuffByType(25);
    RemoveBuffByType(26);
    if (hasBuffType(56))
        SetHp(1);
    else
        SetHp(0, true, true);
}

void FightRole::RemoveBuffByIndex(int index) {
    if (index >= 1 && index <= buffList.length()) RemoveBuffByInfo(**buffList.objectAt(index));
}

void FightRole::cleanBuffByGood(bool good) {
    // The length is read once and entries are reached by number from 1, which relies on
    // RemoveBuffByInfo leaving them in place; bValid passes over those already removed.
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (b.bValid && rowOf(b).is_clean == 0 && (rowOf(b).good_buff == 1) == good) RemoveBuffByInfo(b);
    }
}

void FightRole::CleanBuff(FightRole* cleanser) {
    if (FightRoleView* view = grid().view) view->onBodyEffect(*this, "jinghua");
    const bool hostile = cleanser && cleanser->side() != side();
    // A hostile cleanse takes good buffs, a friendly one bad buffs; only the highest tier held goes.
    const auto ofKind = [&](const FightBuff& b) {
        return b.bValid && rowOf(b).is_clean == 0 && (rowOf(b).good_buff == 1) == hostile;
    };
    // The highest level is settled before anything goes: with levels 1, 3 and 3, both 3s are
    // removed and the 1 stays.
    int tier = 1;
    for (const FightBuffPtr& b : buffList)
        if (ofKind(*b)) tier = std::max(tier, b->config->buffLevel);
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!ofKind(b) || b.config->buffLevel != tier) continue;
        if (hostile && b.type() == 83) bMrllBack = true;
        RemoveBuffByInfo(b);
    }
    if (FightRoleView* view = grid().view) view->onEffectName(*this, hostile ? "qusan" : "jinghua");
}

// Takes shields whatever their good_buff and is_clean say, and does not call dunBufTrigger for
// them.
void FightRole::removeZhanShaBuff() {
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (b.bValid && isDunBuff(b.type())) RemoveBuffByInfo(b);
    }
}

// Sizes a shield from the percentages in the row's value, rounding each share down by itself: 33
// percent of an attribute of 250 gives 82, and a flat 50 under id 1 makes 132. Id 30, a share of
// current hit points, counts only when id 18, a share of the maximum, is absent.
double FightRole::calculateDunNum(const data::BuffLevelRecord& row, const FightRole& source) {
    const data::AttrMap m = data::GetAttrByString(row.value);
    double amount = 0;
    for (int id = 2; id <= 17; ++id)
        if (const auto it = m.find(id); it != m.end())
            amount = amount + std::floor(source.GetAttrNum(id) * it->second / 100);
    if (const auto it = m.find(18); it != m.end())
        amount = amount + std::floor(source.maxhp * it->second / 100);
    else if (const auto cur = m.find(30); cur != m.end())
        amount = amount + std::floor(source.currHp * cur->second / 100);
    if (const auto it = m.find(1); it != m.end()) amount = amount + it->second;
    return amount;
}

}  // namespace nf::fight
