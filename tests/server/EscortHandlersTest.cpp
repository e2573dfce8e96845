// The stand-in's escort race as far as its entry: the own cart with its four parts for its guild's members only, the
// race's carts with the own one among rivals of other servers, and the last race's results with the own server's
// best guild.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Server.h"
#include "messages/escort.h"
#include "support/StandInClient.h"
#include "world/SharedState.h"

namespace nf {
namespace {

constexpr double kEpoch = 1798848000;                               // a Saturday, 08:00 UTC+8
constexpr double kRaceHalf = kEpoch + 6 * 86400 + 2 * 3600 + 1800;  // Friday 10:30

struct EscortHandlersTest : test::StandInClient {
    EscortHandlersTest() : StandInClient("escortleader", Later) {
        clock = kEpoch;
        protocol.add<s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE>(scope, [&](const auto& m) { one = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_RESPONSE>(scope, [&](const auto& m) { race = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE>(scope, [&](const auto& m) { history = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_ENROLL_RESPONSE>(scope, [&](const auto& m) { enrolled = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_DEPLOY_RESPONSE>(scope, [&](const auto& m) { deployed = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE>(scope, [&](const auto& m) { quality = m, ++answers; });
        makeCharacter(45, {{4, 60}});
        guild = server::world::foundGuild(server, account, "铁衣门", "2_3_5_1").value();
        logIn();
    }
    std::int64_t guild = 0;
    std::optional<s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE> one;
    std::optional<s2c::ESCORT_AGENCY_RESPONSE> race;
    std::optional<s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE> history;
    std::optional<s2c::ESCORT_AGENCY_ENROLL_RESPONSE> enrolled;
    std::optional<s2c::ESCORT_AGENCY_DEPLOY_RESPONSE> deployed;
    std::optional<s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE> quality;
    /// The defenders of a part of a cart, in their places.
    static std::vector<std::int64_t> defenders(const s2c::EscortCart& cart, int part) {
        std::vector<std::int64_t> out;
        for (const auto& p : *cart.partInfo)
            if (*p.type == part && p.player)  // an empty list comes as none
                for (const auto& d : *p.player) out.push_back(*d.playerId);
        return out;
    }
    void fill(int part, int count) {
        for (int i = 0; i < count; ++i)
            server.db().exec("INSERT INTO escort_defenders (guild, player, part, place) VALUES (?, ?, ?, ?)",
                             {guild, std::int64_t(9000 + part * 10 + i), part, std::int64_t(i)});
    }
};

TEST_F(EscortHandlersTest, TheEntryAnswersTheOwnCartTheRaceAndTheLastResults) {
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guild, 1}), 0);
    ASSERT_TRUE(one->cardInfo);
    EXPECT_EQ(*one->type, 1);
    EXPECT_EQ(one->cardInfo->partInfo->size(), 4u);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guild + 1, 2}), 1) << "another guild's defenders";

    clock = kRaceHalf;
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_REQUEST{}), 0);
    ASSERT_TRUE(race->cardInfo);
    EXPECT_EQ(race->cardInfo->size(), 7u) << "the own cart and six rivals";
    const auto own = std::ranges::find_if(*race->cardInfo, [&](const auto& c) { return *c.guildId == guild; });
    ASSERT_NE(own, race->cardInfo->end());
    EXPECT_FLOAT_EQ(*own->score, 10.0f * 1800) << "quality 1's factor for every second of the race";

    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST{}), 0);
    ASSERT_TRUE(history->cardRankInfo);
    EXPECT_EQ(history->cardRankInfo->myGuildId.value_or(0), guild) << "the server's only cart is its best";
}

TEST_F(EscortHandlersTest, AMemberDefendsOnePartUpToItsCapacityInTheSignUpAndLateForSycee) {
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 2311) << "Saturday: no sign-up";
    clock = kEpoch + 5 * 86400 + 3 * 3600;  // Thursday 11:00
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 0);
    EXPECT_EQ(defenders(*enrolled->cardInfo, 1), std::vector<std::int64_t>{account});
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{3}), 0);
    EXPECT_TRUE(defenders(*enrolled->cardInfo, 1).empty()) << "one part at a time";
    EXPECT_EQ(defenders(*enrolled->cardInfo, 3), std::vector<std::int64_t>{account});
    fill(2, 5);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{2}), 2312) << "the flag is full";
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{5}), 1);
    clock = kRaceHalf;
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{4}), 0) << "a late defender pays 50 of his 60 sycee";
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 5) << "10 sycee left";
    EXPECT_EQ(defenders(*enrolled->cardInfo, 4), std::vector<std::int64_t>{account});
    clock = kEpoch + 6 * 86400 + 3 * 3600 + 60;  // Friday 11:01
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 2311);
}

TEST_F(EscortHandlersTest, OnlyTheLeaderMovesDefendersAndUpgradesTheCartOnceForItsProsperity) {
    clock = kEpoch + 5 * 86400 + 3 * 3600;
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guild, 1}), 0);
    fill(1, 3);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 1, 0}), 4402) << "not a member of the guild";
    server::world::join(server, guild, 9011);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 3, 0}), 0);
    EXPECT_EQ(defenders(*deployed->cardInfo, 1), (std::vector<std::int64_t>{9010, 9012}));
    EXPECT_EQ(defenders(*deployed->cardInfo, 3), std::vector<std::int64_t>{9011});
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 1, 1}), 0);
    EXPECT_EQ(defenders(*deployed->cardInfo, 1), (std::vector<std::int64_t>{9010, 9011, 9012}));

    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{3}), 5) << "prosperity 0";
    auto g = *server::world::guild(server.db(), guild);
    g.prosperity = 600;
    server::world::saveGuild(server.db(), g);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{3}), 0);
    EXPECT_EQ(*quality->quality, 3);
    EXPECT_EQ(server::world::guild(server.db(), guild)->prosperity, 100);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{4}), 2313) << "once";

    server::world::setPost(server.db(), guild, account, server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 2, 0}), 4401);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{4}), 4401);
}

}  // namespace
}  // namespace nf
