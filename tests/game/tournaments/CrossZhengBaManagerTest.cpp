// The ladder's manager on the shipped tables with messages handed straight to it: mission progress from the
// server's counts, the current mission of each group, the stop's outcome, the season clock's first and last hour,
// the rank list's top grade, the leaderboard's page and the hub's gate.
#include <gtest/gtest.h>

#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tournaments/CrossZhengBaScreens.h"
#include "game/model/PlayerFixture.h"
#include "messages/connection.h"
#include "messages/login.h"
#include "messages/tournaments.h"

namespace nf::test {
namespace {

using tournaments::CrossZhengBaManager;
using M = CrossZhengBaManager;

// The manager exists before the player is made, and the listener is in place before a test
// delivers anything, so the record of main-info events is complete from the first message.
struct CrossZhengBaManagerTest : PlayerFixture {
    CrossZhengBaManagerTest() {
        ladder = &game.emplace<CrossZhengBaManager>();
        makePlayer();
        director->listen(scope, M::RECEIVE_MAIN_INFO, [this](const bool& stopped) { mains.push_back(stopped); });
    }
    // Builds a main message for a grade 2 player with one star and six unbeaten challengers, ids
    // 1000 to 1005. Tests vary the two mission strings: counts are type_count pairs joined by
    // bars, claims are mission ids joined by commas.
    s2c::PLAYER_LADDER_MESSAGE main(std::string missionTypes = "", std::string claimed = "") {
        s2c::PLAYER_LADDER_MESSAGE m;
        std::vector<s2c::LadderPlayer> list;
        for (int i = 0; i < 6; ++i) list.push_back({1000 + i, "客", "S2", 40, 5000, 2, M::HeroState_0, 0, 0});
        m.challengers = list;
        m.lastSeasonTime = 0;
        m.grade = 2;
        m.star = 1;
        m.stopBattleCount = 0;
        m.missionTypes = missionTypes;
        m.drowMissions = claimed;
        m.status = 0;
        return m;
    }
    CrossZhengBaManager* ladder = nullptr;
    // The flag of each main-info event in order of arrival, so a test can check the whole sequence
    // at once.
    std::vector<bool> mains;
};

TEST_F(CrossZhengBaManagerTest, EachMissionTypeCountsItselfAndTheTypesAboveItBelowAHundred) {
    const auto counts = M::parseMissionTypes("3_2|5_1|101_4");
    // Type 1 gets its own 2 plus the 1 of type 5, which makes 3; type 4 gets only the 1 from type
    // 5, and nothing lies above type 6 below a hundred. The 4 of type 101 stays with that type: it
    // adds nothing to type 1, and 102 stays at 0.
    const auto progress = M::progressByType(counts, {1, 4, 6, 101, 102});
    EXPECT_EQ(progress, (std::map<int, int>{{1, 3}, {4, 1}, {6, 0}, {101, 4}, {102, 0}}));
    // The empty string and a lone "0" both mean nothing recorded, so neither may yield an entry
    // for a type or mission 0.
    for (const char* none : {"", "0"}) {
        EXPECT_TRUE(M::parseMissionTypes(none).empty()) << none;
        EXPECT_TRUE(M::parseClaimed(none).empty()) << none;
    }
    EXPECT_EQ(M::parseClaimed("1,4"), (std::set<int>{1, 4}));
}

TEST_F(CrossZhengBaManagerTest, AGroupShowsItsFirstUnclaimedMissionOrItsLastOneClaimed) {
    // Group 1 counts fights (missions 1-3: 3, 10 and 20), group 3 sweeps (6-7: 1 and 5).
    deliver(main("1_4|101_1", "1,2,3,6"));
    // Missions 1 to 3 are all claimed, so the group has no next one and stays on 3. Its count
    // reads the full 20 although the message reports only four fights.
    const auto* fights = ladder->getMissionByCase(1);
    ASSERT_NE(fights, nullptr);
    EXPECT_EQ(fights->currMission, 3);
    EXPECT_EQ(fights->state, M::MissionState_2);
    EXPECT_EQ(fights->currNum, fights->maxNum) << "a claimed mission shows full";
    // Mission 6 is claimed, so the group moves on to 7, which has 1 of the 5 sweeps it needs and
    // is therefore still in progress.
    const auto* sweeps = ladder->getMissionByCase(3);
    EXPECT_EQ(sweeps->currMission, 7);
    EXPECT_EQ(sweeps->currNum, 1);
    EXPECT_EQ(sweeps->state, M::MissionState_0);
    EXPECT_FALSE(ladder->IsCanGetReward());
    EXPECT_EQ(ladder->getMissionSize(), 3);

    // A new season claims nothing again: each group shows its first mission, group 2's wins fulfilled.
    deliver(main("2_2"));
    // The second message carries no claims, and the earlier ones must not survive it: group 1
    // falls back from mission 3 to mission 1.
    EXPECT_EQ(ladder->getMissionByCase(1)->currMission, 1);
    EXPECT_EQ(ladder->getMissionByCase(2)->currMission, 4);
    // State 1 is fulfilled but not yet claimed. One such mission is enough for the reward check to
    // turn true, whereas claimed and unfinished ones left it false above.
    EXPECT_EQ(ladder->getMissionByCase(2)->state, M::MissionState_1);
    EXPECT_TRUE(ladder->IsCanGetReward());
    EXPECT_TRUE(ladder->getIsSweepStatus());
    EXPECT_EQ(ladder->getMyChallengeInfo().grade, 2);
    EXPECT_EQ(ladder->getMaxNum(), CrossZhengBaManager::getData(2)->formation_count);
}

TEST_F(CrossZhengBaManagerTest, TheMainMessageTellsWhetherTheStopItAnswersSucceeded) {
    deliver(main());
    auto stopped = main();
    (*stopped.challengers)[2].state = M::HeroState_2;
    // The argument is a zero-based index into the challengers, so 2 is the one just marked as
    // stopped. The request stays pending until the next main message, which settles it by that
    // challenger's state.
    ladder->requestStop(2);
    deliver(stopped);
    ladder->requestStop(1);  // answered, but the challenger was not stopped
    deliver(stopped);
    deliver(stopped);  // no stop pending
    // The first message answers no request, the second finds challenger 2 stopped, and the third
    // finds challenger 1 still standing. The last is false although challenger 2 is still marked
    // stopped, because an answer uses up the pending request.
    EXPECT_EQ(mains, (std::vector<bool>{false, true, false, false}));
}

TEST_F(CrossZhengBaManagerTest, TheSeasonRefusesFightsInItsFirstAndLastHour) {
    const double length = CrossZhengBaManager::seasonLength();
    ASSERT_EQ(length, 7 * 86400);
    const double now = player->getNowtime();
    // Each pair is the seconds since the season began and whether a fight is allowed. Of 604800
    // seconds, 3000 falls in the first hour and 4000 is past it; at 601200 exactly one hour
    // remains and fights are already refused, while one second earlier they are allowed.
    for (const auto& [since, can] : std::vector<std::pair<double, bool>>{
             {3000, false}, {4000, true}, {length - 3600, false}, {length - 3601, true}}) {
        auto m = main();
        // The message gives the season's start in milliseconds, while the player's clock runs in
        // seconds.
        m.lastSeasonTime = static_cast<std::int64_t>((now - since) * 1000);
        deliver(m);
        EXPECT_EQ(ladder->IsCanFight(), can) << since;
    }
}

TEST_F(CrossZhengBaManagerTest, TheTopGradeShowsOneHigherOnTheFirstTwentyPlacesAndTheLeaderboardGetsThePage) {
    game.emplace<rankings::RankManager>();
    std::optional<rankings::RankBoard> board;
    director->listen(scope, rankings::RankManager::GETRANKDATADONE, [&](const rankings::RankBoard& b) { board = b; });
    const std::int64_t me = player->getPlayerId();
    s2c::LADDER_RANK rank;
    std::vector<s2c::LadderPlayer> infos;
    // The list is in place order, and the player is put at 20, the last place that gets the raised
    // grade; place 21 shows the same top grade left as sent.
    for (int i = 1; i <= 21; ++i)
        infos.push_back({i == 20 ? me : 5000 + i, "客", "S3", 50, 9000, M::kTopGrade, std::nullopt, 0, 3});
    rank.infos = infos;
    rank.grade = 21;
    rank.star = 3;

    deliver(rank);  // the ladder's own request: no leaderboard page
    EXPECT_FALSE(board);
    EXPECT_EQ(ladder->getRankInfo(20)->grade, 22);
    EXPECT_EQ(ladder->getRankInfo(21)->grade, 21);
    // The player's own entry is found in the list by player id, so it carries the raised 22 of its
    // row, while the board's own grade further down stays at the 21 sent.
    ASSERT_TRUE(ladder->getMyRankInfo());
    EXPECT_EQ(ladder->getMyRankInfo()->rank, 20);
    EXPECT_EQ(ladder->getMyRankInfo()->grade, 22);

    // This request marks the next rank message for the leaderboard. The mark is spent on one
    // answer, which is why the same message delivered again fills no board.
    ladder->requestOutRankInfo();
    deliver(rank);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size(), 21);
    EXPECT_EQ(board->myRanking, 20);
    EXPECT_EQ(board->myGrade, 21);
    EXPECT_EQ(board->rows()[0].grade, 22);
    board.reset();
    deliver(rank);
    EXPECT_FALSE(board) << "one page per leaderboard request";
}

TEST_F(CrossZhengBaManagerTest, TheHubPromotesTheLadderInAGroupFromItsOpeningLevel) {
    game.emplace<connection::CommonManager>();
    player->setLevel(60, 0);
    EXPECT_FALSE(ladder->IsOpenActivity()) << "no cross-server group";
    deliver(s2c::SERVER_GROUP_ID{1});
    EXPECT_TRUE(ladder->IsOpenActivity());
    // The opening level comes from the shipped table, so the check follows the data: one level
    // below is closed, the level itself is open.
    const int open = data::FunctionOpenConfigure().getOpenLevel(M::kOpenFunction).value_or(0);
    player->setLevel(open - 1, 0);
    EXPECT_FALSE(ladder->IsOpenActivity());
    player->setLevel(open, 0);
    EXPECT_TRUE(ladder->IsOpenActivity());
}

}  // namespace
}  // namespace nf::test

