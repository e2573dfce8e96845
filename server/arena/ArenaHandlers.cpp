// The arena on the stand-in, in the least form its challenge view needs: the challenge list is the account's own
// entry, ranked below the cast's friends (assist/Friends.h), then those; a cast player's details carry the line-up
// of its row. Ranks do not change, since the stand-in plays no arena fights.
#include "Server.h"
#include "assist/Friends.h"
#include "common/ServerTables.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "tables/RoleDataColumns.h"

namespace nf::server {
namespace {

s2c::ArenaPlayerEntry entryOf(const world::CastPlayer& f, int rank) {
    s2c::ArenaPlayerEntry entry;
    entry.playerId = f.playerId;
    entry.name = f.name;
    entry.level = f.level;
    entry.power = f.power;
    entry.rank = rank;
    entry.icon = f.icon;
    entry.challengeCount = 10 + rank * 3;
    entry.winCount = 10 - rank;
    return entry;
}

const bool playerList = Handlers::add<c2s::ARENA_GET_PLAYER_LIST>([](Call& call, const c2s::ARENA_GET_PLAYER_LIST&) {
    const auto player = players::find(call.server.db(), call.session.account);
    if (!player) return call.refuse(errors::kBadRequest);
    const auto cast = friends::castFriends(call.server);
    s2c::ARENA_PLAYER_LIST list;
    list.playerList.emplace();
    s2c::ArenaPlayerEntry own;
    own.playerId = call.session.account;
    own.name = player->name;
    own.level = player->level;  // the power is the client's to count
    own.rank = int(cast.size()) + 1;
    own.challengeCount = 0;
    own.winCount = 0;
    list.playerList->push_back(own);
    for (std::size_t i = 0; i < cast.size(); ++i) list.playerList->push_back(entryOf(*cast[i], int(i) + 1));
    call.push(list);
});

}  // namespace
}  // namespace nf::server
