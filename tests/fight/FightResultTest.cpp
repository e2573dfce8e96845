// The result screens: their arithmetic, the victory's shakes, panels, experience and rewards, the advice after a
// defeat, and the boss fights' damage.
#include <gtest/gtest.h>

#include "FightScreensFixture.h"
#include "game/data/FightGuideTables.h"
#include "game/data/FightModeTables.h"
#include "game/data/GuildTables.h"
#include "game/data/RoleTable.h"
#include "game/features/fight/BossFightResultLayer.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/features/fight/FightResultRules.h"
#include "game/features/fight/FightResultScene.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKScrollView.h"

namespace nf::test {
namespace {

using fight::FightDropInfo;
using fight::FightExpInfo;
using fight::FightResultInfo;

TEST(FightResultRules, ExperienceBarsStartEndAndStep) {
    const auto need = [](int level) -> long long { return level == 99 ? 0 : 1000; };
    // Level 10 at 80 % to level 12 at 30 %: 20 + 100 + 30 = 150 to go, in steps of 4.
    auto bar = fight::expBar(FightExpInfo{0, 10, 12, 800, 300, 0}, need, true);
    EXPECT_EQ(bar.start, 80);
    EXPECT_EQ(bar.end, 30);
    EXPECT_EQ(bar.step, 4);
    EXPECT_EQ(fight::expBar(FightExpInfo{0, 10, 10, 100, 400, 0}, need, true).step, 2);
    EXPECT_EQ(fight::expBar(FightExpInfo{0, 1, 5, 0, 0, 0}, need, true).step, 6);
    EXPECT_EQ(fight::expBar(FightExpInfo{0, 10, 12, 800, 300, 0}, need, false).step, 1);  // the team's bar
    // A level without a requirement is a full bar, not a division by zero.
    bar = fight::expBar(FightExpInfo{0, 99, 99, 5, 5, 0}, need, true);
    EXPECT_EQ(bar.start, 100);
    EXPECT_EQ(bar.end, 100);
}

TEST(FightResultRules, AdviceIsTheThirdRowAndTheTwelfthOrAnother) {
    std::vector<data::FightFailGuideRow> table(12);
    for (int i = 0; i < 12; ++i) table[std::size_t(i)].id = i + 1;
    std::vector<const data::FightFailGuideRow*> rows;
    for (const auto& row : table) rows.push_back(&row);
    Random looks(3);
    auto [first, second] = fight::failAdvice(rows, looks);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, 3);
    EXPECT_EQ(second->id, 12);
    rows.resize(5);
    for (int draw = 0; draw < 20; ++draw) {
        std::tie(first, second) = fight::failAdvice(rows, looks);
        ASSERT_TRUE(second);
        EXPECT_EQ(first->id, 3);
        EXPECT_NE(second->id, 3);
    }
    rows.resize(2);
    std::tie(first, second) = fight::failAdvice(rows, looks);
    EXPECT_FALSE(first || second);
}

TEST(FightResultRules, TowerAnimationsBossDamageAndRestoredHitPoints) {
    struct Case {
        int before;
        std::optional<int> rank;
        int index;
    } cases[] = {{1, 0, 6}, {2, 3, 5}, {3, 1, 8}, {0, 1, 1}, {0, std::nullopt, 0}, {1, 3, 4}};
    for (const Case& c : cases) EXPECT_EQ(fight::climbEffectIndex(c.before, c.rank), c.index) << c.before;

    // Enemies that started at 5000 and 2000 and ended at 1000 and 0; a summon at slot 14 has no record.
    const std::vector<fight::FightFinalState> finals = {{0, 300, 0}, {9, 1000, 0}, {10, 0, 0}, {14, 800, 0}};
    const auto start = [](int slot) -> std::optional<double> {
        if (slot == 9) return 5000;
        if (slot == 10) return 2000;
        return std::nullopt;
    };
    EXPECT_EQ(fight::bossDamage(finals, start), 6000);

    const auto hp = fight::hpAfterFight(990, 1000);
    EXPECT_EQ(hp.restored, 50);
    EXPECT_EQ(hp.percent, 100);  // capped at the maximum
    EXPECT_EQ(fight::starShakeTimes(2), (std::vector<double>{700, 900}));
    EXPECT_TRUE(fight::starShakeTimes(0).empty());
}

struct FightResultTest : FightScreensFixture {
    FightResultTest() {
        fx.role({{"id", 1}, {"name", "甲"}, {"quality", 3}, {"outline", "1"}, {"image", "hero1"}});
        fx.hero(0, Fighter().roleId(1));
        fx.enemy(9, Fighter().hp(5000));
        fx.enemy(10, Fighter().hp(2000));
    }
    /// A fight of the type whose result (as the server gave it) shows on the result scene.
    fight::FightResultScene& showResult(int fighttype, FightResultInfo result,
                                        const std::function<void()>& prepare = nullptr) {
        fx.info.fighttype = fighttype;
        bootScreens();
        fights->modes.ownHero = [](int templateId) -> std::optional<fight::FightOwnHero> {
            if (templateId != 1) return std::nullopt;
            return fight::FightOwnHero{101, 3, "icon/roleicon/hero1.png", "1"};
        };
        fights->modes.playerLevel = [] { return 30; };
        fights->takeFightBegin(fx.info);
        fights->CreateAllRole();
        fights->fightResultInfo = std::move(result);
        if (prepare) prepare();
        scenes->changeScene(std::string(SceneType::FIGHTRESULT));
        step();
        auto* scene = fight::runningResultScene();
        if (!scene) throw std::runtime_error("no result scene");
        return *scene;
    }
    template <class T>
    T& screen(fight::FightResultScene& scene) {
        auto* layer = dynamic_cast<T*>(scene.desLayer);
        if (!layer) throw std::runtime_error("no result screen");
        return *layer;
    }
    static FightResultInfo twoStars() {
        FightResultInfo r;
        r.result = 2;
        r.teamexp = FightExpInfo{0, 5, 6, 100, 50, 400};
        r.explist = {FightExpInfo{1, 10, 10, 100, 600, 500}, FightExpInfo{7, 1, 1, 0, 0, 0}};
        r.reslist = {FightDropInfo{3, 0, 1200}, FightDropInfo{6, 0, 20}};
        r.itemlist = {FightDropInfo{1, 1001, 2}, FightDropInfo{99, 5, 1}, FightDropInfo{1, 30010, 1}};
        return r;
    }
};

TEST_F(FightResultTest, TwoStarsShakeTwiceThenThePanelsExperienceAndRewardsCome) {
    auto& scene = showResult(2, twoStars());
    auto& layer = screen<fight::FightResultLayer>(scene);
    EXPECT_FALSE(layer.find("leaveBtn")->isVisible());
    step(0.75);
    EXPECT_FLOAT_EQ(scene.getScaleX(), fight::FightResultScene::kShakeScale);  // the first star
    step(0.6);
    EXPECT_FLOAT_EQ(scene.getScaleX(), 1);  // the last star's shake brings the scale back
    EXPECT_FALSE(layer.find("rewardPanel")->isVisible());
    step(0.4);
    EXPECT_TRUE(layer.find("rewardPanel")->isVisible());
    EXPECT_TRUE(layer.find("roleImg1")->isVisible());
    EXPECT_FALSE(layer.find("roleImg2")->isVisible());  // the player owns no hero of template 7: the list ends
    EXPECT_EQ(layer.find<QKLabel>("roleImg1.levelLabel")->getText(), "lv.10");
    EXPECT_TRUE(layer.find("teamExpBg")->isVisible());
    step(3);
    EXPECT_FALSE(layer.expRunning());
    EXPECT_EQ(layer.find<QKLabel>("teamLevLabel")->getText(), "6");
    EXPECT_TRUE(layer.rewardsShown());
    ASSERT_EQ(layer.rewardCells().size(), 5u);
    EXPECT_EQ(layer.rewardCells()[2]->getPositionX(), 2 * fight::FightResultLayer::kRewardStep + 50);
    const auto count = [&](std::size_t cell) {
        auto* label = dynamic_cast<QKLabelBMFont*>(layer.rewardCells()[cell]->getChildByName("txt_count"));
        return label ? label->getText() : std::string("(none)");
    };
    EXPECT_EQ(count(0), "X1200");
    EXPECT_EQ(count(3), "(none)");  // a kind the screen does not know keeps the template's frame, without a count
    EXPECT_TRUE(layer.find("itemRewardBg")->isVisible());
    EXPECT_TRUE(layer.find("leaveBtn")->isVisible());
    EXPECT_TRUE(layer.find("panel_shtj")->isVisible());
}

class FightResultHeroRowTest : public FightResultTest, public ::testing::WithParamInterface<int> {};

// However many heroes fought, their panels stand as one row centred on the panel: two stood in the two left places.
TEST_P(FightResultHeroRowTest, TheHeroesWhoFoughtStandCentredOnThePanel) {
    const int heroes = GetParam();
    FightResultInfo won = twoStars();
    won.explist.assign(std::size_t(heroes), FightExpInfo{1, 10, 10, 100, 600, 500});
    auto& layer = screen<fight::FightResultLayer>(showResult(2, won));
    step(2);
    const Rect panel = layer.find("rewardPanel")->getWorldBoundingBox();
    const Rect first = layer.find("roleImg1")->getWorldBoundingBox();
    const std::string lastName = "roleImg" + std::to_string(heroes);
    const Rect last = layer.find(lastName)->getWorldBoundingBox();
    ASSERT_TRUE(layer.find(lastName)->isVisible());
    EXPECT_NEAR((first.minX() + last.maxX()) / 2, panel.minX() + panel.size.width / 2, 1);
    EXPECT_GE(first.minX(), panel.minX());
    EXPECT_LE(last.maxX(), panel.maxX());
}

INSTANTIATE_TEST_SUITE_P(Counts, FightResultHeroRowTest, ::testing::Values(1, 2, 5));

TEST_F(FightResultTest, AHerosBarOnItsFinalLevelEndsOnTheStepThatReachesItsMark) {
    // Level 10 to level 11 at a quarter: the final level's bar rises from 0 by whole steps, past the odd mark.
    const auto need = [](int level) { return data::LevelData().getMaxRoleExp(level); };
    fight::ExpBar bar;
    auto& layer = screen<fight::FightResultLayer>(showResult(2, twoStars(), [&] {
        const FightExpInfo exp{1, 10, 11, 100, int((need(11) * 25 + 99) / 100), 700};
        bar = fight::expBar(exp, need, true);
        fights->fightResultInfo->explist = {exp};
        fights->fightResultInfo->teamexp = FightExpInfo{0, 12, 12, 0, 0, 0};  // the team above the hero's new level
    }));
    ASSERT_EQ(bar.end, 25);
    int last = 0;
    while (last < bar.end) last += bar.step;
    step(6);
    ASSERT_FALSE(layer.expRunning());
    EXPECT_EQ(layer.find<QKLabel>("roleImg1.levelLabel")->getText(), "lv.11");
    EXPECT_EQ(layer.find<QKLoadingBar>("roleImg1.expBar")->getPercent(), float(last));
}

// The team and a hero at its level both rise by one, the hero's bar nearly full and quick, the team's slow: the hero
// waits, full, for the team's level in every frame; one the server left a level above the team stops at the team's.
class FightResultTeamCapTest : public FightResultTest, public ::testing::WithParamInterface<int> {};

TEST_P(FightResultTeamCapTest, AHerosCountNeverStandsAboveTheTeamsLevel) {
    const int heroTo = GetParam();
    const auto heroNeed = [](int level) { return data::LevelData().getMaxRoleExp(level); };
    const auto teamNeed = [](int level) { return data::LevelData().getMaxPlayerExp(level); };
    const auto levelOf = [](const std::string& text) {
        const auto digits = text.find_first_of("0123456789");
        return digits == std::string::npos ? 0 : std::stoi(text.substr(digits));
    };
    auto& layer = screen<fight::FightResultLayer>(showResult(2, twoStars(), [&] {
        fights->fightResultInfo->teamexp =
            FightExpInfo{0, 5, 6, int(teamNeed(5) / 2), int(teamNeed(6) / 2), int(teamNeed(5))};
        fights->fightResultInfo->explist = {
            FightExpInfo{1, 5, heroTo, int(heroNeed(5) * 9 / 10), int(heroNeed(heroTo) / 2), 900}};
    }));
    int highest = 0;
    for (int frame = 0; frame < 30 * 8; ++frame) {
        step();
        const int hero = levelOf(layer.find<QKLabel>("roleImg1.levelLabel")->getText());
        const int team = levelOf(layer.find<QKLabel>("teamLevLabel")->getText());
        if (hero > 0) {  // both shown with the panels
            ASSERT_LE(hero, team) << "frame " << frame;
        }
        highest = std::max(highest, hero);
    }
    EXPECT_FALSE(layer.expRunning());
    EXPECT_EQ(highest, 6);
    EXPECT_EQ(layer.find<QKLabel>("teamLevLabel")->getText(), "6");
    EXPECT_EQ(layer.find<QKLoadingBar>("roleImg1.expBar")->getPercent(), heroTo == 6 ? 52.f : 100.f);
}

INSTANTIATE_TEST_SUITE_P(HeroLevels, FightResultTeamCapTest, ::testing::Values(6, 7),
                         [](const auto& info) { return "to" + std::to_string(info.param); });

// A tap that brings the rewards early, before the panels come or while the bars climb, brings the levels they end
// at: the team's new level beside the buttons it opens, where the team's count stood a level behind, climbing still
// under the rewards. The heroes stop at the team's final level.
class FightResultEarlyTapTest : public FightResultTest, public ::testing::WithParamInterface<double> {};

TEST_P(FightResultEarlyTapTest, TheLevelsShownAreTheLevelsReached) {
    const auto heroNeed = [](int level) { return data::LevelData().getMaxRoleExp(level); };
    const auto teamNeed = [](int level) { return data::LevelData().getMaxPlayerExp(level); };
    auto& layer = screen<fight::FightResultLayer>(showResult(2, twoStars(), [&] {
        fights->fightResultInfo->teamexp =
            FightExpInfo{0, 2, 3, int(teamNeed(2) * 6 / 10), int(teamNeed(3) / 2), int(teamNeed(2))};
        fights->fightResultInfo->explist = {FightExpInfo{1, 2, 4, 0, int(heroNeed(4) / 2), 900}};
    }));
    step(GetParam());
    layer.ui()->performClick();
    ASSERT_TRUE(layer.rewardsShown());
    for (int frame = 0; frame < 90 && !layer.find("rewardPanel")->isVisible(); ++frame) step();  // the panels come
    ASSERT_TRUE(layer.find("rewardPanel")->isVisible());
    EXPECT_EQ(layer.find<QKLabel>("teamLevLabel")->getText(), "3");
    EXPECT_EQ(layer.find<QKLoadingBar>("teamExpBar")->getPercent(),
              float(fight::expBar(*fights->fightResultInfo->teamexp, teamNeed, false).end));
    EXPECT_EQ(layer.find<QKLabel>("roleImg1.levelLabel")->getText(), "lv.3");
    EXPECT_EQ(layer.find<QKLoadingBar>("roleImg1.expBar")->getPercent(), 100.f);
    step(3);
    EXPECT_FALSE(layer.expRunning());
    EXPECT_EQ(layer.find<QKLabel>("teamLevLabel")->getText(), "3");
    EXPECT_EQ(layer.find<QKLabel>("roleImg1.levelLabel")->getText(), "lv.3");
}

INSTANTIATE_TEST_SUITE_P(Moments, FightResultEarlyTapTest, ::testing::Values(0.5, 2.5),
                         [](const auto& info) { return info.param < 1 ? "beforeThePanels" : "whileTheBarsClimb"; });

// As seen after 2-7: a hero seven levels below his team rises one while the team's level stays, and a tap brought the
// rewards early. His count ends at his new level.
TEST_F(FightResultTest, AHeroFarBelowHisTeamEndsAtHisNewLevelAfterAnEarlyTap) {
    const auto heroNeed = [](int level) { return data::LevelData().getMaxRoleExp(level); };
    const auto teamNeed = [](int level) { return data::LevelData().getMaxPlayerExp(level); };
    auto& layer = screen<fight::FightResultLayer>(showResult(2, twoStars(), [&] {
        fights->fightResultInfo->teamexp = FightExpInfo{0, 15, 15, int(teamNeed(15) / 20), int(teamNeed(15) / 10), 770};
        fights->fightResultInfo->explist = {
            FightExpInfo{1, 7, 8, int(heroNeed(7) * 4 / 10), int(heroNeed(8) * 9 / 10), 820}};
    }));
    layer.ui()->performClick();
    ASSERT_TRUE(layer.rewardsShown());
    step(6);
    EXPECT_FALSE(layer.expRunning());
    EXPECT_EQ(layer.find<QKLabel>("teamLevLabel")->getText(), "15");
    EXPECT_EQ(layer.find<QKLabel>("roleImg1.levelLabel")->getText(), "lv.8");
    EXPECT_EQ(layer.find<QKLoadingBar>("roleImg1.expBar")->getPercent(),
              float(fight::expBar(fights->fightResultInfo->explist[0], heroNeed, true).end));
}

TEST_F(FightResultTest, AnEarlyTapShowsTheRewardsOnceAndTheStripScrollsOverThemAll) {
    FightResultInfo r = twoStars();
    for (int i = 0; i < 12; ++i) r.itemlist.push_back(FightDropInfo{1, 1001, 1});
    auto& scene = showResult(2, r);
    auto& layer = screen<fight::FightResultLayer>(scene);
    layer.ui()->performClick();
    ASSERT_TRUE(layer.rewardsShown());
    const std::size_t cells = layer.rewardCells().size();
    EXPECT_EQ(cells, 17u);
    EXPECT_TRUE(layer.find("itemRewardBg")->isVisible());
    EXPECT_GT(layer.rewardScroll()->getInnerContainerSize().width, 17 * 90.0f);
    step(5);  // the panel step and the end of the bars leave the strip as it is
    EXPECT_EQ(layer.rewardCells().size(), cells);
    EXPECT_TRUE(layer.find("itemRewardBg")->isVisible());
}

// A trial's stage (coins and a box, no experience) has nothing in its middle; the campaign's experience and the
// arena's placement fill it.
struct StripCase {
    const char* what;
    int fighttype;
    bool rises;
};
class FightResultStripTest : public FightResultTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(FightResultStripTest, AWinWithNothingInItsMiddleBringsItsFewRewardsThereOnAGroundAsWideAsThey) {
    const StripCase& c = GetParam();
    FightResultInfo won = c.fighttype == 2 ? twoStars() : FightResultInfo{};
    if (c.fighttype != 2) {
        won.result = 2;
        won.reslist = {FightDropInfo{3, 0, 3000}};
        won.itemlist = {FightDropInfo{1, 1001, 2}};
    }
    if (c.fighttype == 3) won.rank = 7;
    auto& layer = screen<fight::FightResultLayer>(showResult(c.fighttype, won));
    const Rect homeGround = layer.find("itemRewardBg")->getBoundingBox();
    const Rect homeArea = layer.find("panel_huadong")->getBoundingBox();
    step(5);
    ASSERT_TRUE(layer.rewardsShown());
    const Rect ground = layer.find("itemRewardBg")->getBoundingBox();
    const Rect area = layer.find("panel_huadong")->getBoundingBox();
    if (!c.rises) {
        EXPECT_EQ(ground, homeGround);
        EXPECT_EQ(area, homeArea);
        return;
    }
    const Rect panel = layer.find("rewardPanel")->getBoundingBox();
    EXPECT_NEAR(ground.minY() + ground.size.height / 2, panel.minY() + panel.size.height / 2, 1) << "in the middle";
    EXPECT_NEAR(ground.minX() + ground.size.width / 2, homeGround.minX() + homeGround.size.width / 2, 1);
    EXPECT_LT(ground.size.width, homeGround.size.width / 2) << "two rewards on a short ground";
    // Both frames stand inside the ground, centred in it.
    const auto& cells = layer.rewardCells();
    ASSERT_EQ(cells.size(), 2u);
    const float first = area.minX() + cells[0]->getBoundingBox().minX();
    const float last = area.minX() + cells[1]->getBoundingBox().maxX();
    EXPECT_NEAR((first + last) / 2, ground.minX() + ground.size.width / 2, 1);
    EXPECT_GT(first, ground.minX());
    EXPECT_LT(last, ground.maxX());
}

INSTANTIATE_TEST_SUITE_P(Wins, FightResultStripTest,
                         ::testing::Values(StripCase{"trial", 4, true}, StripCase{"campaign", 2, false},
                                           StripCase{"arena", 3, false}),
                         [](const auto& info) { return std::string(info.param.what); });

class FightResultArenaTest : public FightResultTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FightResultArenaTest, AWinShowsItsPlacementAndALossTheRewardPanelWithoutIt) {
    const bool win = GetParam();
    FightResultInfo r;
    r.result = win ? 2 : 0;
    r.rank = 7;  // the server sends the place after either outcome
    auto& layer = screen<fight::FightResultLayer>(showResult(3, r));
    step(5);
    EXPECT_TRUE(layer.find("rewardPanel")->isVisible());
    EXPECT_EQ(layer.find("rewardPanel.rankBgImg")->isVisible(), win);
    if (win) {
        EXPECT_EQ(layer.find<QKLabel>("rewardPanel.rankNum")->getText(), "第7名");
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FightResultArenaTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "win" : "loss"); });

