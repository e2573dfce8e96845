#pragma once
// The records of fighters that join a running fight from a hero template: a summon copies its summoner.
#include <memory>
#include <string>
#include <vector>

#include "game/fight/rules/FightRecords.h"

namespace nf::fight {

/// The skills of a "," list of skill ids at a level (an empty piece is skipped; 0 too when skipZero).
std::vector<FightSkillRef> passivesOf(const std::string& text, int level, bool skipZero);

/// The record of a fighter summoned from a hero template by a source fighter: the source's level, and each of its
/// attributes at percent / 100, rounded down; none without the template's row.
std::shared_ptr<FightRoleInfo> summonedRecord(int roleId, int slot, const FightRoleInfo& from, double percent);

}  // namespace nf::fight
