// The arena's challenge list in the tour: the player's own entry, then four opponents.
#include "framework/net/Protocol.h"
#include "game/features/arena/ArenaScreens.h"
#include "messages/arena.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.arena.ArenaLayer") {
    grantTourHeroes();
    s2c::ARENA_PLAYER_LIST list;
    list.playerList = std::vector<s2c::ArenaPlayerEntry>{{1, "林清风", 40, 0, 5, 77, 12, 7},
                                                         {900001, "燕无归", 46, 58200, 1, 78, 13, 9},
                                                         {900002, "白露横江", 38, 41350, 2, 80, 16, 8},
                                                         {900003, "程孤雁", 33, 36810, 3, 79, 19, 7},
                                                         {900004, "花间客", 29, 28990, 4, 77, 22, 6}};
    the<net::Protocol>().dispatch(list);
    arena::ArenaLayer::open();
}

}  // namespace nf::test
