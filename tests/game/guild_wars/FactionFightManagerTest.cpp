// The in-server guild war's manager: the week clock in the server's zone, the countdowns and the bracket's position,
// sign-up changes refused before the server is asked, the battle lines and a match's records with the live timeline,
// the bracket's rounds and what a restart keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/arena.h"
#include "messages/guild_wars.h"
#include "support/DeviceZone.h"

namespace nf::test {
namespace {

using guild_wars::FactionFightManager;

// The shipped week: sign-up closes Friday 12:00, the first round Friday 14:00.
constexpr std::int64_t kQualifierOver = 2 * kDay + 22 * 3600, kSignUpClose = 4 * kDay + 12 * 3600,
                       kWarStart = 4 * kDay + 14 * 3600;

// The listener counts guildMemberUpdate events, so a test can check that screens would be told and
// not just that data was stored. The scope and the director come from the base fixture.
struct FactionFightManagerTest : GuildWarsFixture {
    FactionFightManagerTest() {
        war = &game.emplace<FactionFightManager>();
        director->listen(scope, FactionFightManager::guildMemberUpdate, [this] { ++memberUpdates; });
    }
    // The name is looked up and the result dereferenced at once, so it must be one the error table
    // holds.
    static std::string errorOf(const char* name) { return data::errorText(*data::errorCode(name)); }
    // Makes a line of the given members. battleInfo is emplaced even without ids, so team(0, {})
    // is a line that is present but empty, which is not the same as a line left out. An id of 0
    // stands for an empty place.
    static s2c::BattleTeam team(std::int64_t elite, std::vector<std::int64_t> ids) {
        s2c::BattleTeam t;
        t.eliteId = elite;
        t.battleInfo.emplace();
        for (auto id : ids) {
            s2c::BattleSlot s;
            s.playerId = id, s.name = "侠" + std::to_string(id), s.profession = 1, s.power = id * 10;
            t.battleInfo->push_back(s);
        }
        return t;
    }
    // The players follow from the scene: scene 3 is 103 against 203. A winner of 0 leaves
    // winPlayerId unset, so the fight carries no result.
    static s2c::GuildWarFight fight(int team, int scene, std::int64_t winner = 0) {
        s2c::GuildWarFight f;
        f.team = team, f.scene = scene, f.atkPlayerId = 100 + scene, f.defPlayerId = 200 + scene;
        if (winner) f.winPlayerId = winner;
        return f;
    }