// A north cave floor's conditions, the longest of them included, read whole on their lines, clear of the ticks.
TEST_F(FightResultTest, EveryCaveConditionStandsClearOfItsTick) {
    FightResultInfo won;
    won.result = 2;
    won.rank = 3;
    auto& layer = screen<fight::FightResultLayer>(showResult(16, won, [this] {
        fights->modes.northFloorOptions = [] { return std::vector<int>{5, 2}; };
    }));
    step(5);
    auto* line = layer.find("rewardPanel.Panel_ClimbResult.img_tiaozhan2");
    ASSERT_TRUE(line->isVisible());
    auto* text = layer.find<QKLabel>("rewardPanel.Panel_ClimbResult.img_tiaozhan2.txt_neirong");
    const engine::Rect tick = layer.find("rewardPanel.Panel_ClimbResult.img_tiaozhan2.img_gou")->getWorldBoundingBox();
    const engine::Rect ground = line->getWorldBoundingBox();
    int conditions = 0;
    for (const auto& row : data::BattleLimitedData()) {
        const auto said = row.getDescribe();
        if (!said) continue;
        ++conditions;
        text->setText(*said);
        const engine::Rect box = textBox(*text);
        EXPECT_LT(box.maxX(), tick.minX()) << *said;
        EXPECT_GE(box.minY(), ground.minY()) << *said;
        EXPECT_LE(box.maxY(), ground.maxY()) << *said;
    }
    EXPECT_GT(conditions, 0);
}

