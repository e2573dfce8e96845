// The stand-in's in-server guild war: lines shared by the guild's accounts and changed only in the sign-up window by
// the guild's members (elites and the whole save by its leader, ten to a line, members of that guild only), the
// prosperity ranking the bracket is drawn from, and the bracket's matches computed from the lines round by round.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Server.h"
#include "messages/arena.h"
#include "messages/guild_wars.h"
#include "support/StandInClient.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::guild_war_handlers_test {
namespace {

constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8, week second 460800
// 460800 seconds are five days and eight hours, so the subtraction goes back to Monday 00:00 and
// the seven days lead to the Monday after the epoch.
constexpr double kMonday = kEpoch - 460800 + 7 * 86400;
// Thursday noon lies in the sign-up window, Friday noon is the second it closes, and the first
// round starts at 14:00 that Friday.
constexpr double kThursdayNoon = kMonday + 3 * 86400 + 12 * 3600, kFridayNoon = kMonday + 4 * 86400 + 12 * 3600,
                 kFirstRound = kMonday + 4 * 86400 + 14 * 3600;
constexpr int kClosed = 90004, kNoPosition = 90005, kNoElite = 90006, kNoPower = 4401;

// The fixture makes the player leader of a newly founded guild with high prosperity and starts in
// the sign-up window. Tests then fill the guild with cast players, change the post or the
// prosperity in the shared world, and move the clock to reach a round or a window. As the server
// answers from that world and the clock, an optional filled earlier is stale after such a change
// until its query is sent again.
struct GuildWarHandlersTest : test::StandInClient {
    GuildWarHandlersTest() : StandInClient("warleader", Later) {
        clock = kThursdayNoon;
        protocol.add<s2c::GUILD_BATTLE_MEMBER_INFO>(scope, [&](const auto& m) { lines = m, ++answers; });
        protocol.add<s2c::GUILD_BATTLE_WAR_INFOS>(scope, [&](const auto& m) { wars = m, ++answers; });
        protocol.add<s2c::GUILD_BATTLE_REPLAY_INFOS>(scope, [&](const auto& m) { match = m, ++answers; });
        protocol.add<s2c::RANK_LIST_GUILD_INC_BOOM>(scope, [&](const auto& m) { rank = m, ++answers; });
        protocol.add<s2c::QUALIFYING_INFO_LIST>(scope, [&](const auto& m) { qualifying = m, ++answers; });
        protocol.add<s2c::APPLY_SIMPLE_INFO>(scope, [&](const auto& m) { cities = m, ++answers; });
        protocol.add<s2c::APPLY_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::UNAPPLY_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::UPDATE_ELITE_SUCESS>(scope, [&](const auto&) { ++answers; });
        makeCharacter(40, {});
        // Founded directly in the world, without the price or the name checks of the request;
        // `value` throws and fails the test if that does not succeed.
        guild = server::world::foundGuild(server, account, "铁衣门", "2_3_5_1").value();
        // The whole record is read, changed and saved, so that its other fields keep their values.
        auto record = server::world::guild(server.db(), guild).value();
        record.prosperity = 500000;  // the week's greatest rise: among the sixteen
        server::world::saveGuild(server.db(), record);
        logIn();
    }
    // Moves a cast player into the guild and returns his id. `row` counts from 1, so row 1 is the
    // first of the cast's players.
    std::int64_t castMember(int row) {
        const auto id = server::world::cast(server).players().at(std::size_t(row - 1)).playerId;
        // He may belong to a cast guild, so he leaves it before he joins this one.
        server::world::leave(server.db(), id);
        server::world::join(server, guild, id);
        return id;
    }
    // The players standing in line `k`, counted from 0 as in the requests, in their order. Needs
    // an earlier answer in `lines`; a line without slots gives an empty list.
    std::vector<std::int64_t> line(int k) const {
        std::vector<std::int64_t> ids;
        const auto& slots = lines->infos->at(std::size_t(k)).battleInfo;
        if (slots)
            for (const auto& s : *slots) ids.push_back(*s.playerId);
        return ids;
    }