    FactionFightManager* war = nullptr;
    int memberUpdates = 0;
};

// The device is put in a zone far from the server's, so a week second taken from local time would
// be hours off. The last second of the week is 6 * 86400 + 86399 = 604799, and one more second
// wraps to 0.
TEST_F(FactionFightManagerTest, TheWeekSecondIsTheServerZonesWhateverTheDevicesZone) {
    DeviceZone zone("America/Los_Angeles");
    at(6 * kDay + 23 * 3600 + 59 * 60 + 59);
    EXPECT_EQ(war->nowWeekSecond(), 604799) << "Sunday 23:59:59";
    device += 1;
    EXPECT_EQ(war->nowWeekSecond(), 0) << "Monday 00:00:00";
    at(kSaturday8);
    // The epoch second of the fixture's Saturday 08:00 must give the same 5 * 86400 + 8 * 3600 =
    // 460800.
    EXPECT_EQ(data::weekSecond(1798848000), kSaturday8);
}

// Parts that are zero are still written, so the text keeps its four units: 2 * 86400 + 59 reads as
// 2 days, 0 hours, 0 minutes and 59 seconds.
TEST_F(FactionFightManagerTest, TheTimeTextCountsDaysHoursMinutesAndSeconds) {
    EXPECT_EQ(FactionFightManager::getTimeString(86400 + 3600 + 60 + 1), "1天1小时1分1秒");
    EXPECT_EQ(FactionFightManager::getTimeString(0), "0天0小时0分0秒");
    EXPECT_EQ(FactionFightManager::getTimeString(2 * kDay + 59), "2天0小时0分59秒");
}

// Stage 1 counts down to the end of qualifying on Wednesday 22:00. Stage 2 counts to the first
// round at 14:00, not to the sign-up's close at 12:00, so it still shows 3600 at 13:00. Stages 3
// and 4 return kNoCountdown, which is kept apart from a countdown that has reached 0.
TEST_F(FactionFightManagerTest, CountdownsAndTheBracketsPositionFollowTheClock) {
    struct Case {
        int state;
        std::int64_t weekSecond;
        int countdown;
    } cases[] = {
        {1, kQualifierOver - 10, 10},
        {1, kQualifierOver + 5, 0},  // never negative
        {2, kWarStart - 3600, 3600},
        {3, kWarStart, FactionFightManager::kNoCountdown},
        {4, kWarStart, FactionFightManager::kNoCountdown},
    };
    // The stage is passed as an argument, so no state message is needed for this half;
    // getFightRound() below does depend on the delivered state.
    for (const auto& c : cases) {
        at(c.weekSecond);
        EXPECT_EQ(war->getCutDownTimeByState(c.state), c.countdown) << c.state << " at " << c.weekSecond;
    }

    deliver(s2c::GUILD_BATTLE_STATE{3});
    struct Round {
        std::int64_t t;
        int completed, nextIn;
        bool over;
    } rounds[] = {{0, 0, 3600, false}, {3599, 0, 1, false}, {3600, 1, 3600, false}, {4 * 3600, 4, 3600, true}};
    // A round lasts 3600 seconds. At 3599 none is complete and 1 second is left; at 3600 one is
    // complete and a full hour lies ahead. After four hours the bracket is over, yet nextIn still
    // reads 3600, so check over first.
    for (const auto& r : rounds) {
        at(kWarStart + r.t);
        const auto round = war->getFightRound();
        EXPECT_EQ(round.completed, r.completed) << r.t;
        EXPECT_EQ(round.nextIn, r.nextIn) << r.t;
        EXPECT_EQ(round.over, r.over) << r.t;
    }
    at(kWarStart - 100);
    EXPECT_EQ(war->getFightTime(), 0) << "before the first round: 0, not negative";
    deliver(s2c::GUILD_BATTLE_STATE{2});
    // Outside stage 3 there is no fight time at all, which differs from the 0 given before the
    // first round. getFightRound() then answers 5 completed, one more than the 4 a finished
    // bracket reaches in stage 3.
    EXPECT_FALSE(war->getFightTime());
    const auto outside = war->getFightRound();
    EXPECT_EQ(outside.completed, 5);
    EXPECT_EQ(outside.nextIn, 0);
    EXPECT_TRUE(outside.over);
}

// Listeners are called for each message, not for each change, so a handler must cope with hearing
// the same state twice. The state is an optional: empty until the first message, then kept over a
// restart.
TEST_F(FactionFightManagerTest, EveryStateMessageIsToldAndTheStateSurvivesARestart) {
    int told = 0;
    director->listen(scope, FactionFightManager::activityStateChange, [&] { ++told; });
    EXPECT_FALSE(war->getActivityState()) << "none before the first message";
    deliver(s2c::GUILD_BATTLE_STATE{2});
    deliver(s2c::GUILD_BATTLE_STATE{2});
    EXPECT_EQ(told, 2) << "the same state again is told again";
    war->restart();
    EXPECT_EQ(war->getActivityState(), 2);
}

// The guild is checked before the state, so a player without one gets the join toast and sends
// nothing. State 0 gives a toast here, where the city battle's entry stays silent.
TEST_F(FactionFightManagerTest, TheEntryRefusesAPlayerWithoutAGuildAndAStateWithoutAScreen) {
    deliver(s2c::GUILD_BATTLE_STATE{3});
    war->openCurrLayer();
    EXPECT_EQ(toast(), data::text("FactionFightManager_join_before"));
    EXPECT_TRUE(sent.empty());
    join();
    war->openCurrLayer();
    EXPECT_EQ(sentCount(c2s::QUERY_GUILD_BATTLE_WAR_INFOS::code), 1) << "the matches ask for the bracket first";
    deliver(s2c::GUILD_BATTLE_STATE{0});
    war->openCurrLayer();
    EXPECT_EQ(toast(), data::text("FactionFightManager_not_in_avtivity"));
}

TEST_F(FactionFightManagerTest, SignUpChangesAreRefusedOutsideTheWindowAndOnAFullLine) {
    join();
    at(kSignUpClose - 1);
    // No line information has arrived yet. The client cannot tell whether the line is full, so it
    // lets the request through and leaves the decision to the server.
    war->requestSignUp(0);
    EXPECT_EQ(sentCount(c2s::APPLY_GUILD_BATTLE::code), 1) << "a line never loaded counts as empty";

    std::vector<std::int64_t> nine, ten;
    // One loop fills both lists. nine gets 1 to 9. ten gets 101 to 109, then 10 and 110 on the
    // last turn, which makes eleven, so the resize below cuts off 110.
    for (int i = 1; i <= 10; ++i) (i < 10 ? nine : ten).push_back(i), ten.push_back(100 + i);
    ten.resize(10);
    deliver(s2c::GUILD_BATTLE_MEMBER_INFO{std::vector<s2c::BattleTeam>{team(0, nine), team(0, ten)}});
    war->requestSignUp(0);
    EXPECT_EQ(sentCount(c2s::APPLY_GUILD_BATTLE::code), 2) << "nine members: sent";
    // The request's line index counts from 0, so this is the second line, the one with ten
    // members.
    war->requestSignUp(1);
    EXPECT_EQ(sentCount(c2s::APPLY_GUILD_BATTLE::code), 2) << "ten members: refused here";
    EXPECT_EQ(toast(), errorOf("Guild_War_No_Position"));

    // The window excludes its end: one second earlier the join went out, and at 12:00:00 sharp
    // joining, leaving and changing the elite are all stopped before sending.
    at(kSignUpClose);
    const auto before = sent.size();
    war->requestSignUp(0);
    war->requestCancelSignUp();
    war->requestUpdateLeader(0, 1);
    EXPECT_EQ(sent.size(), before) << "the close's own second is outside";
    EXPECT_EQ(toast(), errorOf("Guild_War_War_star"));
}

// A refusal carries no reason, so the manager works one out from the clock and the line. The lines
// are fetched again after each answer, because a refusal suggests the stored ones are out of date.
TEST_F(FactionFightManagerTest, ARefusedJoinOrEliteToastsItsReasonAndFetchesTheLinesAgain) {
    join();
    at(kSignUpClose - 100);
    war->requestSignUp(2);
    deliver(s2c::APPLY_SUCESS{false});
    EXPECT_EQ(toast(), "") << "neither reason holds: no toast";
    EXPECT_EQ(sentCount(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO::code), 1);
    war->requestUpdateLeader(1, 5);
    deliver(s2c::UPDATE_ELITE_SUCESS{false});
    EXPECT_EQ(toast(), errorOf("Guild_War_No_Elite"));
    // The same refused join, now past the close, is explained by the time.
    at(kSignUpClose + 1);
    deliver(s2c::APPLY_SUCESS{false});
    EXPECT_EQ(toast(), errorOf("Guild_War_War_star")) << "the window closed meanwhile";
    deliver(s2c::UNAPPLY_SUCESS{false});
    // One fetch for each of the four answers above: join, elite, join again and leave.
    EXPECT_EQ(sentCount(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO::code), 4) << "whatever the flag";
}

// The getters count lines from 1, while the sign-up requests count from 0. Their result is empty
// until the first member information arrives.
TEST_F(FactionFightManagerTest, TheLinesKeepTheirMembersInOrderWithTheirElite) {
    EXPECT_FALSE(war->getMemberDataByIndex(1)) << "none before the first member info";
    EXPECT_FALSE(war->getLeaderDataByIndex(1));
    // Place 2 holds id 0 and is dropped when stored, so the line becomes 1 and 3 and positions
    // close up. The second line names elite 99, who is not among its members.
    s2c::BattleTeam withGap = team(3, {1, 0, 3});
    deliver(s2c::GUILD_BATTLE_MEMBER_INFO{std::vector<s2c::BattleTeam>{withGap, team(99, {4})}});
    EXPECT_EQ(memberUpdates, 1);
    ASSERT_TRUE(war->getMemberDataByIndex(1));
    std::vector<std::int64_t> ids;
    for (const auto& m : *war->getMemberDataByIndex(1)) ids.push_back(m.playerId);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 3})) << "an empty place is never stored";
    EXPECT_EQ(war->getLeaderDataByIndex(1)->value().playerName, "侠3");
    // Two levels of optional: the outer one says whether the lines have been loaded, the inner one
    // whether the line has an elite. Here the first holds and the second does not.
    EXPECT_FALSE(war->getLeaderDataByIndex(2)->has_value()) << "an elite standing in no place is none";
    EXPECT_TRUE(war->getMemberDataByIndex(3)->empty()) << "a missing line is empty";

    auto& guildList = faction->getMemberInfo();
    guildList.clear();
    // Power is 1000 minus the id, so 9 has 991 and 2 has 998. Members 3 and 4 stand in a line and
    // drop out. The rest come back as 2 and 9 though 9 was added first, so the result is sorted
    // and not in insertion order.
    for (std::int64_t id : {9, 3, 4, 2}) {
        guild::GuildMemberInfo m;
        m.playerId = id, m.name = "侠" + std::to_string(id), m.power = 1000 - id;
        guildList.push_back(m);
    }
    std::vector<std::int64_t> free;
    for (const auto& m : war->getUnSignupMemberData()) free.push_back(m.playerId);
    EXPECT_EQ(free, (std::vector<std::int64_t>{2, 9})) << "the guild list's order, without anyone in a line";
}

