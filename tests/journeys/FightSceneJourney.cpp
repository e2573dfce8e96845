// A fight as the player watches it, against the stand-in on the stepped clock: asked for from the town, it loads
// behind its loading screen, the fighters walk on, every action plays with its walk, blows, effects and numbers,
// and the report goes out once the last fighter of a side falls; a stage is won with a skill tapped once its icon is
// ready; taps, drags, speed, pause and skip on the controls still send one report; the line-up's pet strikes once
// its side has attacked enough; a fight past its last round is lost, with advice, and the next one plays normally.
// With no effect file at all a stage fight still plays its movie and finishes. A fight left while its opening story
// was read does not walk on when a story ends later.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Server.h"
#include "engine/Armature.h"
#include "engine/SkeletonData.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FightPauseLayer.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/FighterArmature.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/MoiveLayer.h"
#include "game/fight/view/MoiveTipLayer.h"
#include "game/fight/view/RoleLayer.h"
#include "messages/fight.h"
#include "messages/login.h"
#include "support/Content.h"
#include "support/JourneyPlayer.h"
#include "support/StandIn.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test::fight_scene_journey {
namespace {

/// Frames of a whole animated fight: some twenty actions of a second or two each.
constexpr int kFightBudget = 30 * 240;

class FightSceneJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        player.settle();
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    fight::FightScene* scene() { return dynamic_cast<fight::FightScene*>(player.scene()); }
    /// Taps a story line when one shows over the fight.
    void tapStory() {
        auto* s = player.scene();
        if (!s || !s->getBaseLayer()) return;
        for (const auto& layer : s->getBaseLayer()->childLayers())
            if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get())) {
                player.tap(*tip->find<QKWidget>("panel_bg"));
                return;
            }
    }

    /// Asks for a fight against the stand-in's cast and waits until its opening is over.
    void startFight() {
        fights().requestFight(2, 1);
        ASSERT_TRUE(player.waitFor("FightScene", kNet));
        ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->fightStarted(); }, "the fight starts", 600));
    }
    /// Plays until the report has gone and its result came back.
    void finishFight() {
        ASSERT_TRUE(
            player.waitFor([&] { return !fights().isFighting; }, "the last fighter of a side falls", kFightBudget));
        ASSERT_TRUE(player.waitFor([&] { return fights().fightResultInfo.has_value(); }, "the result", kNet));
    }

    /// The stages up to lastPassed passed with three stars, the player and the heroes at their levels, kept by the
    /// stand-in and brought by a re-login.
    void passStagesAt(int lastPassed, int level, std::optional<int> heroLevel = std::nullopt) {
        const std::int64_t account = player.account("lin")->id;
        auto& db = player.server().db();
        for (int stage = 1; stage <= lastPassed; ++stage)
            db.exec(
                "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
                "VALUES (?, ?, 1, 3, 0, 1)",
                {account, std::int64_t(stage)});
        db.exec("UPDATE heroes SET level = ? WHERE account = ?", {std::int64_t(heroLevel.value_or(level)), account});
        ASSERT_TRUE(player.reLogin(kNet));
        ASSERT_EQ(player.game().get<campaign::MissionManager>().starLevelOf(lastPassed), 3);
        player.climbTo(account, level);
    }
    /// Town -> map -> the current stage's popup -> attack.
    void attackCurrentStage() {
        ASSERT_TRUE(player.tap("pveBtn"));
        ASSERT_TRUE(player.waitFor("MissionLayer"));
        player.frames(2);
        player.settle();
        ASSERT_TRUE(player.tap("cur_mission.btn_base"));
        ASSERT_TRUE(player.waitFor("MissionDetailLayer"));
        player.settle();
        ASSERT_TRUE(player.tap("btn_attack"));
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(FightSceneJourney, AFightLoadsWalksOnPlaysEveryActionAndReportsOnce) {
    fights().requestFight(2, 1);
    ASSERT_TRUE(player.waitFor("FightLoadingLayer", kNet));
    // The loading screen creates one fighter per step, then the field is built and the fighters walk on.
    ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->roleLayer; }, "the field is built", 300));
    EXPECT_EQ(scene()->loadingLayer, nullptr);
    const auto& grid = *fights().getFightRoleMgr();
    EXPECT_EQ(scene()->roleLayer->figureCount(), grid.allRoles().size());
    ASSERT_TRUE(player.waitFor([&] { return scene()->fightStarted(); }, "the fight starts", 600));
    // Each fighter stands on its own place of the grid once it has walked on.
    for (fight::FightRole* role : grid.allRoles())
        if (role->pos() < 18) {
            const auto at = scene()->roleLayer->viewOf(role)->getPosition();
            EXPECT_EQ(at.x, scene()->roleLayer->viewOf(role)->originPos.x) << role->pos();
        }
    finishFight();
    EXPECT_EQ(fights().lastEndFightMsg->actions.size() + fights().lastEndFightReport.size() > 0, true);
}

