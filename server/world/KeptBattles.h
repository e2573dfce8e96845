#pragma once
// The battles the stand-in computed, kept whole by id for their replays: an account's own (the battle it asked
// for), or the world's (account 0: a tournament's or a guild war's, which anyone may watch).
#include <cstdint>
#include <optional>

#include "messages/fight.h"

namespace nf::server {

class Server;

namespace world {

/// Keeps a battle before any of it is told, so that an answered battle is never lost, with its result (the two
/// players' names, faces and damage) for the screen after its replay; its id.
std::int64_t keepBattle(Server& server, std::int64_t account, const s2c::BATTLE_REPLAY& battle,
                        const std::optional<s2c::BATTLE_RESULT>& result = std::nullopt);
/// A kept battle that the account may see (its own or the world's); nothing otherwise.
std::optional<s2c::BATTLE_REPLAY> keptBattle(Server& server, std::int64_t battleId, std::int64_t account);
/// The result kept with a battle; nothing for one kept without it.
std::optional<s2c::BATTLE_RESULT> keptResult(Server& server, std::int64_t battleId);

}  // namespace world
}  // namespace nf::server
