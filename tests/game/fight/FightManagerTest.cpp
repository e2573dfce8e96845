// The fight controller: a skipped fight's report in chunks, the result watchdog and the resend, what arrives while
// a fight runs, the replay of a computed fight and of a fight the viewer defended, and the speed steps.
#include "game/fight/FightManager.h"

#include <gtest/gtest.h>

#include "game/common/BaseScene.h"
#include "game/common/DeviceAdpter.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightReport.h"
#include "game/fight/rules/FightRole.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;

// Only the code is set. In these tests 3 goes with a won fight and 0 with a lost one, as the
// mirrored replay shows by expecting 0 for a viewer whose attacker won.
s2c::FIGHT_RESULT result(int value) {
    s2c::FIGHT_RESULT r;
    r.result = value;
    return r;
}

// Each test calls lineUps once, since it fills the description and boots the controller. It then
// starts a fight with takeFightBegin, or plays one through with skipFight, and lets sendReport run
// the timers before looking at what was sent.
class FightManagerTest : public test::FightControllerFixture {
protected:
    /// Nine a side that outlast the round limit: every fighter acts each round.
    void lineUps(int rounds) {
        // Slots 0 to 8 face slots 9 to 17. Agility runs from 10 to 27, so no two fighters tie for
        // their turn. At the 80 a plain blow of 100 force deals against 50 defence, even 252 blows
        // on one fighter take about 20,000 of its ten million hit points. Nobody dies, and the
        // number of actions is exactly 18 a round.
        for (int slot = 0; slot < 18; ++slot)
            fx.fighter(slot, Fighter().hp(1e7).force(100).defence(50).agility(10 + slot));
        fx.info.fighttype = 28;
        boot();
        // The limit is captured by value because the hook is called long after lineUps has
        // returned.
        fights->modes.wulinEnemyRound = [rounds] { return std::optional<int>(rounds); };
    }
    /// Runs the end timer and the chunk timer out.
    void sendReport() { frames(2.0); }
};

TEST_F(FightManagerTest, TheDeviceSkipsMemoryWarningsFromTheFightsStartToItsEnd) {
    lineUps(3);
    auto& adapter = game->emplace<DeviceAdpter>();
    fights->takeFightBegin(fx.info);
    // The && here and the || below make one check cover both flags: both must be set while the
    // fight runs, and both must be clear after it.
    EXPECT_TRUE(fights->isFighting && adapter.skipMemoryWarning);
    // With the skip set first, entering the scene plays the fight to its end in the same call, so
    // no frames are needed before the next check.
    fights->setTiaoGuo();
    fights->OnEnterFightScene();
    EXPECT_FALSE(fights->isFighting || adapter.skipMemoryWarning);
}

TEST_F(FightManagerTest, ALongReportGoesAheadInChunksAndTheWatchdogStartsWithTheEndRequest) {
    lineUps(14);  // 18 x 14 = 252 actions
    skipFight();
    EXPECT_FALSE(fights->isFighting);
    // Nobody can die, so only the round limit can have ended the fight.
    ASSERT_TRUE(fights->getFightRoundMgr()->bOverTime);
    EXPECT_TRUE(sent.empty());  // the report waits 1000 ms

    frames(1.0);
    ASSERT_TRUE(fights->lastEndFightMsg);
    // The 252 actions split into 100, 100 and 52. The end message keeps none of them, or the
    // server would receive them twice.
    ASSERT_EQ(fights->lastEndFightReport.size(), 3u);
    EXPECT_EQ(fights->lastEndFightReport[0].actions.size(), 100u);
    EXPECT_EQ(fights->lastEndFightReport[2].actions.size(), 52u);
    EXPECT_TRUE(fights->lastEndFightMsg->actions.empty());
    // Running out of rounds does not count as a win.
    EXPECT_FALSE(fights->lastEndFightMsg->win);
    EXPECT_EQ(fights->lastEndFightMsg->finalState.size(), 18u);
    // The report is now built but not yet sent. The watchdog must wait for the end request, which
    // takes another second.
    EXPECT_FALSE(fights->sendResultState);

    frames(1.0);
    // The end request goes last, after every chunk of the actions it closes.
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
    // Both are copies, because the resend below is compared with them after the controller has had
    // the chance to rebuild its own.
    const FightEndReport first = *fights->lastEndFightMsg;
    const auto chunks = fights->lastEndFightReport;
    sent.clear();

    // The wait runs in fight time (the fight speed scales the clock while the fight scene shows).
    frames(29 / kSpeed0);
    // 29 seconds of fight time have passed here and 31 after the next step, so the limit lies
    // between the two. Dividing by the speed turns fight time into the real time that frames
    // takes.
    EXPECT_TRUE(fights->sendResultState);
    frames(2 / kSpeed0);
    EXPECT_FALSE(fights->sendResultState);  // expired: the reconnect dialog offers to connect again
    // Expiry clears only the watchdog. The wait for a result stays set, and the reconnect still
    // has a report to send again.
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
    // The reconnect is tried before the late result, and the frames afterwards would let any
    // delayed resend show up.
    fights->OnReConnect();
    receive(result(0));
    frames(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fights->fightResultInfo->result, 3);
}