TEST_F(FightSceneJourney, TheLoadingCardTellsEachHerosSkillWithItsFiguresAndNoMarkup) {
    auto& alerts = the<AlertManager>();
    auto& loading = alerts.addLayerByFile<fight::FightLoadingLayer>(fight::FightLoadingLayer::kPath);
    alerts.show();
    int told = 0;
    for (const auto& hero : data::RoleData()) {
        if (!data::SkillBaseData().objectByID(hero.skill)) continue;
        loading.setHeroLoading(hero.id);
        const std::string& line = loading.find<QKLabel>("panel_role.skill_des")->getText();
        EXPECT_FALSE(line.empty()) << hero.id;
        // A placeholder such as #target_num# or a rich-text tag is the template shown as it stands.
        EXPECT_EQ(line.find_first_of("#&<>"), std::string::npos) << hero.id << ": " << line;
        ++told;
    }
    EXPECT_GT(told, 10);
}

// How far a colour stands from another, channel by channel.
int colourDistance(engine::Color3 a, engine::Color3 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(FightSceneJourney, AStageIsFoughtOnItsChaptersLandscapeWithEachSideOnTheGroundAndInTheColourOfItsSide) {
    // Stage 11 opens the snowy second chapter: its battlefield is the chapter's, not the first map.
    passStagesAt(10, 20);
    attackCurrentStage();
    const auto started = [&] {
        tapStory();
        return scene() && scene()->fightStarted();
    };
    ASSERT_TRUE(player.waitFor(started, "the fight starts", kFightBudget));
    const auto* ground = dynamic_cast<const QKImage*>(scene()->mapLayer->background());
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getTexture(), "fightmap/mission102.jpg");
    int own = 0, enemy = 0;
    for (fight::FightRole* role : fights().getFightRoleMgr()->allRoles()) {
        if (role->pos() >= 18) continue;
        const QKImage* shadow = scene()->roleLayer->viewOf(role)->shadow();
        ASSERT_NE(shadow, nullptr) << role->pos();
        const bool enemySide = role->pos() >= 9;  // the enemy stands on places 9 to 17
        EXPECT_EQ(shadow->getTexture(), enemySide ? "ui_new/fight/shadow_enemy.png" : "ui_new/fight/shadow_own.png");
        // The enemy's figure leans to the side's cinnabar from the colours its picture gives it; the own side's
        // keeps them, so that a hero on both sides is told apart.
        const fight::FighterView& view = *scene()->roleLayer->viewOf(role);
        const auto plain = fight::createFighterArmature(view.armatureID, fight::kStandardRig);
        ASSERT_NE(plain, nullptr) << view.armatureID;
        constexpr engine::Color3 kCinnabar{0xb5, 0x37, 0x2a};
        const int shown = colourDistance(view.armature().getSlotColor("torso"), kCinnabar);
        const int unmarked = colourDistance(plain->getSlotColor("torso"), kCinnabar);
        if (enemySide) {
            EXPECT_LT(shown, unmarked) << role->pos();
        } else {
            EXPECT_EQ(shown, unmarked) << role->pos();
        }
        ++(enemySide ? enemy : own);
    }
    EXPECT_GT(own, 0);
    EXPECT_GT(enemy, 0);
}

