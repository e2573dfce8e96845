#pragma once
// The fight records to and from their messages. A slot the server sends is checked before use: a fighter or an
// action naming a slot outside the grid is dropped with a log line.
#include <vector>

#include "game/fight/rules/FightRecords.h"
#include "game/fight/rules/FightReport.h"
#include "game/fight/strategy/CustomSkillInfo.h"
#include "messages/fight.h"

namespace nf::fight {

template <class M>
FightBeginInfo toBeginInfo(const M& m);
FightResultInfo toResultInfo(const s2c::FIGHT_RESULT& m);
FightResultInfo toResultInfo(const s2c::TONG_REN_FIGHT_RESULT& m);
/// A received action as a record of the action list; mirrored for a replay the viewer defended.
FightActionPtr toAction(const s2c::FightActionReceived& m, bool mirrored);
FightActionPtr copyAction(const FightActionRecord& a);
/// The action as the other side saw it: every slot it names mirrored.
FightActionPtr mirroredAction(const FightActionRecord& a);
CustomSkillInfo toCustomSkill(const c2s::CustomSkillRecord& m);

c2s::FightActionTupleRecord toTupleRecord(const FightActionTuple& t);
std::vector<c2s::FightActionTupleRecord> toTupleRecords(const std::vector<FightActionTuple>& list);
c2s::FIGHT_END_REQUEST toEndRequest(const FightEndReport& report);
c2s::FIGHT_RERORT toChunkRequest(const FightReportChunk& chunk);
/// The description as the server sends it (the stand-in builds its fights with it).
s2c::FightRoleRecord toRoleRecord(const FightRoleInfo& info);

}  // namespace nf::fight
