// Counting buffs towards their expiry, and what a fighter's buffs do at the start of a round and at the end of an
// action: regeneration and the ticks of buffs that change hit points, partner and teammate buffs, chain buffs that
// hand on another buff, repeat buffs that fire once enough copies are held, and end-triggered buffs whose source
// casts a skill when they end.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// The config and its row are read unchecked, so a record must have both before any function here
// touches it.
const data::BuffRow& rowOfBuff(const FightBuff& b) { return *b.config->row; }

// A value text that is no number, such as an attribute list, reads as 0.
double valueNumber(const FightBuff& b) { return data::toNumber(b.config->value).value_or(0); }

// The params field holds either a number or a text; a text that does not convert reads as 0.
double paramsNumber(const FightBuff& b) {
    if (const auto* n = std::get_if<double>(&b.config->params)) return *n;
    return data::toNumber(std::get<std::string>(b.config->params)).value_or(0);
}

/// The two numbers of a "p1_p2" parameter text, each absent when missing.
std::pair<std::optional<double>, std::optional<double>> paramsPair(const FightBuff& b) {
    // Params already stored as a number have no second part. Buff types that need both numbers
    // then add nothing from them.
    if (const auto* n = std::get_if<double>(&b.config->params)) return {*n, std::nullopt};
    const auto parts = data::stringToNumberTable(std::get<std::string>(b.config->params), "_");
    return {parts.size() > 0 ? parts[0] : std::nullopt, parts.size() > 1 ? parts[1] : std::nullopt};
}

/// The level at which a buff hands on the buff its value names.
int handOnLevel(const FightBuff& b) { return b.config->buff_level.value_or(b.config->level); }

double at(const data::AttrMap& m, int id) {
    const auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

// Partner buffs: the second type lasts while a live opponent holds the first.
constexpr std::pair<int, int> kPartners[] = {{33, 34}, {62, 63}, {69, 70}, {92, 93}};
// Teammate buffs: the given type lasts while a live fighter of the own side holds the giving one.
constexpr std::pair<int, int> kTeammates[] = {{95, 96}, {97, 98}};

}  // namespace

// The length is taken once, so records appended while an end trigger runs are not counted in this
// pass. Removal only marks a record invalid, which keeps the 1-based indices steady until
// CleanRemove.
void FightRole::OnBuffTrigger(int kind) {
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!b.bValid || rowOfBuff(b).last_type != kind) continue;
        ++b.lastNum;
        // With last_num 3 the third count ends the buff. The end trigger must run before the
        // removal, because dunBufTrigger turns away an invalid record that is no shield.
        if (b.lastNum >= rowOfBuff(b).last_num) {
            dunBufTrigger(b);
            RemoveBuffByIndex(i);
        }
    }
}

void FightRole::OnBuffTriggerByType(int type) {
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!b.bValid || b.type() != type) continue;
        ++b.lastNum;
        if (b.lastNum >= rowOfBuff(b).last_num) {
            dunBufTrigger(b);
            RemoveBuffByInfo(b);
        }
    }
}

void FightRole::OnBuffLastTypeTrigger(FightBuff* buff, int kind) {
    if (!buff || !buff->bValid || rowOfBuff(*buff).last_type != kind) return;
    ++buff->lastNum;
    if (buff->lastNum >= rowOfBuff(*buff).last_num) RemoveBuffByInfo(*buff);
}

// True means the record was accepted, not that a skill was cast: a dead or absent source, or
// another buff_formula, also gives true. The skill id comes from the params and its level from the
// buff.
bool FightRole::dunBufTrigger(FightBuff& buff) {
    if (!buff.bValid && !isDunBuff(buff.type())) return false;
    FightRole* source = buff.fromTarget;
    FightRoundManager* rounds = grid().rounds;
    if (rowOfBuff(buff).buff_formula == 4 && source && source->IsLive() && rounds)
        rounds->SetSkillTrgerSkillAction(*source, {int(paramsNumber(buff)), buff.config->level}, 0);
    return true;
}

namespace {

// A chain buff hands on its value buff at every count from its threshold on.
void chainTest(FightRole& holder, FightBuff& b) {
    // Called after lastNum was raised. With a buff_rate of 2, counts 2, 3 and later each hand on
    // the buff, until the record ends. During a replay nothing is handed on, and the
    // permanent-buff action is queued only when AddBuff accepted the buff.
    const data::BuffRow& row = rowOfBuff(b);
    if (row.buff_formula != 3 || holder.grid().isReplayFight || b.lastNum < b.config->buff_rate) return;
    const int given = int(valueNumber(b));
    if (!holder.grid().rows().buffRow(given) || !holder.AddBuff(b.fromTarget, given, handOnLevel(b), 0)) return;
    if (FightRoundManager* rounds = holder.grid().rounds) rounds->AddPermanentBuf(holder, holder, {}, given, b.id());
}

}  // namespace

