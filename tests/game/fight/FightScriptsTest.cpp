// Fights built on the client: a stage's prologue with its script between actions, the tutorial fight that ends
// without a report, the skill demonstrations' line-ups, and the per-fight check of skill strategies.
#include <gtest/gtest.h>

#include "game/common/BaseScene.h"
#include "game/data/FightModeTables.h"
#include "game/data/FightShowTables.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightSceneView.h"
#include "messages/fight.h"
#include "support/FightControllerFixture.h"

namespace nf::fight {
namespace {

// Attributes as id_value pairs joined by "|". Id 1 is hit points, as the dummy's "1_800" shows
// further down, where it comes out as a maximum of 800.
constexpr const char* kStrong = "1_100000|2_100|3_50|5_20";

// Fills the role and NPC tables shared by the cases below; boot() is left to each test, so that a
// test can add its own rows and fighters before the client starts.
class FightScriptsTest : public test::FightControllerFixture {
protected:
    FightScriptsTest() {
        // Outline "3" makes hero 1 a healer, which the red-skill demonstration depends on.
        fx.role({{"id", 1}, {"name", "hero"}, {"attribute", kStrong}, {"outline", "3"}, {"skill_2", 0}});
        fx.role({{"id", 2}, {"name", "other"}, {"attribute", kStrong}, {"outline", "1"}});
        fx.npc({{"id", 3}, {"name", "npc"}, {"level", 4}, {"attribute", kStrong}, {"passive_skill", "0"}});
        fx.npc({{"id", 45}, {"name", "dummy"}, {"level", 1}, {"attribute", "1_800|3_10"}});
    }
    // Looks the slot up afresh on each call and gives null for an empty one, so fighters that a
    // script adds during the fight can be found, and their absence checked.
    FightRole* at(int slot) { return fights->getFightRoleMgr()->GetRoleByGirdIndex(slot); }
};

// Script entries read code_count_argument. Codes from 10 name an own cell and codes from 20 an
// enemy cell: 14 gives 14 - 10 = slot 4, and 23 gives 23 - 20 = cell 3, which is slot 9 + 3 = 12.
// The argument is the hero or NPC to add. In the two line-up strings the position in the list is
// the cell, so hero 2 starts at slot 1 and NPC 3 at slot 9.
TEST_F(FightScriptsTest, APrologueReplacesTheStageFightAndItsScriptAddsFightersByCode) {
    // Code 0 shows tips and goes on; 14 adds hero 1 at own cell 4; 23 adds NPC 3 at 12; a second entry with the
    // same count never fires.
    fx.tables().add<data::MissionPrologueRow>({{"id", 7},
                                               {"role", "0,2,0,0,0,0,0,0,0"},
                                               {"npc", "3,0,0,0,0,0,0,0,0"},
                                               {"role_anger", 40},
                                               {"skill", "0_2_0|14_4_1|23_5_3|16_5_1"}});
    fx.fighter(0).fighter(9);  // the server's own description, replaced
    boot();
    fights->modes.attackMissionId = [] { return 7; };
    // The prologue plays just while the stage has not been passed, so this answer is as necessary
    // as the row itself.
    fights->modes.missionPassed = [](int) { return false; };
    skipFight();

    const FightBeginInfo& info = *fights->fightBeginInfo;
    EXPECT_TRUE(info.bPrologue);  // its last entry, shadowed by the one before, never fired
    EXPECT_EQ(info.angerSelf, 40);
    // Stops the test here if a slot is empty, since the lines below go through these pointers.
    ASSERT_TRUE(at(1) && at(9));
    EXPECT_EQ(at(1)->logicInfo->roleId, 2);
    ASSERT_TRUE(at(4));
    EXPECT_EQ(at(4)->logicInfo->roleId, 1);
    ASSERT_TRUE(at(12));
    EXPECT_EQ(at(12)->logicInfo->roleId, 3);
    EXPECT_EQ(at(12)->logicInfo->level, 4);
    EXPECT_TRUE(at(12)->logicInfo->passiveskill.empty());  // "0" names no passive
    // Entry 16_5_1 would have put hero 1 at slot 16 - 10 = 6, but 23_5_3 already holds count 5.
    EXPECT_FALSE(at(6));
    EXPECT_FALSE(fights->isFighting);
    // The end of the fight is not reported within the same call, so the client gets two frames to
    // send its request.
    frames(2);
    EXPECT_EQ(count(c2s::FIGHT_END_REQUEST::code), 1u);  // the prologue reports as a stage fight
    EXPECT_EQ(fights->lastEndFightMsg->fighttype, 1);
}

TEST_F(FightScriptsTest, APassedStageFightsTheServersDescriptionEvenWithAPrologue) {
    fx.tables().add<data::MissionPrologueRow>({{"id", 7}, {"role", "0,2,0,0,0,0,0,0,0"}, {"npc", "3"}});
    fx.fighter(0).fighter(9);
    boot();
    fights->modes.attackMissionId = [] { return 7; };
    // The one change that matters against the test before: the row exists and the stage is the
    // same, but it has been passed, so the row is ignored.
    fights->modes.missionPassed = [](int) { return true; };
    fights->takeFightBegin(fx.info);
    EXPECT_FALSE(fights->fightBeginInfo->bPrologue);
    EXPECT_EQ(fights->fightBeginInfo->rolelist.size(), 2u);
}

TEST_F(FightScriptsTest, TheTutorialFightEndsWithItsTipsAndTheCreatePlayerSceneWithoutAReport) {
    fx.tables().add<data::PlayerGuideStepRow>({{"id", 10001},
                                               {"role", "1,0,0,0,0,0,0,0,0"},
                                               {"npc", "3,0,0,0,0,0,0,0,0"},
                                               {"skill", "1_2_1"},
                                               {"mission_id", 1001}});
    boot();
    std::vector<std::pair<int, bool>> tips;
    std::vector<std::string> guides;
    // The hook notes the call and runs done at once, as if the player had closed the tip
    // immediately, so the fight goes on without waiting. The skill guide hook does the same.
    fights->modes.showMissionTip = [&](int mission, bool begin, std::function<void()> done) {
        tips.emplace_back(mission, begin);
        done();
    };
    fights->modes.showSkillGuide = [&](const std::string& widget, std::function<void()> done) {
        guides.push_back(widget);
        done();
    };
    fights->BeginGuideFight();
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::FIGHT));  // replaces the scene
    // Skip mode is set before the scene is entered, so the fight plays out inside
    // OnEnterFightScene and the guide has been shown by the next line.
    fights->setTiaoGuo();
    fights->OnEnterFightScene();
    EXPECT_EQ(guides, std::vector<std::string>{"roleskill1|roleicon"});
    fights->restart();  // nothing while the tutorial fight is the fight
    EXPECT_TRUE(fights->fightBeginInfo);
    frames(2);
    // The opening tip comes first and the closing one last; the closing tip takes its number,
    // 1001, from the row's mission_id.
    EXPECT_EQ(tips, (std::vector<std::pair<int, bool>>{{1, true}, {1001, false}}));
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::CREATEPLAYER));
    // Nothing at all went to the server, neither an end request nor anything else, so the tutorial
    // leaves no trace there.
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(fights->fightBeginInfo);  // reset
}

