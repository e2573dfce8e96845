// The fight road against the stand-in server on the stepped clock: a mode request gives the description, the
// skipped fight's report is stored and answered, a stored fight comes back mirrored for its defender, a result
// held back past the watchdog is answered once the same report has gone again, and strategies are saved and sent
// back at the next login.
#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "messages/fight.h"
#include "support/QuietConnectionHost.h"
#include "support/StandIn.h"

namespace nf::fight {
namespace {

// Plays whole fights between the game's services and a server in the same process, with both
// reading one stepped clock. The fixture registers the services, starts the server and logs in
// before a test body runs. From there a test sends a request, lets time pass with step() or waits
// for an answer with until(), and reads the outcome from FightManager, the strategy manager or the
// server's database. Host supplies the server's address and login name and counts reconnect
// dialogs, while Veil counts loading screens.
struct Host final : test::QuietConnectionHost {
    std::optional<connection::ServerChoice> server;
    connection::LoginSources sources;
    int reconnects = 0;
    std::optional<connection::ServerChoice> currentServer() override { return server; }
    connection::LoginSources loginSources() override { return sources; }
    void openReconnectLayer() override { ++reconnects; }
};

// A count of 0 means that no loading screen is up. Hiding stops at 0, so a surplus hide cannot
// cancel out a later show.
struct Veil final : Service, LoadingView {
    int count = 0;
    void showLoading() override { ++count; }
    void hideLoading() override { count = std::max(0, count - 1); }
    void showLongLoading() override { ++count; }
    void hideAllLoading() override { count = 0; }
};

// Services live in game and the raw pointers merely refer to them, so they are valid as long as
// game holds those services.
class FightStandInTest : public ::testing::Test {
protected:
    FightStandInTest() {
        auto owned = std::make_unique<SteppedClock>();
        // The pointer is taken before the clock's ownership moves to the Director; afterwards the
        // tests still advance time through it.
        clock = owned.get();
        game.emplace<Director>(std::move(owned)).start();
        game.emplace<data::Texts>(data::Texts::load(test::contentDir()));
        game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(test::contentDir()));
        auto& protocol = game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((test::contentDir() / "messages.json").string()),
                                     protocol, [this] { return clock->now(); });
        host = &game.emplace<Host, connection::ConnectionHost>();
        veil = &game.emplace<Veil, LoadingView>();
        common = &game.emplace<connection::CommonManager>();
        game.emplace<connection::ErrorCodeManager>();
        fights = &game.emplace<FightManager>(&rules);
        strategies = &game.emplace<CustomSkillAiManage>();
        server = std::make_unique<server::Server>(test::standInConfig(data.path(), [this] { return clock->now(); }));
        EXPECT_TRUE(server->start());
        // The port is known once the server has started, so the address is filled in here, after
        // start() and before loginServer().
        host->server = connection::ServerChoice{1, "127.0.0.1:" + std::to_string(server->port())};
        host->sources.savedUserName = "lin";
        common->loginServer();
        step(1.1);
        EXPECT_TRUE(until([&] { return common->getServerGroupId().has_value(); }));
        common->setFirstLoginMark(false);
        // Clears what the login left showing, so that a test's veil count starts from 0.
        veil->hideAllLoading();
    }
    // Moves network traffic on both ends without advancing the clock or running a frame.
    void poll() {
        server->poll();
        game.get<net::NetClient>().poll();
    }
    // Advances in whole frames of 1/30 second, rounding up: step(0.05) runs two. The clock moves
    // before the update, so the frame's work and the network see the new time.
    void step(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            clock->advance(1.0 / 30);
            game.get<Director>().update(1.0 / 30);
            poll();
        }
    }
    // Runs no frames: whatever depends on the Director's update or on elapsed time needs a step()
    // first.
    bool until(const std::function<bool()>& pred) {
        return test::pollUntil([this] { poll(); }, pred);
    }
    /// Asks for a fight against NPC 1 and the two after it, and skips through it once it is described.
    void fight() {
        fights->requestFight(2, 1);
        ASSERT_TRUE(until([&] { return fights->isFighting; }));
        // Must come before entering the scene: the fight is then played through inside
        // OnEnterFightScene(), and isFighting is already false when it returns.
        fights->setTiaoGuo();
        fights->OnEnterFightScene();
        ASSERT_FALSE(fights->isFighting);
    }
    std::int64_t reports() { return *server->db().scalar("SELECT COUNT(*) FROM fight_reports"); }

    Game game;
    SteppedClock* clock = nullptr;
    Host* host = nullptr;
    Veil* veil = nullptr;
    connection::CommonManager* common = nullptr;
    FightManager* fights = nullptr;
    CustomSkillAiManage* strategies = nullptr;
    // A fixed seed, so the rolls of FightManager's rules start from the same state in every test.
    Random rules{11};
    test::TempDir data;
    // Declared after data and so destroyed before it: the server is gone before its data directory
    // is.
    std::unique_ptr<server::Server> server;
};

