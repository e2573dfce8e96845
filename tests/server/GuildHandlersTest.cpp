// The stand-in's guild: the personal record after login, a look-up by id or by a typed name, an application a cast
// leader accepts in his own time, founding for 500 sycee, the post checks of the management operations, a hand-over
// that completes when the clock passes its day, and the wait before joining again after leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "Database.h"
#include "Server.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf::guild_handlers_test {
namespace {

namespace guild = server::guild;
namespace world = server::world;
using Ids = std::vector<std::int64_t>;

// The fixture logs a level-30 character in with 1000 sycee and keeps the last answer of each kind
// in an optional, so a test reads the field its request fills. A handler stores the message before
// it raises `answers`. The tests then compare those fields with the server's own database, which
// shows that a change was stored and not merely announced.
struct GuildHandlersTest : test::StandInClient {
    GuildHandlersTest() : StandInClient("guilder", Later) {
        // A fixed start time: from here a test moves the clock only by assigning to it, so
        // day-long waits need no real waiting.
        clock = 1798848000;
        protocol.add<s2c::MY_GUILD_MEMBER_INFO>(scope, [&](const auto& m) { personal = m, ++answers; });
        protocol.add<s2c::GUILD_INFO>(scope, [&](const auto& m) { info = m.info, ++answers; });
        protocol.add<s2c::GUILD_MEMBER_INFO_LIST>(scope, [&](const auto& m) { members = m.infos, ++answers; });
        protocol.add<s2c::APPLY_GUILD_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::OPTED_GUILD>(scope, [&](const auto& m) { opted = m, ++answers; });
        protocol.add<s2c::CREATE_GUILD>(scope, [&](const auto& m) { info = m.info, ++answers; });
        protocol.add<s2c::OPERATE_GUILD_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::EXIT_GUILD>(scope, [&](const auto&) { ++answers; });
        // These arrive without a request, so they are collected in order and leave `answers`
        // alone.
        protocol.add<s2c::GUILD_DYNAMIC>(scope, [&](const auto& m) { live.push_back(m); });
        // The character and its purse must exist before the login, and the handlers above must be
        // in place by then, since the personal record comes with the login.
        makeCharacter(30, {{server::players::kSycee, 1000}});
        logIn();
        until([&] { return personal.has_value(); });
    }
    /// A cast guild of the player's server and its leader.
    const world::CastGuild& castGuild() {
        for (const auto& g : world::cast(server).guilds())
            if (g.server == world::serverOf(account)) return g;
        // Without a guild on the player's server there is nothing to refer to, so the test fails
        // here and not on a bad reference.
        throw std::logic_error("no cast guild");
    }
    // Reads the members afresh from the database at each call, so a hand-over shows at once; 0
    // means that no member holds the leader's post.
    std::int64_t leaderOf(std::int64_t guildId) {
        for (const auto& m : world::membersOf(server.db(), guildId))
            if (m.post == world::Post::Leader) return m.playerId;
        return 0;
    }

    std::optional<s2c::MY_GUILD_MEMBER_INFO> personal;
    // Filled both by a look-up and by a founding, so it holds whichever came last.
    std::optional<s2c::GuildInfo> info;
    std::optional<std::vector<s2c::GuildMemberInfo>> members;
    std::optional<s2c::OPTED_GUILD> opted;
    // Grows until a test clears it; clear it before waiting for a particular change.
    std::vector<s2c::GUILD_DYNAMIC> live;
};

TEST_F(GuildHandlersTest, AGuildlessPlayerLooksUpAppliesAndIsAcceptedByTheCastLeader) {
    ASSERT_TRUE(personal);
    EXPECT_EQ(personal->guildId, 0);
    const auto& g = castGuild();
    // One request serves both look-ups: here the id travels as text, below the name does.
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_INFO{std::to_string(g.id)}), 0);
    EXPECT_EQ(info->name, g.name);
    // Both look-ups find the same guild, so without this reset the second check could pass on the
    // first answer.
    info.reset();
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_INFO{g.name}), 0);
    EXPECT_EQ(info->guildId, g.id);
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_INFO{"x' OR '1'='1"}), guild::kGuildGone) << "the typed text is only a name";

    EXPECT_EQ(answerTo(c2s::APPLY_GUILD{Ids{g.id}}), 0);
    // The answer to an application carries no guild data; only a new look-up shows the applied
    // flag.
    answerTo(c2s::GAIN_GUILD_INFO{std::to_string(g.id)});
    EXPECT_TRUE(info->apply.value_or(false));
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_MEMBER{}), guild::kGuildGone) << "not a member yet";

    // Runs the leader's act now and does not wait for the cast to get round to it; `cast` is who
    // acts and `target` whom it concerns.
    ASSERT_TRUE(world::CastActs::run(server, "guild.accept", {.cast = leaderOf(g.id), .target = account}));
    // The acceptance is told by a message the player did not ask for, so it has to be awaited.
    ASSERT_TRUE(until([&] { return opted.has_value(); }));
    EXPECT_EQ(opted->type, 1);
    EXPECT_EQ(world::guildOf(server.db(), account), g.id);
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_MEMBER{}), 0);
    ASSERT_TRUE(members);
    EXPECT_TRUE(std::any_of(members->begin(), members->end(), [&](const auto& m) { return m.playerId == account; }));

    // A member may appoint nobody, nor hand over, nor dissolve.
    for (int type : {1, 2, 4, 6, 8})
        EXPECT_EQ(answerTo(c2s::OPERATE_GUILD{type, leaderOf(g.id)}), guild::kNoPower) << type;

    // Leaving: no application for a day.
    EXPECT_EQ(answerTo(c2s::EXIT_GUILD{}), 0);
    EXPECT_EQ(answerTo(c2s::APPLY_GUILD{Ids{g.id}}), guild::kRejoinWait);
    // One second more than a day after leaving, so the result does not hang on how the last second
    // of the wait is counted.
    clock = *clock + 86401;
    EXPECT_EQ(answerTo(c2s::APPLY_GUILD{Ids{g.id}}), 0);
}

