// The fight's controls over a fight of the fight fixture: skill icons and their taps, the anger bar, the buttons,
// the banner and the end effects.
#include <gtest/gtest.h>

#include <cmath>

#include "FightScreensFixture.h"
#include "framework/core/Scope.h"
#include "game/data/BattlePetTables.h"
#include "game/data/FightModeTables.h"
#include "game/features/fight/FightUiRules.h"
#include "game/features/fight/OrderStrip.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/MapLayer.h"
#include "messages/fight.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test {
namespace {

using fight::FightUiLayer;

TEST(FightUiRules, AngerStepsStopAtTheTeamAnger) {
    struct Case {
        double shown, target, next;
    } cases[] = {{0, 20, 5}, {20, 0, 10}, {10, 0, 0}, {3, 0, 0}, {0, 3, 3}, {47, 50, 50}, {50, 50, 50}};
    for (const Case& c : cases) EXPECT_EQ(fight::angerStep(c.shown, c.target), c.next) << c.shown << "->" << c.target;
    // Twenty down takes two ticks; a difference of 7 settles instead of swinging round the target.
    double shown = 27;
    for (int tick = 0; tick < 4; ++tick) shown = fight::angerStep(shown, 20);
    EXPECT_EQ(shown, 20);
}

TEST(FightUiRules, IconsCrowdTogetherPastFiveAndTheStripRunsRightToLeft) {
    struct Case {
        int count, index;
        float x, scale;
    } cases[] = {{5, 1, 100, 1},    {5, 5, 608, 1},   {6, 1, 65, 0.9f},
                 {6, 6, 640, 0.9f}, {7, 1, 40, 0.9f}, {7, 7, 670, 0.9f}};
    for (const Case& c : cases) {
        const auto place = fight::skillIconPlace(c.count, c.index, 100);
        EXPECT_EQ(place.x, c.x) << c.count << " icons, icon " << c.index;
        EXPECT_EQ(place.scale, c.scale);
    }
    EXPECT_EQ(fight::orderIconPos(1, {10, 100}), (engine::Vec2{430, 70}));
    EXPECT_EQ(fight::orderIconPos(5, {10, 100}), (engine::Vec2{190, 70}));
    EXPECT_EQ(fight::orderIconPos(6, {10, 100}), (engine::Vec2{0, 0}));
}

struct FightUiLayerTest : FightScreensFixture {
    FightUiLayerTest() {
        fx.constant("Fight.FullAnger", 100);
        fx.skill({{"id", 100}, {"type", 1}, {"target_type", 1}, {"trigger_anger", 30}, {"cool_time", 6000}});
        fx.skill({{"id", 300},
                  {"type", 7},
                  {"hidden_skill", 3},
                  {"target_type", 1},
                  {"trigger_anger", 40},
                  {"cool_time", 8000}});
        fx.role({{"id", 1}, {"name", "甲"}, {"quality", 2}, {"outline", "1"}, {"image", "hero1"}});
        fx.role({{"id", 2}, {"name", "乙"}, {"quality", 4}, {"outline", "2"}, {"image", "hero2"}});
        fx.role({{"id", 3}, {"name", "丙"}, {"quality", 2}, {"outline", "3"}, {"image", "hero3"}});
        fx.hero(0, Fighter().roleId(2).spell({100, 1}).agility(5));
        fx.hero(1, Fighter().roleId(1).spell({100, 1}).passives({{300, 1}}).anger(60).agility(4));
        fx.hero(2, Fighter().roleId(3).spell({100, 1}).agility(3));
        fx.enemy(9, Fighter().hp(100000).agility(1));
        fx.info.angerSelf = 50;
        fx.info.fighttype = 2;
    }
    /// The player owns heroes 1 to 3 with these ids.
    void ownHeroes() {
        fights->modes.ownHero = [](int templateId) -> std::optional<fight::FightOwnHero> {
            const int quality[] = {0, 2, 4, 2};
            if (templateId < 1 || templateId > 3) return std::nullopt;
            return fight::FightOwnHero{100 + templateId, quality[templateId], "icon/roleicon/hero.png", "1"};
        };
    }
    int iconOf(int slot) const {
        const auto& icons = hud->icons();
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (icons[i].fightRole->pos() == slot) return int(i + 1);
        return 0;
    }
};

TEST_F(FightUiLayerTest, IconsStandByQualityThenHeroIdAndShowWhatIsReady) {
    bootScreens();
    ownHeroes();
    auto& ui = startFight();
    ASSERT_EQ(ui.icons().size(), 3u);
    // Quality 2 before quality 4; of the two of quality 2 the higher hero id (103, slot 2) first.
    EXPECT_EQ(ui.icons()[0].fightRole->pos(), 2);
    EXPECT_EQ(ui.icons()[1].fightRole->pos(), 1);
    EXPECT_EQ(ui.icons()[2].fightRole->pos(), 0);
    for (const auto& icon : ui.icons()) {
        EXPECT_TRUE(icon.slot->isVisible());
        EXPECT_EQ(icon.angerText->getText(), "30");
    }
    EXPECT_EQ(ui.icons()[1].slot->getPositionX() - ui.icons()[0].slot->getPositionX(), 127);
    // 50 team anger pays for a cost of 30: every icon is ready, raised and in the yellow font.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(ui.IsHightLightEffVisible(i)) << i;
    EXPECT_EQ(ui.icons()[0].angerText->getFntFile(), "font/num_25y.fnt");
    // The hero with 60 of its own anger and a 40 own-anger skill shows, from the first tick, that it may use it.
    step(0.1);
    EXPECT_TRUE(ui.isRedSkillReady(iconOf(1)));
    EXPECT_FALSE(ui.isRedSkillReady(iconOf(0)));
}

TEST_F(FightUiLayerTest, ATapQueuesTheSkillOnceAndPaysAtOnce) {
    bootScreens();
    auto& ui = startFight();
    const int i = iconOf(0);
    ASSERT_NE(i, 0);
    ui.roleIconClickHandle(i);
    EXPECT_TRUE(ui.hasClickEffect(i));
    EXPECT_FALSE(ui.IsHightLightEffVisible(i));
    EXPECT_EQ(fights->getFightRoleMgr()->selfAnger, 20);
    EXPECT_EQ(fights->manualActionNum, 1);
    // The second call of the same tap (the touch's end) finds the marker and queues nothing more.
    ui.roleIconClickHandle(i);
    EXPECT_EQ(fights->getFightRoleMgr()->selfAnger, 20);
    EXPECT_EQ(fights->manualActionNum, 1);
    // 20 left is short of another 30: the other icons lose their ready look and their font.
    EXPECT_FALSE(ui.IsHightLightEffVisible(iconOf(1)));
    EXPECT_EQ(ui.icons()[std::size_t(iconOf(1) - 1)].angerText->getFntFile(), "font/num_25.fnt");
    // When the queued skill starts, the marker goes and its cooldown runs.
    step(1.0);
    EXPECT_FALSE(ui.hasClickEffect(i));
    EXPECT_GT(ui.icons()[std::size_t(i - 1)].fightRole->skillCD, 4000);  // started, less what 1 s took
    // At speed 2 a cooldown of 6000 ms runs out in 1.5 s of real time, the bar emptying with it: the scheduler
    // runs twice as fast and the fight's time, in which the display and the enemy's cooldowns run too, twice its.
    fights->fightSpeed = fight::kSpeed2;
    director->setTimeScale(fights->fightSpeed);
    const int other = iconOf(2);
    fight::FightRole& hero = *ui.icons()[std::size_t(other - 1)].fightRole;
    hero.skillCD = hero.GetSkillCD();
    step(0.75);
    EXPECT_NEAR(hero.skillCD, 3000, 150);
    EXPECT_NEAR(ui.icons()[std::size_t(other - 1)].bar->getPercent(), 50, 3);
    step(0.8);
    EXPECT_EQ(hero.skillCD, 0);
    EXPECT_EQ(ui.icons()[std::size_t(other - 1)].bar->getPercent(), 0);
}

TEST_F(FightUiLayerTest, ATouchReleasedOffTheFaceAsksForTheOwnAngerSkillOnly) {
    bootScreens();
    auto& ui = startFight();
    const int red = iconOf(1), plain = iconOf(0);
    ui.AngerManualClick(plain);  // no own-anger skill: nothing
    EXPECT_FALSE(ui.hasRedClickEffect(plain));
    ui.AngerManualClick(red);
    EXPECT_TRUE(ui.hasRedClickEffect(red));
    EXPECT_FALSE(ui.isRedSkillReady(red));
    EXPECT_EQ(ui.icons()[std::size_t(red - 1)].fightRole->role_anger, 20);
    EXPECT_EQ(fights->getFightRoleMgr()->selfAnger, 50);  // the team's anger is not touched
    // 20 left is short of 40: a second drag asks for nothing.
    ui.OnExecuteAngerManualAction(1);
    EXPECT_FALSE(ui.hasRedClickEffect(red));
    ui.AngerManualClick(red);
    EXPECT_FALSE(ui.hasRedClickEffect(red));
}

TEST_F(FightUiLayerTest, BansDeathsAndRevivalsChangeTheIcon) {
    bootScreens();
    auto& ui = startFight();
    const int i = iconOf(0);
    fight::FightRole& hero = *ui.icons()[std::size_t(i - 1)].fightRole;
    ui.roleIconClickHandle(i);
    ui.ForbidSkill(hero, true);
    EXPECT_TRUE(ui.icons()[std::size_t(i - 1)].forbidImg->isVisible());
    EXPECT_FALSE(ui.hasClickEffect(i));
    ui.RefreshAngerBar();
    EXPECT_FALSE(ui.IsHightLightEffVisible(i));  // a banned hero is never ready
    ui.ForbidSkill(hero, false);
    EXPECT_FALSE(ui.icons()[std::size_t(i - 1)].forbidImg->isVisible());

    ui.OnFightRoleDie(hero);
    EXPECT_TRUE(ui.icons()[std::size_t(i - 1)].slot->isGrayEnabled());
    EXPECT_FALSE(ui.icons()[std::size_t(i - 1)].bar->isVisible());
    ui.OnFightRoleReLive(hero);
    EXPECT_FALSE(ui.icons()[std::size_t(i - 1)].slot->isGrayEnabled());
    EXPECT_TRUE(ui.icons()[std::size_t(i - 1)].bar->isVisible());
    // Calls about fighters without an icon change nothing.
    ui.ForbidSkill(*fights->getFightRoleMgr()->GetRoleByGirdIndex(9), true);
    ui.OnExecuteManualAction(9);
}

TEST_F(FightUiLayerTest, TheShownAngerFollowsTheTeamsTick) {
    bootScreens();
    auto& ui = startFight();
    EXPECT_EQ(ui.shownAnger(), 50);
    fights->getFightRoleMgr()->selfAnger = 30;
    ui.UpdateAngerPercent();
    EXPECT_EQ(ui.shownAnger(), 40);
    ui.UpdateAngerPercent();
    EXPECT_EQ(ui.shownAnger(), 30);
    ui.UpdateAngerPercent();
    EXPECT_EQ(ui.shownAnger(), 30);
    EXPECT_EQ(ui.find<QKLabel>("angerNB")->getText(), "30");
    // The flame rides above the bar, clear of its caption, at the end of the fill of the tick before.
    auto* bar = ui.find<QKLoadingBar>("angerLoadingBar");
    const float before = bar->getPercent();
    fights->getFightRoleMgr()->selfAnger = 100;
    ui.UpdateAngerPercent();
    const engine::Node* flame = bar->getChildByName("fireEffect");
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getPosition().x, std::floor(bar->getSize().width * before / 100) + 5);
    EXPECT_GE(flame->getPosition().y, bar->getSize().height);
}

