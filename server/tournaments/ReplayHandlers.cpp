// The tournaments' replays on the stand-in: a champions-tournament game, a weekly-race game or a guild-war game is a
// battle the world computed and keeps by id, replayed whole to whoever asks.
#include "Server.h"
#include "messages/fight.h"
#include "messages/tournaments.h"
#include "world/Battles.h"

namespace nf::server {
namespace {

void replayReplay(Call& call, std::int64_t id) {
    if (!world::tellReplay(call, id)) call.refuse(errors::kBadRequest);
}

const bool cross = Handlers::add<c2s::WATCH_CROSS_SERVER_BATTLE_REPLAY>(
    [](Call& call, const c2s::WATCH_CROSS_SERVER_BATTLE_REPLAY& r) { replayReplay(call, r.replayId.value_or(0)); });

const bool replayOwn = Handlers::add<c2s::WATCH_SERVER_BATTLE_REPLAY>(
    [](Call& call, const c2s::WATCH_SERVER_BATTLE_REPLAY& r) { replayReplay(call, r.replayId.value_or(0)); });

}  // namespace
}  // namespace nf::server
