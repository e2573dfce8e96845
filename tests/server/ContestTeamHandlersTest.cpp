// The stand-in's contest teams: a created team costs its sycee and takes a name of ten characters at most, random
// matching brings two of the cast, a sign-up only in its stages and then no leaving, invitations of the cast
// accepted or refused, only the leader reorders, invites or removes another member, the team's chat answered by
// a cast mate, and inspirations only for the own members of a finalist team while bets are taken, at the server's
// price of the team's next one and 30 at most. While teams are formed a cast team invites a player without one, once
// a week.
#include <gtest/gtest.h>

#include <algorithm>

#include "login/Players.h"
#include "messages/tournaments.h"
#include "support/OtherPlayer.h"
#include "support/StandInClient.h"
#include "tournaments/ContestTeams.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Timetable.h"

namespace nf::contest_team_handlers_test {
namespace {

// Refusal codes as `answerTo` returns them. Plain 1 in the tests is the general refusal of a
// malformed request, such as a bad name or a wrong order of members.
constexpr int kInTeam = 3944, kNoTeam = 3945, kNotLeader = 3946, kSignedUp = 3948, kOutOfStage = 3949,
              kNoInvitation = 3950, kNotFinalist = 3951, kInspireFull = 3927, kInspirePrice = 3928,
              kInspireClosed = 3929, kChampion = 3939;
// The stage in which bets are taken; the next one, `kBetting + 1`, is the final.
constexpr int kBetting = 3;
// A cast team's contest id is this base plus its own `id`, which is how the tests find the cast's
// team behind an id from a message.
constexpr std::int64_t kCastTeamBase = 1000000;
constexpr std::int64_t kSycee = 1000, kPrice = 400;
/// Saturday 08:00 UTC+8, after the contest.
constexpr double kEpoch = 1798848000;

// Turns a braced list into the vector that the requests carry for their player ids.
std::vector<std::int64_t> ids(std::initializer_list<std::int64_t> list) { return list; }

// `record` is replaced by each new team record, the login's included. References into it hold only
// until the next request, so the tests copy the ids they need before they ask again.
struct ContestTeamHandlersTest : test::StandInClient {
    ContestTeamHandlersTest() : StandInClient("captain", Later) {
        clock = kEpoch;
        protocol.add<s2c::MY_CONTEST_TEAM_RESPONSE>(scope, [&](const auto& m) { record = m, ++answers; });
        protocol.add<s2c::REFUSE_SUCCESS_RESPONSE>(scope, [&](const auto&) { ++refused, ++answers; });
        // Invitations come unasked and don't raise `answers`; a test waits for `invitation`
        // itself.
        protocol.add<s2c::CONTEST_INVITATION_INFO_RESULT>(scope, [&](const auto& m) { invitation = m; });
        protocol.add<s2c::CONTEST_TEAM_CHAT_RESPONSE>(scope, [&](const auto& m) { chat = m, ++answers; });
        makeCharacter(50, {{server::players::kSycee, kSycee}});
        logIn();
        EXPECT_TRUE(until([&] { return record.has_value(); })) << "the login tells the team record";
    }
    // 0 stands for no team, whether the record, its team or the id is missing.
    std::int64_t teamId() const { return record && record->team ? record->team->id.value_or(0) : 0; }
    std::int64_t sycee() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t(4)})
            .value_or(0);
    }
    // Invites the player into the cast team at this index, accepts, and returns the team's id.
    // `invitation` must be empty before the call: one left from earlier would end the wait at
    // once, so tests with a previous invitation reset it first.
    std::int64_t joinCastTeam(std::size_t castTeam = 0) {
        const auto id = server::contest::inviteFromCast(server, account, castTeam);
        EXPECT_TRUE(until([&] { return invitation.has_value(); }));
        EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_JOIN_REQUEST{id, 0}), 0);
        return id;
    }

    std::optional<s2c::MY_CONTEST_TEAM_RESPONSE> record;
    std::optional<s2c::CONTEST_INVITATION_INFO_RESULT> invitation;
    std::optional<s2c::CONTEST_TEAM_CHAT_RESPONSE> chat;
    int refused = 0;
};

