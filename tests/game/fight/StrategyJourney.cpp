// The skill strategy as a player meets it: from the line-up's strategy button, heroes put into the cast order from
// the picker, a conditional slot given a hero, a condition and a percent, the strategy switched on and saved by
// leaving; the stand-in keeps it, and a re-login brings it back. An enabled strategy that casts nothing asks first.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightAI.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/strategy/CustomRoleSelect.h"
#include "game/fight/strategy/CustomSkillAiLayer.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/fight/view/FightHud.h"
#include "game/fight/view/FightScene.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"

namespace nf::test {
namespace {

constexpr int kLevel = 25;  // past the strategy's and the automatic fight's open levels

bool enterLineup(JourneyPlayer& player, std::string_view account) {
    if (!enterTownAs(player, account)) return false;
    if (!player.tap("roleBtn") || !player.waitFor("ArmyLayer")) return false;
    player.settle();
    return true;
}

/// A widget of the first conditional slot's row.
QKWidget& rowPart(fight::CustomSkillAiLayer& editor, std::string_view name) {
    return *dynamic_cast<QKWidget*>(editor.conditionRow(1)->findDescendant(name));
}

/// Waits for a picker to close after its fade.
bool pickerGone(JourneyPlayer& player) {
    return player.waitFor([&] { return player.topName() == "CustomSkillAiLayer"; }, "the picker closed");
}

TEST(StrategyJourney, AStrategyIsEditedSavedOnLeavingAndComesBackAfterAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "strategist", kLevel); }});
    ASSERT_TRUE(enterLineup(player, "strategist"));
    ASSERT_TRUE(player.tap("btn_skill"));
    ASSERT_TRUE(player.waitFor("CustomSkillAiLayer"));
    player.settle();
    auto& editor = *dynamic_cast<fight::CustomSkillAiLayer*>(player.top());
    ASSERT_FALSE(editor.roleList().empty()) << "the main line-up's heroes";
    const int hero = *editor.roleList().objectAt(1);
    EXPECT_TRUE(player.find("Panel_RoleHead.img_head1.img_jia")->isVisible());

    // The cast order: the picker stays open, so two picks fill slots 1 and 2.
    ASSERT_TRUE(player.tap("Panel_RoleHead.img_head3"));
    ASSERT_TRUE(player.waitFor("CustomRoleSelect"));
    player.settle();
    auto* picked = player.top()->ui()->findDescendant("btn_pingzhianniu");
    ASSERT_TRUE(picked);
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(picked)));
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(picked)));
    EXPECT_EQ(player.topName(), "CustomRoleSelect");
    EXPECT_EQ(editor.skillData().baseAt(1), hero);
    EXPECT_EQ(editor.skillData().baseAt(2), hero) << "the same hero may cast twice";
    ASSERT_TRUE(player.tap("btn_shousuo"));
    ASSERT_TRUE(pickerGone(player));
    EXPECT_TRUE(player.find("Panel_RoleHead.img_head3.img_jia")->isVisible());

    // Taking a hero out leaves his slot empty; the next stays.
    ASSERT_TRUE(player.tap("Panel_RoleHead.img_head1"));
    EXPECT_EQ(editor.skillData().baseAt(1), 0);
    EXPECT_EQ(editor.skillData().baseAt(2), hero);
    // Dragged onto an empty slot, the hero moves there.
    player.drag(centreOf(*player.find("Panel_RoleHead.img_head2")), centreOf(*player.find("Panel_RoleHead.img_head5")));
    player.frames(2);
    EXPECT_EQ(editor.skillData().baseAt(2), 0);
    EXPECT_EQ(editor.skillData().baseAt(5), hero);

    // A conditional slot: a hero (that picker closes after one), an ally hurt below 50, then 40 percent.
    ASSERT_TRUE(player.tap(rowPart(editor, "img_Rolehead")));
    ASSERT_TRUE(player.waitFor("CustomRoleSelect"));
    player.settle();
    player.wait(1);
    EXPECT_FLOAT_EQ(player.top()->ui()->findDescendant("panel_drawer")->getScaleX(), 1.0f) << "a picker built afresh";
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(player.top()->ui()->findDescendant("btn_pingzhianniu"))));
    ASSERT_TRUE(pickerGone(player));
    EXPECT_TRUE(rowPart(editor, "txt_tiaojian_red").isVisible()) << "no condition yet";
    ASSERT_TRUE(player.tap(rowPart(editor, "btn_bg")));
    ASSERT_TRUE(player.waitFor("CustomSkillCondition"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_tiaojian3"));
    ASSERT_TRUE(pickerGone(player));
    player.settle();
    ASSERT_TRUE(player.tap(rowPart(editor, "btn_number")));
    ASSERT_TRUE(player.waitFor("CustomBloodChoseLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_reduce"));
    ASSERT_TRUE(player.tap("btn_reduce"));
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(pickerGone(player));
    EXPECT_TRUE(inSight(*editor.find("btn_fanhui"))) << "the editor's back button, back with the chooser gone";
    const auto* slot = editor.skillData().specialAt(1);
    ASSERT_TRUE(slot);
    EXPECT_EQ(*slot, (fight::SpecialOrderInfo{hero, std::nullopt, 3, 40}));

    // Switched on and saved by leaving; the store changes on the server's word.
    ASSERT_TRUE(player.tap("CheckBox_queren"));
    EXPECT_TRUE(editor.skillData().isUse());
    auto& strategies = player.game().get<fight::CustomSkillAiManage>();
    EXPECT_EQ(strategies.getCustomSkillInfoByType(fight::StrategyType_PVE), nullptr);
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    ASSERT_TRUE(player.waitFor([&] { return strategies.getCustomSkillInfoByType(fight::StrategyType_PVE); },
                               "the confirmed save", kNet));
    fight::CustomSkillInfo expected{fight::StrategyType_PVE, true, {hero}, {{hero, std::nullopt, 3, 40}}};
    EXPECT_EQ(*strategies.getCustomSkillInfoByType(fight::StrategyType_PVE), expected);

    // The stand-in pushes it again at the next login.
    strategies.customSkillData.clear();
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return strategies.getCustomSkillInfoByType(fight::StrategyType_PVE); },
                               "the strategies pushed at login", kNet));
    EXPECT_EQ(*strategies.getCustomSkillInfoByType(fight::StrategyType_PVE), expected);
}