TEST_F(FightSceneJourney, ATappedReadySkillIsQueuedAndPlayedBeforeTheFightEnds) {
    startFight();
    auto* ui = dynamic_cast<fight::FightUiLayer*>(fights().controls());
    ASSERT_NE(ui, nullptr);
    int ready = 0;
    const auto someIconReady = [&] {
        for (int i = 1; i <= int(ui->icons().size()); ++i)
            if (ui->IsHightLightEffVisible(i)) return (ready = i) != 0;
        return false;
    };
    ASSERT_TRUE(player.waitFor(someIconReady, "a skill icon is ready", kFightBudget));
    const fight::FightRole* hero = ui->icons()[std::size_t(ready - 1)].fightRole;
    ASSERT_TRUE(player.tap(*ui->icons()[std::size_t(ready - 1)].face));
    const auto played = [&] {
        for (const fight::FightActionPtr& a : fights().getFightRoundMgr()->actionList)
            if (a->bManualAction && !a->unExecute && a->attackerpos == hero->pos()) return true;
        return false;
    };
    ASSERT_TRUE(player.waitFor(played, "the tapped skill is played", kFightBudget));
    finishFight();
}

TEST_F(FightSceneJourney, TapsDragsSpeedPauseAndSkipOnTheControlsStillSendOneReport) {
    // The campaign's eighth stage fought again, which may be skipped, by a level-30 player past it, who may pause and
    // choose every speed; the line-up's heroes are of level 5, so that the fight lasts until 怒斩 is paid for.
    passStagesAt(8, 30, 5);
    player.game().get<campaign::MissionManager>().attackMission(8);
    ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->fightStarted(); }, "the fight starts", kNet));
    auto* ui = dynamic_cast<fight::FightUiLayer*>(fights().controls());
    ASSERT_NE(ui, nullptr);
    ASSERT_GE(ui->icons().size(), 2u);
    // A touch dragged off an icon asks for its hero's own-anger skill: refused while the hero's own anger is short of
    // its cost, as at the start, and queued once it is enough.
    int red = 0;
    for (int i = 1; i <= int(ui->icons().size()); ++i)
        if (ui->icons()[std::size_t(i - 1)].fightRole->getUseSelfAngerSkill()) red = i;
    ASSERT_NE(red, 0) << "a hero of the line-up has an own-anger skill";
    fight::FightRole& angry = *ui->icons()[std::size_t(red - 1)].fightRole;
    const double cost = angry.getUseSelfAngerSkill()->first->trigger_anger;
    const auto dragOff = [&](int i) {
        const QKImage& face = *ui->icons()[std::size_t(i - 1)].face;
        const engine::Vec2 from = face.convertToWorldSpace({face.getSize().width / 2, face.getSize().height / 2});
        player.drag(from, {from.x, from.y + 200});
    };
    ASSERT_LT(angry.role_anger, cost);
    dragOff(red);
    EXPECT_FALSE(ui->hasRedClickEffect(red));
    EXPECT_FALSE(fights().getFightRoundMgr()->IsRoleHaveAngerManualAction(angry));
    // A tap on a ready icon queues its hero's active skill.
    int ready = 0;
    const auto someIconReady = [&] {
        for (int i = 1; i <= int(ui->icons().size()); ++i)
            if (ui->IsHightLightEffVisible(i)) return (ready = i) != 0;
        return false;
    };
    ASSERT_TRUE(player.waitFor(someIconReady, "a skill icon is ready", kFightBudget));
    ASSERT_TRUE(player.tap(*ui->icons()[std::size_t(ready - 1)].face));
    EXPECT_TRUE(ui->hasClickEffect(ready));
    EXPECT_EQ(fights().manualActionNum, 1);
    // The controls go with the fight, so that a fight that ends first ends the wait without reading them.
    const auto paidFor = [&] { return fights().controls() != ui || (ui->isRedSkillReady(red) && angry.IsLive()); };
    ASSERT_TRUE(player.waitFor(paidFor, "the hero's own anger pays for its skill", kFightBudget));
    ASSERT_EQ(fights().controls(), ui) << "the fight ended before the hero's own anger paid for its skill";
    const double before = angry.role_anger;
    dragOff(red);
    EXPECT_TRUE(ui->hasRedClickEffect(red));
    EXPECT_EQ(angry.role_anger, before - cost);
    EXPECT_TRUE(fights().getFightRoundMgr()->IsRoleHaveAngerManualAction(angry));
    // The tap's active skill stays counted once: the drag is no second one.
    EXPECT_EQ(fights().manualActionNum, 1);

    // The speed steps to 1.5, to 2 and back to 1.2, and the clock follows it.
    for (const double speed : {1.5, 2.0, 1.2}) {
        ASSERT_TRUE(player.tap("speedBtn"));
        EXPECT_EQ(fights().fightSpeed, speed);
        EXPECT_EQ(player.game().get<Director>().timeScale(), speed);
    }
    // Paused, nothing moves on until the fight is resumed.
    ASSERT_TRUE(player.tap("Btn_stop"));
    ASSERT_TRUE(player.game().get<Director>().isPaused());
    const int actions = fights().getFightRoundMgr()->actionCount;
    player.wait(3);
    EXPECT_EQ(fights().getFightRoundMgr()->actionCount, actions);
    ASSERT_TRUE(player.tap(*scene()->fightPauseLayer->find<QKWidget>("Btn_return")));
    EXPECT_FALSE(player.game().get<Director>().isPaused());

    // Skipped, the rest plays at once and one report goes out, with the dragged skill played in it.
    ASSERT_TRUE(player.tap("btn_fastforward"));
    ASSERT_TRUE(player.waitFor([&] { return fights().lastEndFightMsg.has_value(); }, "the report", kFightBudget));
    int angerActions = 0;
    for (const fight::FightActionPtr& a : fights().getFightRoundMgr()->actionList)
        angerActions += a->bAngerManualAction && !a->unExecute && a->attackerpos == angry.pos();
    EXPECT_GE(angerActions, 1);
    ASSERT_TRUE(player.waitFor([&] { return fights().fightResultInfo.has_value(); }, "the result", kNet));
    int endRequests = 0;
    for (const std::string& line : player.lastMessages())
        endRequests += line.find("-> ") != std::string::npos && line.find(" FIGHT_END_REQUEST ") != std::string::npos;
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(*player.server().db().scalar("SELECT COUNT(*) FROM fight_reports"), 1);
}

