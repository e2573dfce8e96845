/*
 * Works out what numbered skill effects do to one target's result and carries them out on the
 * fighters. ActiveEffect is the calculating half: it changes the entry's hurt and marks an effect
 * number and value on it, but moves no hit points or anger. FightActionEffect reads that marked
 * value back and applies it through the role manager and the playback, while FightPassiveEffect
 * does the same for the entry's separate passive mark. Damage is a negative hurt throughout, so
 * subtracting from hurt makes a hit harder.
 */
#include "game/fight/rules/FightPublic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Log.h"
#include "framework/core/Random.h"

#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightPlayback.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// The anger bar's effect of an applied effect, shown only when the attacker stands on the player's side.
void barWhenOwn(FightPlayback& player, const FightRole& attacker, int index) {
    // A zero side() is the player's side.
    if (!attacker.side()) player.angerEffect(index);
}

/// A one-shot body effect on a fighter, on the animated road only.
void bodyEffect(FightPlayback& player, FightRole& f, std::string_view name) {
    if (player.isInstant()) return;
    if (FightRoleView* view = player.roles().view) view->onBodyEffect(f, name);
}

}  // namespace

// Without a FightPublic in the current game the table is read directly and nothing is kept.
// Otherwise the first read of a key stores its value, and later reads return that copy even if the
// table has changed since.
double FightPublic::GetCacheConstant(std::string_view key) {
    FightPublic* self = Game::current().find<FightPublic>();
    if (!self) return data::ConstantData().getValue(std::string(key));
    if (!self->bInit) self->init();
    auto it = self->cacheConstant.find(key);
    if (it == self->cacheConstant.end())
        it = self->cacheConstant.emplace(std::string(key), data::ConstantData().getValue(std::string(key))).first;
    return it->second;
}

