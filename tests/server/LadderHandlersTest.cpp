// The stand-in's ladder: six challengers of other servers for the season, stops limited by the grade and paid in
// stars, a sweep that meets only the challengers not yet met, missions paid once when fulfilled, the challengers'
// line-ups and a rank list that has the player on it; the grade a season ended on is told once in the next one.
#include <gtest/gtest.h>

#include "game/data/TimeUtil.h"
#include "messages/arena.h"
#include "messages/common.h"
#include "messages/tournaments.h"
#include "support/StandInClient.h"
#include "world/PlayerIds.h"

namespace nf {
namespace {

constexpr int kNotOpen = 3941, kNoStops = 3942, kUnfinished = 3943;

struct LadderHandlersTest : test::StandInClient {
    LadderHandlersTest() : StandInClient("climber", Later) {
        // The season's second-to-last day, so that the last day and the next season lie ahead of the login whatever
        // the wall clock says.
        clock = 1798848000;  // Saturday 08:00 UTC+8
        protocol.add<s2c::PLAYER_LADDER_MESSAGE>(scope, [&](const auto& m) { main = m, ++answers; });
        protocol.add<s2c::MY_LADDER_INFO>(scope, [&](const auto& m) { mine = m; });
        protocol.add<s2c::LADDER_SWEEP_REPONSE>(scope, [&](const auto& m) { swept = m; });
        protocol.add<s2c::LADDER_FORMATION>(scope, [&](const auto& m) { formation = m, ++answers; });
        protocol.add<s2c::LADDER_RANK>(scope, [&](const auto& m) { rank = m, ++answers; });
        protocol.add<s2c::REWARD_INFO>(scope, [&](const auto& m) { reward = m; });
        makeCharacter(60, {});
        logIn();
        EXPECT_TRUE(until([&] { return mine.has_value(); })) << "the login tells the grade";
    }
    const s2c::LadderPlayer& challenger(int i) { return (*main->challengers)[std::size_t(i)]; }

    std::optional<s2c::PLAYER_LADDER_MESSAGE> main;
    std::optional<s2c::MY_LADDER_INFO> mine;
    std::optional<s2c::LADDER_SWEEP_REPONSE> swept;
    std::optional<s2c::LADDER_FORMATION> formation;
    std::optional<s2c::LADDER_RANK> rank;
    std::optional<s2c::REWARD_INFO> reward;
};

TEST_F(LadderHandlersTest, TheSeasonOffersSixChallengersOfOtherServersAndAStopCostsAStopOfTheGrade) {
    ASSERT_EQ(answerTo(c2s::GAIN_PLAYER_LADDER_MESSAGE{}), 0);
    ASSERT_TRUE(main && main->challengers);
    ASSERT_EQ(main->challengers->size(), 6u);
    for (const auto& c : *main->challengers) {
        EXPECT_NE(server::world::serverOf(*c.playerId), server::world::serverOf(account));
        EXPECT_EQ(c.state, 0);
        EXPECT_EQ(c.serverName->front(), 'S');
    }
    EXPECT_EQ(data::weekSecond(double(*main->lastSeasonTime) / 1000), 0) << "a season starts on Monday 00:00";
    EXPECT_EQ(main->grade, 1);
    EXPECT_EQ(main->star, 0);
    EXPECT_EQ(main->status, 0);

    // Grade 1 allows one stop: it beats the challenger for a star and counts as a win.
    ASSERT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{2}), 0);
    EXPECT_EQ(challenger(2).state, 2);
    EXPECT_EQ(main->star, 1);
    EXPECT_EQ(main->stopBattleCount, 1);
    EXPECT_EQ(main->missionTypes, "2_1");
    EXPECT_EQ(mine->star, 1);
    EXPECT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{2}), kNotOpen) << "met already";
    EXPECT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{3}), kNoStops);
    EXPECT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{6}), kNotOpen) << "no seventh challenger";
    EXPECT_EQ(answerTo(c2s::CHALLENGE_LADDER{2}), kNotOpen);

    ASSERT_EQ(answerTo(c2s::GAIN_LADDER_FORMATION{4}), 0);
    ASSERT_TRUE(formation && formation->details);
    EXPECT_EQ(formation->details->playerId, challenger(4).playerId);
    EXPECT_EQ(formation->grade, challenger(4).grade);
    EXPECT_FALSE(formation->details->warside->empty());
}