TEST_F(FightUiLayerTest, SpeedStepsByTheGatesAndTheBannerHidesAfterItsTime) {
    fx.constant("BattleSpd1Lv", 5);
    fx.constant("BattleSpd1Vip", 3);
    fx.constant("BattleSpd2Lv", 30);
    fx.constant("BattleSpd2Vip", 8);
    bootScreens();
    fights->modes.playerLevel = [] { return 10; };
    fights->modes.vipLevel = [] { return 0; };
    auto& ui = startFight();
    auto* speed = ui.find<QKButton>("speedBtn");
    speed->performClick();
    EXPECT_EQ(fights->fightSpeed, fight::kSpeed1);
    EXPECT_EQ(director->timeScale(), fight::kSpeed1);
    speed->performClick();  // below both second gates: back to 1.2
    EXPECT_EQ(fights->fightSpeed, fight::kSpeed0);

    fight::FightRole& caster = *fights->getFightRoleMgr()->GetRoleByGirdIndex(0);
    ui.ShowSkillName("破军", caster);
    step(1.0);
    ui.ShowSkillName("回春", caster);
    step(1.0);  // the second name restarted the time
    auto* banner = ui.ui()->getChildByName("skillNamePanel");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    step(1.0);
    EXPECT_FALSE(banner->isVisible());

    ui.PlayFightEndEffect();
    ui.PlayFightEndEffect();
    int ends = 0;
    for (const auto& child : ui.ui()->getChildren()) ends += child->getTag() == FightUiLayer::kEndEffectTag;
    EXPECT_EQ(ends, 1);
}