TEST_F(FactionFightManagerTest, AMatchSplitsIntoSixLinesAndOrderedFightsThatTheClockReveals) {
    s2c::GUILD_BATTLE_REPLAY_INFOS m;
    m.atkGuildTeamInfos =
        std::vector<s2c::BattleTeam>{team(101, {101, 102}), team(0, {}), team(0, {}), team(201, {0, 201})};
    m.replays.emplace();
    // Five, four and three fights in lines 1 to 3, sent out of order.
    for (int s : {3, 1, 5, 2, 4}) m.replays->push_back(fight(0, s));
    for (int s : {4, 3, 2, 1}) m.replays->push_back(fight(1, s));
    for (int s : {1, 2, 3}) m.replays->push_back(fight(2, s));
    // Teams 0 to 2 are the lines of a match; a fight filed under 7 must be dropped without
    // disturbing the others.
    m.replays->push_back(fight(7, 1));  // no line of the match
    deliver(s2c::GUILD_BATTLE_STATE{3});
    war->requireRePlayeInfos(1, 2);
    EXPECT_EQ(sentCount(c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS::code), 1);
    deliver(m);

    std::vector<int> scenes;
    for (const auto& f : war->getTeamInfoByIndex(1)) scenes.push_back(f.scene);
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(war->getAtkMemberInfo(1).size(), 2u);
    EXPECT_TRUE(war->getAtkMemberInfo(1)[0].isLeader);
    EXPECT_FALSE(war->getAtkMemberInfo(1)[1].isLeader);
    // The defenders' line was sent as 0 and 201. The empty place is dropped, leaving one member,
    // and the elite is still recognised after the shift.
    ASSERT_EQ(war->getDefMemberInfo(1).size(), 1u);
    EXPECT_TRUE(war->getDefMemberInfo(1)[0].isLeader);
    EXPECT_TRUE(war->getDefMemberInfo(3).empty()) << "a missing line record";

    // Round 2 starts an hour after the first, at 15:00; the times below are offsets from that
    // start.
    war->setCurrFightStartTime(2);
    const std::int64_t start = kWarStart + 3600;
    struct Scene {
        std::int64_t e;
        int fight, left;
    } clock[] = {{0, 1, 60}, {59, 1, 1}, {60, 2, 60}, {-1, 0, 1}};
    // A fight takes 60 seconds. At 59 the first has 1 second left, at 60 the second begins with a
    // full minute. One second before the start the answer is fight 0 with 1 second to wait.
    for (const auto& c : clock) {
        const auto [n, left] = war->getCurrScene(start + c.e);
        EXPECT_EQ(n, c.fight) << c.e;
        EXPECT_EQ(left, c.left) << c.e;
    }
    struct Line {
        std::int64_t e;
        int line;
        bool ended;
        int count;
    } lines[] = {{4 * 60, 1, false, 5},
                 {5 * 60, 1, true, 5},
                 {5 * 60, 2, false, 1},
                 {5 * 60, 3, false, 0},
                 {12 * 60, 3, true, 3}};
    for (const auto& l : lines) {
        at(start + l.e);
        const auto p = war->getStateByTeamIndex(l.line);
        EXPECT_EQ(p.ended, l.ended) << l.line << " at " << l.e;
        EXPECT_EQ(p.count, l.count) << l.line << " at " << l.e;
    }
    // The clock still stands at minute 12, so this shows that the state overrides it: in stage 2
    // nothing has begun, and in stage 4 every line has ended.
    deliver(s2c::GUILD_BATTLE_STATE{2});
    EXPECT_FALSE(war->getStateByTeamIndex(1).ended);
    EXPECT_EQ(war->getStateByTeamIndex(1).count, 0) << "sign-up: nothing has begun";
    deliver(s2c::GUILD_BATTLE_STATE{4});
    for (int line = 1; line <= 3; ++line) EXPECT_TRUE(war->getStateByTeamIndex(line).ended) << "result: all ended";
}

