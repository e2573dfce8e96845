// The arena's opponents as a player who follows the road meets them from team level 10 to 30: the cast of his
// server weaker than his line-up at 30 and the four places above it. Each falls to the road's line-up a little above
// the power he shows and beats one well below it, by the fight rules over several seeds, whether the player lets the
// skill AI cast or, before auto play opens, taps the skill icons along his bar. From that level on the player fights
// on auto, which stays on from one fight to the next as he turned it on on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "game/data/ConstantTable.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "messages/fight.h"
#include "support/LineupWeight.h"
#include "support/StandInClient.h"
#include "world/Battles.h"
#include "world/Cast.h"

namespace nf::test {
namespace {

constexpr int kArenaFight = 3;
constexpr int kFirstLevel = 10, kLastRoadLevel = 30, kLastLevel = 40;
constexpr int kListAbove = 4;
constexpr int kSeeds = 12;
/// The road's line-up in the order its places open: the main hero, 牛大力, 方素问 (the free draw's pick), 陈阿福 and
/// 孙不语, on the cells the stand-in fills first.
constexpr int kRoad[] = {77, 33, 14, 27, 21};
constexpr int kCells[] = {5, 2, 8, 4, 6};

struct ArenaOpponentsTest : StandInClient {
    ArenaOpponentsTest() : StandInClient("arenaroad", Later) {
        makeCharacter(1, {});
        session = server::Session::detached(server, account);
        call.emplace(server, *session, 0);
        server::heroes::heroList(*call);  // the starters
        server.db().exec(
            "INSERT INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) "
            "VALUES (?, ?, 14, 1, 0, 2, 0, 0)",
            {account, account * 1000 + 14});
    }

    /// The road's line-up at a team level: as many of its heroes as the places open there, all at that level.
    server::world::Lineup road(int level) {
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        const int places = server::lineup::mainCapacity(*call);
        std::map<int, s2c::HeroRecord> owned;
        for (auto& h : server::heroes::heroList(*call)) owned[h.id.value_or(0)] = h;
        server::world::Lineup lineup;
        for (int hero : kRoad) {
            if (int(lineup.heroes.size()) == places) break;
            s2c::HeroRecord record = owned.at(hero);
            record.level = level;
            const auto spells =
                record.userid.value_or(0) == account
                    ? server::heroes::openedLeadingSpells(server, hero, record.quality.value_or(0), level)
                    : std::vector<s2c::LeadingSpellRecord>{};
            lineup.heroes.push_back({hero, kCells[lineup.heroes.size()] - 1, level, 0, {}, record, spells, {}});
        }
        return lineup;
    }

    /// The own side's wins over the seeds against the opponent.
    int wins(const server::world::Lineup& own, const server::world::Lineup& opponent, server::world::OwnCasts casts) {
        s2c::FIGHT_BEGIN begin;
        begin.fighttype = kArenaFight;
        auto fighters = server::world::fightersOf(server, own, false);
        for (auto& f : server::world::fightersOf(server, opponent, true)) fighters.push_back(std::move(f));
        begin.rolelist = std::move(fighters);
        begin.angerSelf = 0;
        begin.angerEnemy = 0;
        // The bar orders the icons by the player's own heroes.
        const auto icons = server::world::iconHeroesOf(server, account, begin);
        int won = 0;
        for (int seed = 1; seed <= kSeeds; ++seed)
            won += server::world::computeFight(server, begin, std::uint64_t(seed), casts, std::nullopt, icons).won;
        return won;
    }

    std::unique_ptr<server::Session> session;
    std::optional<server::Call> call;
};

TEST_F(ArenaOpponentsTest, EachFallsToALineUpALittleAboveHisPowerAndBeatsOneWellBelowIt) {
    // Each standing: where the road's line-up stands against the power shown, and whether it wins most tries there
    // or loses most. A little above is the first level at 1.1 or more, well below the last level at 0.8 or less.
    struct Standing {
        const char* name;
        double low, high;
        bool wins;
    };
    constexpr Standing kStandings[] = {{"a little above", 1.1, 1.3, true}, {"well below", 0.0, 0.8, false}};

    const int autoPlayLevel = [&] {
        const server::fight::GameTables tables(server);
        return int(data::ConstantData().getValue("Mission.AutomaticBattle.Level"));
    }();
    std::map<int, long long> roadPower;
    for (int level = kFirstLevel; level <= kLastLevel; ++level) roadPower[level] = weighedPower(server, road(level));
    std::vector<const server::world::CastPlayer*> ladder;
    for (const auto* p : server::world::cast(server).playersOf(server::world::serverOf(account))) ladder.push_back(p);
    std::ranges::sort(ladder, {}, [&](const auto* p) { return server::world::powerOf(server, *p); });
    const auto within = std::ranges::count_if(
        ladder, [&](const auto* p) { return server::world::powerOf(server, *p) < roadPower[kLastRoadLevel]; });
    ladder.resize(std::min(ladder.size(), std::size_t(within + kListAbove)));

    std::string table = "opponent power | standing level ratio taps auto\n", faults;
    for (const auto* opponent : ladder) {
        const long long shown = server::world::powerOf(server, *opponent);
        const auto lineup = server::world::lineupOf(server, *opponent);
        for (const Standing& s : kStandings) {
            std::optional<int> at;
            for (int level = kFirstLevel; level <= kLastLevel; ++level) {
                const double ratio = double(roadPower[level]) / shown;
                if (ratio >= s.low && ratio <= s.high && (!at || !s.wins)) at = level;
            }
            // A player weaker than the road's line-up at 30 is one it passes near his power.
            if (!at) {
                if (s.wins && shown < roadPower[kLastRoadLevel]) faults += opponent->name + ": never near\n";
                continue;
            }
            const auto own = road(*at);
            const std::optional<int> taps =
                *at < autoPlayLevel ? std::optional(wins(own, lineup, server::world::OwnCasts::Taps)) : std::nullopt;
            const int skillAi = wins(own, lineup, server::world::OwnCasts::SkillAi);
            char line[200];
            std::snprintf(line, sizeof line, "%s %lld | %s %d %.2f %s %d/%d\n", opponent->name.c_str(), shown, s.name,
                          *at, double(roadPower[*at]) / shown,
                          taps ? (std::to_string(*taps) + "/" + std::to_string(kSeeds)).c_str() : "-", skillAi, kSeeds);
            table += line;
            const auto holds = [&](int won) { return s.wins ? won * 12 >= kSeeds * 7 : won * 4 <= kSeeds; };
            if ((taps && !holds(*taps)) || !holds(skillAi)) faults += line;
        }
    }
    std::printf("%s", table.c_str());
    EXPECT_GE(ladder.size(), std::size_t(kListAbove + 2)) << table;
    EXPECT_EQ(faults, "") << "a little above his power (1.1) the road's line-up wins at least 7 of 12 tries, well "
                             "below it (0.8) at most 3\n"
                          << table;
}

}  // namespace
}  // namespace nf::test