// The rules the ladder's screens draw by.
namespace nf::test {
namespace {

struct CrossZhengBaRulesTest : PlayerFixture {};

TEST_F(CrossZhengBaRulesTest, TheSeasonCountdownShowsOnlyTheRunningPartsAndTheSecondsAlways) {
    const std::string d = "天", h = "小时", m = "分", s = "秒";
    // One day, no hours, 5 minutes and 3 seconds: a part at zero is left out rather than written
    // as 0.
    EXPECT_EQ(tournaments::seasonTimeText(86400 + 5 * 60 + 3), "1" + d + "5" + m + "3" + s) << "no hour part";
    // The fraction is cut, not rounded, so 59.9 does not become a full minute.
    EXPECT_EQ(tournaments::seasonTimeText(2 * 3600 + 59.9), "2" + h + "59" + s);
    EXPECT_EQ(tournaments::seasonTimeText(-40), "0" + s) << "a season over";
}

TEST_F(CrossZhengBaRulesTest, ServersComeFromTheIdAndTheNamesLeadingSingleBytes) {
    // The server number is the id divided by 131072, and the label drops its thousands: 1234 gives
    // 234, and 1005 gives 5 without leading zeros. The second id uses the largest remainder, which
    // must not spill into server 1006.
    EXPECT_EQ(tournaments::serverLabelOf(131072LL * 1234 + 5), "S234");
    EXPECT_EQ(tournaments::serverLabelOf(131072LL * 1005 + 131071), "S5");
    EXPECT_EQ(tournaments::getServerShortStrByName("S12 临安"), "S12 ");
    EXPECT_EQ(tournaments::getServerShortStrByName("临安"), "");
}

TEST_F(CrossZhengBaRulesTest, TheGradePopupChoosesItsPresentationByWhatChanged) {
    using G = tournaments::GradeShow;
    struct Case {
        int newGrade, newStar;
        std::optional<int> oldGrade, oldStar;
        G show;
    };
    // The grade outranks the stars: 5 to 6 is a rise although the stars fall from 3 to 0, and 5 to
    // 4 is a fall although they grow. Stars decide only between equal grades, and without an old
    // grade the popup is plain.
    for (const auto& c : std::vector<Case>{{5, 1, std::nullopt, std::nullopt, G::Plain},
                                           {6, 0, 5, 3, G::Rise},
                                           {4, 2, 5, 0, G::Fall},
                                           {5, 2, 5, 1, G::StarGained},
                                           {5, 0, 5, 1, G::StarLost},
                                           {5, 1, 5, 1, G::None}})
        EXPECT_EQ(tournaments::gradePresentation(c.newGrade, c.newStar, c.oldGrade, c.oldStar), c.show)
            << c.newGrade << "/" << c.newStar;
}

TEST_F(CrossZhengBaRulesTest, RewardCellsAreWideAtTheEndsAndTheStopWarnsOnTheLastOne) {
    // A single cell is first and last at once; it takes the wide size and an x of 24, unlike the
    // last of six, which sits at 0.
    EXPECT_EQ(tournaments::rewardCellOf(1, 1).width, 164);
    EXPECT_EQ(tournaments::rewardCellOf(1, 1).x, 24);
    EXPECT_EQ(tournaments::rewardCellOf(2, 6).width, 140);
    EXPECT_EQ(tournaments::rewardCellOf(6, 6).width, 164);
    EXPECT_EQ(tournaments::rewardCellOf(6, 6).x, 0);
    EXPECT_EQ(tournaments::stopMessageKey(0, 2, 5 * 86400, 0), "CrossZhengBa_vs_Layer_tip") << "two left";
    EXPECT_EQ(tournaments::stopMessageKey(1, 2, 5 * 86400, 0), "CrossZhengBa_vs_Layer_tip1");
    // This key needs all three conditions: the last stop, the short time and no star. With five
    // days or with one star the ordinary last-stop text returns.
    EXPECT_EQ(tournaments::stopMessageKey(1, 2, 22 * 3600, 0), "CrossZhengBa_vs_Layer_tip5");
    EXPECT_EQ(tournaments::stopMessageKey(1, 2, 22 * 3600, 1), "CrossZhengBa_vs_Layer_tip1") << "with a star";
}

}  // namespace
}  // namespace nf::test
