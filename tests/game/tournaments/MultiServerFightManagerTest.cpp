// The champions tournament's manager with messages handed straight to it: the stage pushes and what they tell, the
// timetable's records by stage, a round's games by the clock, the two feeds with their cap, highlight and marquee,
// a bet written into its match, the bet counters, and what a restart forgets and keeps.
#include <gtest/gtest.h>

#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/tournaments.h"

namespace nf::test {
namespace {

using tournaments::MultiServerFightManager;
using tournaments::roundAndStatus;
using tournaments::RoundStatus;

// Runs the manager inside a player fixture without any screens, so each test drives it by
// deliver() or direct calls and reads the outcome from its getters, the two event counters or the
// marquee.
struct MultiServerFightManagerTest : PlayerFixture {
    MultiServerFightManagerTest() {
        game.emplace<chat::NotifyManager>();
        tournament = &game.emplace<MultiServerFightManager>();
        makePlayer();
        // Both listeners do nothing but count, so a test can tell a stage change from a mere
        // refresh by which number moved.
        director->listen(scope, MultiServerFightManager::updateActivityState, [this] { ++changes; });
        director->listen(scope, MultiServerFightManager::getGrandUpdate, [this] { ++refreshes; });
    }
    // Expected times are read from the same constant table the content sets, so a retimed week
    // does not break the tests as long as its order holds.
    static std::int64_t constant(const std::string& key) {
        return static_cast<std::int64_t>(data::ConstantData().getValue(key));
    }
    // The ids come from the slot alone: match(1, 2) has 102 against 202, while match(1, 1) and
    // match(2, 1) share their players and differ only by round.
    static s2c::ChampionsWarInfo match(int round, int index) {
        s2c::ChampionsWarInfo w;
        w.round = round, w.index = index, w.atkPlayerId = 100 + index, w.defPlayerId = 200 + index;
        return w;
    }

