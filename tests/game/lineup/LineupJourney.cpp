// The main line-up as a player meets it: opened from the town's hero button, heroes dragged onto, across and off the
// grid through hit testing; cells, count and power change only when the stand-in answers, a full line-up says when
// the next place opens, the last hero cannot leave, and a re-login brings the same line-up back.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/lineup.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

/// Signs in a new character and waits until the town is whole, its heroes' power computed.
bool enterTown(JourneyPlayer& player, std::string_view account) {
    if (!enterTownAs(player, account)) return false;
    const bool barShown = player.waitFor(
        [&] {
            auto* button = player.find("roleBtn");
            return button && button->isVisible();
        },
        "the town's bottom bar", kNet);
    player.settle();
    return barShown;
}

/// Drops the connection and waits for the silent re-login to complete.

template <class Screen>
struct Editor {
    explicit Editor(JourneyPlayer& p) : player(p) {}

    Screen& screen() { return *dynamic_cast<Screen*>(player.top()); }
    lineup::StrategyManager& main() { return player.game().get<lineup::StrategyManager>(); }
    model::HeroPtr hero(int templateId) { return player.game().get<model::CardRoleManager>().getRoleById(templateId); }
    QKWidget& cell(int p) { return *player.find("panel_item" + std::to_string(p)); }
    bool cellShows(int p) { return player.find("btn_icon" + std::to_string(p))->isVisible(); }
    std::string count() { return dynamic_cast<QKLabel*>(player.find("txt_shangzhenrenshu"))->getText(); }
    std::string power() { return dynamic_cast<QKLabel*>(player.find("txt_zhanlizhi_word"))->getText(); }
    QKWidget& listButton(int templateId) { return *screen().editor().listButton(templateId); }

    void dragToCell(QKWidget& from, int p) { player.drag(centreOf(from), centreOf(cell(p))); }
    void dragToList(int p) { player.drag(centreOf(cell(p)), centreOf(*player.find("panel_cardregional"))); }
    /// Waits until the loading veil is down again (the reply arrived).
    void settle() {
        const std::string name = screen().className();
        player.waitFor([&] { return player.top() && player.top()->className() == name; }, "the reply", kNet);
        player.settle();
    }

    JourneyPlayer& player;
};

TEST(LineupJourney, HeroesGoOntoAcrossAndOffTheGridOnTheServersWordAndStayAfterAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTown(player, "lineup"));
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    Editor<lineup::ArmyLayer> lineup(player);

    // A new character: the main hero in the middle, the first starter before him, two places at level 1.
    const auto& me = player.game().get<model::MainPlayer>();
    const auto mainHero = lineup.hero(me.getProfession());
    ASSERT_TRUE(mainHero);
    EXPECT_EQ(mainHero->pos, 5);
    EXPECT_EQ(lineup.hero(33)->pos, 2);
    EXPECT_EQ(lineup.count(), "2/2");
    EXPECT_TRUE(lineup.cellShows(5));
    const std::string twoPower = lineup.power();
    EXPECT_EQ(twoPower, std::to_string(lineup.main().getPower()));
    EXPECT_NE(twoPower, "0");

    // Across the grid: while the server has not answered nothing moves; then the hero stands in his new cell.
    player.stallFor(1);
    lineup.dragToCell(lineup.cell(2), 4);
    EXPECT_TRUE(lineup.cellShows(2));
    EXPECT_FALSE(lineup.cellShows(4));
    EXPECT_EQ(lineup.hero(33)->pos, 2);
    player.wait(1.5);
    lineup.settle();
    EXPECT_FALSE(lineup.cellShows(2));
    EXPECT_TRUE(lineup.cellShows(4));
    EXPECT_EQ(lineup.hero(33)->pos, 4);

    // A third hero onto an empty cell of the full line-up: nothing is sent, the player learns when places open.
    lineup.dragToCell(lineup.listButton(27), 7);
    player.frames(3);
    EXPECT_TRUE(toastSays(player, "队伍等级5级可上阵3人"));
    EXPECT_FALSE(lineup.cellShows(7));
    EXPECT_EQ(lineup.hero(27)->pos, 0);

    // Onto an occupied cell it replaces the hero there.
    lineup.dragToCell(lineup.listButton(27), 4);
    lineup.settle();
    EXPECT_EQ(lineup.hero(27)->pos, 4);
    EXPECT_EQ(lineup.hero(33)->pos, 0);
    EXPECT_EQ(lineup.count(), "2/2");

    // Off the grid onto the list: one left, and the power falls with him.
    lineup.dragToList(4);
    lineup.settle();
    EXPECT_EQ(lineup.hero(27)->pos, 0);
    EXPECT_EQ(lineup.count(), "1/2");
    EXPECT_FALSE(lineup.cellShows(4));
    EXPECT_LT(std::stoll(lineup.power()), std::stoll(twoPower));

    // The last hero cannot leave: the server refuses and the grid stays.
    lineup.dragToList(5);
    lineup.settle();
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::errorText(3829)));
    EXPECT_EQ(mainHero->pos, 5);
    EXPECT_EQ(lineup.count(), "1/2");

    // A list hero onto an empty cell while a place is free.
    lineup.dragToCell(lineup.listButton(21), 9);
    lineup.settle();
    EXPECT_EQ(lineup.hero(21)->pos, 9);
    EXPECT_TRUE(lineup.cellShows(9));
    const auto before = lineup.main().getList();

    // A re-login brings the same line-up back from the server.
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(lineup.main().getList(), before);
    EXPECT_EQ(lineup.hero(21)->pos, 9);
    EXPECT_EQ(lineup.main().getMaxNum(), 2);
}