TEST_F(FightManagerTest, TheSameDescriptionAndSeedGiveTheSameReport) {
    lineUps(8);
    const auto play = [&] {
        // Each run needs the same seed again, since the first has used up draws from the
        // generator.
        rules.reseed(99);
        fights->LeaveFight();
        skipFight();
        sendReport();
        return std::make_pair(*fights->lastEndFightMsg, fights->lastEndFightReport);
    };
    const auto [a, chunksA] = play();
    const auto [b, chunksB] = play();
    // As the server receives them: the same bytes.
    const auto& codec = game->get<net::NetClient>().codec();
    EXPECT_EQ(codec.encode(net::Direction::C2S, toEndRequest(a)), codec.encode(net::Direction::C2S, toEndRequest(b)));
    // The counts are compared only further down, so the smaller one keeps the index in range
    // should they differ.
    for (std::size_t i = 0; i < std::min(chunksA.size(), chunksB.size()); ++i)
        EXPECT_EQ(codec.encode(net::Direction::C2S, toChunkRequest(chunksA[i])),
                  codec.encode(net::Direction::C2S, toChunkRequest(chunksB[i])));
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

    // The hook is replaced instead of calling lineUps again, which would add the fighters and boot
    // a second time.
    fights->modes.wulinEnemyRound = [] { return std::optional<int>(1); };
    skipFight();
    sendReport();
    EXPECT_TRUE(fights->lastEndFightReport.empty());
    // One round gives 18 actions, few enough to travel inside the end request itself.
    EXPECT_EQ(fights->lastEndFightMsg->actions.size(), 18u);
    EXPECT_EQ(sent, std::vector<std::uint16_t>{c2s::FIGHT_END_REQUEST::code});
}

/// The fighters' hit points as the grid holds them, by slot.
std::vector<FightFinalState> gridState(FightRoleManager& grid) {
    std::vector<FightFinalState> out;
    for (FightRole* role : grid.allRoles()) out.push_back({role->pos(), role->currHp, role->role_anger});
    return out;
}

TEST_F(FightManagerTest, ReplayingAComputedFightTwiceEndsWithTheReportedHitPoints) {
    lineUps(3);
    skipFight();
    sendReport();
    receive(result(3));
    const FightEndReport report = *fights->lastEndFightMsg;
    const auto before = reportActions(fights->getFightRoundMgr()->actionList);
    // The second pass shows that the first did not use up or change the stored actions.
    for (int pass = 0; pass < 2; ++pass) {
        fights->ReplayFight();
        EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::FIGHT));
        fights->OnEnterFightScene();
        EXPECT_EQ(gridState(*fights->getFightRoleMgr()).size(), report.finalState.size());
        // No frame has run since the scene was entered, so the final hit points must be in place
        // by the end of that call.
        for (const FightFinalState& f : report.finalState)
            EXPECT_EQ(fights->getFightRoleMgr()->GetRoleByGirdIndex(f.posindex)->currHp, f.currHp) << f.posindex;
        frames(1.5);
        EXPECT_FALSE(fights->isFighting);
        EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::FIGHTRESULT));
    }
    // The stored fight is as it was; replaying sent nothing.
    EXPECT_EQ(reportActions(fights->getFightRoundMgr()->actionList), before);
    // The single request is the one from the original fight, as the list of sent messages was not
    // cleared.
    EXPECT_EQ(count(c2s::FIGHT_END_REQUEST::code), 1u);
}

