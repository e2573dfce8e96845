// The end of a fight as a player meets it, against the stand-in: a won fight's result with its stars, damage table
// and buttons, leaving back to the town; a lost fight's advice that leads home, after which the next fight starts
// and ends normally; and the lost fight's shortcuts to the heroes and the smithy.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/core/SceneManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/fight/FightManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;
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

TEST_F(FightResultJourney, ALostFightsShortcutsLeadToTheHeroesAndTheSmithy) {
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

}  // namespace
}  // namespace nf::test
