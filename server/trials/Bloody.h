#pragma once
// The bloody battle's run as the stand-in keeps it per account, for tests that start a player part-way through.
#include <cstdint>
#include <optional>

#include "world/Battles.h"

namespace nf::server {
class Server;
}

namespace nf::server::trials {

/// Sets the account's run to that many stages beaten (and its best to at least that), today's counts kept.
void setBloodyRun(Server& server, std::int64_t account, int beaten);

/// The line-up holding a stage of the account's run, as its versus screen weighs it and its fight fields it;
/// nothing for a stage that is none.
std::optional<world::Lineup> bloodyEnemyLineup(Server& server, std::int64_t account, int section);

}  // namespace nf::server::trials
