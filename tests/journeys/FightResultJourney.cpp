// The end of a fight as a player meets it, against the stand-in: a won fight's result with its stars, damage table
// and buttons, leaving back to the town; replayed twice, its damage table still shows what was reported; a lost
// fight's advice that leads home, after which the next fight starts and ends normally; the lost fight's shortcuts
// to the heroes and the smithy (below its level, a toast naming it); and a stage's result lost on the way, asked
// for again after the wait and shown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Server.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/fight/BossFightResultLayer.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/fight.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::fight_result_journey {
namespace {

/// The first bandits of the stand-in's cast, whom the starter heroes beat, and masters far above them.
constexpr int kBandits = 1, kMasters = 58;

class FightResultJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("wanderer"));
        player.settle();
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    /// Asks the stand-in for a fight and skips through it, over a plain scene where the client has no fight scene
    /// yet, until its result screen shows with its buttons.
    fight::FightResultLayer* fightToResult(int enemies = kBandits) {
        auto& fm = fights();
        fm.requestFight(2, enemies);
        EXPECT_TRUE(skipFightToResult(player)) << player.topName();
        return dynamic_cast<fight::FightResultLayer*>(player.top());
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(FightResultJourney, AWonFightShowsItsStarsAndLeavesBackToTheTown) {
    auto* result = fightToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->result().result, 3);
    EXPECT_TRUE(result->rewardsShown());
    EXPECT_TRUE(player.find("btn_shtj"));
    EXPECT_TRUE(player.tap("btn_shtj"));
    EXPECT_TRUE(player.waitFor("Shanghaitongji"));
    EXPECT_TRUE(player.tap("btn_close"));
    EXPECT_TRUE(player.waitFor("FightResultLayer"));
    EXPECT_TRUE(player.tap("leaveBtn"));
    EXPECT_TRUE(player.waitFor("HomeScene")) << player.topName();
    EXPECT_FALSE(fights().fightBeginInfo.has_value());
}

TEST_F(FightResultJourney, AWorldBossFightsResultShowsTheDamageDealtAndLeavesBackToTheTown) {
    constexpr int kWorldBoss = 10;
    // No screen of the client opens the boss yet: the fight is asked for from the town as its screen would.
    fights().requestFight(kWorldBoss, kBandits);
    ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer")) << player.topName();
    auto* result = dynamic_cast<fight::BossFightResultLayer*>(player.top());
    ASSERT_NE(result, nullptr);
    // The damage is what the enemies lost, from the description's hit points to the report's last ones.
    double lost = 0;
    for (const fight::FightFinalState& f : fights().lastEndFightMsg->finalState)
        if (f.posindex >= 9) lost += result->GetRoleMaxHp(f.posindex) - f.currHp;
    EXPECT_GT(lost, 0);
    EXPECT_EQ(result->damageDealt(), lost);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_hurt"))->getText(), formatNumber(lost));
    EXPECT_FALSE(player.find("replayBtn")->isVisible());
    // A tap on the screen fills the slots again and changes nothing else; the damage table opens and closes.
    player.tapAt({40, 40});
    player.settle();
    EXPECT_EQ(player.topName(), "BossFightResultLayer");
    ASSERT_TRUE(player.tap("btn_shtj"));
    ASSERT_TRUE(player.waitFor("Shanghaitongji"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("BossFightResultLayer"));
    ASSERT_TRUE(player.tap("leaveBtn"));
    EXPECT_TRUE(player.waitFor("HomeScene")) << player.topName();
    EXPECT_FALSE(fights().fightBeginInfo.has_value());
}

TEST_F(FightResultJourney, AFightReplayedTwiceShowsTheReportedDamageInItsTable) {
    ASSERT_NE(fightToResult(), nullptr);
    std::vector<double> reported;
    for (const fight::FightDamageEntry& entry : fights().lastEndFightMsg->damage) reported.push_back(entry.hurt);
    const auto buttons = [&] { return player.find("replayBtn") && !player.whyNotTappable(*player.find("replayBtn")); };
    for (int replay = 1; replay <= 2; ++replay) {
        SCOPED_TRACE(replay);
        ASSERT_TRUE(player.tap("replayBtn"));
        ASSERT_TRUE(player.waitFor([&] { return fights().isReplayFight && fights().isFighting; }, "the replay", kNet));
        ASSERT_TRUE(player.waitFor("FightResultLayer", 30 * 240));
        ASSERT_TRUE(player.waitFor(buttons, "the result's buttons", kNet));
    }
    ASSERT_TRUE(player.tap("btn_shtj"));
    ASSERT_TRUE(player.waitFor("Shanghaitongji"));
    player.wait(1);
    // Every shown row holds a reported damage, neither grown nor shrunk by the replays.
    std::vector<double> shown;
    std::vector<std::string> rows = {"Panel_pet1", "Panel_pet2"};
    for (int i = 1; i <= 10; ++i) rows.push_back("Panel_role" + std::to_string(i));
    for (const std::string& row : rows)
        if (QKWidget* panel = player.find(row); panel && panel->isVisible()) {
            auto* damage = dynamic_cast<QKLabel*>(player.find(row + ".txt_shanghai"));
            ASSERT_NE(damage, nullptr) << row;
            shown.push_back(std::stod(damage->getText()));
        }
    std::sort(reported.begin(), reported.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, reported);
}

TEST_F(FightResultJourney, ADefeatsAdviceLeadsHomeAndTheNextFightStartsNormally) {
    // A player of level 10 has advice to read (the fight reads the level through its modes).
    fights().modes.playerLevel = [] { return 10; };

    auto* result = fightToResult(kMasters);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->result().result, 0);
    EXPECT_TRUE(player.find("failPanel")->isVisible());
    ASSERT_TRUE(player.find("bg_zhiying1")->isVisible());
    // A leave command that came during the fight must not reach the next one.
    fights().callBackInterrupt = true;
    EXPECT_TRUE(player.tap("bg_zhiying1"));
    EXPECT_TRUE(player.waitFor("HomeScene")) << player.topName();
    EXPECT_FALSE(fights().callBackInterrupt);
    player.settle();

    result = fightToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->result().result, 3);  // fought to its end, not lost at once
    EXPECT_TRUE(player.tap("leaveBtn"));
    EXPECT_TRUE(player.waitFor("HomeScene")) << player.topName();
}