// A lost north cave floor shows one layer at a time: no bare team bar while the defeat plays, then its conditions
// alone on the fail panel, with no advice card under them.
TEST_F(FightResultTest, ALostCaveFloorShowsItsConditionsAloneAndNoTeamBar) {
    FightResultInfo lost = twoStars();  // the server's team experience comes with a cave defeat too
    lost.result = 0;
    lost.rank = 1;
    auto& layer = screen<fight::FightResultLayer>(showResult(16, lost, [this] {
        fights->modes.northFloorOptions = [] { return std::vector<int>{3, 6}; };
    }));
    step(0.3);
    EXPECT_FALSE(layer.find("teamExpBg")->isVisible());
    step(5);
    ASSERT_TRUE(layer.find("failPanel")->isVisible());
    EXPECT_TRUE(layer.find("failPanel.Panel_ClimbResult")->isVisible());
    EXPECT_TRUE(layer.find("failPanel.Panel_ClimbResult.img_tiaozhan3")->isVisible());
    EXPECT_FALSE(layer.find("bg_zhiying1")->isVisible());
    EXPECT_FALSE(layer.find("bg_zhiying2")->isVisible());
    EXPECT_FALSE(layer.find("teamExpBg")->isVisible());
}

TEST_F(FightResultTest, ADefeatOffersAdviceThatResetsTheControllerOnTheWayHome) {
    FightResultInfo lost;
    lost.result = 0;
    auto& scene = showResult(2, lost);
    auto& layer = screen<fight::FightResultLayer>(scene);
    step(1.7);
    EXPECT_TRUE(layer.find("failPanel")->isVisible());
    EXPECT_FALSE(layer.find("rewardPanel")->isVisible());
    const int rows = int(data::FightFailGuide().getGuildeListByLevel(30).size());
    EXPECT_EQ(layer.find("bg_zhiying1")->isVisible(), rows >= 3);
    if (rows < 3) GTEST_SKIP() << "the built advice table has too few rows for level 30";
    EXPECT_EQ(scene.getScaleX(), 1);   // no star, no shake
    fights->callBackInterrupt = true;  // a guild boss's leave command, still set
    layer.find("bg_zhiying1")->performClick();
    EXPECT_FALSE(fights->callBackInterrupt);
    EXPECT_FALSE(fights->fightBeginInfo.has_value());
}

