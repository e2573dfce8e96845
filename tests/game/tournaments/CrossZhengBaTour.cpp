// The ladder's screens in the tour, for a player at grade 9 with two stars: the hall with six challengers (one
// beaten, one stopped), the line-up against one, the missions, a sweep of three, the grade popup, the rank list and
// the season's rewards.
#include "framework/net/Protocol.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "messages/arena.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// Player ids hold the server number in multiples of this value, with the player's own number as
// the remainder.
constexpr std::int64_t kServer = 131072;

template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

// Derives a consistent player from n: 3 gives server 2003, the name "S3 临安", level 53 and power
// 51300. The server part of the id and the server name therefore agree on the label S3.
s2c::LadderPlayer castPlayer(int n, const char* name, int grade, int state, int icon, int star = 0) {
    const std::int64_t id = (2000 + n) * kServer + n;
    return {id, name, "S" + std::to_string(n) + " 临安", 50 + n, 42000 + 3100 * n, grade, state, icon, star};
}

s2c::PLAYER_LADDER_MESSAGE mainMessage() {
    s2c::PLAYER_LADDER_MESSAGE main;
    // Later entries refer to these challengers by zero-based index. Index 1 is the beaten one and
    // index 3 the stopped one; the others are in state 0.
    main.challengers = std::vector<s2c::LadderPlayer>{
        castPlayer(3, "燕无归", 9, 0, 78), castPlayer(7, "白露横江", 10, 1, 80),  castPlayer(12, "程孤雁", 8, 0, 79),
        castPlayer(15, "花间客", 9, 2, 0), castPlayer(21, "寒江孤影", 11, 0, 77), castPlayer(26, "剑扫八荒", 9, 0, 80)};
    main.lastSeasonTime = 1798560000000;  // the Monday of the tour's week
    main.grade = 9, main.star = 2, main.stopBattleCount = 1;
    // Higher types below a hundred count towards lower ones, so type 1 stands at 7 and type 2 at
    // 3, with type 101 apart. Claiming mission 1 moves its group on to the next mission.
    main.missionTypes = "1_4|2_3|101_1";
    main.drowMissions = "1";
    main.status = 0;
    return main;
}

/// The switches on and the main message held, as after the hall's first answer.
void ladderOpen(bool openHall = false) {
    grantTourHeroes();
    for (const int id : {40, 42, 77}) deliver(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{id, true, 0, 0}});
    // The request goes out before its answer is delivered, and it carries the choice of opening
    // the hall. Only the hall's own entry asks for that; the others open their screen on top of
    // the held data.
    the<tournaments::CrossZhengBaManager>().requestMainInfo(openHall);
    deliver(mainMessage());
}

}  // namespace

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaMainLayer") {
    ladderOpen(true);
    player.frames(3);
}

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaVSLayer") {
    ladderOpen();
    s2c::OTHER_PLAYER_DETAILS details;
    // The same id, level and power that castPlayer gives for 3, so the details belong to the
    // challenger at index 0, whom the request below asks about.
    details.playerId = (2000 + 3) * kServer + 3, details.playerName = "燕无归", details.level = 53;
    details.power = 51300, details.icon = 78, details.profession = 78, details.headPicFrame = 2;
    std::vector<s2c::PlayerHeroDetails> heroes;
    // Each tuple is hero, cell and quality.
    for (const auto& [hero, cell, quality] :
         std::vector<std::tuple<int, int, int>>{{78, 1, 4}, {80, 3, 3}, {79, 4, 4}, {77, 7, 2}, {81, 5, 5}}) {
        s2c::PlayerHeroDetails h;
        h.id = hero, h.level = 50, h.power = 9000, h.warIndex = cell, h.quality = quality, h.forgingQuality = 0;
        heroes.push_back(h);
    }
    details.warside = heroes;
    // The ladder line-up: four of the main line-up's heroes.
    const auto& main = the<lineup::StrategyManager>().getList();
    // Nine slots, where 0 means empty. The first four occupied positions are copied to the same
    // places; the slot index is one less than the position, since the main line-up counts from 1.
    std::vector<std::int64_t> ladder(9, 0);
    for (int p = 1, n = 0; p <= 9 && n < 4; ++p)
        if (main.at(p) != 0) ladder[std::size_t(p - 1)] = main.at(p), ++n;
    deliver(s2c::ALL_FORMATION_DATA{std::vector<s2c::FormationRecord>{{13, ladder}}});
    // The challenger is chosen first, so that the formation delivered next answers this request.
    the<tournaments::CrossZhengBaManager>().requestChallengerDetail(0);
    deliver(s2c::LADDER_FORMATION{details, 9});
    player.frames(3);
}

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaMissionLayer") {
    ladderOpen();
    the<tournaments::CrossZhengBaManager>().openTaskLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaSweepResult") {
    ladderOpen();
    s2c::LADDER_SWEEP_REPONSE sweep;
    sweep.info =
        std::vector<s2c::LadderSweepEntry>{{true, std::vector<s2c::DropItem>{{3, 0, 2000}}, "燕无归", 45100},
                                           {false, std::vector<s2c::DropItem>{}, "寒江孤影", 107100},
                                           {true, std::vector<s2c::DropItem>{{3, 0, 2000}}, "剑扫八荒", 122600}};
    // The indices match the names in the sweep's entries, in the same order. All three are in
    // state 0; the middle fight is lost and brings no drops.
    the<tournaments::CrossZhengBaManager>().requestSweep({0, 4, 5});
    deliver(sweep);
    player.wait(2);
}

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaDWLayer") {
    ladderOpen();
    // From grade 9 with three stars to grade 10 with none, which counts as a rise despite the lost
    // stars.
    the<tournaments::CrossZhengBaManager>().openDWLayer(10, 0, 9, 3);
    player.wait(2.5);
}

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaRankLayer") {
    ladderOpen();
    auto& ladder = the<tournaments::CrossZhengBaManager>();
    ladder.openRankLayer();
    std::vector<s2c::LadderPlayer> infos;
    const char* names[] = {"剑扫八荒", "寒江孤影", "燕无归", "白露横江", "程孤雁", "花间客", "顾长河", "苏晚照"};
    // Grades run down from 21 to 14 by place, icons cycle from 77 to 81, and stars repeat 4, 3, 2,
    // 1.
    for (int i = 0; i < 8; ++i) infos.push_back(castPlayer(i + 1, names[i], 21 - i, 0, 77 + i % 5, 4 - i % 4));
    // The player's own grade 9 and two stars travel beside the list, and match the main message.
    deliver(s2c::LADDER_RANK{infos, 9, 2});
    player.frames(3);
}

TOUR_ENTRY("logic.crosszhengba.CrossZhengBaRewardLayer") {
    ladderOpen();
    // No further message is delivered here: the main message already held is enough for this
    // screen.
    the<tournaments::CrossZhengBaManager>().openRewardLayer();
    player.frames(3);
}

}  // namespace nf::test