TEST_F(FightScriptsTest, DemonstrationsFieldFastHeroesAgainstDummiesAndThePetCarriesItsQuality) {
    boot();
    fights->BeginSkillShowFight(1);
    const FightBeginInfo& hero = *fights->fightBeginInfo;
    EXPECT_TRUE(hero.bSkillShowFight);
    EXPECT_EQ(fights->fightSpeed, kSpeed0);
    std::vector<int> slots;
    for (const auto& r : hero.rolelist) slots.push_back(r->posindex);
    // The hero stands at 4 and the dummies, NPC 45, fill 9 and 12 to 15.
    EXPECT_EQ(slots, (std::vector<int>{4, 9, 12, 13, 14, 15}));
    // The maximum follows the slot as 10000 - (slot + 1): 9995 at slot 4 here, and 9993 at slot 6
    // for the companion below.
    EXPECT_EQ(hero.rolelist[0]->maxhp, 10000 - 5);
    // The table gives hero 1 just 20 for this attribute. The demonstration overrides it so that
    // the hero acts before the dummies, which matters because the loop stops after one action.
    EXPECT_EQ(hero.rolelist[0]->attr.at(5), 100000);
    EXPECT_EQ(hero.rolelist[1]->roleId, 45);
    EXPECT_EQ(hero.rolelist[1]->maxhp, 800);

    // Each demonstration has its own description, so the reference taken above is not used past
    // this point and the next values are read through fights again.
    fights->LeaveFight();
    fights->BeginRedSkillShowFight(1);  // a healer brings hero 1 along at 6
    EXPECT_EQ(fights->fightBeginInfo->rolelist[1]->posindex, 6);
    EXPECT_EQ(fights->fightBeginInfo->rolelist[1]->maxhp, 10000 - 7);

    fights->LeaveFight();
    fights->BeginPetSkillShowFight(8, 3);
    const FightBeginInfo& pet = *fights->fightBeginInfo;
    EXPECT_TRUE(pet.bPetSkillShowFight);
    const auto& record = *pet.rolelist[2];
    EXPECT_EQ(record.posindex, 18);
    // For the pet's record this field holds the quality passed as the second argument, 3, and not
    // a number of hit points; the hit point attribute below is 10000.
    EXPECT_EQ(record.maxhp, 3);
    EXPECT_EQ(record.attr.at(1), 10000);
    EXPECT_EQ(record.attr.at(2), 10000);
    EXPECT_EQ(record.attr.at(3), 0);
    EXPECT_EQ(record.spellId.skillId, 0);  // no quality row: no skill
}