// Walks from the newest record back, and the first valid record met of a type decides for all its
// copies. The set keeps a type from firing twice in one call, even if the buff handed on is of
// that same type.
void FightRole::repeatBufTrigger() {
    std::set<int> handled;
    for (int i = buffList.length(); i >= 1; --i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!b.bValid || rowOfBuff(b).buff_formula != 2 || !handled.insert(b.type()).second) continue;
        const int copies = getRepeatBuffTriggerTime(b);
        // With a buff_rate of 3, two copies stay and wait; the third makes them fire.
        if (b.config->buff_rate > copies) continue;
        const int mode = int(paramsNumber(b));
        const int value = int(valueNumber(b));
        FightRoundManager* rounds = grid().rounds;
        if (mode == 0) {
            if (grid_->rows().buffRow(value) && AddBuff(b.fromTarget, value, handOnLevel(b), 0) && rounds)
                rounds->AddPermanentBuf(*this, *this, {}, value, b.id());
        } else if (mode == 2 && b.fromTarget && rounds) {
            if (b.fromTarget->IsLive()) rounds->SetSkillTrgerSkillAction(*b.fromTarget, {value, b.config->level}, 0);
        }
        // Mode 1 names an attribute text that no field of the buff holds: the copies just go.
        RemoveBuffByType(b.type());
    }
}

// Copies are matched by buff type, not by id, so different buffs of one type add up together.
int FightRole::getRepeatBuffTriggerTime(const FightBuff& buff) const {
    return int(std::count_if(buffList.begin(), buffList.end(),
                             [&](const FightBuffPtr& b) { return b->bValid && b->type() == buff.type(); }));
}

// Works out the tick but leaves applying it to the caller, which may sum several. The one
// exception is the revival branch, which applies its damage itself and returns 0.
double FightRole::ShowHpChangeBuff(FightBuff& b) {
    const int type = b.type();
    if (!IsLive() || !isBuffTypeChangeHp(type)) return 0;
    data::AttrMap m = data::GetAttrByString(b.config->value);
    const auto [p1, p2] = paramsPair(b);
    const FightRole* source = b.fromTarget;
    double amount = 0;
    if (type == 50) {
        // Each percentage grows with the count: 10 with params "5_2" at lastNum 3 becomes 10 + 5 +
        // 6 = 21.
        for (auto& [id, v] : m) v = v + p1.value_or(0) + p2.value_or(0) * b.lastNum;
    } else if (type == 1) {
        // A share of the source's attribute, not the holder's: 300 at 50 percent gives 150. A
        // negative percentage makes it damage.
        if (p1 && p2 && source) amount = std::floor(source->GetAttrNum(int(*p1)) * *p2 / 100);
    } else if (type == 502) {
        // The attribute named by the first number may be missing from the value; it then starts
        // from 0.
        if (p1 && p2) m[int(*p1)] = at(m, int(*p1)) + *p2 * b.lastNum;
    }
    // Ids 2 to 17 are percentages of the holder's own attributes. Each term is floored by itself,
    // so a negative one rounds towards more damage: -10.5 becomes -11.
    for (int id = 2; id <= 17; ++id)
        if (const auto it = m.find(id); it != m.end()) amount = amount + std::floor(GetAttrNum(id) * it->second / 100);
    // Only the first of 18, 30 and 31 that is present counts: a percentage of maximum hit points,
    // of current ones, or of the hurt stored in the buff.
    if (m.count(18))
        amount = amount + std::floor(maxhp * m[18] / 100);
    else if (m.count(30))
        amount = amount + std::floor(currHp * m[30] / 100);
    else if (m.count(31))
        amount = amount + std::floor(b.hurt * m[31] / 100);
    // Id 1 is a flat amount, added without a percentage.
    if (m.count(1)) amount = amount + m[1];

    const auto fromSource = [&](int id) { return source ? source->getEffectExtraAttrNum(2, id) : 0; };
    const auto onHolder = [&](int id) { return getEffectExtraAttrNum(3, id); };
    // Extras are per 10000 and add up before they multiply: 1500 from the source and 1000 on the
    // holder make 1.25. The factor stops at 0, so reductions cannot turn damage into healing.
    double pct = fromSource(type) + onHolder(type);
    if (amount < 0) pct = pct + fromSource(42) + onHolder(42);
    if (amount > 0) pct = pct + fromSource(45) + onHolder(45);
    amount = std::floor(amount * std::max(0.0, pct / 10000 + 1));
    if (amount < 0) {
        // Flat extras come after the percentages. The clamp keeps the sign: damage of 80 with a
        // flat cut of 100 ends at 0, not at 20 healed.
        amount = std::min(0.0, amount - fromSource(103) - onHolder(103));
    } else {
        amount = std::max(0.0, amount + fromSource(102) + onHolder(102));
    }
    if (amount == 0) return 0;
    // While type 98 is held, a damaging tick costs at most 1 hit point.
    if (amount < -1 && hasBuffType(98)) amount = -1;
    FightRoleView* view = grid().view;
    if (view && (type == 1 || type == 2 || type == 50)) view->onBuffName(*this, b);
    logDebug("buff tick " + std::to_string(b.id()) + " on " + std::to_string(pos()) + ": " + std::to_string(amount));
    if (currHp + amount <= 0) {
        if (const auto relive = HaveReliveSkill()) {
            // The one-time revival takes over: the damage shows and the fighter comes back instead of dying.
            ShowFightTextOut(amount, false, false);
            if (view) view->onBuffHpChange(*this, amount);
            // The revival value is a percentage capped at 100: 30 of 5000 maximum hit points gives
            // 1500. Returning 0 afterwards keeps the caller from applying the damage again.
            ReLive(std::floor(maxhp * std::min(100.0, *relive) / 100));
            return 0;
        }
    }
    if (view) view->onBuffTick(*this, b, amount);
    if (source) grid().addHurtReport(source->pos(), amount);
    return amount;
}

