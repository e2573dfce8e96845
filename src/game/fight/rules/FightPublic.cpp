#include "game/fight/rules/FightPublic.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightPlayback.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// The anger bar's effect when a side's anger moves: 0 the own side gains by its own doing, 1 it loses, 2 it gains.
void angerShown(FightPlayback& player, bool side, double change, int gainIndex) {
    if (change == 0) return;
    if (!side) player.angerEffect(change > 0 ? gainIndex : 1);
}

}  // namespace

double FightPublic::GetCacheConstant(std::string_view key) { return data::ConstantData().getValue(std::string(key)); }

void FightPublic::FightActionEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                    FightActionRecord& record, FightPlayback& player) {
    FightRoleManager& roles = player.roles();
    const double v = entry.activeEffectValue;
    switch (code) {
        case 1:  // anger stolen from the target's side
            roles.AddAnger(target.side(), -v);
            roles.AddAnger(attacker.side(), v);
            player.showName(attacker, "xinu");
            angerShown(player, attacker.side(), v, 0);
            angerShown(player, target.side(), -v, 0);
            break;
        case 2:
            roles.AddAnger(target.side(), -v);
            player.showName(target, "jiannu");
            angerShown(player, target.side(), -v, 2);
            break;
        case 3:
            roles.AddAnger(attacker.side(), v);
            player.showName(attacker, "jianu");
            angerShown(player, attacker.side(), v, 2);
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
            player.changeHp(attacker, v, "zhimingyiji");
            for (int shield : {57, 58, 85}) target.RemoveBuffByType(shield);
            break;
        case 28:
            for (FightRole* ally : roles.GetAllLiveRole(attacker.side())) ally->skillCD = 0;
            roles.AddAnger(attacker.side(), v);
            angerShown(player, attacker.side(), v, 0);
            break;
        case 67:
            roles.AddAnger(target.side(), v);
            player.showName(target, "jianu_1");
            angerShown(player, target.side(), v, 2);
            break;
        case 71:
            if (record.skillid.skillId != 0 && record.skillid.skillId == attacker.skillID.skillId) {
                int& uses = attacker.triggerPassiveSkillData[record.skillid.skillId];
                uses = std::max(0, uses - 1);
            }
            break;
        case 73:
            player.showName(target, "zhimingyiji");
            break;
        case 75:
            target.addRoleAnger(-v);
            break;
        default:
            break;
    }
}

void FightPublic::FightPassiveEffect(int code, FightRole& attacker, FightRole& target, FightTargetResult& entry,
                                     FightPlayback& player) {
    FightRoleManager& roles = player.roles();
    const double v = entry.passiveEffectValue;
    switch (code) {
        case 3:
            roles.AddAnger(target.side(), v);
            angerShown(player, target.side(), v, 2);
            break;
        case 5:  // reflected damage, credited to the reflecting fighter
            player.changeHp(attacker, -v, "fantan");
            roles.addHurtReport(target.pos(), -v);
            break;
        case 6:  // a plain attack answered by a counter
            if (player.actionInfo->skillid.skillId == 0) player.rounds().SetBackAttackAction(target, attacker, {}, 0);
            break;
        case 7:
            player.showName(target, "huajie");
            target.OnBuffTriggerByType(32);
            break;
        case 9: {
            const bool revived = !target.IsLive() && (player.isInstant() ? target.ReLiveOut(v) : target.ReLive(v));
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
            player.showName(target, "biqi_up");
            player.showName(target, "biqi_buttom");
            break;
        case 36:
            entry.passiveEffect = 0;
            target.beHurtNum = 0;
            break;
        case 37: {
            entry.hurt = 0;
            target.CleanBuff(&target);
            player.showName(target, "miansi_2");
            const int slot = int(v);
            FightRole* saver = slot >= 0 && slot < FightRoleManager::kSlots ? roles.GetRoleByGirdIndex(slot) : nullptr;
            if (!saver) break;
            player.showName(*saver, "miansi_1");
            ++saver->specialSkillTime;
            for (const FightSkillRef& ref : saver->passiveSkill) {
                const data::SkillLevelRecord* level = ref.skillId ? data::db().skillLevels().objectByID(ref) : nullptr;
                if (!level || !level->row || level->row->effect != 37) continue;
                const int buff = level->row->buff_id;
                if (player.AddBuffToTarget(saver, &target, buff, ref.level, 0))
                    player.__AddBuffInfoToServer(*saver, target, ref.skillId, ref.level, buff, 0);
                break;
            }
            break;
        }
        case 39:
        case 72:
            if (target.IsLive()) player.changeHp(target, v);
            break;
        case 50:
            if (target.IsLive()) {
                player.changeHp(target, v);
                target.OnBuffTriggerByType(30);
            }
            break;
        default:
            break;
    }
}

}  // namespace nf::fight
