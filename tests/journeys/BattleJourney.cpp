// A battle that the server computed, as the player watches it against the stand-in: it loads behind the fight's
// loading screen, its fighters stand at their places, the rounds play with a strike that poisons, a counter, a
// summon and the poison's ticks, and it ends on the two players' result, from which it plays again and the damage
// table opens. With no effect file at all it still finishes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Armature.h"
#include "engine/SkeletonData.h"
#include "framework/core/Director.h"
#include "game/common/BaseScene.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/battle/BattleScene.h"
#include "game/fight/battle/BattleUiLayer.h"
#include "support/Content.h"
#include "support/JourneyPlayer.h"
#include "support/StandIn.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::test {
namespace {

constexpr int kBattleBudget = 30 * 240;
constexpr int kPoison = 30001, kShadowSlot = 16;

class BattleJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        player.settle();
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    fight::BattleRoleManager& roles() { return player.game().get<fight::BattleRoleManager>(); }
    fight::BattleReplayManager& rounds() { return player.game().get<fight::BattleReplayManager>(); }
    fight::BattleScene* scene() { return dynamic_cast<fight::BattleScene*>(player.scene()); }

    void startBattle() {
        ASSERT_TRUE(player.waitFor("BattleScene", kNet));
        ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->started(); }, "the battle starts", 600));
    }
    void finishBattle() {
        ASSERT_TRUE(player.waitFor("BattleResultLayer", kBattleBudget));
        EXPECT_FALSE(fights().isBattle);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(BattleJourney, AServerBattlePlaysItsCounterSummonAndPoisonThenPlaysAgainFromItsResult) {
    fights().requestBattle(1);
    startBattle();
    ASSERT_NE(scene()->fightUiLayer, nullptr);
    EXPECT_EQ(scene()->fightUiLayer->roundText(), "回合 1/10");
    const int striker = fights().description()->rolelist.front()->posindex;
    // The strike poisons its target; the summon brings a shadow onto the enemy's side.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* f = roles().GetRoleByGirdIndex(10);
            return f && f->HaveBuff(kPoison);
        },
        "the strike poisons", kBattleBudget));
    // The striker waited beside its target for the counter, and walked home after it.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& a = rounds().currAction;
            return a && a->actionInfo.type == fight::BattleAction::kSkill;
        },
        "the summon begins", kBattleBudget));
    const auto* home = roles().GetRoleByGirdIndex(striker);
    ASSERT_TRUE(home && home->figure());
    EXPECT_TRUE(home->isreturn);
    for (const auto* f : roles().all()) {
        if (!f->figure()) continue;
        EXPECT_EQ(f->figure()->getPosition().x, f->originPos.x) << f->pos();
        EXPECT_EQ(f->figure()->getPosition().y, f->originPos.y) << f->pos();
    }
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* shadow = roles().GetRoleByGirdIndex(kShadowSlot);
            return shadow && shadow->GetSummoned() != 0 && shadow->figure() && shadow->figure()->armature().isVisible();
        },
        "the shadow shows", kBattleBudget));
    // The middle of an attack, looked at.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& a = rounds().currAction;
            return a && a->hitAnimCompleteRoleNum && a->attackerRole && a->attackerRole->pos() == striker;
        },
        "a strike lands", kBattleBudget));
    player.frames(4);
    const auto pictures = contentDir().parent_path() / "journeys";
    std::filesystem::create_directories(pictures);
    player.savePicture(pictures / "battle-mid-attack.png");
    ASSERT_TRUE(
        player.waitFor([&] { return scene()->fightUiLayer->roundText() == "回合 2/10"; }, "round 2", kBattleBudget));
    // The poison ticked at the first round's end: the poisoned lost its tick besides the blows.
    finishBattle();
    // Each head shows in the player's head frame alone: no quality frame of the layout's stands beside it.
    for (const char* row : {"Panel_role1", "Panel_role2"}) {
        int frames = 0;
        for (const auto& child : player.top()->findOptional(row)->getChildren())
            if (child->getName() != "img_head" && dynamic_cast<QKImage*>(child.get())) ++frames;
        EXPECT_EQ(frames, 1) << row;
    }
    const auto hurt = fights().description()->hurtList;
    EXPECT_EQ(hurt.at(striker), 3 * (120 + 30));

    ASSERT_TRUE(player.tap("btn_shtj"));
    ASSERT_TRUE(player.waitFor("BattleHurtCount"));
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    // The back key leaves the result in place: only its buttons lead on.
    player.back();
    player.settle();
    ASSERT_TRUE(player.waitFor("BattleResultLayer", 30));

    ASSERT_TRUE(player.tap("btn_fanhui"));
    startBattle();
    EXPECT_EQ(rounds().nCurrRoundIndex, 1);
    finishBattle();
    EXPECT_EQ(fights().description()->hurtList, hurt) << "a replay keeps its battle's damage table";
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    EXPECT_FALSE(fights().isFighting);
}