TEST_F(FightResultJourney, ALostFightsShortcutsLeadToTheHeroesAndTheSmithyFromItsLevel) {
    // Below the smithy's level its shortcut stays away, as the town's button does, until the level-up names it new.
    const int opens = data::FunctionOpenConfigure().getOpenLevel(model::EquipmentManager::Function_Intensify).value();
    ASSERT_LT(player.game().get<model::MainPlayer>().getLevel(), opens);
    ASSERT_NE(fightToResult(kMasters), nullptr);
    ASSERT_TRUE(player.find("leaveBtn")->isVisible());
    EXPECT_TRUE(player.find("roleBtn")->isVisible());
    EXPECT_FALSE(player.find("equipBtn")->isVisible());
    EXPECT_FALSE(player.find("mallBtn")->isVisible());
    EXPECT_TRUE(player.tap("leaveBtn"));
    EXPECT_TRUE(player.waitFor("HomeScene")) << player.topName();
    player.settle();

    constexpr int kSmithyLevel = 10;
    player.climbTo(player.account("wanderer")->id, kSmithyLevel);
    const std::pair<const char*, const char*> shortcuts[] = {{"roleBtn", "ArmyLayer"}, {"equipBtn", "SmithyMainLayer"}};
    for (const auto& [button, screen] : shortcuts) {
        SCOPED_TRACE(button);
        ASSERT_NE(fightToResult(kMasters), nullptr);
        ASSERT_TRUE(player.tap(button));
        EXPECT_TRUE(player.waitFor(screen)) << player.topName();
        player.settle();
        EXPECT_FALSE(fights().fightBeginInfo.has_value()) << "the fight was left";
        player.back();
        player.settle();
    }
}

/// Taps the story's line when one shows over the current scene.
void tapStory(JourneyPlayer& player) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get())) {
            player.tap(*tip->find<QKWidget>("panel_bg"));
            return;
        }
}

