#pragma once
// The heroes' guild practice on the stand-in: each hero's level per practice type and the account's practice houses,
// kept per account, told to the client after the hero list at every entry and after every change. A retired or
// reborn hero takes its practice along and leaves its house.
#include <cstdint>
#include <map>

#include "Server.h"

namespace s2c {
struct PLAYER_PRACTICE_INFOS;
}

namespace nf::server::guild_practice {

/// Creates the practice tables when missing: the heroes' levels, the houses and the guilds' researched levels.
void ensurePracticeTables(Database& db);
/// The account's practice houses and every hero's practice levels.
s2c::PLAYER_PRACTICE_INFOS practiceInfo(Call& call);
/// What a hero's practice cost, as the client's refund preview counts it: the contribution of every study step up to
/// each level reached, at the practice percent (rounded up), and the goods those steps took, at full count.
struct PracticeRefund {
    std::int64_t contribution = 0;
    std::map<int, std::int64_t> goods;
};
/// Read before the clearing.
bool hasPractice(Call& call, std::int64_t heroGmId);
PracticeRefund practiceRefund(Call& call, std::int64_t heroGmId, double percent);
/// Forgets a hero's practice, inside the caller's transaction.
void clearPractice(Call& call, std::int64_t heroGmId);

}  // namespace nf::server::guild_practice
