#pragma once
// The arena's screen fed as the server feeds it, without the road there: the tour's own player 林清风 (id 1, level
// 40) with his heroes, a challenge list whose first entry is his, a top list and his standing. The requests the
// player's record starts get no answer.
#include <utility>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "messages/arena.h"
#include "messages/login.h"
#include "support/JourneySupport.h"

namespace nf::test {

inline void dispatchArenaLists(std::vector<s2c::ArenaPlayerEntry> challengers, std::vector<s2c::ArenaPlayerEntry> top) {
    s2c::PLAYER_INFO me;
    me.playerId = 1, me.playerName = "林清风", me.level = 40;
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(me);
    the<LoadingService>().hideAllLoading();
    grantTourHeroes();
    s2c::ARENA_PLAYER_LIST list;
    list.playerList = std::move(challengers);
    protocol.dispatch(list);
    // The top list and the standing too, so that no request of the screen is left waiting behind the veil.
    s2c::ARENA_TOP_PLAYER_LIST best;
    best.playerList = std::move(top);
    protocol.dispatch(best);
    protocol.dispatch(s2c::ARENA_HOME_INFO{11, 9, 12, 7, 9, 6, 4});
}

}  // namespace nf::test
