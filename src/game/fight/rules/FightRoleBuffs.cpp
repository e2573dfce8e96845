// Adding buffs and counting them towards their expiry, in their simple form: a buff that does not repeat replaces
// the held ones of its type; each use counts towards the row's last_num; cleansing takes the highest tier; finished
// actions compact the list.
#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"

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
    TestReleaseManualSkill();
    if (FightRoleView* view = grid().view) view->onBuffAdded(*this, *buff);
    return true;
}

void FightRole::OnActionEnd(FightActionPlayer*) { CleanRemove(); }
void FightRole::OnRoundChange() {}

namespace {

// One use of a buff record; it is removed once its uses reach the row's limit (0: no limit by uses).
void countUse(FightRole& role, FightBuff& buff) {
    ++buff.lastNum;
    const int limit = buff.config && buff.config->row ? buff.config->row->last_num : 0;
    if (limit > 0 && buff.lastNum >= limit) role.RemoveBuffByInfo(buff);
}

}  // namespace

void FightRole::OnBuffTrigger(int kind) {
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (b.bValid && b.config && b.config->row && b.config->row->last_type == kind) countUse(*this, b);
    }
}

void FightRole::OnBuffTriggerByType(int type) {
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (b.bValid && b.type() == type) countUse(*this, b);
    }
}

void FightRole::CleanBuff(FightRole* cleanser) {
    const bool good = cleanser && cleanser->side() != side();
    const auto cleansable = [&](const FightBuff& b) {
        return b.bValid && b.config && b.config->row && b.config->row->is_clean == 1 &&
               (b.config->row->good_buff == 1) == good;
    };
    int top = 0;
    for (const FightBuffPtr& b : buffList)
        if (cleansable(*b)) top = std::max(top, b->config->buffLevel);
    if (top == 0) return;
    const int n = buffList.length();
    for (int i = 1; i <= n; ++i) {
        FightBuff& b = **buffList.objectAt(i);
        if (cleansable(b) && b.config->buffLevel == top) RemoveBuffByInfo(b);
    }
}

}  // namespace nf::fight
