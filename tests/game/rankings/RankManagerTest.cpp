// The leaderboards' cache against the stand-in's power board, and its extras on pages handed to it: the load-more
// rule, the top-ten place and badge, praises, the guild board's application flags and the massacre's challenges.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/tower.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

using rankings::RankBoard;
using rankings::RankManager;

class RankManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        auto& events = player.game().get<Director>();
        for (const auto* event :
             {&RankManager::GETRANKDATADONE, &RankManager::POST_MSG_BOSSFIGHT, &RankManager::GetFactionList})
            events.listen(scope, *event, [this, event](const RankBoard& board) {
                heard.push_back(std::string(event->name) + ":" + std::to_string(board.type) + ":" +
                                std::to_string(board.size()));
            });
    }
    RankManager& ranks() { return player.game().get<RankManager>(); }
    template <class M>
    void deliver(const M& message) {
        player.game().get<net::Protocol>().dispatch(message);
    }
    bool heardPage(const std::string& entry) {
        return player.waitFor([&] { return !heard.empty() && heard.back() == entry; }, entry);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    Scope scope;
    std::vector<std::string> heard;
};

TEST_F(RankManagerTest, PagesOfThePowerBoardComeFromTheServerAndALongerListOnlyWhenTheCacheIsShort) {
    ranks().RequestDataFromServer(1, 0, 10);
    ASSERT_TRUE(heardPage("RankManager.getRankDataDone:1:10"));
    const auto rows = ranks().getDataMapByType(1)->rows();
    EXPECT_EQ(ranks().isInTen(rows[2].playerId), 3);
    EXPECT_EQ(ranks().getPlayerInfoByTypePlayerID(1, rows[4].playerId)->name, rows[4].name);

    // Load more: 21 asks 20, 55 asks 50; 9 rounds to 0 and announces the cached page at once.
    ranks().RequestDataFromServerByMore(1, 0, 21);
    ASSERT_TRUE(heardPage("RankManager.getRankDataDone:1:20"));
    const std::int64_t eleventh = ranks().getDataMapByType(1)->rows()[10].playerId;
    EXPECT_EQ(ranks().isInTen(eleventh), 20);
    heard.clear();
    ranks().RequestDataFromServerByMore(1, 0, 9);
    ranks().RequestDataFromServerByMore(1, 0, 20);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"RankManager.getRankDataDone:1:20", "RankManager.getRankDataDone:1:20"}));
    // 55 asks 50: the board holds fewer, and all come.
    ranks().RequestDataFromServerByMore(1, 0, 55);
    ASSERT_TRUE(player.waitFor([&] { return heard.size() == 3; }, "the longest page"));
    EXPECT_GT(ranks().getDataMapByType(1)->size(), 20);
    EXPECT_LE(ranks().getDataMapByType(1)->size(), 50);

    // Types outside the boards send nothing; the ladder's board is its manager's and is not cached here.
    heard.clear();
    for (const int type : {0, 21, 20}) {
        ranks().RequestDataFromServer(type, 0, 10);
        ranks().RequestDataFromServerByMore(type, 0, 10);
    }
    player.settle();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ranks().getDataMapByType(20), nullptr);
    EXPECT_TRUE(player.takeFaults().empty());

    ranks().restart();
    EXPECT_EQ(ranks().getDataMapByType(1), nullptr);
    EXPECT_EQ(ranks().isInTen(rows[0].playerId), 20);
    EXPECT_EQ(ranks().delayTime(1), 1);
}

TEST_F(RankManagerTest, PraisesFlagsAndChallengesChangeTheCachedPagesOfTheirBoardsOnly) {
    const std::int64_t me = player.game().get<model::MainPlayer>().getPlayerId();
    const auto row = [](std::int64_t id) {
        s2c::RankPlayerRecord r;
        r.playerId = id;
        r.goodNum = 4;
        return r;
    };
    deliver(s2c::RANKING_LIST_TOP_POWER{std::vector{row(7), row(me)}, 2, 100, 5, 90});
    deliver(s2c::RANKING_LIST_WORLD_BOSS{std::vector{row(me)}, 1, 100, 5, 0, 0});
    deliver(s2c::ADVENTURE_MASSACRE_RANKING{std::vector{row(me)}, 1, 0, 5, 0, std::vector<std::int64_t>{7}});
    // The boss and guild-level pages announce their own event after the common one.
    EXPECT_EQ(heard[1], "RankManager.getRankDataDone:6:1");
    EXPECT_EQ(heard[2], "RankManager.postMsgForBossFight:6:1");

    ranks().pariseSuccess(me);
    ranks().pariseSuccess(7);
    EXPECT_EQ(ranks().getDataMapByType(1)->praiseCount, 6);
    EXPECT_EQ(ranks().getDataMapByType(1)->rows()[0].goodNum, 5);
    EXPECT_EQ(ranks().getDataMapByType(1)->rows()[1].goodNum, 5);
    EXPECT_EQ(ranks().getDataMapByType(6)->praiseCount, 6);
    EXPECT_EQ(ranks().getDataMapByType(13)->praiseCount, 5);  // the massacre board is not praised
    EXPECT_EQ(ranks().getDataMapByType(13)->rows()[0].goodNum, 4);

    EXPECT_FALSE(ranks().canTiaoZhan(7));
    EXPECT_TRUE(ranks().canTiaoZhan(8));
    ranks().pushTiaoZhanId(8);
    ranks().pushTiaoZhanId(8);
    EXPECT_EQ(*ranks().getDataMapByType(13)->challengeId, (std::vector<std::int64_t>{7, 8}));

    ranks().applyFlagSet({11}, true);  // no guild board yet: nothing
    EXPECT_TRUE(ranks().getApplyIdTable(5).empty());
    const auto guild = [](std::int64_t id) {
        s2c::RankGuildRecord g;
        g.guildId = id;
        return g;
    };
    heard.clear();
    deliver(s2c::RANK_LIST_GUILD_LEVEL{std::vector{guild(11), guild(12), guild(13)}, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"RankManager.getRankDataDone:7:3", "RankManager.GetFactionList:7:3"}));
    ranks().applyFlagSet({12}, true);
    EXPECT_EQ(ranks().getApplyIdTable(5), (std::vector<std::int64_t>{11, 13}));
    EXPECT_EQ(ranks().getApplyIdTable(0), (std::vector<std::int64_t>{11}));  // a limit below 1 still gives one
    ranks().applyFlagSet({12}, false);
    EXPECT_EQ(ranks().getApplyIdTable(2), (std::vector<std::int64_t>{11, 12}));

    // A west-tower page without its threshold is cached without rows.
    deliver(s2c::SERDANG_RANK_REPONSE{std::vector<s2c::SerdangRankRecord>{{1, "甲", 9, 100}}, std::nullopt, 1});
    EXPECT_FALSE(ranks().getDataMapByType(19)->rankInfo.has_value());

    EXPECT_EQ(RankManager::getTitlePic(3), "ui_new/leaderboard/n3.png");
    EXPECT_EQ(RankManager::getTitlePic(0), "ui_new/leaderboard/n1.png");
    EXPECT_EQ(RankManager::getTitlePic(11), "ui_new/leaderboard/n1.png");
}

}  // namespace
}  // namespace nf::test