TEST_F(FightUiLayerTest, SkipPlaysTheRestAtOnceAndOneReportGoesOut) {
    fx.info.fighttype = 3;  // a fight type that may be skipped
    bootScreens();
    auto& ui = startFight();
    ASSERT_TRUE(ui.find("btn_fastforward")->isVisible());
    EXPECT_FALSE(ui.find("Btn_stop")->isVisible());  // the campaign's eighth stage is not passed
    ui.roleIconClickHandle(iconOf(0));
    ui.find<QKButton>("btn_fastforward")->performClick();
    step(30);
    EXPECT_EQ(count(c2s::FIGHT_END_REQUEST::code), 1u);
    // Removing the controls cleans the fight up: the time scale is 1 again.
    scene->removeLayer(*hud);
    EXPECT_EQ(director->timeScale(), 1);
}

TEST_F(FightUiLayerTest, TheOrderBandComesWithTheFirstRoundsHeadsAndAReplayShowsNone) {
    bootScreens();
    fights->takeFightBegin(fx.info);
    fights->CreateAllRole();
    hud = makeLayer<fight::FightUiLayer>();
    scene->addLayer(hud);
    // The walk-on: the round reads 1, but no round has begun and no head can be shown.
    step(1);
    EXPECT_FALSE(hud->find("roleListBg")->isVisible());
    view = std::make_unique<PacedFightView>(*fights, *hud);
    fights->setView(view.get());
    fights->OnEnterFightScene();
    step(1);
    ASSERT_EQ(fights->getFightRoundMgr()->nCurrRoundIndex, 1);
    EXPECT_FALSE(fights->getFightRoundMgr()->GetAttackOrder().empty());
    EXPECT_TRUE(hud->find("roleListBg")->isVisible());
    // A replay's strip stands still: no band at all.
    scene->removeLayer(*hud);
    fights->isReplayFight = true;
    auto replay = makeLayer<fight::FightUiLayer>();
    scene->addLayer(replay);
    step(2);
    EXPECT_FALSE(replay->find("roleListBg")->isVisible());
}