TEST_F(ContestTeamHandlersTest, ACreatedTeamCostsItsPriceAndANameOfTenCharactersAtMost) {
    // The record arrives at login even for a player without a team; only its `team` is empty.
    EXPECT_FALSE(record->team);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, "一二三四五六七八九十十"}), 1) << "eleven characters";
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, ""}), 1);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, "a\nb"}), 1) << "a line break, as the fuzzer typed it";
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, "\x01\x7f"}), 1);
    // Ten of these characters take 30 bytes in UTF-8, so the limit counts characters and not
    // bytes.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, "一二三四五六七八九十"}), 0);
    ASSERT_TRUE(record->team);
    EXPECT_EQ(record->team->name, "一二三四五六七八九十");
    EXPECT_EQ(record->team->leader, account);
    EXPECT_EQ(record->team->type, 1);
    ASSERT_EQ(record->team->member->size(), 1u);
    EXPECT_EQ((*record->team->member)[0].position, "1");
    // 1000 - 400 = 600 also shows that the four refused names before cost nothing.
    EXPECT_EQ(sycee(), kSycee - kPrice);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, ""}), kInTeam);

    // The team's chat: the own line comes back, and only to the own team.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_CHAT_REQUEST{teamId(), "诸位好"}), 0);
    ASSERT_TRUE(chat && chat->chat);
    EXPECT_EQ(chat->chat->front().content, "诸位好");
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_CHAT_REQUEST{teamId() + 1, "错队"}), kNoTeam);
}

TEST_F(ContestTeamHandlersTest, ARealPlayerInvitedHearsOfItAtOnceAndJoinsTheTeam) {
    test::OtherPlayer mate(server, "mate");
    ASSERT_TRUE(mate.logIn("林小楼"));
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, "青云双侠"}), 0);
    const auto id = teamId();
    // Marked before the invitation goes out, so that the waits below look only at what the mate
    // receives from here on and can't miss an early message.
    const auto from = mate.mark();
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_INVITE_REQUEST{id, ids({mate.playerId()})}), 0);
    const auto heard = mate.waitFor<s2c::CONTEST_INVITATION_INFO_RESULT>({}, from);
    ASSERT_TRUE(heard && heard->infos && heard->infos->size() == 1u) << "the invitation while he is logged in";
    EXPECT_EQ(heard->infos->front().teamId, id);
    EXPECT_EQ(heard->infos->front().playerId, account) << "from the leader";
    // The 0 accepts; a 1 in the same place refuses the invitation.
    mate.send(c2s::CONTEST_TEAM_JOIN_REQUEST{id, 0});
    // Waits for a record with both members in it, since the mate may get other team records as
    // well.
    EXPECT_TRUE(mate.waitFor<s2c::MY_CONTEST_TEAM_RESPONSE>(
        [](const auto& m) { return m.team && m.team->member && m.team->member->size() == 2u; }, from));
}

TEST_F(ContestTeamHandlersTest, WhileTeamsAreFormedACastTeamInvitesAPlayerWithoutOneOnceAWeek) {
    int invitations = 0;
    // Registered besides the fixture's handler for the same message: this one counts, while the
    // other keeps the latest content.
    protocol.add<s2c::CONTEST_INVITATION_INFO_RESULT>(scope, [&](const auto&) { ++invitations; });
    constexpr double kSaturday = kEpoch + 5 * 3600;  // 13:00 UTC+8
    server::world::forceStage(server, "king_war", 6);
    runClockTo(kSaturday);
    runClockTo(kSaturday + 20);
    EXPECT_EQ(invitations, 0) << "no teams are formed after the contest";

    server::world::forceStage(server, "king_war", 1);
    runClockTo(kSaturday + 40);
    EXPECT_EQ(invitations, 0) << "the leader takes his time";
    const auto castTeams = server::world::cast(server).teams();
    // The invitation is first queued with a time of its own. Reading that time from the table lets
    // the test go to the exact moment without knowing how the delay is chosen.
    const auto due = server.db().query("SELECT at, cast_player FROM cast_acts_due WHERE name = 'contest.invite'");
    ASSERT_EQ(due.size(), 1u);
    runClockTo(server::asReal(due[0][0]));
    ASSERT_EQ(invitations, 1);
    ASSERT_TRUE(invitation && invitation->infos && invitation->infos->size() == 1u);
    const auto& asked = invitation->infos->front();
    EXPECT_GT(asked.teamId.value_or(0), kCastTeamBase);
    EXPECT_NE(asked.teamId, record->leiZhuTeamId) << "never into the champion's team, which no one may leave";
    EXPECT_EQ(asked.playerId, server::asInt(due[0][1])) << "its leader asks";
    // The id must belong to a real team of the cast, and the player asking must be that team's
    // first member, its leader.
    EXPECT_TRUE(std::ranges::any_of(castTeams, [&](const auto& t) {
        return kCastTeamBase + t.id == asked.teamId && t.members[0] == asked.playerId;
    }));

    runClockTo(kSaturday + 7200);
    EXPECT_EQ(invitations, 1) << "once a week";
    // With a team of his own the player no longer qualifies, so the new week alone must not bring
    // a second invitation.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, ""}), 0);
    runClockTo(kSaturday + 7 * 86400);
    // An hour more, since an invitation wouldn't come at the start of the week but after the
    // leader's delay.
    runClockTo(kSaturday + 7 * 86400 + 3600);
    EXPECT_EQ(invitations, 1) << "the next week, a player in a team is not asked";
}