TEST_F(FactionFightManagerTest, TheBracketFilesMatchesByRoundAndAnEmptyReplyKeepsTheOldOne) {
    join();
    auto match = [](int round, int index) {
        s2c::GuildWarInfo w;
        w.round = round, w.index = index, w.atkGuildId = index;
        return w;
    };
    // Rounds 1 to 4 go to slots 0 to 3, and the match of round 9 is dropped. Round 1 keeps its two
    // matches in the order received, and round 3, which got none, stays as an empty slot.
    deliver(s2c::GUILD_BATTLE_WAR_INFOS{
        std::vector<s2c::GuildWarInfo>{match(2, 1), match(1, 1), match(9, 1), match(1, 2), match(4, 1)}});
    ASSERT_TRUE(war->getWarInfos());
    const auto& rounds = *war->getWarInfos();
    EXPECT_EQ(rounds[0].size(), 2u);
    EXPECT_EQ(rounds[0][1].index, 2) << "the order received";
    EXPECT_EQ(rounds[1].size(), 1u);
    EXPECT_EQ(rounds[2].size(), 0u);
    EXPECT_EQ(rounds[3].size(), 1u);
    // A message without matches toasts and leaves the stored bracket alone, so a screen that is
    // already showing it does not go blank.
    deliver(s2c::GUILD_BATTLE_WAR_INFOS{});
    EXPECT_EQ(toast(), data::text("Guild_War_No_Videotape"));
    EXPECT_EQ((*war->getWarInfos())[0].size(), 2u);
    war->restart();
    EXPECT_TRUE(war->getWarInfos()) << "a restart keeps the bracket";
}

