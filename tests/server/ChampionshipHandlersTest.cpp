// The stand-in's championship: joining only while it runs and from level 35, the record fielding the main and the
// defence line-ups, hosting kept as asked and only for a joined player, and the rank list by score.
#include <gtest/gtest.h>

#include "messages/lineup.h"
#include "support/StandInClient.h"
#include "world/Timetable.h"

namespace nf {
namespace {

constexpr int kNotRunning = 3931, kTooLow = 3932, kNotJoined = 3933, kBoxNotEarned = 3935;

struct ChampionshipHandlersTest : test::StandInClient {
    ChampionshipHandlersTest() : StandInClient("champion", Later) {
        protocol.add<s2c::UPADTE_CHAMPIONS_STATUS>(scope, [&](const auto& m) { status = m.status.value_or(0); });
        protocol.add<s2c::GAIN_CHAMPIONS_INFO>(scope, [&](const auto& m) { record = m, ++answers; });
        protocol.add<s2c::NOT_JOIN>(scope, [&](const auto&) { ++notJoined, ++answers; });
        protocol.add<s2c::UPDATE_HOSTING_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::CHAMPIONS_RANK>(scope, [&](const auto& m) { rank = m, ++answers; });
        makeCharacter(40, {});
        server::world::forceStage(server, "championship", 2);
        logIn();
        EXPECT_TRUE(until([&] { return status != 0; }));
    }
    void setStatus(int value) { server::world::forceStage(server, "championship", value); }

    int status = 0, notJoined = 0;
    std::optional<s2c::GAIN_CHAMPIONS_INFO> record;
    std::optional<s2c::CHAMPIONS_RANK> rank;
};

TEST_F(ChampionshipHandlersTest, APlayerJoinsWhileItRunsAndTheRecordFieldsHisLineUps) {
    EXPECT_EQ(status, 2) << "the login says it runs";
    EXPECT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    EXPECT_EQ(notJoined, 1);

    setStatus(1);
    EXPECT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), kNotRunning);
    setStatus(2);
    server.db().exec("UPDATE players SET level = 34 WHERE account = ?", {account});
    EXPECT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), kTooLow);
    server.db().exec("UPDATE players SET level = 40 WHERE account = ?", {account});
    server.db().exec("DELETE FROM lineups WHERE account = ?", {account});
    server.db().exec("INSERT INTO lineups VALUES (?, 1, 5, 901), (?, 5, 2, 902)", {account, account});

    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    ASSERT_TRUE(record && record->info);
    const auto& info = *record->info;
    EXPECT_EQ(info.atkFormation, (std::vector<std::int64_t>{0, 0, 0, 0, 901, 0, 0, 0, 0}));
    EXPECT_EQ(info.defFormation, (std::vector<std::int64_t>{0, 902, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record->hosting, false);

    record.reset();
    EXPECT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    EXPECT_TRUE(record) << "joined: the record answers";
    ASSERT_EQ(answerTo(c2s::GAIN_RANK_INFO{}), 0);
    ASSERT_TRUE(rank && rank->infos);
    ASSERT_EQ(rank->infos->size(), 1u);
    EXPECT_EQ(rank->myRank, 1);
}

TEST_F(ChampionshipHandlersTest, HostingIsKeptAsAskedAndOnlyForAJoinedPlayer) {
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), kNotJoined);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{}), 1) << "a request without its flag";
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), 0);
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), 0);
    record.reset();
    ASSERT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->hosting, true) << "asked twice for on: on";
}

TEST_F(ChampionshipHandlersTest, ABoxOpensOnceItsCountIsReachedAndTheNextOneWaitsForMore) {
    int opened = 0;
    protocol.add<s2c::OPEN_BOX_SUCESS>(scope, [&](const auto&) { ++opened, ++answers; });
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{2}), kNotJoined);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{2}), kBoxNotEarned) << "no match fought";
    server.db().exec("UPDATE champions SET matches = 5 WHERE account = ?", {account});
    ASSERT_EQ(answerTo(c2s::OPEN_BOX{2}), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{2}), kBoxNotEarned) << "the second box of the kind wants more matches";
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{3}), kBoxNotEarned) << "the stand-in takes no championship bets";
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{5}), kBoxNotEarned)
        << "a team contest box wants contest wins, not championship matches";
    record.reset();
    ASSERT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    EXPECT_EQ(record->boxes, (std::vector<std::int32_t>{0, 1, 0, 0}));
}

}  // namespace
}  // namespace nf