TEST(LineupJourney, TheAutomaticFillCountsAtOnceAndShowsItsHeroesWhenTheAnimationReachesThem) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTown(player, "autofill"));
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    Editor<lineup::ArmyLayer> lineup(player);
    lineup.dragToList(2);
    lineup.settle();
    ASSERT_EQ(lineup.count(), "1/2");

    ASSERT_TRUE(player.tap("btn_yijianshangzhen"));
    ASSERT_TRUE(player.waitFor([&] { return lineup.count() == "2/2"; }, "the filled line-up", kNet));
    // The strongest hero off the line-up takes the first free place, the one left by the starter.
    EXPECT_EQ(lineup.hero(21)->pos, 2);
    const int placed = 2;
    EXPECT_FALSE(lineup.cellShows(placed)) << "the cell waits for the animation";
    player.wait(1);
    EXPECT_TRUE(lineup.cellShows(placed));
    EXPECT_TRUE(lineup.cellShows(5));
}

TEST(LineupJourney, TheAutomaticFillOnAFullLineUpPutsTheStrongestHeroesOnIt) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTown(player, "autofull"));
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    Editor<lineup::ArmyLayer> lineup(player);
    ASSERT_EQ(lineup.count(), "2/2");
    auto& heroes = player.game().get<model::CardRoleManager>();
    // What the list shows of each hero, weighed as the heroes off the line-up are.
    const auto weakestOnAndStrongestOff = [&] {
        long long on = std::numeric_limits<long long>::max(), off = 0;
        for (const auto& hero : heroes.allHeroes()) {
            if (hero->pos != 0)
                on = std::min(on, hero->power);
            else
                off = std::max(off, hero->power);
        }
        return std::pair(on, off);
    };
    const auto [onBefore, offBefore] = weakestOnAndStrongestOff();
    ASSERT_GT(offBefore, onBefore) << "a hero off the line-up is stronger than one on it";
    const auto starter = lineup.hero(33);
    ASSERT_EQ(starter->pos, 2);

    ASSERT_TRUE(player.tap("btn_yijianshangzhen"));
    ASSERT_TRUE(player.waitFor([&] { return starter->pos == 0; }, "the starter making way", kNet));
    player.wait(1.5);
    EXPECT_EQ(lineup.count(), "2/2");
    const auto [onAfter, offAfter] = weakestOnAndStrongestOff();
    EXPECT_LE(offAfter, onAfter);
    EXPECT_TRUE(lineup.cellShows(2)) << "the stronger hero stands in the starter's cell";
    EXPECT_EQ(lineup.power(), std::to_string(lineup.main().getPower()));
    EXPECT_GT(lineup.main().getPower(), 0);

    // The strongest already stand: a second fill changes nothing.
    const auto filled = lineup.main().getList();
    ASSERT_TRUE(player.tap("btn_yijianshangzhen"));
    player.wait(1.5);
    lineup.settle();
    EXPECT_EQ(lineup.main().getList(), filled);
}

