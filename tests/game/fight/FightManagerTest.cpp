// The fight controller: a skipped fight's report in chunks, the result watchdog and the resend, what arrives while
// a fight runs, the replay of a computed fight and of a fight the viewer defended, and the speed steps.
#include "game/fight/FightManager.h"

#include <gtest/gtest.h>

#include "game/common/BaseScene.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightRole.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;

s2c::FIGHT_RESULT result(int value) {
    s2c::FIGHT_RESULT r;
    r.result = value;
    return r;
}

class FightManagerTest : public test::FightControllerFixture {
protected:
    /// Nine a side that outlast the round limit: every fighter acts each round.
    void lineUps(int rounds) {
        for (int slot = 0; slot < 18; ++slot)
            fx.fighter(slot, Fighter().hp(1e7).force(100).defence(50).agility(10 + slot));
        fx.info.fighttype = 28;
        boot();
        fights->modes.wulinEnemyRound = [rounds] { return std::optional<int>(rounds); };
    }
    /// Runs the end timer and the chunk timer out.
    void sendReport() { frames(2.0); }
};

TEST_F(FightManagerTest, ALongReportGoesAheadInChunksAndTheWatchdogStartsWithTheEndRequest) {
    lineUps(14);  // 18 x 14 = 252 actions
    skipFight();
    EXPECT_FALSE(fights->isFighting);
    ASSERT_TRUE(fights->getFightRoundMgr()->bOverTime);
    EXPECT_TRUE(sent.empty());  // the report waits 1000 ms

    frames(1.0);
    ASSERT_TRUE(fights->lastEndFightMsg);
    ASSERT_EQ(fights->lastEndFightReport.size(), 3u);
    EXPECT_EQ(fights->lastEndFightReport[0].actions.size(), 100u);
    EXPECT_EQ(fights->lastEndFightReport[2].actions.size(), 52u);
    EXPECT_TRUE(fights->lastEndFightMsg->actions.empty());
    EXPECT_FALSE(fights->lastEndFightMsg->win);
    EXPECT_EQ(fights->lastEndFightMsg->finalState.size(), 18u);
    EXPECT_FALSE(fights->sendResultState);

    frames(1.0);
    const std::vector<std::uint16_t> order{c2s::FIGHT_RERORT::code, c2s::FIGHT_RERORT::code, c2s::FIGHT_RERORT::code,
                                           c2s::FIGHT_END_REQUEST::code};
    EXPECT_EQ(sent, order);
    EXPECT_TRUE(fights->sendResultState);
    EXPECT_TRUE(fights->bWaitResultMsg);
}

TEST_F(FightManagerTest, AWithheldResultLetsTheSameReportGoAgainAfterTheReconnect) {
    lineUps(14);
    skipFight();
    sendReport();
    const FightEndReport first = *fights->lastEndFightMsg;
    const auto chunks = fights->lastEndFightReport;
    sent.clear();

    // The wait runs in fight time (the fight speed scales the clock while the fight scene shows).
    frames(29 / kSpeed0);
    EXPECT_TRUE(fights->sendResultState);
    frames(2 / kSpeed0);
    EXPECT_FALSE(fights->sendResultState);  // expired: the reconnect dialog offers to connect again
    EXPECT_TRUE(fights->bWaitResultMsg);

    fights->OnReConnect();
    frames(1);
    EXPECT_EQ(count(c2s::FIGHT_RERORT::code), 3u);
    EXPECT_EQ(count(c2s::FIGHT_END_REQUEST::code), 1u);
    EXPECT_EQ(fights->lastEndFightMsg->finalState, first.finalState);
    ASSERT_EQ(fights->lastEndFightReport.size(), chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) EXPECT_EQ(fights->lastEndFightReport[i].actions, chunks[i].actions);
    EXPECT_TRUE(fights->sendResultState);

    receive(result(3));
    EXPECT_FALSE(fights->bWaitResultMsg);
    EXPECT_FALSE(fights->sendResultState);
    ASSERT_TRUE(fights->fightResultInfo);
    EXPECT_EQ(fights->fightResultInfo->result, 3);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::FIGHTRESULT));

    // The result came: a later reconnect sends nothing, and a late result changes nothing.
    sent.clear();
    fights->OnReConnect();
    receive(result(0));
    frames(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fights->fightResultInfo->result, 3);
}

TEST_F(FightManagerTest, TheSameDescriptionAndSeedGiveTheSameReport) {
    lineUps(8);
    const auto play = [&] {
        rules.reseed(99);
        fights->LeaveFight();
        skipFight();
        sendReport();
        return std::make_pair(*fights->lastEndFightMsg, fights->lastEndFightReport);
    };
    const auto [a, chunksA] = play();
    const auto [b, chunksB] = play();
    EXPECT_EQ(a.finalState, b.finalState);
    EXPECT_EQ(a.damage, b.damage);
    ASSERT_EQ(chunksA.size(), chunksB.size());
    for (std::size_t i = 0; i < chunksA.size(); ++i) EXPECT_EQ(chunksA[i].actions, chunksB[i].actions);
}

TEST_F(FightManagerTest, AShortReportAfterALongOneCarriesItsOwnActionsAndNoOldChunks) {
    lineUps(14);
    skipFight();
    sendReport();
    receive(result(0));
    sent.clear();

    fights->modes.wulinEnemyRound = [] { return std::optional<int>(1); };
    skipFight();
    sendReport();
    EXPECT_TRUE(fights->lastEndFightReport.empty());
    EXPECT_EQ(fights->lastEndFightMsg->actions.size(), 18u);
    EXPECT_EQ(sent, std::vector<std::uint16_t>{c2s::FIGHT_END_REQUEST::code});
}

}  // namespace
}  // namespace nf::fight