TEST_F(FightSceneJourney, AStageIsWonWithASkillTappedOnceItsIconIsReady) {
    // The last stage of the first chapter that two heroes are asked for, whose men stand long enough for an icon to
    // fill: the six stages before it passed, by a level-8 player whose heroes have grown with it.
    passStagesAt(6, 8);
    auto& missions = player.game().get<campaign::MissionManager>();
    attackCurrentStage();
    ASSERT_TRUE(player.waitFor("FightScene", kNet));
    // The story lines before the fight are read, then the fight plays until an icon is ready.
    fight::FightUiLayer* ui = nullptr;
    int ready = 0;
    const auto someIconReady = [&] {
        tapStory();
        ui = dynamic_cast<fight::FightUiLayer*>(fights().controls());
        if (!ui || !scene() || !scene()->fightStarted()) return false;
        for (int i = 1; i <= int(ui->icons().size()); ++i)
            if (ui->IsHightLightEffVisible(i)) return (ready = i) != 0;
        return false;
    };
    ASSERT_TRUE(player.waitFor(someIconReady, "a skill icon is ready", kFightBudget));
    const int hero = ui->icons()[std::size_t(ready - 1)].fightRole->pos();
    ASSERT_TRUE(player.tap(*ui->icons()[std::size_t(ready - 1)].face));
    const auto played = [&] {
        for (const fight::FightActionPtr& a : fights().getFightRoundMgr()->actionList)
            if (a->bManualAction && !a->unExecute && a->attackerpos == hero) return true;
        return false;
    };
    ASSERT_TRUE(player.waitFor(played, "the tapped skill is played", kFightBudget));
    ASSERT_TRUE(
        player.waitFor([&] { return fights().lastEndFightMsg.has_value(); }, "the fight's report", kFightBudget));
    // A clear win: most of the line-up still stands.
    const fight::FightEndReport report = *fights().lastEndFightMsg;
    EXPECT_TRUE(report.win);
    int own = 0, standing = 0;
    for (const fight::FightFinalState& f : report.finalState)
        if (f.posindex < 9) ++own, standing += f.currHp > 0;
    EXPECT_GT(2 * standing, own) << standing << " of " << own << " standing";
    ASSERT_TRUE(player.waitFor(
        [&] {
            tapStory();
            return player.topName() == "FightResultLayer";
        },
        "the result", kNet));
    EXPECT_GE(missions.starLevelOf(7), 1);
}