// The drag rule as a fast hand takes it in a list long enough to scroll: straight up first, then left onto a cell, each
// leg quicker than a frame: the list scrolls under the finger, then the hero is carried.
TEST(LineupJourney, AFingerGoingUpTheListThenLeftCarriesTheHeroOntoTheGrid) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addAdvancedCharacter(server, "veteran"); }});
    ASSERT_TRUE(enterTown(player, "veteran"));
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
    Editor<lineup::ArmyLayer> lineup(player);
    // The lowest entry in sight, with room above it in the list, carried to a cell other than his own.
    const float listBottom = player.find("panel_cardregional")->getWorldBoundingBox().minY();
    model::HeroPtr hero;
    engine::Vec2 from{0, 1e9f};
    for (const auto& h : player.game().get<model::CardRoleManager>().allHeroes()) {
        QKWidget* entry = army->editor().listButton(h->id);
        if (!entry || player.whyNotTappable(*entry)) continue;
        const engine::Vec2 at = centreOf(*entry);
        if (at.y > listBottom + 30 && at.y < from.y) from = at, hero = h;
    }
    ASSERT_TRUE(hero) << "an entry in sight";
    const int target = hero->pos == 5 ? 1 : 5;
    const float before = army->editor().listView()->getContentOffset().y;
    dragAlong(player, {from, from + engine::Vec2{0, 65}, centreOf(lineup.cell(target))}, true);
    EXPECT_NE(army->editor().listView()->getContentOffset().y, before) << "the list scrolled under the finger";
    lineup.settle();
    EXPECT_EQ(hero->pos, target) << "carried onto the cell";
}