    MultiServerFightManager* tournament = nullptr;
    // Never reset, not even by restart(), so expected values are running totals over the whole
    // test.
    int changes = 0, refreshes = 0;
};

TEST_F(MultiServerFightManagerTest, APushTellsAChangeOnceMoreAndARepeatedScoreStageOnlyRefreshes) {
    // No stage screen is open: a change is told to the town (and the previous result asked for).
    struct Step {
        int stage, changes, refreshes;
    };
    // Each row holds a pushed stage and the totals after it. A second 3 moves neither counter; a
    // second 4 still raises changes from 2 to 3, and only from the third 4 on does refreshes count
    // instead.
    const Step steps[] = {{3, 1, 0}, {3, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 3, 1}, {4, 3, 2}, {5, 4, 2}};
    for (const auto& s : steps) {
        deliver(s2c::CURRENT_STATE{s.stage});
        EXPECT_EQ(tournament->getActivityState(), s.stage);
        EXPECT_EQ(changes, s.changes) << "after a push of " << s.stage;
        EXPECT_EQ(refreshes, s.refreshes) << "after a push of " << s.stage;
    }
    tournament->restart();
    // Changes stood at 4 after the last step, so the restart and this push together may add only
    // one.
    deliver(s2c::CURRENT_STATE{4});
    EXPECT_EQ(changes, 5) << "the first stage after a restart";
}

TEST_F(MultiServerFightManagerTest, TheTimetableGivesEachStageItsRecord) {
    const auto first = tournament->getFightTimeByState(1), second = tournament->getFightTimeByState(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->fightTime, second->fightTime) << "stages 1 and 2 share record 1";
    EXPECT_EQ(first->fightTime, constant("MultiServerFightManager.ActivityState_2"));
    EXPECT_EQ(tournament->getFightTimeByState(3)->fightTime, constant("MultiServerFightManager.ActivityState_6"));
    EXPECT_EQ(tournament->getFightTimeByState(4)->endTime, constant("MultiServerFightManager.ActivityState_7"));
    // Round n is stage n + 4 and starts at constant 7 + 3n: round 1 is stage 5 with constant 10,
    // round 4 is stage 8 with constant 19.
    for (int round = 1; round <= 4; ++round) {
        const auto times = tournament->getFightTimeByState(round + 4);
        ASSERT_TRUE(times) << round;
        EXPECT_EQ(times->fightTime, constant("MultiServerFightManager.ActivityState_" + std::to_string(7 + 3 * round)));
        EXPECT_LT(times->fightTime, times->endTime);
        EXPECT_LT(times->endTime, times->nextFightTime);
    }
    // 0 and 9 lie just outside the stages 1 to 8 and give an empty result, so a caller has to
    // check before dereferencing.
    EXPECT_FALSE(tournament->getFightTimeByState(0));
    EXPECT_FALSE(tournament->getFightTimeByState(9));
    EXPECT_EQ(tournament->getSwitchLayerTime(), constant("MultiServerFightManager.ActivityState_9"));
    // The week the content sets runs forward: each stage ends before the next begins.
    EXPECT_LE(tournament->getFightTimeByState(2)->endTime, tournament->getFightTimeByState(3)->preFightTime);
    EXPECT_LE(tournament->getSwitchLayerTime(), tournament->getFightTimeByState(5)->fightTime);
    // Stops at round 3 because each pass compares with the following round, and stage 9 has no
    // record.
    for (int round = 1; round < 4; ++round)
        EXPECT_LE(tournament->getFightTimeByState(round + 4)->nextFightTime,
                  tournament->getFightTimeByState(round + 5)->fightTime);
}

TEST_F(MultiServerFightManagerTest, ARoundsGamesFollowTheClock) {
    // F is the round's start, H the spacing of its games and T the point within a game where the
    // second status value goes from 1 to 2. F is not zero, so a result given as an offset would
    // fail.
    constexpr std::int64_t F = 1000, H = 3600, T = 600;
    struct Case {
        std::int64_t at;
        RoundStatus status;
    };
    // Expected values are the game, its part, the game's end and its T point, both as absolute
    // times. At F + H + T = 5200 that is game 2, part 2, 8200 and 5200. Bounds belong to what
    // follows: 1599 is still part 1, 1600 already part 2.
    const Case cases[] = {
        {F, {1, 1, F + H, F + T}},
        {F + T - 1, {1, 1, F + H, F + T}},
        {F + T, {1, 2, F + H, F + T}},
        {F + H, {2, 1, F + 2 * H, F + H + T}},
        {F + H + T, {2, 2, F + 2 * H, F + H + T}},
        {F + 2 * H + 5, {3, 1, F + 3 * H, F + 2 * H + T}},
        {F + 3 * H - 1, {3, 2, F + 3 * H, F + 2 * H + T}},
        {F + 3 * H, {1, 1, F + H, F + T}},  // past the third game
    };
    for (const auto& c : cases) EXPECT_EQ(roundAndStatus(F, c.at, H, T), c.status) << "at F+" << c.at - F;
}

TEST_F(MultiServerFightManagerTest, TheFeedsKeepTwentyAndHighlightLongStreaksOnTheMarquee) {
    // One report more than the feed holds, each with its own number, so the front entry reveals
    // which one was dropped.
    for (int i = 1; i <= 21; ++i) deliver(s2c::CROSS_GRAND{1, "对手" + std::to_string(i) + ",0,10", std::nullopt});
    const auto& own = tournament->getReport(1);
    ASSERT_EQ(own.size(), 20u);
    EXPECT_EQ(own.front().message, data::stringUtils::format(data::text("ZhengbaManager_jibai_xxx"), "对手2").value())
        << "the first report went";
    EXPECT_EQ(own.back().score, data::stringUtils::format(data::text("ZhengbaManager_jifen_add"), "10").value());
    // Type 4 carries its score as the second field of the text, where type 1 above has it third.
    deliver(s2c::CROSS_GRAND{4, "守关人,5", std::nullopt});
    EXPECT_EQ(tournament->getReport(1).back().score,
              data::stringUtils::format(data::text("ZhengbaManager_jifen_add"), "5").value());

    auto& marquee = game.get<chat::NotifyManager>();
    // Only the growth from here on is checked, so whatever the marquee already held does not
    // matter.
    const auto before = marquee.getMessageArray().size();
    // This type 5 report has its text in the last message field and the next one in the middle
    // field; both must reach the public feed.
    deliver(s2c::CROSS_GRAND{5, std::nullopt, "燕无归,12"});
    deliver(s2c::CROSS_GRAND{5, "白露横江,3", std::nullopt});
    deliver(s2c::CROSS_GRAND{6, "程孤雁,10", std::nullopt});
    deliver(s2c::CROSS_GRAND{9, "谁,1", std::nullopt});
    const auto& pub = tournament->getReport(2);
    ASSERT_EQ(pub.size(), 3u) << "an unknown type is dropped";
    EXPECT_EQ(pub[0].message,
              data::stringUtils::format(data::textListAt("ZhengbaManager_fight_desc", 9), "燕无归", "12").value());
    // Streaks of 12 and 10 are highlighted and one of 3 is not, yet all three count towards the
    // marquee below.
    EXPECT_TRUE(pub[0].showEffect);
    EXPECT_EQ(pub[1].message,
              data::stringUtils::format(data::textListAt("ZhengbaManager_fight_desc", 3), "白露横江", "3").value());
    EXPECT_FALSE(pub[1].showEffect);
    EXPECT_TRUE(pub[2].showEffect);
    EXPECT_EQ(marquee.getMessageArray().size(), before + 3) << "streaks go to the marquee";
}

TEST_F(MultiServerFightManagerTest, ABetIsWrittenIntoEveryRecordOfItsMatchAndTheCountersFollowTheServer) {
    // The bracket request remembers nothing to show without its screens; the records are what the reply holds.
    deliver(s2c::CROSS_CHAMPIONS_WAR_INFOS{std::vector<s2c::ChampionsWarInfo>{match(1, 2), match(1, 1), match(2, 1)}});
    const auto round1 = tournament->getFightDataByRound(1);
    ASSERT_EQ(round1.size(), 2u);
    EXPECT_EQ(round1[0].index, 1) << "by slot";
    tournament->requestCrossBet(1, 2, 2, 202);
    // The reply names no match, so the manager has to fill in the bet from the request just made;
    // without that call first there would be nothing to write.
    deliver(s2c::CROSS_CHAMPIONS_BET_SUCESS{});
    // Fetched anew because round1 is a copy taken before the bet.
    const auto after = tournament->getFightDataByRound(1);
    EXPECT_EQ(after[1].betPlayerId, 202);
    EXPECT_EQ(after[1].coin, 2);
    EXPECT_FALSE(after[0].betPlayerId) << "another match keeps no bet";

    EXPECT_EQ(tournament->boxes, 0);
    deliver(s2c::REPONSE_BET_WIN_COUNT{2, 5});
    EXPECT_EQ(tournament->boxes, 2);
    EXPECT_EQ(tournament->betWinCount, 5);
    deliver(s2c::REPONSE_BET_WIN_COUNT{std::nullopt, 1});
    EXPECT_FALSE(tournament->boxes) << "absent as sent";

    s2c::PREVIOUS_CROSS_INFO_RESP previous;
    previous.lastOpenTime = 1000;
    deliver(previous);
    tournament->restart();
    EXPECT_EQ(tournament->getActivityState(), 0);
    EXPECT_TRUE(tournament->getFightDataByRound(1).empty());
    // The last reply had left this counter absent; a restart puts it back to 0.
    EXPECT_EQ(tournament->boxes, 0);
    EXPECT_TRUE(tournament->getReport(2).empty());
    EXPECT_TRUE(tournament->getPreviousCrossInfo()) << "the previous result stays";
}

}  // namespace
}  // namespace nf::test