// Unlike the bracket and the state, the ranking and the winner are cleared by a restart. Until
// then absent fields read as defaults: own rank 0, guild 0 and banner "1_1_1_1".
TEST_F(FactionFightManagerTest, TheRankingAndTheWinnerTakeTheirDefaults) {
    war->requestUpdateRank();
    EXPECT_EQ(sentCount(c2s::QUERY_RANKING_BASE_INFO::code), 1);
    s2c::RANK_LIST_GUILD_INC_BOOM rank;
    rank.infos = std::vector<s2c::GuildBoomEntry>{{"青城", 300, 5}};
    deliver(rank);
    ASSERT_EQ(war->getGuildBoomList().size(), 1u);
    EXPECT_EQ(war->getGuildBoomList()[0].guildBoom, 300);
    EXPECT_EQ(war->getMyGuildBoomRank().rank, 0) << "absent: not ranked";

    s2c::GUILD_BATTLE_LAST_WINER_INFO w;
    // An empty piece between two commas is kept as an empty name. Dropping it would move 丙 from
    // third to second place and break its match with the other lists.
    w.names = "甲,,丙";
    // One figure with no field set: its suit number must stay absent rather than turn into 0.
    w.info = std::vector<s2c::WinnerFigure>(1);
    deliver(w);
    EXPECT_EQ(war->getWinnerInfo().guildId, 0);
    EXPECT_EQ(war->getWinnerInfo().bannerId, "1_1_1_1");
    EXPECT_EQ(war->getWinnerInfo().names, (std::vector<std::string>{"甲", "", "丙"})) << "empty pieces kept";
    EXPECT_FALSE(war->getWinnerInfo().suitNums[0]);
    war->restart();
    EXPECT_TRUE(war->getGuildBoomList().empty());
    EXPECT_TRUE(war->getWinnerInfo().names.empty());
}

}  // namespace
}  // namespace nf::test