TEST_F(FightResultTest, TheWaysToGrowWearTheTownsCaptionedButtons) {
    // The arena's defeat has no advice: the three shortcuts alone say where to grow, so each must say what it opens.
    FightResultInfo lost;
    lost.result = 0;
    auto& layer = screen<fight::FightResultLayer>(showResult(3, lost));
    const auto town = createUIByLayoutNew("town/MenuLayer");
    for (const char* name : {"roleBtn", "equipBtn", "mallBtn"}) {
        const auto* own = dynamic_cast<const QKButton*>(town->findDescendant(name));
        ASSERT_NE(own, nullptr) << name;
        EXPECT_EQ(layer.find<QKButton>(name)->getTextureNormal(), own->getTextureNormal()) << name;
    }
}

// The smithy opens at 3 and the shop at 8, in the town and on the level-up popup alike.
struct WaysAt {
    int level;
    bool role, equip, mall;
};
class FightResultWaysTest : public FightResultTest, public ::testing::WithParamInterface<WaysAt> {};

TEST_P(FightResultWaysTest, TheWaysToGrowComeWithTheLeaveButtonAndOnlyFromTheTownsLevels) {
    const WaysAt at = GetParam();
    auto& layer = screen<fight::FightResultLayer>(
        showResult(2, twoStars(), [&] { fights->modes.playerLevel = [level = at.level] { return level; }; }));
    // As the fight ends nothing stands where its skill cards were: a quick tap there finds no shortcut.
    for (const char* name : {"roleBtn", "equipBtn", "mallBtn"})
        EXPECT_FALSE(layer.find(name)->isVisible()) << name << " before the rewards";
    step(5);
    ASSERT_TRUE(layer.find("leaveBtn")->isVisible());
    EXPECT_EQ(layer.find("roleBtn")->isVisible(), at.role);
    EXPECT_EQ(layer.find("equipBtn")->isVisible(), at.equip);
    EXPECT_EQ(layer.find("mallBtn")->isVisible(), at.mall);
    EXPECT_TRUE(layer.find("roleBtn")->isTouchEnabled()) << "risen into place";
}