TEST_F(GuildHandlersTest, AFounderLeadsAndAHandOverCompletesAfterItsDay) {
    EXPECT_EQ(answerTo(c2s::CREATE_GUILD{"", "1_1_1_1"}), guild::kNameBad);
    EXPECT_EQ(answerTo(c2s::CREATE_GUILD{castGuild().name, "1_1_1_1"}), guild::kNameTaken);
    EXPECT_EQ(answerTo(c2s::CREATE_GUILD{"新帮,甲", "2_3_4_5"}), guild::kNameBad) << "a comma would split records";
    // What the fuzzer typed: a line break, control characters, and bytes that are not UTF-8 would break the one-line
    // labels that show the guild.
    for (const std::string name : {"a\nb", "\x01\x7f", "新\xe5", "\xc0\xaf"})
        EXPECT_EQ(answerTo(c2s::CREATE_GUILD{name, "2_3_4_5"}), guild::kNameBad) << name;
    // The first founding that passes, after seven refused names. The balance checked below is 1000
    // - 500 = 500, so the refusals cost nothing.
    EXPECT_EQ(answerTo(c2s::CREATE_GUILD{"新帮", "2_3_4_5"}), 0);
    // A rename obeys the same rule as a founding, and the refused text leaves the stored name as
    // it was.
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_NAME{"a\nb"}), guild::kNameBad);
    EXPECT_EQ(world::guild(server.db(), info->guildId.value_or(0))->name, "新帮");
    ASSERT_TRUE(info);
    const std::int64_t id = info->guildId.value_or(0);
    EXPECT_GE(id, world::kFoundedGuildBase);
    EXPECT_EQ(info->bannerId, "2_3_4_5");
    EXPECT_EQ(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                 {account, std::int64_t{server::players::kSycee}}),
              500);
    EXPECT_EQ(answerTo(c2s::EXIT_GUILD{}), guild::kLeaderStays);

    // A cast player of the server joins; the leader appoints and hands over.
    const world::CastPlayer* other = nullptr;
    // The loop does not stop at a match, so `other` ends as the last guildless cast player of the
    // server, or null if there is none.
    for (const auto* p : world::cast(server).playersOf(world::serverOf(account)))
        if (world::guildOf(server.db(), p->playerId) == 0) other = p;
    ASSERT_TRUE(other);
    ASSERT_TRUE(world::join(server, id, other->playerId));
    // The target must belong to the guild, even when the leader asks.
    EXPECT_EQ(answerTo(c2s::OPERATE_GUILD{2, 987}), guild::kNotMember);
    EXPECT_EQ(answerTo(c2s::OPERATE_GUILD{2, other->playerId}), 0);
    EXPECT_EQ(answerTo(c2s::OPERATE_GUILD{1, other->playerId}), 0);
    EXPECT_EQ(answerTo(c2s::OPERATE_GUILD{6, 0}), guild::kPending) << "one day-long operation at a time";
    answerTo(c2s::GAIN_GUILD_INFO{std::to_string(id)});
    EXPECT_EQ(info->state, 1);
    // The client gets the due time in milliseconds, hence the division. It lies 86399 seconds
    // after the order, one short of a full day.
    EXPECT_EQ(info->operateTime.value_or(0) / 1000, static_cast<std::int64_t>(*clock) + 86399);

    // One second before the due time. The polls below give the server its chance to complete the
    // hand-over too early, and the leader must still be the founder.
    clock = *clock + 86398;
    live.clear();
    for (int i = 0; i < 5; ++i) server.poll();
    EXPECT_EQ(leaderOf(id), account);
    // Now 86398 + 2 = 86400 seconds after the order, one past the due time, so the next polls
    // complete it.
    clock = *clock + 2;
    ASSERT_TRUE(until([&] { return !live.empty() && live.back().type == 10; }));
    EXPECT_EQ(leaderOf(id), other->playerId);
    // The old leader loses the post but stays a member.
    EXPECT_EQ(world::membersOf(server.db(), id).size(), 2u);
}

