// A fighter's hit points, death and revival.
#include <cmath>
#include <string>

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

// Clamps the new value between 0 and a cap, tells the log and the view, and then lets death and
// the hit-point passive follow. With die false a fighter can stand at 0 without Die having run.
void FightRole::SetHp(double h, bool die, bool fromBuff) {
    FightRoleManager& g = grid();
    // Once the opposing side has nobody alive, hit points can still rise but no longer fall.
    if (h < currHp && (side() ? g.IsSelfAllDie() : g.IsEnemyAllDie())) return;
    const double old = currHp;
    currHp = std::max(h, 0.0);
    double k = 1;
    if (GetSummoned() != 0) {
        if (data::ConstantData().objectByID("SummonedPercentMaxHP"))
            k = k + std::floor(data::ConstantData().getValue("SummonedPercentMaxHP") / 100);
    }
    k = k + g.GetSkillAddMaxHpByRole(side());
    // Remembers a raised cap so that its end does not cut hit points at once. With maxhp 1000, a
    // former k of 1.2 and 1150 held, a hit to 1100 stands, but a heal to 1180 is put back to 1150.
    // At 1000 or below the memory is dropped and the plain cap returns.
    if (k > 1) {
        saveAddHpPercent = k;
    } else if (saveAddHpPercent) {
        if (currHp > maxhp) {
            k = *saveAddHpPercent;
            if (old < currHp) currHp = old < maxhp ? maxhp : old;
        } else {
            saveAddHpPercent.reset();
        }
    }
    const double cap = std::floor(maxhp * k);
    currHp = std::min(currHp, cap);
    // The loss is kept as a negative number, 300 to 120 giving -180; a fighter already at 0 keeps
    // its earlier value.
    if (old > 0 && currHp < old) lastHurtHp = currHp - old;
    logDebug("hp " + std::to_string(pos()) + (fromBuff ? " (buff)" : "") + ": " + std::to_string(old) + " -> " +
             std::to_string(currHp));
    if (g.fightLogOpen())
        g.fightLog(data::EnumFight_Log::HP,
                   {pos(), logicInfo->name.value_or(""), fromBuff ? "buff" : "hp", "max", cap, "now", currHp, "was",
                    old, "change", currHp - old, "lastHurt", lastHurtHp});
    if (FightRoleView* view = g.view) view->onHpChanged(*this, old);
    if (die && currHp <= 0) Die(fromBuff);
    OnHpChange();
}

void FightRole::ShowFightTextOut(double amount, bool die, bool fromBuff) {
    if (grid().bSkillShowFight) return;
    RoleArray sharers;
    double share = amount;
    // Holders of type 78 split the amount, rounded up: -100 among three is -33 each, while a heal
    // of 100 is 34 each. A share rounded to 0 is skipped below.
    if (hasBuffType(78)) {
        sharers = grid().getHasBuffRole(side(), 78);
        if (!sharers.empty()) share = std::ceil(amount / sharers.length());
    }
    if (sharers.empty()) sharers.pushBack(this);
    for (FightRole* role : sharers) {
        if (share == 0) continue;
        const double d = share < 0 ? role->calculateDunHurt(share) : share;
        double h = role->currHp + d;
        if (role->hasBuffType(56)) h = std::max(h, 1.0);
        role->SetHp(h, die, fromBuff);
    }
}

// Lets valid shields absorb negative damage in list order and returns what is left. Shields of 30
// and 50 against -100 are both used up and -20 comes back; against -60 the second survives with
// 20.
double FightRole::calculateDunHurt(double damage) {
    const int n = buffList.length();
    for (int i = 1; i <= n && damage < 0; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!b.bValid || !isDunBuff(b.type())) continue;
        const double absorbed = std::min(b.hurt, -damage);
        b.hurt -= absorbed;
        damage += absorbed;
        if (b.hurt <= 0) RemoveBuffByInfo(b);
    }
    return damage;
}