INSTANTIATE_TEST_SUITE_P(Levels, FightResultWaysTest,
                         ::testing::Values(WaysAt{1, true, false, false}, WaysAt{3, true, true, false},
                                           WaysAt{8, true, true, true}));

TEST_F(FightResultTest, ANewPlayersFirstDefeatIsAdvisedTowardsTheSmithy) {
    // Level 3 opens the smithy, and the first stage a new player loses comes soon after: the fail panel is not
    // left empty.
    FightResultInfo lost;
    lost.result = 0;
    auto& scene = showResult(2, lost, [this] { fights->modes.playerLevel = [] { return 3; }; });
    auto& layer = screen<fight::FightResultLayer>(scene);
    step(1.7);
    ASSERT_TRUE(layer.find("failPanel")->isVisible());
    EXPECT_TRUE(layer.find("bg_zhiying1")->isVisible());
    EXPECT_EQ(layer.find<QKLabel>("bg_zhiying1.txt_biaoti")->getText(), "强化装备");
    EXPECT_TRUE(layer.find("bg_zhiying2")->isVisible());
}

TEST_F(FightResultTest, TheWorldBossDoublesAllOutDamageOfTheRecordedEnemiesOnly) {
    FightResultInfo won;
    won.result = 3;
    won.reslist = {FightDropInfo{3, 0, 500}};
    auto& scene = showResult(10, won, [this] {
        fights->modes.bossAllOut = [] { return 1; };
        fights->lastEndFightMsg = fight::FightEndReport{};
        // 5000 and 2000 down to 1000 and 0; the summon at 14 has no record and counts for nothing.
        fights->lastEndFightMsg->finalState = {{0, 900, 0}, {9, 1000, 0}, {10, 0, 0}, {14, 700, 0}};
    });
    auto& layer = screen<fight::BossFightResultLayer>(scene);
    EXPECT_EQ(layer.damageDealt(), 6000);
    EXPECT_EQ(layer.find<QKLabel>("txt_hurt")->getText(), "12000");
    EXPECT_FALSE(layer.find("replayBtn")->isVisible());
    EXPECT_TRUE(layer.find("itemImg1")->isVisible());
    EXPECT_FALSE(layer.find("itemImg2")->isVisible());
    step(0.5);
    EXPECT_TRUE(layer.find("leaveBtn")->isVisible());
}