TEST(FightResultJourneys, AStagesResultLostOnTheWayIsAskedForAgainAfterTheWaitAndShowsOnce) {
    // The veil stands over the whole wait for the result.
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .veilBudget = 31}};
    ASSERT_TRUE(player.loginAs("wanderer"));
    player.settle();
    auto& fights = player.game().get<fight::FightManager>();
    auto& missions = player.game().get<campaign::MissionManager>();
    Scope scope;
    int results = 0;
    player.game().get<net::Protocol>().add<s2c::FIGHT_RESULT>(scope, [&](const s2c::FIGHT_RESULT&) { ++results; });
    const auto endRequests = [&] {
        int n = 0;
        for (const std::string& line : player.lastMessages())
            n += line.find("-> ") != std::string::npos && line.find(" FIGHT_END_REQUEST ") != std::string::npos;
        return n;
    };

    missions.showDetailLayer(1);
    ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_attack"));
    ASSERT_TRUE(player.waitFor("FightUiLayer", kNet));
    // The stand-in takes the report and keeps the stars, but its answer never arrives.
    player.withholdNext<s2c::FIGHT_RESULT>();
    fights.setTiaoGuo();
    ASSERT_TRUE(player.waitFor(
        [&] {
            tapStory(player);
            return fights.bWaitResultMsg;
        },
        "the report sent", 30 * 240));
    const double sent = player.now();
    ASSERT_TRUE(player.waitFor("ReconnectLayer", 35 * 60));  // the fight draws 60 frames a second
    // The wait is thirty seconds of the fight's clock, which runs at the fight's speed.
    EXPECT_NEAR((player.now() - sent) * fights.fightSpeed, 30, 1);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(currentScene()->className(), "FightScene");
    EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 0);
    EXPECT_EQ(endRequests(), 1);
    EXPECT_EQ(missions.stageState(1)->challengeCount, 1) << "the stand-in counted the fight when it came";

    // The player reconnects: the stored report goes again and its result shows, once.
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            tapStory(player);
            return player.topName() == "FightResultLayer";
        },
        "the result", kNet));
    EXPECT_EQ(endRequests(), 2);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(fights.bWaitResultMsg);
    EXPECT_EQ(fights.fightResultInfo->result, 3);
    EXPECT_GE(missions.starLevelOf(1), 1);
    // Nothing was granted twice: one report kept, the stage counted once.
    EXPECT_EQ(*player.server().db().scalar("SELECT COUNT(*) FROM fight_reports"), 1);
    EXPECT_EQ(missions.stageState(1)->challengeCount, 1);
    EXPECT_EQ(*player.server().db().scalar("SELECT challenges FROM campaign_stages WHERE mission = 1"), 1);
    player.wait(35);
    EXPECT_EQ(player.topName(), "FightResultLayer") << "no second wait, no second dialog";
    EXPECT_EQ(results, 1);
}

TEST(FightResultJourneys, ALevelUpLostWithTheConnectionIsToldAtTheReLoginAndNoHeroStandsAboveTheTeam) {
    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    ASSERT_TRUE(player.loginAs("wanderer"));
    player.settle();
    auto& missions = player.game().get<campaign::MissionManager>();
    auto& me = player.game().get<model::MainPlayer>();
    auto& fights = player.game().get<fight::FightManager>();
    const auto fightStage = [&] {
        missions.showDetailLayer(1);
        ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
        player.settle();
        ASSERT_TRUE(player.tap("btn_attack"));
        ASSERT_TRUE(player.waitFor("FightUiLayer", kNet));
    };
    const auto toResult = [&] {
        fights.setTiaoGuo();
        return player.waitFor(
            [&] {
                tapStory(player);
                return player.topName() == "FightResultLayer" && player.find("leaveBtn") &&
                       !player.whyNotTappable(*player.find("leaveBtn"));
            },
            "the result", 30 * 240);
    };
    // The first win leaves the team short of its second level; the heroes stop at the team's level.
    fightStage();
    ASSERT_TRUE(toResult());
    ASSERT_TRUE(player.tap("leaveBtn"));
    player.settle();
    ASSERT_EQ(me.getLevel(), 1);
    // The second lifts it, and the connection drops with the goods' notice: the level-up, the heroes' levels and
    // the result are lost on the way. The client logs in again by itself and asks for the result once more.
    fightStage();
    player.dropAfterNext<s2c::MULTIPLE_UPDATE>();
    ASSERT_TRUE(toResult());
    player.settle();
    const auto account = player.account("wanderer")->id;
    const auto level = player.server().db().scalar("SELECT level FROM players WHERE account = ?", {account});
    ASSERT_EQ(level, 2);
    EXPECT_EQ(me.getLevel(), 2) << "the team's level comes back with the re-login";
    int atTheCap = 0;
    for (const auto& hero : player.game().get<model::CardRoleManager>().allHeroes()) {
        EXPECT_LE(hero->level, me.getLevel()) << hero->id;
        atTheCap += hero->level == me.getLevel();
    }
    EXPECT_GT(atTheCap, 0);
}

}  // namespace
}  // namespace nf::test::fight_result_journey
