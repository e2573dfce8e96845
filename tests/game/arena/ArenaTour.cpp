// The arena's challenge list in the tour: the player's own entry, then four opponents.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/arena/ArenaScreens.h"
#include "game/features/arena/StarHeroLayer.h"
#include "messages/arena.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.arena.ArenaLayer") {
    grantTourHeroes();
    s2c::ARENA_PLAYER_LIST list;
    const auto entry = [](std::int64_t id, const char* name, int level, long long power, int rank, int hero, int total,
                          int wins) {
        return s2c::ArenaPlayerEntry{id, name, level, power, rank, hero, 0, std::nullopt, total, wins};
    };
    list.playerList = std::vector<s2c::ArenaPlayerEntry>{
        entry(1, "林清风", 40, 0, 4, 77, 12, 7), entry(900001, "燕无归", 46, 58200, 0, 78, 13, 9),
        entry(900002, "白露横江", 38, 41350, 1, 80, 16, 8), entry(900003, "程孤雁", 33, 36810, 2, 79, 19, 7),
        entry(900004, "花间客", 29, 28990, 3, 77, 22, 6)};
    the<net::Protocol>().dispatch(list);
    arena::ArenaLayer::open();
}

TOUR_ENTRY("logic.arena.ArenaResultLayer") { arena::ArenaResultLayer::open({4, 12, 24}); }

TOUR_ENTRY("logic.starhero.StarHeroLayer") {
    std::vector<s2c::StarHeroRankRecord> rows;
    const char* names[] = {"剑扫八荒", "寒江孤影", "醉卧云端", "铁衣夜行", "素手弄琴", "北冥有鱼"};
    for (int place = 1; place <= 6; ++place)
        rows.push_back({place, 900000 + place, 400 - place * 37, names[place - 1], "听雪", 1300000 - place * 61000,
                        place == 4 ? 0 : 3 * place});
    the<net::Protocol>().dispatch(s2c::STAR_HERO_RANKING_REPONSE{rows, 3, std::vector<std::int64_t>{900002}, 1});
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(arena::StarHeroLayer::kPath, LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::test