TEST_F(FightUiLayerTest, ANewHeadFadesInAsItRisesIntoTheBandAndASkillsHeadIsSeenAllTheWay) {
    bootScreens();
    auto holder = QKWidget::create();
    scene->addChild(holder);
    const auto placeOf = [](int k) { return Vec2{500 - 60 * float(k), 300}; };
    Scope owner;
    fight::OrderStrip strip(owner, placeOf);
    std::vector<std::shared_ptr<QKImage>> made;
    const auto head = [&] {
        made.push_back(QKImage::create("ui_new/fight/head.png"));
        holder->addChild(made.back());
        return made.back();
    };
    strip.update({{"next", 1, std::nullopt, head}, {"skill", 2, Vec2{200, 100}, head}});
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->getOpacity(), 0) << "below the band, not yet seen";
    EXPECT_EQ(made[1]->getOpacity(), 255) << "the skill's head leaves its fighter in sight";
    step(fight::OrderStrip::kTweenSeconds / 2);
    EXPECT_GT(made[0]->getOpacity(), 0);
    EXPECT_LT(made[0]->getOpacity(), 255);
    step(fight::OrderStrip::kTweenSeconds);
    EXPECT_EQ(made[0]->getOpacity(), 255);
    EXPECT_EQ(made[0]->getPosition(), placeOf(1));
    EXPECT_EQ(made[1]->getPosition(), placeOf(2));
}