TEST_F(ContestTeamHandlersTest, RandomMatchingBringsTwoOfTheCastAndASignUpKeepsTheTeamTogether) {
    server::world::forceStage(server, "king_war", 6);
    // The same text is refused for a created team. Matching accepts the request and replaces the
    // name.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, "a\nb"}), 0);
    ASSERT_TRUE(record->team);
    EXPECT_EQ(record->team->type, 0);
    EXPECT_EQ(record->team->name, "王者争霸") << "a name no label could show gives way to the matched teams' own";
    ASSERT_EQ(record->team->member->size(), 3u);
    // Starts at 1 because place 0 is the player himself.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_TRUE(server::world::isCast(*(*record->team->member)[i].playerId));
    EXPECT_EQ(sycee(), kSycee) << "matching is free";

    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_SIGN_UP_REQUEST{0}), kOutOfStage);
    server::world::forceStage(server, "king_war", 1);
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_SIGN_UP_REQUEST{0}), 0);
    EXPECT_EQ(record->signUp, 1);
    // The same request lets a member leave in other tests; here the sign-up alone stands in the
    // way.
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{teamId(), account}), kSignedUp);
}

TEST_F(ContestTeamHandlersTest, AMemberOfACastTeamMayLeaveButNotRuleIt) {
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_JOIN_REQUEST{42, 0}), kNoInvitation);
    const auto first = server::contest::inviteFromCast(server, account, 1);
    ASSERT_TRUE(until([&] { return invitation.has_value(); }));
    EXPECT_EQ(invitation->infos->front().teamId, first);
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_JOIN_REQUEST{first, 1}), 0);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_JOIN_REQUEST{first, 0}), kNoInvitation) << "a refused invitation is gone";

    // Without this the refused invitation would still be there, and the wait in `joinCastTeam`
    // would pass before the new one arrived.
    invitation.reset();
    const auto id = joinCastTeam(2);
    ASSERT_EQ(teamId(), id);
    EXPECT_NE(record->leiZhuTeamId, id);
    const auto& members = *record->team->member;
    ASSERT_EQ(members.size(), 3u);
    const std::int64_t leader = *record->team->leader, mate = *members[1].playerId;
    EXPECT_NE(leader, account);
    // The order is complete and names only members, so the refusal can come only from the player
    // not being the leader.
    EXPECT_EQ(answerTo(c2s::CHANGE_CONTEST_TEAM_POSITION_REQUEST{id, ids({account, leader, mate})}), kNotLeader);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_INVITE_REQUEST{id, ids({mate})}), kNotLeader);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{id, mate}), kNotLeader);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{id + 1, account}), kNoTeam) << "another team's id";

    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_CHAT_REQUEST{id, "在吗"}), 0);
    ASSERT_EQ(chat->chat->size(), 2u) << "a cast mate answers";
    EXPECT_TRUE(server::world::isCast(*chat->chat->back().playerId));

    // Removing oneself is how a member leaves, and it needs no leadership.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{id, account}), 0);
    EXPECT_FALSE(record->team) << "the player left";

    // The reigning champion keeps its members.
    invitation.reset();
    // Index 0 is the reigning champion's team, confirmed by the record on the next line. The
    // earlier joins use 1 and 2 because leaving has to be possible there.
    const auto champion = joinCastTeam(0);
    EXPECT_EQ(record->leiZhuTeamId, champion);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{champion, account}), kChampion);
    EXPECT_EQ(teamId(), champion);
}

