// The worship hall and befriending on the stand-in: one worship a member a day, paid and counted for the guild; a box
// opens once its progress is reached and only once; befriends go to members of the same guild, within the day's
// count, once each; a player without a guild is told the guild is gone. The member list counts what each member
// earned of contribution, in all and today.
#include <gtest/gtest.h>

#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "support/StandInClient.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf {
namespace {

constexpr int kGuildGone = 1004, kNotMember = 4402, kWorshipped = 4421, kBoxLocked = 4423, kBoxOpened = 4424,
              kBefriendUsed = 4425;

struct WorshipHandlersTest : test::StandInClient {
    WorshipHandlersTest() : StandInClient("devout", Later) {
        protocol.add<s2c::GUILD_STAT_INFO_REULT>(scope, [&](const auto& m) { state = m; });
        protocol.add<s2c::GUILD_MEMBER_INFO_LIST>(
            scope, [&](const auto& m) { members = m.infos.value_or(std::vector<s2c::GuildMemberInfo>{}); });
        makeCharacter(30, {{server::players::kCoin, 100000}, {server::players::kSycee, 1000}});
        logIn();
    }
    std::int64_t found() {
        const auto guildId = server::world::foundGuild(server, account, "铁衣门", "1_1_1_1");
        EXPECT_TRUE(guildId);
        return guildId.value_or(0);
    }
    s2c::GUILD_STAT_INFO_REULT stat() {
        state.reset();
        answerTo(c2s::GUILD_STAT_INFO{}, [&] { return state.has_value(); });
        return state.value_or(s2c::GUILD_STAT_INFO_REULT{});
    }
    std::int64_t balance(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }
    /// Another character on the player's server, never logged in.
    std::int64_t otherPlayer(const std::string& userId) {
        auto& db = server.db();
        const int serverId = server::world::serverOfLogin(server.config().groupId, 1);
        const auto id = server::world::newAccountId(db, serverId);
        db.exec("INSERT INTO accounts (id, user_id, server_id, logins) VALUES (?, ?, ?, 1)",
                {id, userId, std::int64_t{serverId}});
        db.exec("INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, ?, 1, 77, 40, 0)",
                {id, userId});
        return id;
    }

    /// A member's row in the member list the stand-in sends now: total and today's contribution.
    std::pair<int, int> earned(std::int64_t playerId) {
        members.clear();
        EXPECT_TRUE(refusalsOf(c2s::GAIN_GUILD_MEMBER{}).empty());
        for (const auto& m : members)
            if (m.playerId == playerId) return {m.totleDedication.value_or(-1), m.todayDedication.value_or(-1)};
        ADD_FAILURE() << playerId << " is not in the member list";
        return {-1, -1};
    }

    std::optional<s2c::GUILD_STAT_INFO_REULT> state;
    std::vector<s2c::GuildMemberInfo> members;
};

TEST_F(WorshipHandlersTest, OneWorshipADayRaisesTheGuildsProgressAndOpensItsBoxOnce) {
    EXPECT_EQ(refusalsOf(c2s::WORSHIP{1}), std::vector<int>{kGuildGone});
    const auto guildId = found();
    EXPECT_EQ(refusalsOf(c2s::OPEN_WORSHIP_BOX{50}), std::vector<int>{kBoxLocked});

    // Grade 3 (200 sycee) adds 60 points, 100 experience and prosperity; a second worship the same day is refused.
    EXPECT_TRUE(refusalsOf(c2s::WORSHIP{3}).empty());
    EXPECT_EQ(refusalsOf(c2s::WORSHIP{1}), std::vector<int>{kWorshipped});
    const auto now = stat();
    EXPECT_EQ(now.worshipCount, 1);
    EXPECT_EQ(now.secondlyProgress, 60);
    EXPECT_EQ(now.lastPlayerName, "林");
    EXPECT_EQ(server::world::guild(server.db(), guildId)->exp, 100);
    EXPECT_EQ(balance(server::players::kSycee), 800);

    EXPECT_TRUE(refusalsOf(c2s::OPEN_WORSHIP_BOX{50}).empty());
    EXPECT_EQ(refusalsOf(c2s::OPEN_WORSHIP_BOX{50}), std::vector<int>{kBoxOpened});
    EXPECT_EQ(balance(server::players::kCoin), 100000 + 20000) << "the box gives what its preview shows";
}

TEST_F(WorshipHandlersTest, TheMemberListCountsTheContributionEachMemberEarnedInAllAndTodayUntilHeLeaves) {
    clock = 1798848000;  // 00:00 UTC+8
    const auto guildId = found();
    const auto brother = otherPlayer("brother");
    ASSERT_TRUE(server::world::join(server, guildId, brother));
    EXPECT_EQ(earned(account), std::make_pair(0, 0));

    ASSERT_TRUE(refusalsOf(c2s::WORSHIP{2}).empty());
    const int once = static_cast<int>(balance(server::players::kDedication));
    ASSERT_GT(once, 0);
    EXPECT_EQ(earned(account), std::make_pair(once, once));
    EXPECT_EQ(earned(brother), std::make_pair(0, 0)) << "each member his own";

    // Spending it (the guild stores, the practice) takes from what he holds, not from what he earned.
    server.db().exec("UPDATE resources SET amount = 0 WHERE account = ? AND kind = ?",
                     {account, std::int64_t{server::players::kDedication}});
    EXPECT_EQ(earned(account), std::make_pair(once, once));

    // The next day: today's count starts again, the total goes on.
    clock = *clock + 86400;
    EXPECT_EQ(earned(account), std::make_pair(once, 0));
    ASSERT_TRUE(refusalsOf(c2s::WORSHIP{2}).empty());
    EXPECT_EQ(earned(account), std::make_pair(2 * once, once));

    // An expelled member takes nothing of it with him: back in the guild he counts from 0.
    server::guild::countContribution(server, guildId, brother, 40);
    EXPECT_EQ(earned(brother), std::make_pair(40, 40));
    ASSERT_TRUE(refusalsOf(c2s::OPERATE_GUILD{4, brother}).empty());
    ASSERT_TRUE(server::world::join(server, guildId, brother));
    EXPECT_EQ(earned(brother), std::make_pair(0, 0));
}

TEST_F(WorshipHandlersTest, BefriendingIsForTheGuildsOtherMembersWithinTheDaysCount) {
    const auto guildId = found();
    const auto stranger = otherPlayer("stranger");
    const auto brother = otherPlayer("brother");
    ASSERT_TRUE(server::world::join(server, guildId, brother));

    EXPECT_EQ(refusalsOf(c2s::MAKE_PLAYER{1, stranger}), std::vector<int>{kNotMember});
    EXPECT_EQ(refusalsOf(c2s::MAKE_PLAYER{1, account}), std::vector<int>{kNotMember});
    EXPECT_TRUE(refusalsOf(c2s::MAKE_PLAYER{1, brother}).empty());
    EXPECT_EQ(balance(server::players::kCoin), 100000 - 20000);
    // VIP 0 allows one befriend a day.
    EXPECT_EQ(refusalsOf(c2s::MAKE_PLAYER{1, brother}), std::vector<int>{kBefriendUsed});
}

}  // namespace
}  // namespace nf