TEST_F(FightSceneJourney, AFightLeftDuringItsOpeningStoryStaysGoneWhenAStoryEndsLater) {
    passStagesAt(9, 10);
    const auto storyShown = [&] {
        auto* s = player.scene();
        if (!s || !s->getBaseLayer()) return false;
        for (const auto& layer : s->getBaseLayer()->childLayers())
            if (dynamic_cast<campaign::MissionTipLayer*>(layer.get())) return true;
        return false;
    };
    attackCurrentStage();
    ASSERT_TRUE(player.waitFor("FightScene", kNet));
    ASSERT_TRUE(player.waitFor(storyShown, "the opening story", kNet));
    // The fight scene goes, its story unread, and is let go.
    player.game().get<AlertManager>().changeScene(std::string(SceneType::HOME));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    player.takeFaults();
    // The next opening story read to its end announces it as this one would have.
    player.game().get<Director>().dispatch(
        Event<>{std::string(campaign::MissionTipLayer::endEventOf(campaign::MissionManager::kTipBegin))});
    player.settle();
    EXPECT_EQ(player.topName(), "MenuLayer");
}

TEST_F(FightSceneJourney, ThePetOnTheLineUpStrikesOnceItsSideHasAttackedEnoughAndItsBarFillsAgain) {
    // The third chapter's first stage, long enough for the pet's team attack (the first chapter's two fighters a
    // stage fall before it, and the second chapter's controllers keep the side from attacking enough before its
    // fights end), by a player of the pets' level whose heroes are of level 22, five above the stage's men (the
    // line-up's bonuses count in the fight), with a starter pet on the main line-up.
    constexpr int kPetsLevel = 32;
    passStagesAt(20, kPetsLevel, 22);
    auto& pets = player.game().get<pets::EudemonManager>();
    ASSERT_GE(pets.getEudemonCount(), 1);
    const std::int64_t pet = pets.getEudemonList().objectAt(1)->get()->getId();
    pets.sendEudemonEquipBattle(pet, 1, pets::EudemonManager::kAssign);
    ASSERT_TRUE(player.waitFor([&] { return pets.getEudemonByFightId(1) == pet; }, "the pet on", kNet));
    player.settle();
    attackCurrentStage();
    ASSERT_TRUE(player.waitFor("FightScene", kNet));
    const auto started = [&] {
        tapStory();
        return scene() && scene()->fightStarted();
    };
    ASSERT_TRUE(player.waitFor(started, "the fight starts", 3000));
    auto* ui = dynamic_cast<fight::FightUiLayer*>(fights().controls());
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->find("img_mypet")->isVisible());
    const auto* bar = ui->find<QKLoadingBar>("img_mypet.loadingBar");
    // The bar empties as the side attacks; the pet strikes once it is nearly empty, and it is full again. The bar
    // goes with the fight's controls, so a fight that ends first ends the wait without reading it.
    float lowest = 100;
    bool fightGone = false;
    const auto petStrikes = [&] {
        if (!scene() || fights().controls() != ui) return fightGone = true;
        lowest = std::min(lowest, bar->getPercent());
        const fight::FightActionRecord* action = fights().GetCurrAction();
        return action && action->attackerpos == 18;
    };
    ASSERT_TRUE(player.waitFor(petStrikes, "the pet's strike", kFightBudget));
    ASSERT_FALSE(fightGone) << "the fight ended before the pet struck";
    EXPECT_LT(lowest, 50);
    player.wait(0.2);
    EXPECT_GT(bar->getPercent(), 50);
    ASSERT_TRUE(
        player.waitFor([&] { return fights().lastEndFightMsg.has_value(); }, "the fight's report", kFightBudget));
}