/// A guild back-mountain checkpoint's result, with the events it sends to the checkpoint's screen.
struct GuildCheckpointResultTest : FightResultTest {
    fight::BossFightResultLayer& show(int rank) {
        fx.tables().add<data::GuildZoneCheckPointRow>({{"id", 1},
                                                       {"zone_id", 1},
                                                       {"checkpoint_id", 1},
                                                       {"formations", "0,0,0,0,45,0,0,0,0"},
                                                       {"rolebig", "boss1"},
                                                       {"win", "不过如此！"},
                                                       {"lost", "竟有如此高手……"}});
        FightResultInfo result;
        result.result = 3;
        result.rank = rank;
        result.climblev = 4321;
        auto& scene = showResult(17, result, [&] {
            fights->modes.guildCheckPoint = [] { return std::optional<std::pair<int, int>>({1, 1}); };
            director->listen(listening, fight::FightManager::FactionBossFightResult,
                             [&](const std::vector<int>& values) { results.push_back(values); });
            director->listen(listening, fight::FightManager::FactionBossFightWin,
                             [&](int won) { wins.push_back(won); });
            director->listen(listening, fight::FightManager::FactionBossFightLeave, [&] { ++leaves; });
        });
        return screen<fight::BossFightResultLayer>(scene);
    }
    Scope listening;
    std::vector<std::vector<int>> results;
    std::vector<int> wins;
    int leaves = 0;
};