namespace {

// A buff's tick or a round's regeneration: one floating number, applied at once; a death it causes is a buff's.
void applyTick(FightRole& role, double amount) {
    role.ShowFightTextOut(amount, true, true);
    if (FightRoleView* view = role.grid().view) view->onBuffHpChange(role, amount);
}

}  // namespace

void FightRole::OnRoundChange() {
    if (ispet) return;
    if (!IsLive()) {
        FightTriggerResult t;
        // A dead fighter gets only this chance; revived or not, its buffs neither tick nor count
        // this round.
        if (TriggerPassiveEffect(35, &t)) {
            _ReLive(std::floor(maxhp * t.value / 100));
            grid().refreshMaxHp();
        }
        return;
    }
    // Effect 105 is per 10000 of maximum hit points and 106 is flat: 8000 at 250 plus 50 gives
    // 250. The sum is held at 0 or more before the buffs' ticks join it, so only those can make
    // the total negative.
    double regen = std::floor(maxhp * getEffectExtraAttrNum(3, 105) / 10000) + getEffectExtraAttrNum(3, 106);
    regen = std::max(0.0, regen);
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!b.bValid || rowOfBuff(b).last_type != 1) continue;
        // The tick reads lastNum before it is raised, while the chain test needs the raised count.
        regen = regen + ShowHpChangeBuff(b);
        ++b.lastNum;
        chainTest(*this, b);
        if (b.lastNum >= rowOfBuff(b).last_num) {
            dunBufTrigger(b);
            RemoveBuffByIndex(i);
        }
    }
    if (regen != 0) applyTick(*this, regen);
}

void FightRole::OnActionEnd(FightActionPlayer* player) {
    if (ispet) return;
    // Without a player or action the fighter counts as not acting, and only buffs of kind 2 tick.
    const FightActionRecord* action = player ? player->actionInfo.get() : nullptr;
    const bool own = action && action->attackerpos == pos();
    bool kind10 = false;
    if (own) {
        const data::SkillRow* base = action->skillid.skillId ? grid_->rows().skill(action->skillid.skillId) : nullptr;
        // A removed skill-change record still in the list holds the count back.
        kind10 = base && base->type == 1 && base->effect == 59 &&
                 std::none_of(buffList.begin(), buffList.end(),
                              [](const FightBuffPtr& b) { return !b->bValid && b->type() == 94; });
    }
    // Kind 11 buffs tick only after the fighter's own manual or anger skill.
    const bool manual = own && (action->bManualAction || action->bAngerManualAction);
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (!b.bValid) continue;
        const int kind = rowOfBuff(b).last_type;
        if (kind == 2 || (kind == 10 && kind10)) {
            const double h = ShowHpChangeBuff(b);
            if (h != 0) applyTick(*this, h);
            // Leaves only the loop; the partner checks, repeat buffs and clean-up below still run
            // for a fighter that just died.
            if (!IsLive()) break;
            ++b.lastNum;
            chainTest(*this, b);
        } else if (kind == 11 && manual) {
            // Unlike the kinds above, the count rises before the damage lands, and no chain test
            // follows.
            const double h = ShowHpChangeBuff(b);
            ++b.lastNum;
            if (h != 0) applyTick(*this, h);
            if (!IsLive()) break;
        }
        // Validity is tested again because the tick or the chain test may have removed the record.
        // The test covers kinds not counted in this action too, so a record already at its limit
        // ends here.
        if (b.bValid && b.lastNum >= rowOfBuff(b).last_num) {
            dunBufTrigger(b);
            RemoveBuffByIndex(i);
            if (b.type() == 94)
                if (FightRoleView* view = grid().view) view->onPlayStand(*this);
        }
    }
    // Runs after the loop, so a giving buff of this fighter that has just expired no longer
    // supports its dependent buff.
    if (FightRoundManager* rounds = grid().rounds) {
        for (const auto& [first, second] : kPartners)
            if (hasBuffType(second) && !rounds->hasBuffByType(first, side())) RemoveBuffByType(second);
        for (const auto& [giving, given] : kTeammates) {
            FightBuff* held = GetBuffByType(given);
            if (held && !rounds->hasBuffByType(giving, side(), true)) RemoveBuffByInfo(*held);
        }
    }
    repeatBufTrigger();
    // Must come last: the loops above rely on removed records keeping their places, and the kind
    // 10 test looks for a removed type 94 record.
    CleanRemove();
}

}  // namespace nf::fight