TEST_F(FightScriptsTest, AStrategyIsKeptForAFightOnlyWhenItIsOnAndEveryHeroItNamesStandsOnItsSide) {
    // Heroes 1 and 2 stand on the attacking side, 2 and 5 on the defending side. Hero 2 is on
    // both, so a check against the wrong side shows up with 1 and 5.
    fx.fighter(0, test::Fighter().roleId(1)).fighter(1, test::Fighter().roleId(2));
    fx.fighter(9, test::Fighter().roleId(2)).fighter(10, test::Fighter().roleId(5));
    boot();
    // Builds a strategy with a cast order and a single special slot; the hero named in that slot
    // has to be present just like those in the order.
    const auto strategy = [](bool on, std::vector<int> order, int special) {
        c2s::CustomSkillRecord r;
        r.isUse = on;
        r.baseOrder = order;
        r.specialOrder = std::vector<c2s::SpecialOrderRecord>{{special, std::nullopt, 2, 50}};
        return r;
    };
    struct Case {
        c2s::CustomSkillRecord atk, def;
        bool keepAtk, keepDef;
    };
    // First case: both strategies name present heroes and stay. Second: the attacker's is switched
    // off, and the defender's names hero 1, who is not on that side. Third: hero 5 is missing
    // among the attackers, while the defender's order names hero 2 twice, which does no harm.
    for (const Case& c : {Case{strategy(true, {1, 2}, 2), strategy(true, {5}, 2), true, true},
                          Case{strategy(false, {1}, 1), strategy(true, {1}, 5), false, false},
                          Case{strategy(true, {1, 5}, 1), strategy(true, {2, 2}, 5), false, true}}) {
        fights->LeaveFight();
        // The strategies arrive in a message of their own before the fight begins, and
        // takeFightBegin then sorts out the ones that do not fit.
        s2c::BATTLE_CUSTOM_SKILL m;
        m.atkInfo = c.atk;
        m.defInfo = c.def;
        receive(m);
        fights->takeFightBegin(fx.info);
        // The holder exists even in the second case, where both sides are dropped; the filter
        // empties the two sides one by one.
        ASSERT_TRUE(fights->battleCustomSkill);
        EXPECT_EQ(fights->battleCustomSkill->atkInfo.has_value(), c.keepAtk);
        EXPECT_EQ(fights->battleCustomSkill->defInfo.has_value(), c.keepDef);
    }
}

TEST_F(FightScriptsTest, TheSpeedStepsUpWithinThePlayersLevelOrVipAndBackToTheFirst) {
    // Each step opens by level or by VIP, whichever is reached: the first at level 10 or VIP 2,
    // the second at level 20 or VIP 4.
    fx.constant("BattleSpd1Lv", 10)
        .constant("BattleSpd1Vip", 2)
        .constant("BattleSpd2Lv", 20)
        .constant("BattleSpd2Vip", 4);
    boot();
    int level = 5, vip = 0;
    // Both hooks capture by reference, so changing level or vip below takes effect at the next
    // switch.
    fights->modes.playerLevel = [&] { return level; };
    fights->modes.vipLevel = [&] { return vip; };
    fights->SwitchDoubleSpeed();
    EXPECT_EQ(fights->fightSpeed, kSpeed0);  // below both first thresholds
    // Reaching a threshold exactly is enough: VIP 2 opens the first step even though the level is
    // still 5.
    vip = 2;
    fights->SwitchDoubleSpeed();
    EXPECT_EQ(fights->fightSpeed, kSpeed1);
    fights->SwitchDoubleSpeed();
    EXPECT_EQ(fights->fightSpeed, kSpeed0);  // below both second thresholds: back to the first
    // Level 20 opens both steps with VIP unchanged. The speed stands at the first step here, so it
    // takes two switches to get to the third.
    level = 20;
    fights->SwitchDoubleSpeed();
    fights->SwitchDoubleSpeed();
    EXPECT_EQ(fights->fightSpeed, kSpeed2);
    // The speed is also handed to the director, so the chosen step and the real time scale must
    // agree.
    EXPECT_EQ(director->timeScale(), kSpeed2);
    fights->SwitchDoubleSpeed();
    EXPECT_EQ(fights->fightSpeed, kSpeed0);
}