TEST_F(FightStandInTest, AFightIsDescribedReportedStoredAndReplayedMirroredForItsDefender) {
    fight();
    const auto& description = *fights->fightBeginInfo;
    EXPECT_EQ(description.fighttype, 2);
    EXPECT_GE(description.rolelist.size(), 4u);
    step(1.5);
    ASSERT_TRUE(until([&] { return fights->fightResultInfo.has_value(); }));
    // A copy, because the report is still compared after LeaveFight() and the replay.
    const FightEndReport report = *fights->lastEndFightMsg;
    // The result code is 3 for a win and 0 for a loss; the defender's replay below expects the two
    // swapped.
    EXPECT_EQ(fights->fightResultInfo->result, report.win ? 3 : 0);
    EXPECT_EQ(veil->count, 0);
    ASSERT_EQ(reports(), 1);
    const std::int64_t id = *server->db().scalar("SELECT id FROM fight_reports");
    fights->LeaveFight();

    fights->requestReplay(id, true);
    ASSERT_TRUE(until([&] { return fights->isFighting; }));
    EXPECT_TRUE(fights->isReplayFight);
    EXPECT_EQ(fights->fightResultInfo->result, report.win ? 0 : 3);
    fights->OnEnterFightScene();
    for (const FightFinalState& f : report.finalState) {
        // The replay shows the defender on the player's side, so each recorded position has to be
        // mapped to the other side before the lookup.
        const FightRole* role = fights->getFightRoleMgr()->GetRoleByGirdIndex(mirrorPosition(f.posindex));
        ASSERT_TRUE(role) << f.posindex;
        EXPECT_EQ(role->currHp, float(f.currHp)) << f.posindex;  // hit points travel as floats
    }
}

TEST_F(FightStandInTest, InASkippedFightTheAiCastsForBothSides) {
    // Skipping hands the player's skills to the AI, as auto play does: both sides' active skills are played.
    fight();
    int own = 0, enemy = 0;
    // Positions below 9 are the player's side, those from 9 up the enemy's. Actions that were
    // never executed are left out, as being queued does not prove a cast.
    for (const FightActionPtr& action : fights->getFightRoundMgr()->actionList)
        if (action->bManualAction && !action->unExecute) ++(action->attackerpos < 9 ? own : enemy);
    EXPECT_GE(own, 1);
    EXPECT_GE(enemy, 1);
}

TEST_F(FightStandInTest, AResultHeldBackPastTheWatchdogComesOnceTheSameReportHasGoneAgain) {
    fight();
    // The stall has to outlast the first three steps, 1.5 + 30 / kSpeed0 + 1 seconds, and end
    // within the fourth, 14 seconds more. At a kSpeed0 of 1 that would be 32.5 and 46.5 around the
    // 40, so a change to the speed or to a step can upset the test.
    server->stallUntil(clock->now() + 40);
    step(1.5);
    EXPECT_TRUE(fights->bWaitResultMsg);
    step(30 / kSpeed0);
    EXPECT_FALSE(fights->sendResultState);
    EXPECT_EQ(host->reconnects, 1);  // the reconnect dialog
    // The loading screen must be gone too, or it would stay up along with the reconnect dialog.
    EXPECT_EQ(veil->count, 0);

    fights->OnReConnect();  // after the reconnect: the stored report again
    step(1);
    EXPECT_FALSE(fights->fightResultInfo);
    step(14);  // the stall ends
    ASSERT_TRUE(until([&] { return fights->fightResultInfo.has_value(); }));
    EXPECT_FALSE(fights->bWaitResultMsg);
    EXPECT_EQ(reports(), 1);  // the second end request is the same fight
}