// `once` is passed by value, so the caller gets the updated flag only through the returned pair
// and must hand it to the next call. `hurt` is a reference into the entry, so effects run one
// after another build on each other's result and their order matters.
std::pair<bool, int> FightPublic::ActiveEffect(int n, FightTargetResult& result, FightTriggerResult& info,
                                               FightRole& attacker, FightRole& target, const FightSkillRef& skill,
                                               bool once, bool damageHit, bool bossFight, int index, bool) {
    const double v = info.value;
    double& hurt = result.hurt;
    const auto mark = [&](double value) {
        result.activeEffect = n;
        result.activeEffectValue = value;
    };
    // Lets only the first of the exclusive effects leave its mark: once the flag is set, later
    // ones change nothing.
    const auto exclusive = [&] {
        if (once) return;
        mark(v);
        once = true;
    };
    switch (n) {
        case 1: {
            // Resistance is drawn for every target with an immune value, whatever the flag.
            const double immune = target.getEffectExtraAttrNum(1, 107);
            // An immune value of 2500 resists on draws 1 to 2500, a 25% chance. The draw comes
            // from the shared generator, so skipping it when `once` is already set would shift
            // every later draw of the fight.
            const bool resisted = immune > 0 && attacker.grid().random().range(1, 10000) <= immune;
            if (!resisted) exclusive();
            break;
        }
        case 2:
        case 3:
        case 31:
        case 65:
            exclusive();
            break;
        // A share of the damage, marked as a positive gain for the attacker. Flooring happens
        // before the sign is dropped, so it rounds up in size: hurt -205 with v 10 gives -20.5,
        // then -21, then 21. The flat attribute is added after the scaling, and the total cannot
        // fall below 0.
        case 4:
            if (damageHit) {
                result.activeEffect = n;
                double x = hurt * v / 100;
                const double f = std::max(0.0, attacker.getEffectExtraAttrNum(3, 45) / 10000 + 1);
                x = std::abs(std::floor(x * f));
                x = x + attacker.getEffectExtraAttrNum(3, 102);
                result.activeEffectValue = std::max(0.0, x);
            }
            break;
        case 8:
            if (!attacker.IsSameRow(target) && skill.skillId >= 0) {
                result.activeEffect = n;
                hurt = std::floor(hurt * (100 + v) / 100);
            }
            break;
        case 10:
        case 22:
        case 23:
            result.activeEffect = n;
            break;
        case 11:
            break;
        // Here v is damage per missing hit point, not a percentage: with 600 points missing and v
        // 0.5 the hurt drops by 300.
        case 14:
            result.activeEffect = n;
            hurt = std::floor(hurt - v * (target.maxhp - target.currHp));
            break;
        case 15:
            mark(v);
            hurt = std::floor(hurt - v * target.maxhp / 100);
            break;
        case 16:
            mark(v);
            hurt = hurt - v * target.currHp / 100;
            break;
        // The attacker pays v percent of its current hit points and the target takes twice that on
        // top. At 1000 points and v 10 the mark is -100 and hurt -300 becomes -500;
        // FightActionEffect takes the 100 from the attacker.
        case 21:
            result.activeEffectValue = -std::floor(attacker.currHp * v / 100);
            hurt = hurt + 2 * result.activeEffectValue;
            result.activeEffect = n;
            break;
        // The index counts from 1, so the first target's hurt is not scaled. With v 2000 the third
        // target's hurt is multiplied by 1.4.
        case 24:
            result.activeEffect = n;
            hurt = std::floor(hurt * (1 + (index - 1) * v / 10000));
            break;
        case 28:
        case 29:
        case 67:
            mark(v);
            break;
        // Hurt stays as it is; only the amount the attacker will gain is marked. Effects 32, 33
        // and 58 do nothing in a boss fight.
        case 32:
            if (!bossFight) mark(std::floor(v * target.maxhp / 100));
            break;
        case 33:
            if (!bossFight) mark(std::floor(v * target.currHp / 100));
            break;
        // Sets the result kind that effect 70 tests for, so on the same entry it has to run before
        // 70 to enable it.
        case 34:
            result.effect = 2;
            break;
        // Two different bases: the extra damage comes from the target's maximum hit points, the
        // attacker's gain from its own. With v 10, a target of 2000 and an attacker of 1000, hurt
        // falls by 200 and the gain is 100.
        case 58:
            if (!bossFight) {
                hurt = hurt - std::floor(v * target.maxhp / 100);
                mark(std::floor(attacker.maxhp * (v / 100)));
            }
            break;
        case 60:
        case 100:
            result.activeEffect = n;
            hurt = 0;
            break;
        case 70:
            if (result.effect == 2) {
                result.activeEffect = n;
                // Raised to at least 1 so the draw's range is never empty. The raised value is
                // written back into the caller's trigger record. With a value of 3 the hurt is
                // multiplied by 1, 2 or 3.
                info.value = std::max(info.value, 1.0);
                const int k = attacker.grid().random().range(1, int(std::floor(info.value)));
                hurt = std::floor(hurt * k);
                result.activeEffectValue = k;
            }
            break;
        case 71: {
            const double d = std::floor(attacker.maxhp * (v / 100));
            hurt = hurt - d;
            // An entry already marked by effect 73 keeps that mark, with its value cleared; the
            // extra damage applies either way.
            if (result.activeEffect != 73)
                mark(d);
            else
                result.activeEffectValue = 0;
            break;
        }
        // The threshold is measured on the attacker's maximum, not the target's. With 5000 and v
        // 10, a target at 450 is below 500, so its whole 450 is added to the damage.
        case 73:
            if (target.getCurrHp() < attacker.getMaxHp() * v / 100) {
                result.activeEffect = n;
                hurt = hurt - target.getCurrHp();
            }
            break;
        case 75:
            if (target.quality >= 6) mark(v);
            break;
        // Replaces the hurt with a positive amount that lifts the target to v percent of its
        // maximum: at 120 of 1000 with v 30 it is 180. A target already above that level gets 0.
        case 77:
            result.activeEffect = n;
            hurt = std::max(0.0, target.getMaxHp() * v / 100 - target.getCurrHp());
            break;
        default:
            logDebug("not ActiveEffect_" + std::to_string(n));
            if (FightHost* host = attacker.grid().fightHost()) host->toast("not ActiveEffect_" + std::to_string(n));
            break;
    }
    return {once, n};
}

