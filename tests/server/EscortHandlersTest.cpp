// The stand-in's escort race as far as its entry: the own cart with its four parts for its guild's members only, the
// race's carts with the own one among rivals of other servers, and the last race's results with the own server's
// best guild.
#include <gtest/gtest.h>

#include <algorithm>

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
        makeCharacter(45, {});
        guild = server::world::foundGuild(server, account, "铁衣门", "2_3_5_1").value();
        logIn();
    }
    std::int64_t guild = 0;
    std::optional<s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE> one;
    std::optional<s2c::ESCORT_AGENCY_RESPONSE> race;
    std::optional<s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE> history;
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

}  // namespace
}  // namespace nf