TEST_F(GuildHandlersTest, ARecordKeepsItsFieldsWhenANameHoldsAComma) {
    ASSERT_EQ(answerTo(c2s::CREATE_GUILD{"新帮", "2_3_4_5"}), 0);
    const std::int64_t id = info->guildId.value_or(0);
    // Messages gather in the outbox and leave with `send`.
    world::Outbox out(server);
    guild::record(server, out, id, 6, "甲,乙", {"丙,丁", "42"});
    out.send();
    // Takes the newest row, whatever else the guild's records already hold.
    const auto rows =
        server.db().query("SELECT mess FROM guild_records WHERE guild = ? ORDER BY rowid DESC LIMIT 1", {id});
    ASSERT_EQ(rows.size(), 1u);
    const std::string mess = server::asText(rows[0][0]);
    // Three plain commas part four fields. Had the comma in the third text been kept, there would
    // be at least four, and a reader splitting at commas would shift every later field.
    EXPECT_EQ(std::count(mess.begin(), mess.end(), ','), 3) << mess;
    // The comma inside the text has become a full-width one, while the one before 42 stays plain
    // as the separator.
    EXPECT_NE(mess.find("丙，丁,42"), std::string::npos) << mess;
}

TEST_F(GuildHandlersTest, InvitationsLiveADayAndOnlyTheRightPostsSpeakForTheGuild) {
    std::optional<s2c::GAIN_GUILD_INVITATION_REULT> invitations;
    protocol.add<s2c::GAIN_GUILD_INVITATION_REULT>(scope, [&](const auto& m) { invitations = m, ++answers; });
    protocol.add<s2c::OPERATE_INVITATION_REULT>(scope, [&](const auto&) { ++answers; });
    protocol.add<s2c::UPDATE_GUILD_INFO_SUCESS>(scope, [&](const auto&) { ++answers; });
    protocol.add<s2c::UPDATE_GUILD_BANNER_ID_RESULT>(scope, [&](const auto&) { ++answers; });
    const auto& g = castGuild();
    const std::int64_t leader = leaderOf(g.id);
    ASSERT_TRUE(world::CastActs::run(server, "guild.invite", {.cast = leader, .target = account}));
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_INVITATION{}), 0);
    ASSERT_TRUE(invitations && invitations->infos && invitations->infos->size() == 1u);
    EXPECT_EQ(invitations->infos->front().guildId, g.id);
    // Exactly 86400 seconds after the invitation, which is already too late: the last valid second
    // lies before the full day.
    clock = *clock + 86400;
    EXPECT_EQ(answerTo(c2s::OPERATE_INVITATION{1, g.id}), guild::kInvitationGone) << "a day old";
    // An expired invitation does not bar a new one from the same guild.
    ASSERT_TRUE(world::CastActs::run(server, "guild.invite", {.cast = leader, .target = account}));
    EXPECT_EQ(answerTo(c2s::OPERATE_INVITATION{1, g.id}), 0);
    EXPECT_EQ(world::guildOf(server.db(), account), g.id);

    // A member may not speak for the guild; the typed notice is only text.
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_INFO{1, "公告"}), guild::kNoPower);
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_NAME{"新名"}), guild::kNoPower);
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_BANNER{"1_1_1_1"}), guild::kNoPower);
    EXPECT_EQ(answerTo(c2s::SEND_GUILD_MAIL{"题", "文"}), guild::kNoPower);
    EXPECT_EQ(answerTo(c2s::GAIN_GUILD_APPLY{}), guild::kNoPower) << "the applications are the leaders'";
    // The refusal is about the post, and it comes whether or not the named player has applied.
    EXPECT_EQ(answerTo(c2s::AGREED_APPLY{leader}), guild::kNoPower);
    EXPECT_EQ(answerTo(c2s::DELETE_APPLY{leader}), guild::kNoPower);
    // The post is changed in the database alone, with no new login, so the requests below show
    // that the server looks it up each time.
    ASSERT_TRUE(world::setPost(server.db(), g.id, account, world::Post::Deputy));
    EXPECT_TRUE(refusalsOf(c2s::GAIN_GUILD_APPLY{}).empty()) << "a deputy reads them";
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_INFO{1, "'); DROP TABLE guilds; --"}), 0);
    // The quote and the semicolon come back unchanged, so the notice was stored as a value and did
    // not become part of a statement.
    EXPECT_EQ(world::guild(server.db(), g.id)->notice, "'); DROP TABLE guilds; --");
    // Tried as a deputy, who may write the notice, so the refusal can only concern the length.
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_INFO{1, std::string(121, 'a')}), guild::kTooLong);
    EXPECT_EQ(answerTo(c2s::UPDATE_GUILD_BANNER{"2_2_2_2"}), guild::kNoPower) << "the banner is the leader's";
}

}  // namespace
}  // namespace nf::guild_handlers_test
