// One-key play as a player meets it, against the stand-in: from the chapter map the client plays stage after stage by
// itself behind its overlay, reading the stories on by itself, until the player taps the overlay, the player rises a
// level, a stage is lost (which costs nothing) or a challenge is refused; below its level and VIP gate it offers the
// VIP instead.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/campaign/MissionLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/TrusteeshipLayer.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRecords.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"

namespace nf::test::one_key_journey {
namespace {

using campaign::MissionManager;

/// Frames a wait on the stand-in may take, and what a whole fight played by auto fight may take.
constexpr int kFight = 60 * 240;

class OneKeyJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("wanderer"));
        player.settle();
    }
    MissionManager& missions() { return player.game().get<MissionManager>(); }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    int stars(int stage) { return missions().starLevelOf(stage); }
    std::int64_t account() { return player.account("wanderer")->id; }

    /// The player's level on the stand-in and the client.
    void prepare(int level) {
        player.server().db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t(level), account()});
        // The level comes as the stand-in's notice of the levels gained.
        auto& mainPlayer = player.game().get<model::MainPlayer>();
        for (auto* session : player.server().sessionsOf(account()))
            session->push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{level - mainPlayer.getLevel(), 0, 0});
        ASSERT_TRUE(player.waitFor([&] { return mainPlayer.getLevel() == level; }, "the level", kNet));
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    }
    /// The level-up popup comes; its close button fades in when its rows are in, and closes it.
    void closeLevelUp() {
        ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet));
        auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
        ASSERT_TRUE(levelUp);
        ASSERT_TRUE(player.waitFor([&] { return levelUp->closingButtons() != nullptr; }, "the close button", kNet));
        player.wait(1);  // its fade
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor([&] { return player.topName() != "MainLevelUpLayer"; }, "the popup closed", kNet));
        player.settle();
    }
    /// The chapter map from the town's button, with its first page drawn.
    void openMap() {
        ASSERT_TRUE(player.tap("pveBtn"));
        ASSERT_TRUE(player.waitFor("MissionLayer"));
        player.frames(2);
        player.settle();
    }
    /// The stamina the stand-in holds now.
    int stamina() { return server::players::counter(player.server(), account(), server::players::kStamina).value; }
    /// From the next challenge on, the stand-in fields one hero alone: the weakest of the heroes, at level 1; the
    /// stamina is made full, so that no unit refills while it fights.
    void weaken() {
        constexpr int kWeakest = 36;  // 胡来: the fewest hit points and the weakest blows of all heroes
        auto& db = player.server().db();
        const auto hero = db.scalar("SELECT gmid FROM heroes WHERE account = ? ORDER BY gmid LIMIT 1", {account()});
        ASSERT_TRUE(hero);
        db.exec("UPDATE heroes SET hero = ?, level = 1 WHERE account = ? AND gmid = ?",
                {std::int64_t{kWeakest}, account(), *hero});
        db.exec("DELETE FROM lineups WHERE account = ? AND type = 1", {account()});
        db.exec("INSERT INTO lineups VALUES (?, 1, 5, ?)", {account(), *hero});
        const auto full = server::players::counter(player.server(), account(), server::players::kStamina).max;
        db.exec("UPDATE counters SET value = ? WHERE account = ? AND type = ?",
                {std::int64_t{full}, account(), std::int64_t{server::players::kStamina}});
    }
    /// The overlay on any screen of the running scene, or null.
    campaign::TrusteeshipLayer* overlay() { return missions().trustLayer(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(OneKeyJourney, StagesArePlayedOneAfterAnotherUntilTheOverlayIsTapped) {
    prepare(5);
    openMap();
    ASSERT_TRUE(player.tap("btn_onekey"));
    EXPECT_TRUE(missions().isInTrustOnekey());
    ASSERT_TRUE(player.waitFor("TrusteeshipLayer"));
    // Nobody taps: the first two stages are fought, their stories read on by themselves.
    ASSERT_TRUE(player.waitFor([&] { return stars(2) >= 1; }, "two stages won unattended", 2 * kFight));
    EXPECT_GE(stars(1), 1);
    // A tap on the overlay, while it waits to take the next step, ends the play: nothing more is attacked.
    ASSERT_TRUE(player.waitFor([&] { return overlay() && overlay()->stepPending() && player.top() == overlay(); },
                               "the overlay waiting on the town", kFight));
    ASSERT_TRUE(player.tap("img_di"));
    EXPECT_FALSE(missions().isInTrustOnekey());
    EXPECT_EQ(overlay(), nullptr);
    const int attacked = missions().attackMissionId;
    player.wait(5);
    EXPECT_FALSE(fights().isFighting);
    EXPECT_EQ(missions().attackMissionId, attacked);
    EXPECT_NE(player.topName(), "TrusteeshipLayer");
    // The result's 离开 leads back to the map the play started from, as after a fight played by hand.
    if (player.topName() == "FightResultLayer") {
        ASSERT_TRUE(player.tap("leaveBtn"));
    }
    EXPECT_TRUE(player.waitFor([&] { return player.topName() == "MissionLayer"; }, "the map", kNet))
        << player.topName();
}

TEST_F(OneKeyJourney, ALevelUpDuringAFightStopsThePlayOnTheReturnToTheMap) {
    prepare(5);
    openMap();
    ASSERT_TRUE(player.tap("btn_onekey"));
    ASSERT_TRUE(player.waitFor([&] { return fights().isFighting; }, "the first fight", kFight));
    // The stand-in announces a level gained during the fight; the fight and its result play on.
    for (auto* session : player.server().sessionsOf(account())) session->push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{1, 0, 0});
    ASSERT_TRUE(player.waitFor([&] { return stars(1) >= 1; }, "the first stage won", kFight));
    ASSERT_TRUE(player.waitFor([&] { return !missions().isInTrustOnekey(); }, "the stop on the return", kFight));
    ASSERT_TRUE(player.waitFor([&] { return !fights().isFighting && currentScene()->className() == "HomeScene"; },
                               "the town", kNet));
    player.wait(5);
    EXPECT_EQ(stars(2), 0) << "the second stage is not attacked";
    EXPECT_FALSE(fights().isFighting);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(player.game().get<model::MainPlayer>().levelUpForTrustOneKey());
    // The level-up popup stands over the map the play started from, which shows once it is closed.
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    EXPECT_EQ(player.topName(), "MissionLayer");
}

TEST_F(OneKeyJourney, ALostStageStopsThePlayOnItsResultAndCostsNothing) {
    prepare(5);
    openMap();
    ASSERT_TRUE(player.tap("btn_onekey"));
    ASSERT_TRUE(player.waitFor([&] { return stars(2) >= 1; }, "two stages won unattended", 2 * kFight));
    EXPECT_GE(stars(1), 1);
    weaken();
    const int full = stamina();
    // The third stage is attacked by itself and lost by far: the play stops before the result's overlay.
    ASSERT_TRUE(player.waitFor([&] { return missions().attackMissionId == 3 && fights().isFighting; },
                               "the third stage attacked", kFight));
    EXPECT_LT(stamina(), full) << "the challenge spends its stamina";
    ASSERT_TRUE(player.waitFor("FightResultLayer", kFight));
    const fight::FightEndReport& report = *fights().lastEndFightMsg;
    EXPECT_FALSE(report.win);
    int standing = 0;
    for (const fight::FightFinalState& f : report.finalState) standing += f.posindex >= 9 && f.currHp > 0;
    EXPECT_GE(standing, 2) << "a clear defeat, not a close one";
    EXPECT_FALSE(missions().isInTrustOnekey());
    EXPECT_EQ(overlay(), nullptr);
    // The lost stage cost nothing: its stamina came back, no challenge counted, no stars.
    ASSERT_TRUE(player.waitFor([&] { return stamina() == full; }, "the stamina given back", kNet));
    const auto* shown =
        player.game().get<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->currentValue, full);
    EXPECT_EQ(stars(3), 0);
    const auto* third = missions().stageState(3);
    EXPECT_EQ(third ? third->challengeCount : 0, 0);
    // The result waits for the player: nothing leaves it or attacks again.
    player.wait(5);
    EXPECT_EQ(player.topName(), "FightResultLayer");
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor([&] { return currentScene()->className() == "HomeScene"; }, "the town", kNet));
    player.wait(5);
    EXPECT_FALSE(fights().isFighting);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(player.topName(), "MissionLayer");
}

TEST_F(OneKeyJourney, ARefusedChallengeStopsThePlayAndTheNextPopupWaitsForATap) {
    prepare(5);
    openMap();
    player.refuseNext<c2s::CHALLENGE_MISSION>(1);
    ASSERT_TRUE(player.tap("btn_onekey"));
    ASSERT_TRUE(player.waitFor([&] { return !missions().isInTrustOnekey(); }, "the stop after the refusal", kNet));
    player.wait(3);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(fights().isFighting);
    // The stage's popup opened by hand attacks only when told to.
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    player.wait(4);
    EXPECT_EQ(player.topName(), "MissionDetailLayer");
    EXPECT_FALSE(fights().isFighting);
}

TEST_F(OneKeyJourney, BelowItsLevelAndVipThePlayDoesNotStartAndOffersTheVip) {
    openMap();  // a new player: level 1, VIP 0; the benefit starts at VIP 3
    ASSERT_TRUE(player.tap("btn_onekey"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    EXPECT_FALSE(missions().isInTrustOnekey());
    EXPECT_EQ(overlay(), nullptr);
}

}  // namespace
}  // namespace nf::test::one_key_journey
