// Adding buffs and counting them towards their expiry, in their simple form: a buff that does not repeat replaces
// the held ones of its type; expiry counts nothing, and finished actions compact the list.
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"

namespace nf::fight {

bool FightRole::AddBuff(FightRole* source, int buffId, int level, double hurt) {
    const data::BuffLevelRecord* row = data::db().skillLevels().getBuffInfo(buffId, level);
    if (!row || !row->row) return false;
    if (row->row->is_repeat == 0) RemoveBuffByType(row->row->type);
    auto buff = std::make_shared<FightBuff>();
    buff->config = row;
    buff->hurt = hurt;
    buff->fromTarget = source;
    buffList.pushBack(buff);
    return true;
}

bool FightRole::TriggerPassiveEffect(int effect, FightTargetResult*, double extraRate) {
    if (isCanNotTriggerBeiDong()) return false;
    for (const FightSkillRef& ref : passiveSkill) {
        const data::SkillRow* row = ref.skillId ? data::db().GetSkillBaseInfo(ref.skillId) : nullptr;
        if (!row || row->type != 7 || row->effect != effect) continue;
        const data::SkillLevelRecord* level = data::db().skillLevels().objectByID(ref);
        if (!level) continue;
        if (grid().random().range(1, 10000) > level->effect_rate + extraRate) return false;
        return level->trigger_hp == 0 || currHp / maxhp <= level->trigger_hp;
    }
    return false;
}

void FightRole::OnActionEnd(FightActionPlayer*) { CleanRemove(); }
void FightRole::OnRoundChange() {}
void FightRole::OnBuffTrigger(int) {}

}  // namespace nf::fight