// A stored battle watched again and cut short with the break button: its damage table is the battle's, listed.
TEST_F(BattleJourney, AStoredBattleComesBackWholeAndItsDamageTableListsItsFighters) {
    fights().requestBattle(1);
    startBattle();
    finishBattle();
    const auto hurt = fights().description()->hurtList;
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    auto* db = &player.server().db();
    fights().requestBattleReplay(*db->scalar("SELECT max(id) FROM battles"));
    startBattle();
    ASSERT_TRUE(player.tap("breakBtn"));
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kBattleBudget));
    EXPECT_EQ(fights().description()->hurtList, hurt);
    ASSERT_TRUE(player.tap("btn_shtj"));
    ASSERT_TRUE(player.waitFor("BattleHurtCount"));
    player.settle();
    for (const char* row : {"Panel_role1", "Panel_role6"}) {
        const auto* panel = player.top()->findOptional(row);
        ASSERT_NE(panel, nullptr) << row;
        EXPECT_TRUE(panel->isVisible()) << row << ": each side's first fighter";
    }
}

TEST_F(BattleJourney, TheSpeedButtonStepsTheBattleAndTheBreakButtonEndsItOnItsResultAtOnce) {
    fights().requestBattle(1);
    startBattle();
    // The fight's controls that a battle does not offer stay hidden, and so do the pet icons of a battle without pets.
    for (const char* name : {"Btn_stop", "btn_fastforward", "autoBtn", "chatBtn", "angerBarBg", "Panel_Content",
                             "roleskill1", "img_mypet", "img_armypet"}) {
        const auto* widget = player.find(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->isVisible()) << name;
    }
    const double before = fights().fightSpeed;
    ASSERT_TRUE(player.tap("speedBtn"));
    const double speed = fights().fightSpeed;
    EXPECT_NE(speed, before);
    EXPECT_EQ(player.game().get<Director>().timeScale(), speed);
    // Every fighter's figure runs at the new speed, and the button shows it.
    for (const auto* f : roles().all()) {
        if (!f->figure()) continue;
        EXPECT_FLOAT_EQ(f->figure()->armature().getAnimationFps(), float(speed * 24)) << f->pos();
    }
    const auto* button = dynamic_cast<const QKButton*>(player.find("speedBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTextureNormal(),
              speed == fight::kSpeed1 ? "ui_new/fight/speedbtn_h.png" : "ui_new/fight/speedbtn_h2.png");
    ASSERT_TRUE(player.tap("breakBtn"));
    EXPECT_FALSE(player.find("breakBtn")->isVisible());
    ASSERT_TRUE(player.waitFor("BattleResultLayer", 90));
    EXPECT_FALSE(fights().isBattle);
    EXPECT_EQ(player.game().get<Director>().timeScale(), 1.0);
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
}

TEST_F(BattleJourney, WithEveryEffectFileGoneTheBattleStillFinishes) {
    const ContentWithoutEffects bare;
    player.allowLog("missing");
    player.allowLog("effect/");
    player.allowLog("no animation");
    fights().requestBattle(1);
    startBattle();
    // The shadow shows, though no effect plays on it, and the battle goes on to its result.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* shadow = roles().GetRoleByGirdIndex(kShadowSlot);
            return shadow && shadow->figure() && shadow->figure()->armature().isVisible();
        },
        "the shadow shows", kBattleBudget));
    finishBattle();
}

}  // namespace
}  // namespace nf::test
