// The fight view's rules that need no running fight: the grid's screen points, the choice and reading of display
// rows, the bars' and numbers' looks, the loading screen's rank and tip picks and the bounded armature cache.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Armature.h"
#include "framework/core/Game.h"
#include "framework/core/Random.h"
#include "game/data/FightGuideTables.h"
#include "game/data/LoginTables.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/SkillDisplay.h"

namespace nf::fight {
namespace {

// Slots 0-8 are one side and 9-17 the other, three to a row: slot / 3 gives the row and slot % 3
// the column, counted back from the front. The enemy's x is mirrored in the screen width while y
// stays: slot 9 stands at 960 - 330 = 630, and slot 17 at 960 - 110 = 850 with slot 8's height of
// 116.
TEST(MapLayerGrid, SlotsStandOnTheirRowsAndColumnsMirroredForTheEnemy) {
    struct Case {
        int slot;
        float x, y;
    };
    // With the default 960-wide screen: rows 134 apart, one figure straight behind the other in a column.
    for (const Case& c : {Case{0, 330, 386}, Case{1, 220, 385}, Case{2, 110, 384}, Case{3, 330, 252}, Case{4, 220, 251},
                          Case{8, 110, 116}, Case{9, 630, 386}, Case{17, 850, 116}}) {
        const engine::Vec2 p = MapLayer::GetPosByIndex(c.slot);
        EXPECT_EQ(p.x, c.x) << c.slot;
        EXPECT_EQ(p.y, c.y) << c.slot;
    }
    // Slot 20 lies past the last place, 17, and gets x 0 instead of a point extrapolated from the
    // grid.
    EXPECT_EQ(MapLayer::GetPosByIndex(20).x, 0);
    EXPECT_EQ(MapLayer::GetRowAttackPos(0).x, 530);
    EXPECT_EQ(MapLayer::GetRowAttackPos(0).y, 386);
    // The point lies 200 before the row's front figure, at that figure's height: slot 13 is in the
    // enemy's middle row, so x is 630 - 200 = 430 and y is 252, not the 251 of its own column.
    EXPECT_EQ(MapLayer::GetRowAttackPos(13).x, 430);
    EXPECT_EQ(MapLayer::GetRowAttackPos(13).y, 252);
    EXPECT_EQ(MapLayer::GetRowAttackPos(16).x, 430);  // 15-17 and beyond: in front of own slot 6
}

TEST(MapLayerGrid, NoTwoPlacesOfASideShareAHeight) {
    // The lower figure of two is drawn in front, so no two of one side may stand level.
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_NE(MapLayer::GetPosByIndex(a).y, MapLayer::GetPosByIndex(b).y) << a << " " << b;
}

TEST(MapLayerEffects, ShakeWaitsForTheZoomAndDarkeningIsOnePanel) {
    auto field = std::make_shared<MapLayer>(1, [] { return 2.0; });
    MapLayer& map = *field;
    map.ZoomIn(1.3f, -50, -20);
    EXPECT_TRUE(map.zoomingIn());
    // A shake asked for while the zoom-in runs must not start a second action beside it.
    map.Shake(6, 6);
    EXPECT_EQ(map.getNumberOfRunningActions(), 1u);  // the zoom alone
    map.ZoomOut();  // still at (0, 0): only the scale goes back, the zoom-in carries on
    EXPECT_EQ(map.getScale(), 1);
    EXPECT_TRUE(map.zoomingIn());
    // Ten steps of 0.05 take the field half a second on, enough for the zoom-in to finish.
    for (int i = 0; i < 10; ++i) map.tick(0.05f);
    EXPECT_FALSE(map.zoomingIn());
    map.Shake(6, 6);
    EXPECT_EQ(map.getNumberOfRunningActions(), 1u);
    // Darkening twice and then clearing twice must change the child count by exactly one; a second
    // panel, or a second removal, would break the difference checked below.
    map.ChangeDark(true);
    map.ChangeDark(true);
    const auto children = map.getChildrenCount();
    map.ChangeDark(false);
    map.ChangeDark(false);
    EXPECT_EQ(map.getChildrenCount(), children - 1);
}

// Takes at most five times, one per field; marks not given keep the row's default.
data::SkillDisplayRow marks(std::vector<std::string> times) {
    data::SkillDisplayRow row;
    std::string* fields[] = {&row.hitAnimTime1, &row.hitAnimTime2, &row.hitAnimTime3, &row.hitAnimTime4,
                             &row.hitAnimTime5};
    for (std::size_t i = 0; i < times.size(); ++i) *fields[i] = times[i];
    return row;
}

// A repeated mark, a negative one and an empty one each end the count, and later marks are ignored
// even if valid: "300", "-1", "600" gives 1. With an empty first mark the count is 0, though
// FightAction still lands one hit for such a row.
TEST(SkillDisplayRows, HitMarksCountUntilTheFirstBadOne) {
    struct Case {
        std::vector<std::string> times;
        int hits;
    };
    for (const Case& c : {Case{{"0", "200", "500"}, 3}, Case{{"100", "100"}, 1}, Case{{"300", "-1", "600"}, 1},
                          Case{{}, 0}, Case{{"", "200"}, 0}}) {
        const auto row = marks(c.times);
        EXPECT_EQ(SkillDisplay(row).hitCount(), c.hits) << ::testing::PrintToString(c.times);
    }
    const auto row = marks({"0", "200", "500"});
    // Marks are numbered from 1, so this is 500 - 200.
    EXPECT_EQ(SkillDisplay(row).hitMark(3) - SkillDisplay(row).hitMark(2), 300);
}

TEST(SkillDisplayRows, ListsFallBackToTheirFirstEntryAndAbsentIsNotZero) {
    data::SkillDisplayRow row;
    row.attackEffTime = "100|0";
    row.attackEffType = "4";
    row.attackRotation = "0|false";
    row.effectScale = "1.5|0.5,2";
    const SkillDisplay look(row);
    // A zero that is written in the list is a real entry; only an index past the end, as on the
    // next line, takes the first entry.
    EXPECT_EQ(look.attackEffTime(2), 0);
    EXPECT_EQ(look.attackEffTime(3), 100);
    EXPECT_EQ(look.attackEffType(2), 4);
    EXPECT_TRUE(look.attackRotation(1));  // mirroring stops only at false
    EXPECT_FALSE(look.attackRotation(2));
    // Entries are split by "|" and the numbers within one by a comma. Entry 1 holds only 1.5,
    // which also serves as its second number; entry 2 has its own second number, 2; entry 3 does
    // not exist and falls back to entry 1.
    EXPECT_EQ(look.effectScale(1, 2), 1.5f);
    EXPECT_EQ(look.effectScale(2, 2), 2.0f);
    EXPECT_EQ(look.effectScale(3, 1), 1.5f);
    EXPECT_FALSE(look.hasMoveCenter());
    EXPECT_FALSE(look.zoomIn().has_value());
    EXPECT_FALSE(look.remote().has_value());
    EXPECT_FALSE(look.shake().has_value());
    // The same cells now hold "0", which must read as given. FightAction relies on the difference:
    // a shake of 0 keeps the field still, while an empty one takes a default.
    row.needMoveCenter = "0";
    row.zoomIn = "0";
    row.remote = "0";
    row.shake = "0";
    EXPECT_TRUE(SkillDisplay(row).hasMoveCenter());
    EXPECT_EQ(SkillDisplay(row).zoomIn(), 0);
    EXPECT_EQ(SkillDisplay(row).remote(), 0);
    EXPECT_EQ(SkillDisplay(row).shake(), 0.0);
}

// The tier follows the ratio of the first value to the second, and a value exactly at the maximum
// is no overflow and gives 0.
TEST(FighterLooks, OverflowTiersAndNumberTexts) {
    EXPECT_EQ(FighterView::overflowTier(150, 100), 5);
    EXPECT_EQ(FighterView::overflowTier(110, 100), 4);
    EXPECT_EQ(FighterView::overflowTier(300, 100), 8);
    EXPECT_EQ(FighterView::overflowTier(100, 100), 0);
    // The sign is dropped for damage and the "d" belongs to the text of this kind of hit; a gain,
    // below, is written with a leading "-".
    EXPECT_EQ(FighterView::numberText("baoji", -1234, false), "1234d");
    EXPECT_EQ(FighterView::numberFont("baoji", -1234, false), "font/bigDamage.fnt");
    EXPECT_EQ(FighterView::numberText("", 50, false), "-50");
    EXPECT_EQ(FighterView::numberFont("", 50, false), "font/addHp.fnt");
    EXPECT_EQ(FighterView::numberText("", -20, true), "d-20");
    EXPECT_EQ(FighterView::numberFont("", -20, true), "font/subAnger.fnt");
    // The fraction is cut off, not rounded: 99.6 shows as 99.
    EXPECT_EQ(FighterView::numberText("", -99.6, false), "99");
}

// Rolls up to 40 give rank 1 and 41 already gives rank 2. A rank beyond the ranking's length is
// lowered to the last place: a roll of 85 means rank 4, but 2 in a ranking of two.
TEST(FightLoadingCard, TheWeightedRankIsCutToTheRanking) {
    EXPECT_EQ(FightLoadingLayer::rankForRoll(40, 10), 1);
    EXPECT_EQ(FightLoadingLayer::rankForRoll(41, 10), 2);
    EXPECT_EQ(FightLoadingLayer::rankForRoll(85, 10), 4);
    EXPECT_EQ(FightLoadingLayer::rankForRoll(85, 2), 2);
    EXPECT_EQ(FightLoadingLayer::rankForRoll(100, 10), 5);
}

TEST(FightLoadingTips, EveryKindWithRowsCanComeAndRowsOfNoKnownKindShowNoTip) {
    // One row serves all kinds, since only the kind drawn is checked; the lists hold its address.
    const data::FightLoadingGuideRow row;
    struct Case {
        std::vector<int> kinds;
        std::set<int> shown;
    };
    // A level covered only by full pictures always shows one; rows of an unknown kind alone used to draw for ever.
    const std::vector<Case> cases = {{{4}, {4}}, {{1, 3}, {1, 3}}, {{1, 2, 3, 4}, {1, 2, 3, 4}}, {{5}, {0}}, {{}, {0}}};
    // The fixed seed makes the draws repeatable. The sets must match exactly, so within 200 draws
    // each expected kind has to turn up and no other may; 0 stands for no tip.
    Random roll(7);
    for (const Case& c : cases) {
        FightLoadingLayer::TipsByType byType;
        for (int kind : c.kinds) byType[kind].push_back(&row);
        std::set<int> shown;
        for (int i = 0; i < 200; ++i) shown.insert(FightLoadingLayer::tipTypeOf(byType, roll));
        EXPECT_EQ(shown, c.shown) << ::testing::PrintToString(c.kinds);
    }
}

// Each call makes a new armature, so comparing pointers tells which one the cache kept.
HeldArmature figure() { return std::make_shared<engine::Armature>(nullptr); }

TEST(GameResourceManagerCache, FightListsHoldEighteenAndThePurgeNeedsANewFighter) {
    Game game;
    GameResourceManager cache;
    const HeldArmature first = figure();
    cache.addEnemy(1, first);
    // A template already held keeps its first armature, and the new one is not stored.
    cache.addEnemy(1, figure());  // the same template: one skeleton held
    EXPECT_EQ(cache.enemies().length(), 1);
    EXPECT_EQ(cache.enemies().entries().front().m_armature, first);
    // Ids 2 to 19 add eighteen to the one held, one more than the list's limit.
    for (int id = 2; id <= 19; ++id) cache.addEnemy(id, figure());
    EXPECT_EQ(cache.enemies().length(), 18);
    EXPECT_EQ(cache.enemies().indexByKey(1), -1);  // the 19th released the oldest
    EXPECT_TRUE(cache.MemoryWarning());
    EXPECT_EQ(cache.enemies().length(), 0);
    // With no fighter added since the last purge, a warning does nothing and reports false; adding
    // one makes the next warning purge again.
    EXPECT_FALSE(cache.MemoryWarning());
    cache.addEnemy(5, figure());
    EXPECT_TRUE(cache.MemoryWarning());
}

}  // namespace
}  // namespace nf::fight