TEST_F(FightSceneJourney, AFirstClearPlaysTheMovieThenTheFightStarsExperienceRewardsAndBackToTheMap) {
    // The haunted village (stage 5), first attacked by a player of level 12 whose heroes have grown with it: the
    // four stages before it passed.
    passStagesAt(4, 12);
    auto& missions = player.game().get<campaign::MissionManager>();
    const auto coins = player.account("lin")->resource(3);
    attackCurrentStage();
    ASSERT_TRUE(player.waitFor("FightLoadingLayer", kNet));
    // The loading screen, then the movie over the built field: its lines read one by one, and only then the
    // fighters walk on.
    ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->moiveLayer; }, "the story movie", 300));
    fight::MoiveLayer* movie = scene()->moiveLayer;
    EXPECT_FALSE(scene()->fightStarted());
    int lines = 0;
    const auto movieOver = [&] {
        if (!scene() || scene()->moiveLayer) {
            if (auto* box = movie->dialogue(); box && box->isVisible() && player.tap(*box->find<QKWidget>("panel_bg")))
                ++lines;
            return false;
        }
        return true;
    };
    ASSERT_TRUE(player.waitFor(movieOver, "the movie's end", 30 * 60));
    EXPECT_EQ(lines, 4);
    ASSERT_TRUE(player.waitFor([&] { return scene()->fightStarted(); }, "the walk-on and the fight", 600));
    ASSERT_TRUE(player.waitFor([&] { return fights().lastEndFightMsg.has_value(); }, "the fight", kFightBudget));
    // A clear win: the whole line-up still stands.
    const fight::FightEndReport& report = *fights().lastEndFightMsg;
    ASSERT_TRUE(report.win);
    int own = 0, standing = 0;
    for (const fight::FightFinalState& f : report.finalState)
        if (f.posindex < 9) ++own, standing += f.currHp > 0;
    EXPECT_EQ(standing, own) << standing << " of " << own << " standing";
    ASSERT_TRUE(player.waitFor("FightResultLayer", kNet));
    // Stars, the team's experience and the rewards, which the stand-in has given.
    auto* result = dynamic_cast<fight::FightResultLayer*>(player.top());
    ASSERT_NE(result, nullptr);
    EXPECT_GE(result->result().result, 1);
    ASSERT_TRUE(result->result().teamexp.has_value());
    EXPECT_GT(result->result().teamexp->addExp, 0);
    const auto leave = [&] { return player.find("leaveBtn") && !player.whyNotTappable(*player.find("leaveBtn")); };
    ASSERT_TRUE(player.waitFor(leave, "the result's buttons", kNet));
    EXPECT_FALSE(result->rewardCells().empty());
    EXPECT_GT(player.account("lin")->resource(3), coins);
    ASSERT_TRUE(player.tap("leaveBtn"));
    // Back on the chapter map, with the stage's stars and the next stage current.
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    EXPECT_GE(missions.starLevelOf(5), 1);
}