    std::int64_t guild = 0;
    std::optional<s2c::GUILD_BATTLE_MEMBER_INFO> lines;
    std::optional<s2c::GUILD_BATTLE_WAR_INFOS> wars;
    std::optional<s2c::GUILD_BATTLE_REPLAY_INFOS> match;
    std::optional<s2c::RANK_LIST_GUILD_INC_BOOM> rank;
    std::optional<s2c::QUALIFYING_INFO_LIST> qualifying;
    std::optional<s2c::APPLY_SIMPLE_INFO> cities;
};

TEST_F(GuildWarHandlersTest, MembersJoinTheSharedLinesInTheWindowAndTheLeaderEditsThem) {
    const auto a = castMember(1), b = castMember(2);
    ASSERT_EQ(answerTo(c2s::APPLY_GUILD_BATTLE{1}), 0);
    // The answer to a join carries no lines, so they have to be asked for before each check.
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO{}), 0);
    EXPECT_EQ(line(1), std::vector<std::int64_t>{account});
    // Joining another line takes the player out of the first, so nobody stands in two.
    ASSERT_EQ(answerTo(c2s::APPLY_GUILD_BATTLE{0}), 0) << "a join moves him";
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO{}), 0);
    EXPECT_TRUE(line(1).empty());
    EXPECT_EQ(answerTo(c2s::UPDATE_ELITE_GUILD_BATTLE{1, account}), kNoElite) << "not in that line";
    ASSERT_EQ(answerTo(c2s::UPDATE_ELITE_GUILD_BATTLE{0, account}), 0);

    ASSERT_EQ(answerTo(c2s::UPDATE_APPLY{std::vector<c2s::ApplyTeam>{
                  {std::vector<std::int64_t>{account}, 0}, {std::vector<std::int64_t>{a, b}, 0}, {}}}),
              0);
    EXPECT_EQ(line(1), (std::vector<std::int64_t>{a, b})) << "the save answers with the lines";
    EXPECT_EQ(*lines->infos->at(0).eliteId, account) << "the elite stays while he stands in his line";
    // Index 40 is the forty-first cast player, who was not moved into the guild above.
    const auto stranger = server::world::cast(server).players().at(40).playerId;
    EXPECT_EQ(answerTo(c2s::UPDATE_APPLY{std::vector<c2s::ApplyTeam>{{std::vector<std::int64_t>{stranger}, 0}}}), 1)
        << "only the guild's own members";
    EXPECT_EQ(answerTo(c2s::UPDATE_APPLY{std::vector<c2s::ApplyTeam>{{std::vector<std::int64_t>{a, a}, 0}}}), 1)
        << "nobody twice";

    // The post is changed in the world without a new login, and the next requests already meet it.
    // A deputy may neither name an elite nor save the lines.
    server::world::setPost(server.db(), guild, account, server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::UPDATE_ELITE_GUILD_BATTLE{0, account}), kNoPower);
    EXPECT_EQ(answerTo(c2s::UPDATE_APPLY{}), kNoPower);
    clock = kFridayNoon;
    EXPECT_EQ(answerTo(c2s::APPLY_GUILD_BATTLE{2}), kClosed) << "the close's own second is outside";
    EXPECT_EQ(answerTo(c2s::UNAPPLY_GUILD_BATTLE{}), kClosed);
}

TEST_F(GuildWarHandlersTest, ALineTakesTenAndTheRankingPlacesTheOwnGuild) {
    std::vector<std::int64_t> ten;
    for (int row = 1; row <= 10; ++row) ten.push_back(castMember(row));
    ASSERT_EQ(answerTo(c2s::UPDATE_APPLY{std::vector<c2s::ApplyTeam>{{ten, 0}}}), 0);
    // The player is not among the ten, so he would be the eleventh.
    EXPECT_EQ(answerTo(c2s::APPLY_GUILD_BATTLE{0}), kNoPosition);
    ten.push_back(castMember(11));
    // The limit holds for the leader's save as well as for a single join, with the same refusal.
    EXPECT_EQ(answerTo(c2s::UPDATE_APPLY{std::vector<c2s::ApplyTeam>{{ten, 0}}}), kNoPosition);

    ASSERT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{12, 0, 16, 0, 0, 0}), 0);
    ASSERT_TRUE(rank && rank->infos);
    EXPECT_LE(rank->infos->size(), 16u);
    EXPECT_GT(rank->myGuildRank.value_or(0), 0) << "the own guild is ranked";
    // Compares neighbours from the second entry on; equal rises may follow each other.
    for (std::size_t i = 1; i < rank->infos->size(); ++i)
        EXPECT_GE(*rank->infos->at(i - 1).incBoom, *rank->infos->at(i).incBoom);
}

