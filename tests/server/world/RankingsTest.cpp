// The ranking service: boards that features feed and the cast fills, in order (higher first, the first to reach a
// value before the later), paged, with the asker's own place; and the power board's answer to a client.
#include <gtest/gtest.h>

#include <algorithm>

#include "messages/arena.h"
#include "support/StandInClient.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/Rankings.h"

namespace nf::test {
namespace {

using server::world::feedRanking;
using server::world::feedRankingBest;
using server::world::rankingPage;

std::vector<std::int64_t> idsOf(const server::world::RankPage& page) {
    std::vector<std::int64_t> ids;
    for (const auto& row : page.rows) ids.push_back(row.id);
    return ids;
}

struct RankingsTest : StandInClient {
    RankingsTest() : StandInClient("ranked", Later) {
        protocol.add<s2c::RANKING_LIST_TOP_POWER>(scope, [&](const auto& m) { reply = m, ++answers; });
        makeCharacter(30, {});
    }
    std::optional<s2c::RANKING_LIST_TOP_POWER> reply;
};

TEST_F(RankingsTest, ABoardListsHigherFirstAndTheEarlierOfEqualValuesFirst) {
    auto& db = server.db();
    // A board the cast holds no places on (it fills the tower's).
    feedRanking(db, "sample", 7, 12);
    feedRanking(db, "sample", 5, 30);
    feedRanking(db, "sample", 9, 12);
    feedRanking(db, "sample", 7, 12);      // the same value again keeps its arrival
    feedRankingBest(db, "sample", 5, 20);  // not a better value: kept at 30
    feedRanking(db, "other", 9, 99);
    const auto page = rankingPage(server, "sample", 0, 10, 9);
    EXPECT_EQ(idsOf(page), (std::vector<std::int64_t>{5, 7, 9}));
    EXPECT_EQ(page.rows[0].value, 30);
    EXPECT_EQ(page.rows[2].place, 3);
    EXPECT_EQ(page.myPlace, 3);
    EXPECT_EQ(page.total, 3);
    // A new value is a new arrival: 7 reaching 12 again after leaving it stands behind 9.
    feedRanking(db, "sample", 7, 11);
    feedRanking(db, "sample", 7, 12);
    EXPECT_EQ(idsOf(rankingPage(server, "sample", 0, 10, 0)), (std::vector<std::int64_t>{5, 9, 7}));
    server::world::dropRanking(db, "sample", 5);
    const auto after = rankingPage(server, "sample", 1, 10, 5);
    EXPECT_EQ(idsOf(after), std::vector<std::int64_t>{7});
    EXPECT_EQ(after.rows[0].place, 2);
    EXPECT_EQ(after.myPlace, 0) << "off the board";
}

TEST_F(RankingsTest, ThePowerBoardPagesTheCastAndThePlayersTogetherWithTheAskersOwnPlace) {
    logIn();
    // The account's own power is fed at its login; another account and the own servers' cast stand around it.
    auto& db = server.db();
    const auto own = rankingPage(server, server::world::kPowerBoard, 0, 0, account);
    ASSERT_GT(own.myPlace, 0) << "the login fed the account's power";
    constexpr std::int64_t kStrongest = 777, kMine = 40000;
    feedRanking(db, server::world::kPowerBoard, account, kMine);
    feedRanking(db, server::world::kPowerBoard, kStrongest, 9999999);
    db.exec(
        "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (777, '石破', 1, 77, 50, 0)");
    // The board as it must read: the cast of servers 1001-1003 by power, the two players among them.
    std::vector<std::pair<double, std::int64_t>> expected{{9999999, kStrongest}, {kMine, account}};
    for (const auto& member : server::world::cast(server).players())
        if (member.server / 1000 == 1)
            expected.emplace_back(double(server::world::powerOf(server, member)), member.playerId);
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int mine = 0;
    while (expected[std::size_t(mine)].second != account) ++mine;

    ASSERT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{1, 0, 3, 0, 0, 0}), 0);
    ASSERT_TRUE(reply && reply->rankInfo);
    const auto& first = *reply->rankInfo;
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i].playerId, expected[i].second) << i;
        EXPECT_EQ(first[i].ranking, int(i) + 1);
    }
    EXPECT_EQ(first[1].name, server::world::cast(server).player(expected[1].second)->name);
    EXPECT_EQ(reply->myRanking, mine + 1);
    EXPECT_EQ(reply->myBestValue, kMine);
    EXPECT_EQ(reply->lastPower, std::int64_t(expected[2].first));

    ASSERT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{1, mine, 3, 0, 0, 0}), 0);
    ASSERT_TRUE(reply->rankInfo);
    ASSERT_FALSE(reply->rankInfo->empty());
    EXPECT_EQ((*reply->rankInfo)[0].playerId, account);
    EXPECT_EQ((*reply->rankInfo)[0].name, "林");
    EXPECT_EQ((*reply->rankInfo)[0].ranking, mine + 1);
    if (std::size_t(mine) + 1 < expected.size()) {
        EXPECT_EQ((*reply->rankInfo)[1].playerId, expected[std::size_t(mine) + 1].second);
    }

    ASSERT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{1, int(expected.size()), 10, 0, 0, 0}), 0);
    EXPECT_FALSE(reply->rankInfo) << "past the end: no rows";
    EXPECT_EQ(reply->myRanking, mine + 1);

    // A type that no board answers, and a negative page, are bad requests.
    EXPECT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{17, 0, 10, 0, 0, 0}), server::errors::kBadRequest);
    EXPECT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{1, -1, 10, 0, 0, 0}), server::errors::kBadRequest);
}

}  // namespace
}  // namespace nf::test