/// A stored fight as the server hands it back, from a report.
s2c::FIGHT_REPLAY storedFight(const FightBeginInfo& begin, const FightEndReport& report,
                              const std::vector<FightActionTuple>& actions) {
    s2c::FightBeginRecord b;
    b.fighttype = begin.fighttype;
    std::vector<s2c::FightRoleRecord> roles;
    for (const auto& r : begin.rolelist) roles.push_back(toRoleRecord(*r));
    b.rolelist = roles;
    // The two ids differ so that a swap of sides can be seen: the viewer's copy must hold 3 as the
    // enemy's.
    b.myBattlearrayId = 3;
    b.enemyBattlearrayId = 0;
    s2c::FightDataRecord d;
    d.fighttype = begin.fighttype;
    d.win = report.win;
    std::vector<s2c::FightActionReceived> list;
    for (const FightActionTuple& t : actions) {
        s2c::FightActionReceived a;
        a.bManualAction = t.bManualAction;
        a.bBackAttack = t.bBackAttack;
        a.roundIndex = t.roundIndex;
        a.triggerType = t.triggerType;
        a.attackerpos = t.attackerpos;
        a.skillid = t.skillId;
        a.skillLevel = t.skillLevel;
        a.targetlist = toTupleRecord(t).targets;
        a.stateList = toTupleRecord(t).buffs;
        list.push_back(a);
    }
    d.actionlist = list;
    std::vector<s2c::FightLiveRecord> live;
    // Hit points travel as float, which holds whole numbers exactly up to 16,777,216. The ten
    // million used here fits, but fractions are lost above 8,388,608. Anger is not sent.
    for (const FightFinalState& f : report.finalState) live.push_back({f.posindex, float(f.currHp)});
    d.livelist = live;
    s2c::FIGHT_REPLAY m;
    m.beginInfo = b;
    m.fightData = d;
    return m;
}

TEST_F(FightManagerTest, AFightTheViewerDefendedPlaysMirroredToTheMirroredHitPoints) {
    lineUps(3);
    // The cut comes after lineUps has filled the list and before the fight starts. Slots 12 to 17
    // drop out, leaving uneven sides, so a replay that failed to mirror would not pass unnoticed.
    fx.info.rolelist.resize(12);  // nine heroes against three
    skipFight();
    sendReport();
    receive(result(3));
    const FightEndReport report = *fights->lastEndFightMsg;
    const auto actions = reportActions(fights->getFightRoundMgr()->actionList);
    // The fight must be left first, because a stored fight that arrives while one is running is
    // ignored.
    fights->LeaveFight();

    receive(storedFight(fx.info, report, actions));
    ASSERT_TRUE(fights->isReplayFight && fights->isFighting);
    EXPECT_EQ(fights->fightResultInfo->result, report.win ? 0 : 3);  // the attacker's win is the viewer's defeat
    EXPECT_EQ(fights->fightBeginInfo->enemyBattlearrayId, 3);
    // Mirroring changes the positions but keeps the order of the list, so entries are compared
    // index by index.
    for (std::size_t i = 0; i < fx.info.rolelist.size(); ++i)
        EXPECT_EQ(fights->fightBeginInfo->rolelist[i]->posindex, mirrorPosition(fx.info.rolelist[i]->posindex));
    for (std::size_t i = 0; i < report.finalState.size(); ++i)
        EXPECT_EQ(fights->lastEndFightMsg->finalState[i].posindex, mirrorPosition(report.finalState[i].posindex));
    EXPECT_EQ(fights->lastEndFightMsg->damage.size(), 12u);

    fights->OnEnterFightScene();
    for (const FightFinalState& f : report.finalState)
        EXPECT_EQ(fights->getFightRoleMgr()->GetRoleByGirdIndex(mirrorPosition(f.posindex))->currHp, f.currHp);
}

TEST_F(FightManagerTest, AReplayReceivedAfterAnOvertimeFightEndsWithoutTheOvertimeEffect) {
    lineUps(3);
    skipFight();
    ASSERT_TRUE(fights->getFightRoundMgr()->bOverTime);
    sendReport();
    receive(result(3));
    const auto actions = reportActions(fights->getFightRoundMgr()->actionList);
    const FightEndReport report = *fights->lastEndFightMsg;
    fights->LeaveFight();
    receive(storedFight(fx.info, report, actions));
    // The stored record carries no overtime mark, so the flag left by the previous fight has to be
    // cleared when the replay is taken in.
    EXPECT_FALSE(fights->getFightRoundMgr()->bOverTime);
}

TEST_F(FightManagerTest, WhatArrivesDuringAFightLeavesItsDescriptionAlone) {
    lineUps(3);
    fights->takeFightBegin(fx.info);
    ASSERT_TRUE(fights->isFighting);
    FightBeginInfo other = fx.info;
    // The type is the only difference from the running fight, so a 5 below would mean that the
    // description had been replaced.
    other.fighttype = 5;
    fights->takeFightBegin(other);
    EXPECT_EQ(fights->fightBeginInfo->fighttype, 28);
    // An empty report is enough, since the message must be dropped before its contents matter.
    receive(storedFight(other, FightEndReport{}, {}));
    EXPECT_EQ(fights->fightBeginInfo->fighttype, 28);
    EXPECT_FALSE(fights->isReplayFight);
}

}  // namespace
}  // namespace nf::fight
