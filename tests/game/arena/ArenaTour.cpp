// The arena's screens in the tour: the challenge list with its own standing and the wait after a challenge, the
// line-up comparison, the battle reports, the rank rewards, the best-rank popup and the star-hero ranking.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/arena/ArenaFightReport.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaOtherArmyVSLayer.h"
#include "game/features/arena/ArenaScreens.h"
#include "game/features/arena/StarHeroLayer.h"
#include "messages/arena.h"
#include "messages/login.h"
#include "support/ArenaSteps.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

s2c::ArenaPlayerEntry entry(std::int64_t id, const char* name, int level, long long power, int rank, int hero,
                            int total, int wins) {
    return s2c::ArenaPlayerEntry{id, name, level, power, rank, hero, 0, std::nullopt, total, wins};
}

// The player is the list's 林清风 (id 1), as its record names it. Each wears a hero of his or her own sex, as the
// cast does (燕无归 萧望川's, 白露横江 素心's, 程孤雁 铁衣's).
void dispatchArena() {
    dispatchArenaLists(
        {entry(1, "林清风", 40, 0, 11, 77, 12, 7), entry(900001, "燕无归", 46, 58200, 7, 1, 13, 9),
         entry(900002, "白露横江", 38, 41350, 8, 78, 16, 8), entry(900003, "程孤雁", 33, 36810, 9, 80, 19, 7),
         entry(900004, "花间客", 29, 28990, 10, 77, 22, 6)},
        {entry(900011, "剑扫八荒", 60, 212000, 0, 80, 40, 31), entry(900012, "寒江孤影", 58, 198000, 1, 79, 38, 27)});
    // A challenge made a while ago: its wait and the day's second reset's price.
    s2c::ChallengeTime wait;
    wait.type = 2, wait.currentValue = 4, wait.maxValue = 5, wait.waitTimeRemain = 485000, wait.todayResetWait = 1;
    the<net::Protocol>().dispatch(s2c::CHALLENGE_TIME{wait});
}

s2c::ArenaBattleReport report(std::int64_t id, bool win, int from, int to, const char* a, const char* b) {
    return s2c::ArenaBattleReport{id,
                                  1798848000000 - id * 3600000,
                                  win,
                                  from,
                                  to,
                                  s2c::ArenaReportRole{a, 52000},
                                  s2c::ArenaReportRole{b, 48000}};
}

}  // namespace

TOUR_ENTRY("logic.arena.ArenaPlayerListLayer") {
    dispatchArena();
    the<arena::ArenaManager>().showArenaLayer();
}

TOUR_ENTRY("logic.arena.ArenaOtherArmyVSLayer") {
    dispatchArena();
    lineup::OtherLineup other;
    other.name = "燕无归";
    other.power = 58200;
    other.playerId = 900001;
    other.icon = 1;
    for (int cell : {0, 2, 4, 6, 8}) other.warside.push_back({77 + cell / 2, cell, 3 + cell % 3, 0});
    arena::ArenaOtherArmyVSLayer::open(other);
    player.frames(20);  // the emblem's opening animation runs on its widget, which the tour does not wait for
}

TOUR_ENTRY("logic.arena.ArenaFightReport") {
    dispatchArena();
    arena::ArenaFightReport::open(arena::ArenaHomeInfo{11, 9, 12, 7, 9, 6, 4});
    // The screen asks for the top reports as it is built and again as its first tab is chosen.
    for (int asked = 0; asked < 2; ++asked)
        the<net::Protocol>().dispatch(s2c::ARENA_TOP_BATTLE_REPORT_LIST{std::vector<s2c::ArenaBattleReport>{
            report(1, true, 12, 5, "燕无归", "白露横江"), report(2, false, 6, 3, "程孤雁", "花间客"),
            report(3, true, 2, 4, "寒江孤影", "素手弄琴")}});
}

TOUR_ENTRY("logic.arena.ArenaRewardListLayer") { the<arena::ArenaManager>().showRewardList(); }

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