TEST_F(GuildWarHandlersTest, TheBracketOpensRoundByRoundAndEachMatchHoldsItsLinesAndFights) {
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_WAR_INFOS{}), 0);
    EXPECT_FALSE(wars->infos) << "no war before the first round";
    // One minute into the first round.
    clock = kFirstRound + 60;
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_WAR_INFOS{}), 0);
    ASSERT_TRUE(wars->infos);
    // Round 1 only; its winners are named while it runs, so that the bracket, which marks them when the round's
    // hour is over, marks them from the matches it already holds.
    EXPECT_TRUE(std::ranges::all_of(*wars->infos, [](const auto& w) { return *w.round == 1 && w.winGuildId; }))
        << "round 1 only, each match naming its winner";
    // Round 1, match 1.
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS{1, 1}), 0);
    ASSERT_TRUE(match && match->atkGuildTeamInfos);
    EXPECT_EQ(match->atkGuildTeamInfos->size(), 6u);
    ASSERT_TRUE(match->replays && !match->replays->empty());
    // Order matters to the client's view: the first fight listed has scene 1.
    EXPECT_EQ(*match->replays->front().scene, 1) << "the elites' fight first";
    // Each fight of two players is a kept battle whose winner is the fight's, the same one when asked again.
    const auto fights = *match->replays;
    // A copy, because the second query below overwrites `match`.
    for (const auto& f : fights) {
        // An id of 0 means that one side has nobody for this fight, so there is no battle of two
        // to look up.
        if (*f.atkPlayerId == 0 || *f.defPlayerId == 0) continue;
        const auto battle = server::world::replayOf(server, f.replayId.value_or(0));
        ASSERT_TRUE(battle) << "fight " << *f.team << "/" << *f.scene;
        // The kept battle tells its result from the attacker's side, so a win there must agree
        // with the attacker's id as the fight's winner.
        EXPECT_EQ(battle->roundMsg->win.value_or(false), *f.winPlayerId == *f.atkPlayerId);
    }
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS{1, 1}), 0);
    // Equal replay ids show that asking again does not fight the battles anew; otherwise two
    // players could see different outcomes of one match.
    for (std::size_t i = 0; i < fights.size(); ++i) EXPECT_EQ(match->replays->at(i).replayId, fights[i].replayId);

    // 18:01, when round 4 is in the bracket. Sixteen guilds make 8, 4, 2 and 1 matches, so that
    // round is the final.
    clock = kFirstRound + 4 * 3600 + 60;
    ASSERT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_WAR_INFOS{}), 0);
    const auto& all = *wars->infos;
    const auto final = std::ranges::find_if(all, [](const auto& w) { return *w.round == 4; });
    // The iterator is read next, so a missing final has to stop the test here.
    ASSERT_NE(final, all.end());
    EXPECT_TRUE(final->winGuildId);
    EXPECT_TRUE(std::ranges::all_of(all, [](const auto& w) { return w.winGuildId.has_value(); }));
    // The second number is the match within the round, and a round with one match has no second.
    EXPECT_EQ(answerTo(c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS{4, 2}), 1) << "the final is one match";
}