TEST(StrategyJourney, ThePercentChooserCoversTheEditorAndLeftOpenAfterItClosedChangesNothing) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "hasty", kLevel); }});
    ASSERT_TRUE(enterLineup(player, "hasty"));
    ASSERT_TRUE(player.tap("btn_skill"));
    ASSERT_TRUE(player.waitFor("CustomSkillAiLayer"));
    player.settle();
    auto& editor = *dynamic_cast<fight::CustomSkillAiLayer*>(player.top());
    QKWidget& back = *editor.find("btn_fanhui");
    const engine::Vec2 backAt = centreOf(back);
    ASSERT_TRUE(player.tap(rowPart(editor, "btn_bg")));
    ASSERT_TRUE(player.waitFor("CustomSkillCondition"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_tiaojian3"));
    ASSERT_TRUE(pickerGone(player));
    player.settle();
    ASSERT_TRUE(player.tap(rowPart(editor, "btn_number")));
    ASSERT_TRUE(player.waitFor("CustomBloodChoseLayer"));
    player.settle();
    // The chooser, smaller, stands over the editor on its dark veil: the editor stays dim beneath it without its back
    // button, so that the chooser's close is the one way out in sight, and a tap where it stood reaches nothing.
    EXPECT_TRUE(inSight(*editor.ui()));
    EXPECT_FALSE(inSight(back));
    player.tapAt(backAt);
    player.settle();
    ASSERT_EQ(player.topName(), "CustomBloodChoseLayer");
    auto& alerts = player.game().get<AlertManager>();
    ASSERT_TRUE(alerts.getLayerByName(fight::CustomSkillAiLayer::kPath));
    // Closed beneath it all the same, the editor takes nothing from the chooser's confirm.
    alerts.closeLayer(editor);
    ASSERT_TRUE(
        player.waitFor([&] { return !alerts.getLayerByName(fight::CustomSkillAiLayer::kPath); }, "the editor closed"));
    ASSERT_EQ(player.topName(), "CustomBloodChoseLayer");
    ASSERT_TRUE(player.tap("btn_buy"));
    player.settle();
    EXPECT_NE(player.topName(), "CustomBloodChoseLayer");
    EXPECT_EQ(player.game().get<fight::CustomSkillAiManage>().getCustomSkillInfoByType(fight::StrategyType_PVE),
              nullptr)
        << "an editor closed but by its back button saves nothing";
}

TEST(StrategyJourney, AnEnabledStrategyThatCastsNothingAsksBeforeItCloses) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "empty", kLevel); }});
    ASSERT_TRUE(enterLineup(player, "empty"));
    ASSERT_TRUE(player.tap("btn_skill"));
    ASSERT_TRUE(player.waitFor("CustomSkillAiLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("CheckBox_queren"));
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cancel"));
    ASSERT_TRUE(player.waitFor("CustomSkillAiLayer")) << "cancel keeps the editor";
    auto& strategies = player.game().get<fight::CustomSkillAiManage>();
    ASSERT_TRUE(player.waitFor([&] { return strategies.getCustomSkillInfoByType(fight::StrategyType_PVE); },
                               "the empty strategy, sent all the same", kNet));
    EXPECT_TRUE(strategies.getCustomSkillInfoByType(fight::StrategyType_PVE)->isUse);
    player.settle();
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
}

TEST(StrategyJourney, ASavedCastOrderIsFollowedOnAuto) {
    // The stand-in's own fights put three starter heroes on the field; the strategy names the first of them.
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "follower", kLevel); }});
    ASSERT_TRUE(player.loginAs("follower"));
    player.settle();
    constexpr int kStarter = 1;
    auto& strategies = player.game().get<fight::CustomSkillAiManage>();
    strategies.sendDataToServer({fight::StrategyType_PVE, true, {kStarter}, {}});
    ASSERT_TRUE(player.waitFor([&] { return strategies.getCustomSkillInfoByType(fight::StrategyType_PVE); },
                               "the confirmed save", kNet));

    auto& fights = player.game().get<fight::FightManager>();
    fights.requestFight(2, 1);
    ASSERT_TRUE(player.waitFor("FightScene", kNet));
    ASSERT_TRUE(fights.battleCustomSkill && fights.battleCustomSkill->atkInfo) << "kept: its hero is on the field";
    auto* scene = dynamic_cast<fight::FightScene*>(player.scene());
    ASSERT_TRUE(player.waitFor([&] { return scene && scene->fightStarted(); }, "the fight starts", 600));
    ASSERT_TRUE(player.tap(*dynamic_cast<BaseLayer*>(fights.controls())->find("autoBtn")));
    ASSERT_TRUE(fights.isAutoFight);
    const auto ownSkills = [&] {
        std::vector<int> casters;
        for (const fight::FightActionPtr& a : fights.getFightRoundMgr()->actionList)
            if (a->bManualAction && a->attackerpos < 9)
                casters.push_back(fights.getFightRoleMgr()->GetRoleByGirdIndex(a->attackerpos)->logicInfo->roleId);
        return casters;
    };
    ASSERT_TRUE(player.waitFor([&] { return !ownSkills().empty() || !fights.isFighting; }, "a skill of the own side",
                               30 * 240));
    const std::vector<int> casters = ownSkills();
    ASSERT_FALSE(casters.empty()) << "the strategy's hero casts before the fight ends";
    for (int id : casters) EXPECT_EQ(id, kStarter);
    EXPECT_TRUE(fights.fightAi()->roleList(false).empty()) << "the built-in priorities never ran for the own side";
}

}  // namespace
}  // namespace nf::test