TEST_F(FightUiLayerTest, TheBottomControlsLeaveTheLowestRowsFeetInSight) {
    // The lowest places stand on the field above the bar of skill icons, shadows and all.
    bootScreens();
    auto& ui = startFight();
    const engine::Node* bar = ui.find("img_bottom_bar");
    const float top = bar->convertToWorldSpace({0, bar->getContentSize().height}).y;
    for (int slot : {6, 7, 8, 15, 16, 17}) EXPECT_LT(top, fight::MapLayer::GetPosByIndex(slot).y) << slot;
}

TEST_F(FightUiLayerTest, TheCavesConditionsStandClearOfEveryOwnFigureAndBar) {
    // Each figure with its bar above: half a column either side of its place, from its feet to its bar's top.
    constexpr float kHalfWidth = 45, kBarTop = fight::FighterView::kBarHeight + fight::FighterView::kBuffIconRise + 8;
    bootScreens();
    auto& ui = startFight();
    const auto corners = [](const engine::Node& node) {
        return std::pair{node.convertToWorldSpace({0, 0}),
                         node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height})};
    };
    // The ground of the order strip beside them, in this window of the narrowest width.
    ASSERT_EQ(fight::MapLayer::screenWidth(), 960);
    const auto [groundLow, groundHigh] = corners(*ui.find("roleListBg.img_order_ground"));
    for (const char* row : {"Panel_Content.img_di1", "Panel_Content.img_di2"}) {
        const auto [low, high] = corners(*ui.find(row));
        EXPECT_TRUE(high.x <= groundLow.x || low.x >= groundHigh.x || high.y <= groundLow.y || low.y >= groundHigh.y)
            << row << " runs under the order strip";
        for (int slot = 0; slot < 9; ++slot) {
            const engine::Vec2 p = fight::MapLayer::GetPosByIndex(slot);
            const bool apart =
                high.x <= p.x - kHalfWidth || low.x >= p.x + kHalfWidth || high.y <= p.y || low.y >= p.y + kBarTop;
            EXPECT_TRUE(apart) << row << " covers the figure of slot " << slot;
        }
    }
}

TEST_F(FightUiLayerTest, EveryCaveConditionReadsWholeOnItsRowClearOfItsMark) {
    // Each condition of the table in both rows in turn, the longest included: its glyphs stand on the row's ground,
    // left of where the row's mark shows when it is broken.
    std::vector<int> options;
    fx.info.fighttype = 16;
    bootScreens();
    fights->modes.northFloorOptions = [&options] { return options; };
    auto& ui = startFight();
    int conditions = 0;
    for (const auto& row : data::BattleLimitedData()) {
        if (row.isshow == 0 || !row.getDescribe()) continue;
        ++conditions;
        options = {row.id, row.id};
        step(1.1);  // the conditions are told again every second
        for (const char* name : {"Panel_Content.img_di1", "Panel_Content.img_di2"}) {
            const engine::Node* line = ui.find(name);
            ASSERT_TRUE(line->isVisible()) << name;
            const auto* text = ui.find<QKLabel>(std::string(name) + ".txt_neirong");
            ASSERT_EQ(text->getText(), *row.getDescribe()) << name;
            const engine::Rect box = textBox(*text), ground = line->getWorldBoundingBox();
            const engine::Rect mark = ui.find(std::string(name) + ".img_gantan")->getWorldBoundingBox();
            EXPECT_LE(box.maxX(), mark.minX()) << *row.getDescribe();
            EXPECT_GE(box.minX(), ground.minX()) << *row.getDescribe();
            EXPECT_LE(mark.maxX(), ground.maxX()) << *row.getDescribe();
            EXPECT_GE(box.minY(), ground.minY()) << *row.getDescribe();
            EXPECT_LE(box.maxY(), ground.maxY()) << *row.getDescribe();
        }
    }
    EXPECT_GT(conditions, 1);
}