// Switches the attributes of an effect 13 passive on when its condition starts to hold and off
// when it ends. While they are on they are not read again; the first such passive with a level
// record supplies them.
void FightRole::OnHpChange() {
    if (!IsLive()) return;
    const bool holds = TriggerPassiveEffect(13);
    if (!passiveSkillAttrAdd && holds) {
        for (const FightSkillRef& ref : passiveSkill) {
            const data::SkillRow* row = ref.skillId ? grid_->rows().skill(ref.skillId) : nullptr;
            if (!row || row->effect != 13) continue;
            if (const data::SkillLevelRecord* level = grid_->rows().level(ref)) {
                passiveSkillAttrAdd = level->attr_add;
                break;
            }
        }
    } else if (passiveSkillAttrAdd && !holds) {
        passiveSkillAttrAdd.reset();
    }
}

void FightRole::Die(bool fromBuff) {
    defianceTarget = nullptr;
    // Maximum hit points depend on halo totals, which leave out fighters failing IsLive(true), so
    // the whole grid is worked out again after a death.
    grid().refreshMaxHp();
    if (FightHost* host = grid().fightHost()) host->OnFightRoleDie(*this);
    RemoveAllBuff();
    // An enemy felled by the blow that leaves no enemy standing flies off the field, and no ally saves it.
    const FightActionPlayer* playing = grid().playingAction();
    if (playing && playing->bEnemyAllDie && side()) {
        if (FightRoleView* view = grid().view) view->onFlyOff(*this);
        return;
    }
    // A fighter an ally will revive is not shown falling: the revive, or its cancellation, shows what follows.
    if (!fromBuff && GetSummoned() == 0) {
        // Deaths caused by a buff and deaths of summoned fighters do not reach this, so no ally is
        // asked to save them.
        if (FightRoundManager* rounds = grid().rounds; rounds && rounds->SaveByAlly(*this)) return;
    }
    if (FightRoleView* view = grid().view) view->onDie(*this);
}

void FightRole::logReLive(double hp) const {
    logDebug("relive " + std::to_string(pos()) + " with " + std::to_string(hp));
    if (grid().fightLogOpen())
        grid().fightLog(data::EnumFight_Log::HP, {pos(), logicInfo->name.value_or(""), "relive", hp});
}

// A fighter gets this revival once, guarded by haveRelive. Old buffs go before the hit points are
// set, so they do not carry over.
bool FightRole::ReLive(double hp) {
    if (haveRelive) return false;
    logReLive(hp);
    RemoveAllBuff();
    haveRelive = true;
    SetHp(hp);
    if (FightRoleView* view = grid().view) view->onReLive(*this, true);
    if (FightHost* host = grid().fightHost()) host->OnFightRoleReLive(*this);
    return true;
}

// Neither checks nor sets haveRelive, so it works again after ReLive and does not use that one up.
bool FightRole::_ReLive(double hp) {
    logReLive(hp);
    RemoveAllBuff();
    SetHp(hp);
    if (FightRoleView* view = grid().view) view->onReLive(*this, true);
    if (FightHost* host = grid().fightHost()) host->OnFightRoleReLive(*this);
    return true;
}

// Uses up the single revival as ReLive does, but leaves out onReLive and the host's notice.
bool FightRole::ReLiveOut(double hp) {
    if (haveRelive) return false;
    logReLive(hp);
    RemoveAllBuff();
    haveRelive = true;
    SetHp(hp);
    return true;
}

// Only asks, using nothing up: returns the effect_value of the first effect 9 passive whose
// effect_rate is exactly 10000, or nothing once haveRelive is set.
std::optional<double> FightRole::HaveReliveSkill() const {
    if (haveRelive) return std::nullopt;
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* row = ref.skillId ? grid_->rows().skill(ref.skillId) : nullptr;
        const data::SkillLevelRecord* level = ref.skillId ? grid_->rows().level(ref) : nullptr;
        if (row && level && level->effect_rate == 10000 && row->effect == 9) return level->effect_value;
    }
    return std::nullopt;
}

void FightRole::RemoveAllBuff() {
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) RemoveBuffByInfo(**buffList.objectAt(i));
    nConsumptionSkillRelease = 0;
}

}  // namespace nf::fight