TEST_F(FightScriptsTest, ADemonstrationStopsAfterItsActionAndItsReplayPlaysItAgain) {
    boot();
    struct View final : FightSceneView {
        int ends = 0;
        void OnSkillShowEnd() override { ++ends; }
    } view;
    // The view is connected before the demonstration starts, because its one action ends as soon
    // as the scene is entered.
    fights->setView(&view);
    fights->BeginSkillShowFight(1);
    fights->OnEnterFightScene();
    EXPECT_EQ(view.ends, 1);
    EXPECT_TRUE(fights->isFighting);  // open until its return button leaves it
    const double hp = at(9)->currHp;
    EXPECT_EQ(hp, 800);  // a demonstration changes no hit points
    fights->ReplaySkillShow();
    EXPECT_EQ(view.ends, 2);
    EXPECT_TRUE(fights->isReplayFight);
    fights->LeaveFight();
    EXPECT_FALSE(fights->isFighting);
    EXPECT_EQ(fights->lastSceneChange, std::string(SceneType::HOME) + "@2");
    // The view is a local and goes away at the end of this body, before the fixture does, so the
    // controller must let go of the pointer first.
    fights->setView(nullptr);
}

TEST_F(FightScriptsTest, RoundLimitsAndBossesComeFromTheModes) {
    // For type 16 the limit comes from the options' rows of type 2. Rows 1 and 2 offer 6 and 4,
    // and 4 applies; row 3 has another type, so its 9 does not count.
    fx.tables().add<data::BattleLimitedRow>({{"id", 1}, {"type", 2}, {"value", 6.0}});
    fx.tables().add<data::BattleLimitedRow>({{"id", 2}, {"type", 2}, {"value", 4.0}});
    fx.tables().add<data::BattleLimitedRow>({{"id", 3}, {"type", 3}, {"value", 9.0}});
    fx.fighter(0).fighter(9);
    boot();
    int allOut = 1;
    fights->modes.northFloorOptions = [] { return std::vector<int>{1, 2, 3}; };
    fights->modes.bossAllOut = [&] { return allOut; };
    fights->modes.clearBossAllOut = [&] { allOut = 0; };
    fights->modes.missionBossIndex = [] { return std::string("2|5"); };
    struct Case {
        int type, rounds;
    };
    // The order of the cases matters: the second type 10 fight follows the all-out one and must be
    // back at 10 rounds, because leaving cleared the mode in between. Types 28 and 3 show the
    // ordinary limit of 10.
    for (const Case c : {Case{16, 4}, Case{10, 5}, Case{10, 10}, Case{28, 10}, Case{3, 10}}) {
        fights->LeaveFight();  // also ends the world boss's all-out mode
        // Has to come after LeaveFight, which clears the mode, and before takeFightBegin, which
        // sets the round limit.
        if (c.type == 10 && c.rounds == 5) allOut = 1;
        fx.info.fighttype = c.type;
        fights->takeFightBegin(fx.info);
        EXPECT_EQ(fights->maxRoundNum, c.rounds) << c.type;
    }
    EXPECT_EQ(allOut, 0);
    fights->LeaveFight();
    fx.info.fighttype = 1;
    fights->takeFightBegin(fx.info);
    EXPECT_EQ(fights->getBossIndex(), (std::vector<int>{2, 5}));
    // The hook is asked again on each call, with no new fight needed; "0" stands for no boss and
    // must not come out as an index 0.
    fights->modes.missionBossIndex = [] { return std::string("0"); };
    EXPECT_TRUE(fights->getBossIndex().empty());
    EXPECT_FALSE(fights->isNeedQuickEnd());  // a stage not yet passed has no skip
    fights->modes.missionPassed = [](int) { return true; };
    EXPECT_TRUE(fights->isNeedQuickEnd());
    EXPECT_TRUE(fights->isNeedPause());  // mission 8 passed
}

}  // namespace
}  // namespace nf::fight