TEST_F(FightUiLayerTest, PauseStopsTheFightOnlyWhenThereIsAPanelToResumeFrom) {
    bootScreens();
    fights->modes.missionPassed = [](int) { return true; };
    auto& ui = startFight();
    auto* pause = ui.find<QKButton>("Btn_stop");
    ASSERT_TRUE(pause->isVisible());
    pause->performClick();
    EXPECT_FALSE(director->isPaused());
    int shown = 0;
    ui.showPause = [&shown] { ++shown; };
    pause->performClick();
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(shown, 1);
    director->resume();
}

TEST_F(FightUiLayerTest, ThePetsBarEmptiesAsTheSideNearsItsTeamAttackAndFillsWhenItStrikes) {
    // The pet's skill fires after every four attacks of the player's side.
    fx.tables().add<data::BattlePetRow>({{"id", 7}, {"describ", "青羽"}, {"icon", "71,72,73"}});
    fx.skill({{"id", 400}, {"type", 1}, {"target_type", 1}});
    fx.skill({{"id", 410}, {"type", 7}, {"trigger_hurtType", 10}, {"triggerSkill", 400}, {"triggerSkill_rate", "4"}});
    fx.fighter(18, Fighter().hp(1).roleId(7).spell({400, 1}).passives({{410, 1}}));
    bootScreens();
    fights->takeFightBegin(fx.info);
    fights->CreateAllRole();
    hud = makeLayer<fight::FightUiLayer>();
    scene->addLayer(hud);
    auto& grid = *fights->getFightRoleMgr();
    fight::FightRole& pet = *grid.GetPetByIndex(1);
    ASSERT_TRUE(hud->find("img_mypet")->isVisible());
    const auto* bar = hud->find<QKLoadingBar>("img_mypet.loadingBar");
    const auto barAfter = [&](int attacks) {
        for (int i = 0; i < attacks; ++i) grid.addAttackNum(false);
        grid.addAttackNum(true);  // the other side's attacks count for nothing here
        hud->UpdateCDPercent(40);
        return bar->getPercent();
    };
    EXPECT_EQ(barAfter(0), 100);
    EXPECT_EQ(barAfter(1), 75);
    EXPECT_EQ(barAfter(2), 25);  // three attacks of four: a quarter is left
    EXPECT_EQ(barAfter(1), 0);
    // The pet strikes, and its bar is full again; it empties anew towards the next strike.
    ASSERT_TRUE(pet.TriggerTeamAttackSkill());
    EXPECT_EQ(barAfter(0), 100);
    EXPECT_EQ(barAfter(2), 50);
}

struct FightClocksTest : FightUiLayerTest, ::testing::WithParamInterface<double> {};

TEST_P(FightClocksTest, TheSkillAiAndBothSidesCooldownsRunInTheFightsTimeAtEverySpeed) {
    // The display plays a fight's durations divided by its speed on a scheduler sped up by it: a frame of 1/30 s
    // is 48 ms of the fight's time at x1.2 and 133 ms at x2. The AI looks at the fight every 1200 ms of that time
    // and counts as much off the enemy's cooldowns; the controls count the player's in the same time. About
    // 4100 ms of the fight: three looks at every speed, and the same time off every cooldown.
    const double speed = GetParam();
    bootScreens();
    fights->fightSpeed = speed;
    startFight();
    fights->maxRoundNum = 1000;  // the paced rounds go quickly: the fight must last
    fights->StartFightAi();
    fight::FightRole& enemy = *fights->getFightRoleMgr()->GetRoleByGirdIndex(9);
    fight::FightRole& own = *fights->getFightRoleMgr()->GetRoleByGirdIndex(0);
    enemy.skillCD = own.skillCD = 10000;
    const double frameMs = 1000.0 / 30 * speed * speed;
    const int frames = int(std::ceil(4100 / frameMs));
    step(frames / 30.0);
    EXPECT_EQ(enemy.skillCD, 10000 - 3 * 1200);
    EXPECT_NEAR(own.skillCD, 10000 - frames * frameMs, 2 * frameMs);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FightClocksTest, ::testing::Values(fight::kSpeed0, fight::kSpeed1, fight::kSpeed2));

}  // namespace
}  // namespace nf::test