TEST_F(ContestTeamHandlersTest, TheLeaderReordersHisOwnMembersOnly) {
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, ""}), 0);
    const auto& members = *record->team->member;
    const std::int64_t a = *members[1].playerId, b = *members[2].playerId, id = teamId();
    // The right length, but with an id that isn't in the team: an order must be made up of the
    // members themselves.
    EXPECT_EQ(answerTo(c2s::CHANGE_CONTEST_TEAM_POSITION_REQUEST{id, ids({account, a, 77})}), 1) << "a stranger";
    ASSERT_EQ(answerTo(c2s::CHANGE_CONTEST_TEAM_POSITION_REQUEST{id, ids({b, account, a})}), 0);
    // Positions are text counted from 1. The order sent was b, the player, a, so they must read
    // "1", "2" and "3" in that order.
    for (const auto& m : *record->team->member)
        EXPECT_EQ(m.position, m.playerId == b ? "1" : m.playerId == account ? "2" : "3");
}

TEST_F(ContestTeamHandlersTest, OnlyAFinalistInspiresHisOwnMembersWhileBetsAreTakenAtTheServersPrice) {
    server::world::forceStage(server, "king_war", kBetting);
    const auto finalists = server::contest::finalists(server);
    ASSERT_EQ(finalists.size(), 2u);
    const auto& teams = server::world::cast(server).teams();
    // Finalists are given as contest ids, while `joinCastTeam` wants an index. The search finds
    // the team behind the id, and its distance from `begin()` is the index.
    const auto finalist =
        std::ranges::find_if(teams, [&](const auto& t) { return kCastTeamBase + t.id == finalists[0]; });
    ASSERT_NE(finalist, teams.end());

    // A matched team of the player's own is in no final.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, ""}), 0);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{teamId(), account, 10}), kNotFinalist);
    // A player can be in one team only, so he has to leave before he can join the finalist. He
    // can, as this team was never signed up.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{teamId(), account}), 0);

    const auto id = joinCastTeam(std::size_t(finalist - teams.begin()));
    ASSERT_EQ(id, finalists[0]);
    const std::int64_t mate = *(*record->team->member)[0].playerId;
    // Reads the current record at each call, so it shows the state after the latest request. The
    // pair of -1 for a player who isn't in the team can't be mistaken for a real count.
    const auto inspired = [&](std::int64_t player) {
        for (const auto& m : *record->team->member)
            if (m.playerId == player) return std::pair(m.inspireNum.value_or(0), m.inspireSycee.value_or(0));
        return std::pair(-1, -1);
    };
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{id, 77, 10}), kNoTeam) << "a stranger";
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{id, mate, 1}), kInspirePrice) << "the price sent is checked";
    EXPECT_EQ(sycee(), kSycee);
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{id, mate, 10}), 0);
    EXPECT_EQ(inspired(mate), std::pair(1, 10));
    EXPECT_EQ(sycee(), kSycee - 10);
    // The price follows the team's total, not the member's: it is the player's own first
    // inspiration but the team's second, so it costs 20 and not 10.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{id, account, 20}), 0) << "the team's second costs row 2";
    EXPECT_EQ(inspired(account), std::pair(1, 20));

    server::world::forceStage(server, "king_war", kBetting + 1);
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{id, mate, 30}), kInspireClosed) << "the final has begun";
    server::world::forceStage(server, "king_war", kBetting);
    // 29 for the mate and the 1 the player already has make 30, so the limit is on the team's sum
    // and not on a single member.
    server.db().exec("UPDATE contest_inspire SET num = 29 WHERE player = ?", {mate});
    EXPECT_EQ(answerTo(c2s::CONTEST_TEAM_INSPIRE_REQUEST{id, mate, 300}), kInspireFull) << "the team holds 30";
    // Only the two accepted inspirations were paid, 10 + 20; the refusals for the closed stage and
    // the full team took nothing.
    EXPECT_EQ(sycee(), kSycee - 30);
}

}  // namespace
}  // namespace nf::contest_team_handlers_test
