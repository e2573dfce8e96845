/*
 * Turns one template row and a source fighter into a finished record: the row gives the skills,
 * the source gives level and attributes, and the caller gets null when the row is absent.
 */
#include "game/fight/rules/FightSummons.h"

#include <cmath>

#include "framework/core/Log.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::fight {

std::vector<FightSkillRef> passivesOf(const std::string& text, int level, bool skipZero) {
    std::vector<FightSkillRef> out;
    for (const std::string& piece : data::split(text, ",")) {
        if (piece.empty()) continue;
        // A piece for which toNumber gives nothing becomes id 0, which stays in the result unless
        // skipZero is set.
        const int id = int(data::toNumber(piece).value_or(0));
        if (skipZero && id == 0) continue;
        out.push_back({id, level});
    }
    return out;
}

std::shared_ptr<FightRoleInfo> summonedRecord(int roleId, int slot, const FightRoleInfo& from, double percent) {
    const data::RoleRow* row = data::RoleData().objectByID(roleId);
    if (!row) {
        logError("fight: no summoned template " + std::to_string(roleId));
        return nullptr;
    }
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = slot;
    info->typeid_ = 1;
    info->roleId = roleId;
    info->level = from.level;
    // For example, 1235 at 35 percent is 432.25 and becomes 432.
    for (const auto& [id, value] : from.attr) info->attr[id] = std::floor(value * percent / 100);
    // Read after the loop, so it is the scaled attribute 1; a source without that attribute gives
    // 0.
    info->maxhp = info->attrAt(1).value_or(0);
    info->spellId = {row->skill, from.level};
    info->passiveskill = passivesOf(row->passive_skill, from.level, false);
    return info;
}

}  // namespace nf::fight