TEST_F(LadderHandlersTest, TheHallsFirstMessageOfANewSeasonTellsTheGradeTheLastOneEndedOnOnce) {
    clock = 1798848000 + 86400;  // Sunday 08:00 UTC+8, the season's last day
    ASSERT_EQ(answerTo(c2s::GAIN_PLAYER_LADDER_MESSAGE{}), 0);
    EXPECT_FALSE(main->lastSeasonGrade) << "a first season has none before it";
    ASSERT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{0}), 0);
    const int grade = *main->grade, star = *main->star;
    ASSERT_EQ(star, 1);
    EXPECT_FALSE(main->lastSeasonGrade);

    // Monday: a new season, keeping the grade; a stop met first does not take the hall's news.
    clock = *clock + 86400;
    ASSERT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{0}), 0);
    EXPECT_FALSE(main->lastSeasonGrade);
    ASSERT_EQ(answerTo(c2s::GAIN_PLAYER_LADDER_MESSAGE{}), 0);
    ASSERT_TRUE(main->lastSeasonGrade);
    EXPECT_EQ(main->lastSeasonGrade->grade, grade);
    EXPECT_EQ(main->lastSeasonGrade->star, star) << "where the last season ended, not this one's second star";
    ASSERT_EQ(answerTo(c2s::GAIN_PLAYER_LADDER_MESSAGE{}), 0);
    EXPECT_FALSE(main->lastSeasonGrade) << "told once";
}

TEST_F(LadderHandlersTest, ASweepMeetsTheOpenChallengersAndItsMissionPaysOnce) {
    ASSERT_EQ(answerTo(c2s::GAIN_PLAYER_LADDER_MESSAGE{}), 0);
    EXPECT_EQ(answerTo(c2s::DROW_LADDER_MISSION{6}), kUnfinished);
    ASSERT_EQ(answerTo(c2s::LADDER_STOP_BATTLE{0}), 0);
    ASSERT_EQ(answerTo(c2s::LADDER_SWEEP{std::vector<int>{0, 1, 2}}), 0);
    ASSERT_TRUE(swept && swept->info);
    EXPECT_EQ(swept->info->size(), 2u) << "the stopped challenger is not met again";
    // A new player is weaker than every challenger: the sweep loses, and counts two fights and one sweep.
    for (const auto& e : *swept->info) EXPECT_FALSE(*e.isWin);
    EXPECT_EQ(main->missionTypes, "1_2|2_1|101_1");
    EXPECT_EQ(challenger(1).state, 0) << "a lost sweep leaves the challenger open";

    ASSERT_EQ(answerTo(c2s::DROW_LADDER_MISSION{6}), 0);
    ASSERT_TRUE(reward && reward->items);
    EXPECT_FALSE(reward->items->empty());
    EXPECT_EQ(main->drowMissions, "6");
    EXPECT_EQ(answerTo(c2s::DROW_LADDER_MISSION{6}), kUnfinished) << "paid once";
}

TEST_F(LadderHandlersTest, TheRankListHoldsTheCastAndThePlayer) {
    ASSERT_EQ(answerTo(c2s::GAIN_LADDER_RANK{}), 0);
    ASSERT_TRUE(rank && rank->infos);
    EXPECT_GT(rank->infos->size(), 6u);
    EXPECT_LE(rank->infos->size(), 50u);
    EXPECT_EQ(rank->grade, 1);
    bool listed = false;
    for (const auto& e : *rank->infos) listed = listed || e.playerId == account;
    EXPECT_TRUE(listed);
    for (std::size_t i = 1; i < rank->infos->size(); ++i)
        EXPECT_GE(*(*rank->infos)[i - 1].grade, *(*rank->infos)[i].grade);
}

}  // namespace
}  // namespace nf