TEST_F(FightStandInTest, AStrategyIsSavedOnTheServersWordAndComesBackAtTheNextLogin) {
    CustomSkillInfo edited;
    edited.strategyType = 1;
    edited.isUse = true;
    // Zeros are empty slots: the saved order closes the gaps and comes back as {1, 2, 3}.
    edited.baseOrder = {1, 0, 2, 0, 3, 0, 0, 0, 0};
    // One of these three survives saving, the one for role 5. The second has no role, and the
    // third has 0 in both of its last fields.
    edited.specialOrder = {{5, std::nullopt, 2, 50}, {0, true, 1, 50}, {6, std::nullopt, 0, 0}};
    strategies->sendDataToServer(edited);
    // Checked before anything is polled, so no answer can have arrived yet.
    EXPECT_FALSE(strategies->getCustomSkillInfoByType(1));  // not before the server confirms
    ASSERT_TRUE(until([&] { return strategies->getCustomSkillInfoByType(1) != nullptr; }));
    const CustomSkillInfo& saved = *strategies->getCustomSkillInfoByType(1);
    EXPECT_EQ(saved.baseOrder, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(saved.specialOrder.size(), 1u);
    EXPECT_EQ(saved.specialOrder[0].roleId, 5);

    // Comes before the second login, so that the strategy found afterwards is the one the login
    // brought. The reference saved is not used past this point; the lookup is made again.
    strategies->restart();
    common->loginServer();
    step(1.1);
    ASSERT_TRUE(until([&] { return strategies->getCustomSkillInfoByType(1) != nullptr; }));
    EXPECT_EQ(strategies->getCustomSkillInfoByType(1)->baseOrder, (std::vector<int>{1, 2, 3}));

    // The next fight's strategy names heroes who are not on the player's side: it is dropped for that fight.
    fights->requestFight(2, 1);
    ASSERT_TRUE(until([&] { return fights->isFighting; }));
    ASSERT_TRUE(fights->battleCustomSkill);
    // Just the player's part is empty; battleCustomSkill itself is still there.
    EXPECT_FALSE(fights->battleCustomSkill->atkInfo);
}

TEST_F(FightStandInTest, ABattleComesInThreePacketsThenItsResultAndAgainWholeAsAReplay) {
    fights->requestBattle(1);
    // The result follows the packets, so once it is there the pack and round counts below are
    // complete.
    ASSERT_TRUE(until([&] { return fights->battleResult != nullptr; }));
    ASSERT_TRUE(fights->isBattle && fights->isFighting);
    EXPECT_EQ(fights->battlePackNum(), 3);
    EXPECT_EQ(fights->battleRounds().size(), 3u);
    EXPECT_EQ(fights->fightResultInfo->result, 3);
    const int striker = fights->fightBeginInfo->rolelist.front()->posindex;
    // Three rounds of a 120 strike and 30 from poison: 3 * 150 = 450, credited to the striker's
    // position.
    EXPECT_EQ(fights->fightBeginInfo->hurtList.at(striker), 3 * (120 + 30));  // its strikes and its poison's ticks
    fights->EndFight();
    // A few frames for the scene change to go through before it is read.
    step(0.1);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::BATTLERESULT));

    fights->requestBattleReplay(*server->db().scalar("SELECT id FROM battles"));
    ASSERT_TRUE(until([&] { return fights->isFighting; }));
    EXPECT_TRUE(fights->isBattle);
    EXPECT_EQ(fights->battleRounds().size(), 3u);
}

}  // namespace
}  // namespace nf::fight