TEST(LineupJourney, TheDefenceAndBothTravelTeamsAreSentWholeAndSurviveAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTown(player, "typed"));
    auto& store = player.game().get<lineup::ZhengbaManager>();
    lineup::ArmyNewLayer::open(lineup::StrategyType_Defence);
    ASSERT_TRUE(player.waitFor("ArmyNewLayer"));
    player.settle();
    Editor<lineup::ArmyNewLayer> editor(player);
    EXPECT_EQ(editor.screen().fightIndex(), lineup::StrategyType_Defence);
    EXPECT_FALSE(player.find("tab_shuangzhengong")->isVisible()) << "the travel teams open at a higher level";
    EXPECT_EQ(editor.count(), "0/2");

    // Onto the defence: nothing changes before the confirmation.
    player.stallFor(1);
    editor.dragToCell(editor.listButton(33), 1);
    EXPECT_FALSE(editor.cellShows(1));
    EXPECT_TRUE(store.pending());
    player.wait(1.5);
    editor.settle();
    EXPECT_TRUE(editor.cellShows(1));
    EXPECT_EQ(editor.hero(33)->getPosByFightType(lineup::StrategyType_AREAN), 1);
    editor.dragToCell(editor.listButton(27), 3);
    editor.settle();
    EXPECT_EQ(editor.count(), "2/2");
    EXPECT_NE(editor.power(), "0");

    // Full: the place toast, nothing sent.
    editor.dragToCell(editor.listButton(21), 5);
    player.frames(3);
    EXPECT_TRUE(toastSays(player, "队伍等级5级可上阵3人"));
    EXPECT_FALSE(store.pending());

    // Off again, and the last one cannot leave.
    editor.dragToList(3);
    editor.settle();
    EXPECT_EQ(editor.count(), "1/2");
    editor.dragToList(1);
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::text("BloodFightManager_zhishaoshangzhenyiren")));
    EXPECT_FALSE(store.pending());
    EXPECT_TRUE(editor.cellShows(1));

    // The travel teams: a hero of the first team stands marked in the second and cannot be dragged there.
    player.tap("btn_close");
    player.settle();
    lineup::ArmyNewLayer::open(lineup::StrategyIndexType_DOUBLE_ATK_1);
    ASSERT_TRUE(player.waitFor("ArmyNewLayer"));
    player.settle();
    editor.dragToCell(editor.listButton(21), 5);
    editor.settle();
    EXPECT_TRUE(editor.cellShows(5));
    ASSERT_TRUE(player.tap("btn_team2"));
    player.settle();
    EXPECT_EQ(editor.screen().fightIndex(), lineup::StrategyIndexType_DOUBLE_ATK_2);
    EXPECT_FALSE(editor.cellShows(5));
    editor.dragToCell(editor.listButton(21), 4);
    player.frames(3);
    EXPECT_FALSE(store.pending()) << "the other team's hero stays where he is";
    editor.dragToCell(editor.listButton(27), 2);
    editor.settle();
    EXPECT_TRUE(editor.cellShows(2));

    // A line-up without an index, a mine's guard: its own editor sends it by type.
    player.tap("btn_close");
    player.settle();
    store.openArmyLayer(lineup::StrategyType_MINE1_DEF, true);
    ASSERT_TRUE(player.waitFor("ZhengbaArmyLayer"));
    player.settle();
    Editor<lineup::ZhengbaArmyLayer> guard(player);
    EXPECT_FALSE(player.find("tab_jingong")->isVisible());
    guard.dragToCell(guard.listButton(33), 8);
    guard.settle();
    EXPECT_EQ(store.getFightList(lineup::StrategyType_MINE1_DEF).at(8), guard.hero(33)->gmId);
    EXPECT_TRUE(guard.cellShows(8));

    // A re-login: the server's login list brings all three back.
    const auto defence = store.getFightList(lineup::StrategyType_AREAN);
    const auto first = store.getFightList(lineup::StrategyType_DOUBLE_1);
    const auto second = store.getFightList(lineup::StrategyType_DOUBLE_2);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(store.getFightList(lineup::StrategyType_AREAN), defence);
    EXPECT_EQ(store.getFightList(lineup::StrategyType_DOUBLE_1), first);
    EXPECT_EQ(store.getFightList(lineup::StrategyType_DOUBLE_2), second);
    EXPECT_EQ(store.getFightList(lineup::StrategyType_DOUBLE_1).at(5), editor.hero(21)->gmId);
}

TEST(LineupJourney, TheLadderLineUpHoldsWhatItsGradeAllowsAndSurvivesAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTown(player, "ladder"));
    auto& store = player.game().get<lineup::ZhengbaManager>();
    store.openArmyLayer(lineup::StrategyType_CROSSZHENGBA, true);
    ASSERT_TRUE(player.waitFor("ZhengbaArmyLayer"));
    player.settle();
    Editor<lineup::ZhengbaArmyLayer> ladder(player);
    EXPECT_EQ(ladder.count(), "0/3") << "the first grade's three places, one more than the team level gives";

    const std::pair<int, int> placed[] = {{33, 1}, {27, 5}, {21, 9}};
    for (const auto& [templateId, p] : placed) {
        ladder.dragToCell(ladder.listButton(templateId), p);
        ladder.settle();
        EXPECT_TRUE(ladder.cellShows(p));
    }
    EXPECT_EQ(ladder.count(), "3/3");

    // A fourth onto an empty cell: full whatever the team level, nothing sent.
    const int mainHero = player.game().get<model::MainPlayer>().getProfession();
    ladder.dragToCell(ladder.listButton(mainHero), 3);
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::text("common_function_number_out")));
    EXPECT_FALSE(store.pending());
    EXPECT_FALSE(ladder.cellShows(3));

    const auto before = store.getFightList(lineup::StrategyType_CROSSZHENGBA);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(store.getFightList(lineup::StrategyType_CROSSZHENGBA), before);
    EXPECT_EQ(store.getFightList(lineup::StrategyType_CROSSZHENGBA).at(5), ladder.hero(27)->gmId);
}

}  // namespace
}  // namespace nf::test