// Reads only the value stored on the entry, so ActiveEffect's percentages are already turned into
// final amounts here. Values are signed: effect 21 arrives negative and therefore costs the
// attacker hit points.
void FightPublic::FightActionEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                    FightActionRecord& record, FightPlayback& player) {
    FightRoleManager& roles = player.roles();
    const double v = entry.activeEffectValue;
    switch (code) {
        case 1:  // anger stolen from the target's side
            roles.AddAnger(target.side(), -v);
            roles.AddAnger(attacker.side(), v);
            player.showName(attacker, "xinu");
            player.angerEffect(attacker.side() ? 1 : 0);
            break;
        case 2:
            roles.AddAnger(target.side(), -v);
            player.showName(target, "jiannu");
            barWhenOwn(player, attacker, 1);
            break;
        case 3:
            roles.AddAnger(attacker.side(), v);
            player.showName(attacker, "jianu");
            barWhenOwn(player, attacker, 2);
            break;
        case 4:
        case 32:
        case 33:
        case 58:
            player.changeHp(attacker, v, "xixue");
            break;
        case 10:
            target.CleanBuff(&attacker);
            break;
        case 11:
            player.showName(target, "zhisi");
            break;
        case 14:
            player.showName(target, "zhongji");
            break;
        case 21:
            player.changeHp(attacker, v);
            break;
        case 26:
            player.changeHp(attacker, v);
            target.removeZhanShaBuff();
            player.showName(target, "zhimingyiji");
            break;
        case 28:
            // Clears the cooldown of every living fighter on the attacker's side, not just the
            // attacker's own.
            for (FightRole* ally : roles.GetAllLiveRole(attacker.side())) ally->skillCD = 0;
            roles.AddAnger(attacker.side(), v);
            barWhenOwn(player, attacker, 0);
            break;
        case 67:
            roles.AddAnger(target.side(), v);
            player.showName(target, "jianu_1");
            break;
        case 71:
            // The count is lowered only when the action played is the attacker's own skillID, not
            // some other skill it used.
            if (record.skillid.skillId == attacker.skillID.skillId)
                attacker.addTriggerSkillCount(record.skillid.skillId, -1);
            break;
        case 73:
            player.showName(target, "zhimingyiji");
            break;
        case 75:
            // Taken from this one fighter's anger, unlike the effects above that change a whole
            // side's.
            target.addRoleAnger(-v);
            break;
        default:
            logDebug("no applied effect " + std::to_string(code));
            break;
    }
}

// Here the target is the owner of the effect and the attacker the one who set it off. Some cases
// rewrite the entry, so code reading its hurt or passive mark afterwards sees the changed values.
void FightPublic::FightPassiveEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                     FightPlayback& player) {
    FightRoleManager& roles = player.roles();
    const double v = entry.passiveEffectValue;
    switch (code) {
        case 3:
            roles.AddAnger(target.side(), v);
            // The target's side gains the anger, so the target stands in for the attacker in the
            // bar's side test.
            barWhenOwn(player, target, 2);
            break;
        case 5:  // reflected damage, credited to the reflecting fighter
            player.changeHp(attacker, -v, "fantan");
            roles.addHurtReport(target.pos(), -v);
            break;
        case 6:  // a plain attack answered by a counter
            // Skill id 0 means a plain attack; skills are not countered. The counter is queued on
            // the round manager, not played here.
            if (player.actionInfo->skillid.skillId == 0) player.rounds().SetBackAttackAction(target, attacker, {}, 0);
            break;
        case 7:
            player.showName(target, "huajie");
            target.OnBuffTriggerByType(32);
            break;
        case 9: {
            const bool revived = !target.IsLive() && (player.isInstant() ? target.ReLiveOut(v) : target.ReLive(v));
            // A target still alive, or one whose revival is refused, loses the passive mark, so
            // the entry no longer reports a revival.
            if (!revived) {
                entry.passiveEffect = 0;
                entry.passiveEffectValue = 0;
            }
            break;
        }
        case 12:
            player.showName(target, "mianyi");
            break;
        case 25:
            entry.hurt = 0;
            bodyEffect(player, target, "biqi_up");
            bodyEffect(player, target, "biqi_buttom");
            break;
        case 36:
            entry.passiveEffect = 0;
            target.beHurtNum = 0;
            break;
        case 37: {
            entry.hurt = 0;
            target.CleanBuff(&target);
            bodyEffect(player, target, "miansi_2");
            // The value is the grid slot of the fighter who rescues the target, checked against
            // the slot range before the lookup. Without a rescuer the hurt is still cancelled and
            // the buffs cleaned, but no rescue buff follows.
            const int slot = int(v);
            FightRole* saver = slot >= 0 && slot < FightRoleManager::kSlots ? roles.GetRoleByGirdIndex(slot) : nullptr;
            if (!saver) break;
            bodyEffect(player, *saver, "miansi_1");
            --saver->_specialSkillTime;
            ++saver->specialSkillTime;
            const data::SkillLevelRecord* rescue = saver->getTrigerHurtMianyiEffectSkillId(37);
            if (!rescue || !rescue->row || rescue->row->buff_id == 0) break;
            const int buff = rescue->row->buff_id, id = rescue->row->id, level = rescue->level;
            // Reported only when the buff was really added, so the record matches the target's
            // state.
            if (player.AddBuffToTarget(saver, &target, buff, level, 0))
                player.__AddBuffInfoToServer(*saver, target, id, level, buff, 0);
            break;
        }
        case 39:
        case 72:
            // A dead target is left alone: this effect does not revive.
            if (target.IsLive()) player.changeHp(target, v);
            break;
        case 50:
            if (target.IsLive()) {
                player.changeHp(target, v);
                target.OnBuffTriggerByType(30);
            }
            break;
        default:
            logDebug("no passive effect " + std::to_string(code));
            break;
    }
}

}  // namespace nf::fight
