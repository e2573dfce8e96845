// The stand-in's rank rewards of the day: once the day's ranks are settled (the arena at its evening hour, the hero
// duel when its day is over), a ranked player finds his rank's reward in his mail, once that day, however often the
// hour is passed again; a player unranked in the duel finds none.
#include <gtest/gtest.h>

#include <string>

#include "messages/arena.h"
#include "messages/hero_duel.h"
#include "support/StandInClient.h"
#include "world/Timetable.h"

namespace nf {
namespace {

struct RankRewardMailsTest : test::StandInClient {
    RankRewardMailsTest() : StandInClient("ranked", Later) {
        makeCharacter(30, {});
        logIn();
        protocol.add<s2c::ARENA_HOME_INFO>(scope, [&](const auto& m) { arenaRank = m.myRank.value_or(-1); });
        protocol.add<s2c::GET_HERO_DUEL_INFO_RESPONSE>(scope, [&](const auto& m) { duelRank = m.myRank.value_or(0); });
    }
    struct Mail {
        std::string body, attachments;
    };
    std::vector<Mail> mails(const std::string& title) {
        std::vector<Mail> out;
        for (const auto& row :
             server.db().query("SELECT body, attachments FROM mails WHERE account = ? AND title = ?", {account, title}))
            out.push_back({server::asText(row[0]), server::asText(row[1])});
        return out;
    }
    /// The stand-in's pushes of a forced stage, gone out and read.
    void pushed() {
        const int before = echoes;
        server.poll();
        client.send(c2s::NET_ECHO{"after", 0, {}});
        EXPECT_TRUE(until([&] { return echoes > before; }));
    }
    /// The event's stage passed again, as on a second evening of the same day.
    void settleAgain(std::string_view event, int rest, int settled) {
        server::world::forceStage(server, event, rest);
        pushed();
        server::world::forceStage(server, event, settled);
        pushed();
    }
    int arenaRank = -1, duelRank = -1;
};

TEST_F(RankRewardMailsTest, TheArenaAndTheDuelPayTheDaysRankRewardByMailOnce) {
    // On the ladder (its foot) and in a duel group, ranked.
    client.send(c2s::ARENA_GET_HOME_INFO{});
    ASSERT_TRUE(until([&] { return arenaRank >= 0; }));
    server::world::forceStage(server, "hero_duel", 1);
    client.send(c2s::GET_HERO_DUEL_INFO_REQUEST{});
    ASSERT_TRUE(until([&] { return duelRank >= 0; }));
    EXPECT_TRUE(mails("群豪榜每日奖励").empty() && mails("英雄大会每日奖励").empty()) << "nothing before the hour";

    server::world::forceStage(server, "hero_duel", 2);
    pushed();
    EXPECT_TRUE(mails("英雄大会每日奖励").empty()) << "an unranked duellist earns nothing";

    server.db().exec("UPDATE hero_duel_players SET ranked = 1 WHERE player = ?", {account});
    // The arena's hour passes here, whatever the real hour (after 21:00 the session saw it pass at login).
    settleAgain("arena", 0, 1);
    settleAgain("hero_duel", 1, 2);
    ASSERT_TRUE(until([&] { return mails("群豪榜每日奖励").size() == 1 && mails("英雄大会每日奖励").size() == 1; }));
    const auto arena = mails("群豪榜每日奖励").front();
    EXPECT_NE(arena.body.find("第" + std::to_string(arenaRank + 1) + "名"), std::string::npos) << arena.body;
    EXPECT_FALSE(arena.attachments.empty());
    EXPECT_FALSE(mails("英雄大会每日奖励").front().attachments.empty());

    settleAgain("arena", 0, 1);
    settleAgain("hero_duel", 1, 2);
    EXPECT_EQ(mails("群豪榜每日奖励").size(), 1u) << "once a day";
    EXPECT_EQ(mails("英雄大会每日奖励").size(), 1u);
}

}  // namespace
}  // namespace nf