TEST_F(GuildCheckpointResultTest, AWinShowsItsSpeechAndTheServersDamageAndLeavesByItselfAfterTwentySeconds) {
    auto& layer = show(2);  // ranks 1 and 2 are wins
    EXPECT_EQ(layer.find<QKLabel>("txt")->getText(), "不过如此！");
    EXPECT_EQ(layer.find<QKLabel>("txt_hurt")->getText(), "4321");  // the server's damage, not the report's
    EXPECT_EQ(layer.find<QKImage>("img_boss")->getTexture(), "icon/rolebig/boss1.png");
    EXPECT_FALSE(layer.find("replayBtn")->isVisible());
    EXPECT_EQ(results, (std::vector<std::vector<int>>{{}}));
    step(19.5);
    EXPECT_EQ(leaves, 0);
    step(1);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(fights->fightBeginInfo.has_value());
    EXPECT_TRUE(wins.empty());
}

TEST_F(GuildCheckpointResultTest, ALossShowsTheOtherSpeechAndLeavingTellsTheRank) {
    auto& layer = show(3);
    EXPECT_EQ(layer.find<QKLabel>("txt")->getText(), "竟有如此高手……");
    step(0.5);
    layer.find<QKButton>("leaveBtn")->performClick();
    EXPECT_EQ(wins, (std::vector<int>{3}));
    step(21);
    EXPECT_EQ(leaves, 0);  // leaving first ended the screen's own time
}