TEST_F(FightSceneJourney, ALostFightGivesAdviceThatLeadsOnAndTheNextFightStartsAfresh) {
    // The stage before the sixth chapter's last, attacked by a level-45 player whose heroes never grew past level 1,
    // with the special drops on: the last stage's drop is one stage away.
    passStagesAt(58, 45, 1);
    constexpr int kSpecialDropSwitch = 61;
    player.game().get<net::Protocol>().dispatch(
        s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kSpecialDropSwitch, true, 0, 0}});
    attackCurrentStage();
    // The stage's story is read, then the fight plays to its end.
    const auto started = [&] {
        tapStory();
        return scene() && scene()->fightStarted();
    };
    ASSERT_TRUE(player.waitFor(started, "the fight starts", 3000));
    ASSERT_TRUE(player.waitFor([&] { return fights().lastEndFightMsg.has_value(); }, "the fight", kFightBudget));
    // A clear defeat: nobody of the line-up stands.
    for (const fight::FightFinalState& f : fights().lastEndFightMsg->finalState) {
        if (f.posindex < 9) {
            EXPECT_LE(f.currHp, 0) << f.posindex;
        }
    }
    ASSERT_TRUE(player.waitFor("FightResultLayer", kNet));
    EXPECT_EQ(dynamic_cast<fight::FightResultLayer*>(player.top())->result().result, 0);
    // The countdown to that drop shakes the scene once; no star's last shake follows, and still the scene comes
    // back to its own size.
    EXPECT_TRUE(player.find("panel_1")->isVisible());
    player.wait(1);
    EXPECT_FLOAT_EQ(player.scene()->getScaleX(), 1);
    // The advice leads to the town, and the controller has forgotten the lost fight.
    const auto advice = [&] {
        return player.find("bg_zhiying1") && !player.whyNotTappable(*player.find("bg_zhiying1"));
    };
    ASSERT_TRUE(player.waitFor(advice, "the advice", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("bg_zhiying1"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    EXPECT_FALSE(fights().isFighting);
    EXPECT_FALSE(fights().fightResultInfo.has_value());
    EXPECT_FALSE(fights().callBackInterrupt);
    // The next fight plays from its first round: actions, then a report of its own.
    player.settle();
    startFight();
    ASSERT_TRUE(player.waitFor([&] { return fights().getFightRoundMgr()->actionCount > 3; }, "actions", kFightBudget));
    EXPECT_FALSE(fights().getFightRoundMgr()->bOverTime);
    finishFight();
}

TEST_F(FightSceneJourney, AFightPastItsLastRoundIsLostWithAdviceAndTheNextFightPlaysNormally) {
    // A player of level 10, whose defeat has advice; the fight's mode allows it a single round.
    player.climbTo(player.account("lin")->id, 10);
    startFight();
    fights().maxRoundNum = 1;
    bool overtime = false;
    const auto result = [&] {
        const auto* rounds = fights().getFightRoundMgr();
        overtime = overtime || (rounds && rounds->bOverTime);
        return player.topName() == "FightResultLayer";
    };
    ASSERT_TRUE(player.waitFor(result, "the result", kFightBudget));
    EXPECT_TRUE(overtime);
    EXPECT_FALSE(fights().lastEndFightMsg->win);
    EXPECT_EQ(dynamic_cast<fight::FightResultLayer*>(player.top())->result().result, 0);
    const auto advice = [&] {
        return player.find("bg_zhiying1") && !player.whyNotTappable(*player.find("bg_zhiying1"));
    };
    ASSERT_TRUE(player.waitFor(advice, "the advice", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("bg_zhiying1"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    // The next fight has its ten rounds again and plays on past the first.
    startFight();
    EXPECT_EQ(fights().maxRoundNum, 10);
    ASSERT_TRUE(player.waitFor([&] { return fights().getFightRoundMgr()->nCurrRoundIndex >= 2; }, "a second round",
                               kFightBudget));
    EXPECT_FALSE(fights().getFightRoundMgr()->bOverTime);
    finishFight();
}

TEST_F(FightSceneJourney, WithEveryEffectFileGoneAStageFightStillPlaysItsMovieAndFinishes) {
    // The haunted village's first clear, with its story movie, on the content without its effects: the same files
    // through links, empty effect folders. No opening effect, movie effect, skill effect or finishing effect holds
    // the fight.
    passStagesAt(4, 12);
    const ContentWithoutEffects bare;
    player.allowLog("missing");
    player.allowLog("effect/");
    player.allowLog("no animation");
    player.allowLog("no movement");
    attackCurrentStage();
    ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->moiveLayer; }, "the story movie", kNet));
    fight::MoiveLayer* movie = scene()->moiveLayer;
    const auto movieOver = [&] {
        if (!scene() || scene()->moiveLayer) {
            if (auto* box = movie->dialogue(); box && box->isVisible()) player.tap(*box->find<QKWidget>("panel_bg"));
            return false;
        }
        return true;
    };
    ASSERT_TRUE(player.waitFor(movieOver, "the movie's end", 30 * 60));
    ASSERT_TRUE(player.waitFor([&] { return scene()->fightStarted(); }, "the walk-on and the fight", 600));
    EXPECT_EQ(fights().description()->fighttype, 1);
    finishFight();
    ASSERT_TRUE(player.waitFor("FightResultLayer", kNet));
}

TEST_F(FightSceneJourney, WithEveryEffectFileGoneAFightPastItsLastRoundIsStillLost) {
    const ContentWithoutEffects bare;
    player.allowLog("missing");
    player.allowLog("effect/");
    player.allowLog("no animation");
    startFight();
    fights().maxRoundNum = 1;
    // Without its overtime animation the fight ends as a defeat at once, as the animation's end would end it.
    ASSERT_TRUE(player.waitFor("FightResultLayer", kFightBudget)) << player.topName();
    ASSERT_TRUE(fights().lastEndFightMsg.has_value());
    EXPECT_FALSE(fights().lastEndFightMsg->win);
    EXPECT_EQ(dynamic_cast<fight::FightResultLayer*>(player.top())->result().result, 0);
}

}  // namespace
}  // namespace nf::test::fight_scene_journey