// The city battle's entry: the most prosperous guilds of the group's servers qualify, the own one by its prosperity,
// and the cast's qualified guilds stand at the cities in turn.
TEST_F(GuildWarHandlersTest, TheCityBattleQualifiesByProsperityAndDealsTheCastToTheCities) {
    ASSERT_EQ(answerTo(c2s::GAIN_QUALIFYING_INFO_LIST{}), 0);
    ASSERT_TRUE(qualifying->infos);
    const auto& list = *qualifying->infos;
    // The prosperity of 500000 given in the fixture is what brings the own guild in.
    EXPECT_TRUE(std::ranges::any_of(list, [&](const auto& q) { return *q.guildInfo->guildId == guild; }));
    std::set<std::vector<std::string>> lines;  // each guild shows its own members, not one line of faces for all
    for (const auto& q : list) {
        std::vector<std::string> names;
        for (const auto& m : q.members.value_or(std::vector<s2c::QualifyingMember>{}))
            names.push_back(m.name.value_or(""));
        EXPECT_FALSE(names.empty()) << q.guildInfo->guildName.value_or("");
        // The insertion fails if the same list of names is already in the set, which would mean
        // that two guilds show identical members.
        EXPECT_TRUE(lines.insert(names).second)
            << q.guildInfo->guildName.value_or("") << " shows another guild's members";
    }
    // Only the prosperity changes, so the guild's disappearance from the next answer can have no
    // other cause.
    auto record = server::world::guild(server.db(), guild).value();
    record.prosperity = 0;
    server::world::saveGuild(server.db(), record);
    // The list has to be asked for again; this replaces the one that `list` refers to, which is
    // not used after this.
    ASSERT_EQ(answerTo(c2s::GAIN_QUALIFYING_INFO_LIST{}), 0);
    EXPECT_TRUE(std::ranges::none_of(*qualifying->infos, [&](const auto& q) { return *q.guildInfo->guildId == guild; }))
        << "out again with no prosperity";

    ASSERT_EQ(answerTo(c2s::GAIN_APPLY_SIMPLE_INFO{}), 0);
    EXPECT_FALSE(cities->cityId) << "no city chosen";
    ASSERT_TRUE(cities->infos && !cities->infos->empty());
    // The own guild has chosen no city, so whatever is counted here are guilds of the cast.
    int standing = 0;
    for (const auto& c : *cities->infos) standing += *c.count;
    EXPECT_GT(standing, 0);
}

// A city is chosen by the leader or a deputy in the windows, not again within the cool-down, and once in the fights.
TEST_F(GuildWarHandlersTest, ACityIsChosenByTheGuildsOfficersInItsWindowsAndCoolsDown) {
    constexpr int kOutOfTime = 2302, kCooling = 2303, kChangedOnce = 2304;
    protocol.add<s2c::UPDATE_CITY_SUCESS>(scope, [&](const auto&) { ++answers; });
    std::optional<s2c::CITY_INFO> info;
    protocol.add<s2c::CITY_INFO>(scope, [&](const auto& m) { info = m, ++answers; });
    clock = kThursdayNoon - 2 * 3600;  // Thursday 10:00, the sign-up opens
    // Sets the stage by hand, so the test does not depend on which week the timetable gives to the
    // battle: 2 goes with the sign-up, 3 with the fights.
    server::world::forceStage(server, "cross_guild_battle", 2);
    server::world::setPost(server.db(), guild, account, server::world::Post::Member);
    // Refused for the post alone: the time is right, and the same request passes once he is a
    // deputy.
    EXPECT_EQ(answerTo(c2s::UPDATE_CITY{2}), kNoPower);
    server::world::setPost(server.db(), guild, account, server::world::Post::Deputy);
    ASSERT_EQ(answerTo(c2s::UPDATE_CITY{2}), 0);
    ASSERT_EQ(answerTo(c2s::GAIN_CITY_INFO{2}), 0);
    EXPECT_TRUE(info->lastUpdateTime);
    EXPECT_TRUE(std::ranges::any_of(*info->infos, [](const auto& g) { return *g.guildName == "铁衣门"; }));
    // 10:29, still within the half hour after the choice.
    clock = *clock + 29 * 60;
    EXPECT_EQ(answerTo(c2s::UPDATE_CITY{3}), kCooling);
    // Exactly 30 minutes after the choice: the cool-down is over at its last second, not one
    // later.
    clock = *clock + 60;
    EXPECT_EQ(answerTo(c2s::UPDATE_CITY{3}), 0);
    // Hours after the last change, so the cool-down cannot be the reason for this refusal.
    clock = kThursdayNoon + 7 * 3600;  // 19:00: between the sign-up and the fights
    EXPECT_EQ(answerTo(c2s::UPDATE_CITY{4}), kOutOfTime);

    server::world::forceStage(server, "cross_guild_battle", 3);
    // 20:01 on Thursday, past the gap between the two windows.
    clock = kThursdayNoon + 8 * 3600 + 60;  // in the first fights
    ASSERT_EQ(answerTo(c2s::UPDATE_CITY{4}), 0);
    // Nearly sixteen hours after the change made in the fights, so the cool-down is long over and
    // only the rule of one change remains.
    clock = kFridayNoon;
    EXPECT_EQ(answerTo(c2s::UPDATE_CITY{5}), kChangedOnce);
}

}  // namespace
}  // namespace nf::guild_war_handlers_test