TEST_F(FightResultTest, ThePublicEnemyHidesItsRewardsUntilATapAndLeavesTheFightsDrawsAlone) {
    FightResultInfo won;
    won.result = 3;
    won.reslist = {FightDropInfo{3, 0, 500}, FightDropInfo{6, 0, 50}};
    // The boss shown is a draw of the looks: the rules' generators go on from where they were, not from the clock.
    std::optional<Random> rulesBefore, sharedBefore;
    auto& scene = showResult(28, won, [&] {
        game->emplace<LooksRandom>(11);
        sharedBefore = game->emplace<RulesRandom>(5);
        rulesBefore = rules;
    });
    EXPECT_EQ(rules.bits(), rulesBefore->bits());
    EXPECT_EQ(game->get<RulesRandom>().bits(), sharedBefore->bits());
    auto& layer = screen<fight::BossFightResultLayer>(scene);
    EXPECT_FALSE(layer.find("itemImg1")->isVisible());
    EXPECT_FALSE(layer.find("replayBtn")->isVisible());
    layer.ui()->performClick();
    EXPECT_TRUE(layer.find("itemImg1")->isVisible());
    EXPECT_TRUE(layer.find("itemImg2")->isVisible());
    EXPECT_TRUE(layer.find("itemRewardBg")->isVisible());
}

}  // namespace
}  // namespace nf::test
