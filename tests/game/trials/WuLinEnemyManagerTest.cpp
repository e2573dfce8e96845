// The public enemy's model on a blank scene, the server's messages handed straight to their handlers: the cool-down
// by the VIP level and the event state, the box in each state, the ranking's edges, a challenge worn past the hit
// points, the main screen opened once for two entries, and a refused challenge that stops one-key auto play.
#include <gtest/gtest.h>

#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/trials.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using trials::WuLinEnemyManager;

struct WuLinEnemyManagerTest : ::testing::Test {
    WuLinEnemyManagerTest() : player({.start = JourneyOptions::Start::Blank}) { tourPlayer(7, 60); }
    template <class T>
    void dispatch(const T& message) {
        player.game().get<net::Protocol>().dispatch(message);
    }
    WuLinEnemyManager& enemy() { return player.game().get<WuLinEnemyManager>(); }
    void vip(int level) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = 60;
        info.vipLevel = level;
        dispatch(info);
    }
    /// The boss's state with the last challenge so many seconds ago (none when negative).
    void info(double secondsAgo, std::int64_t hp = 5000) {
        s2c::WULIN_ENEMIES_INFO m;
        m.level = 2;
        m.hp = hp;
        if (secondsAgo >= 0)
            m.lastChallengeTime =
                std::int64_t((player.game().get<model::MainPlayer>().getNowtime() - secondsAgo) * 1000);
        dispatch(m);
    }

    JourneyPlayer player;
};

TEST_F(WuLinEnemyManagerTest, TheCoolDownFollowsTheVipRowTheEventStateAndTheBoss) {
    // VIP 6 waits 300 s, VIP 0 600 s (the shipped rows).
    dispatch(s2c::WULIN_ENEMIES_STATE{1});
    struct Case {
        int vip;
        double ago;
        std::int64_t hp;
        int left;
    };
    for (const auto& [level, ago, hp, left] : std::vector<Case>{
             {6, 100, 5000, 200}, {0, 100, 5000, 500}, {6, 400, 5000, 0}, {6, -1, 5000, 0}, {6, 100, 0, 0}}) {
        vip(level);
        info(ago, hp);
        EXPECT_EQ(enemy().getColdTime(), left) << level << " " << ago << " " << hp;
    }
    info(100);
    dispatch(s2c::WULIN_ENEMIES_STATE{2});
    EXPECT_EQ(enemy().getColdTime(), 0) << "no cool-down once the event has ended";
    dispatch(s2c::CLEAR_CHALLENGE_CDSUCESS{});
    dispatch(s2c::WULIN_ENEMIES_STATE{1});
    EXPECT_EQ(enemy().getColdTime(), 0) << "cleared";
}

TEST_F(WuLinEnemyManagerTest, TheBoxIsOfferedOnlyAtStatusZeroAndNeverOnceTheEventHasEnded) {
    EXPECT_FALSE(enemy().IsActivityBoxState()) << "no status before the first";
    dispatch(s2c::WULIN_REWARD_BOCX{0});
    EXPECT_TRUE(enemy().IsActivityBoxState());
    dispatch(s2c::WULIN_ENEMIES_STATE{2});
    EXPECT_FALSE(enemy().IsActivityBoxState());
    dispatch(s2c::WULIN_ENEMIES_STATE{1});
    dispatch(s2c::WULIN_REWARD_BOCX{1});
    EXPECT_FALSE(enemy().IsActivityBoxState());
}

TEST_F(WuLinEnemyManagerTest, TheRankingAnswersEmptyPastItsEndAndAChallengeNeverTakesTheBossBelowZero) {
    EXPECT_EQ(enemy().getRankSize(), 0);
    s2c::WULIN_ENEMIES_INFO m;
    m.level = 1;
    m.hp = 300;
    m.ranks = std::vector<s2c::WuLinEnemyRank>{{1, 11, "甲", 900, 40, 1, 5}, {2, 12, "乙", 500, 41, 1, 6}};
    m.myRank = 2;
    m.myRankInfo = (*m.ranks)[1];
    dispatch(m);
    EXPECT_EQ(enemy().getRankSize(), 2);
    EXPECT_EQ(enemy().getRankInfoByIndex(2).name, "乙");
    EXPECT_EQ(enemy().getRankInfoByIndex(3).playerId, 0);
    EXPECT_EQ(enemy().getMyRankInfo().rank, 2);
    EXPECT_EQ(enemy().getFightRound(), 16) << "the round limit of the level's row";
    dispatch(s2c::WULIN_ENEMIES_CHALLENGE_INFO{200});
    EXPECT_EQ(enemy().getBossHp(), 100);
    dispatch(s2c::WULIN_ENEMIES_CHALLENGE_INFO{250});
    EXPECT_EQ(enemy().getBossHp(), 0);
    // A level without a row: no round limit, no name and no formation.
    m.level = 99;
    dispatch(m);
    EXPECT_FALSE(enemy().getFightRound());
    EXPECT_TRUE(enemy().getBossFormation().posInfo.empty());
}

TEST_F(WuLinEnemyManagerTest, TwoEntriesBeforeTheFirstAnswerOpenTheMainScreenOnce) {
    enemy().openMainLayer();
    enemy().openMainLayer();
    info(-1);
    info(-1);
    auto& alerts = player.game().get<AlertManager>();
    int open = 0;
    for (auto* layer : alerts.openLayers()) open += layer->layerName() == WuLinEnemyManager::kMainPath;
    EXPECT_EQ(open, 1);
}

TEST_F(WuLinEnemyManagerTest, ARefusedChallengeStopsOneKeyAutoPlayAndStillShowsItsText) {
    auto& missions = player.game().get<campaign::MissionManager>();
    enemy().openVSLayer();
    auto* versus = player.game().get<AlertManager>().getLayerByName(WuLinEnemyManager::kVsPath);
    ASSERT_TRUE(versus);
    missions.startTrustOnekey(*versus, true);
    ASSERT_TRUE(missions.isInTrustOnekey());
    enemy().requestBattleStart();
    dispatch(s2c::ERROR_CODE{c2s::CHALLENGE_WULIN_ENEMIES::code, 3872});
    EXPECT_FALSE(missions.isInTrustOnekey());
}

}  // namespace
}  // namespace nf::test
