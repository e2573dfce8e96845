/*
 * Checks the tables that decide when functions, menu buttons and guides appear. The first two
 * tests construct DataGame without rows of their own and compare tables with each other, so a
 * level changed in one table has to be changed in the others as well. The last test supplies small
 * tables to fix the edges of the finders by level and by screen.
 */
#include <gtest/gtest.h>

#include "game/data/FightGuideTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/MenuBtnOpenTable.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/TownTables.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(FunctionOpen, LevelGatesAndFunctionsWithoutARow) {
    test::DataGame game;
    const auto& open = FunctionOpenConfigure();
    // The gate's level is read from the table and not written here, so the next two checks stay on
    // either side of it when the content changes: open at exactly that level, shut one below.
    const int slot3 = *open.getOpenLevel(FunctionOpenTable::lineUpSlot(3));
    EXPECT_TRUE(open.isFuctionOpen(703, slot3));
    EXPECT_FALSE(open.isFuctionOpen(703, slot3 - 1));
    EXPECT_FALSE(open.getOpenLevel(123456));
    // A function without a row has no gate, so it counts as open even at level 1, although
    // getOpenLevel has no level to give for it.
    EXPECT_TRUE(open.isFuctionOpen(123456, 1));
    EXPECT_TRUE(open.getOpenLevel(101));   // equipment, which the guide reads
    EXPECT_TRUE(open.getOpenLevel(2209));  // the skill strategy
}

// A function's guide comes with the level-up that names the function, not levels later: the equipment's poster and
// guide ("铁匠铺已开启") came at 7, four levels after the popup named 装备 and the smithy's button showed.
TEST(FunctionOpen, EachFunctionsGuideComesAtTheLevelWhosePopupNamesIt) {
    test::DataGame game;
    for (const PlayerGuideRow& guide : PlayerGuideData()) {
        if (!guide.isFunctionGuide()) continue;
        // A guide's minimum level is preferred, then its exact level. With neither set the level
        // is 0, which must still match a popup row below.
        const int level = guide.cond.minLevel.value_or(guide.cond.level.value_or(0));
        bool named = false;
        // A row at the right level counts only if it names a function. A level-up row with a blank
        // openfunction does not announce anything.
        for (const OpenRow& row : OpenData()) named = named || (row.level == level && !row.openfunction.empty());
        EXPECT_TRUE(named) << guide.name << "'s guide at level " << level;
        EXPECT_EQ(guide.open_lev, level) << guide.name;
    }
    const auto* equipment = PlayerGuideData().objectByID(12);
    // The assertion ends the test here if the row or its minimum level is absent, because the
    // lines below dereference both.
    ASSERT_TRUE(equipment && equipment->cond.minLevel);
    EXPECT_EQ(*equipment->cond.minLevel, FunctionOpenConfigure().getOpenLevel(101));
    for (const MenuBtnOpenRow& button : MenuBtnOpenData())
        if (button.btnName == "equipBtn") {
            EXPECT_EQ(button.level, *equipment->cond.minLevel);
        }
}

TEST(GuideTables, FindersByLevelScreenAndKind) {
    test::TableBytes menu("MenuBtnOpenData", {"id:int", "btnName:text", "level:int", "guide:int"});
    menu.row({1, "btn_a", 5, 0}).row({2, "btn_b", 0, 3}).row({3, "btn_c", 5, 0});
    test::TableBytes guides("PlayerGuideData", {"id:int", "trigger_layer:text"});
    guides.row({1, "TownLayer"}).row({2, ""}).row({3, "TownLayer"});
    test::TableBytes loading("FightLoadingGuide", {"id:int", "minLevel:int", "maxLevel:int", "tip_type:int"});
    loading.row({1, 10, 20, 2}).row({2, 1, 5, 1}).row({3, 15, 30, 2});
    test::DataGame game({{"MenuBtnOpenData", menu.build()},
                         {"PlayerGuideData", guides.build()},
                         {"FightLoadingGuide", loading.build()}});

    EXPECT_EQ(MenuBtnOpenData().getOpenBtnByLevel(5).size(), 2u);
    EXPECT_TRUE(MenuBtnOpenData().getOpenBtnByLevel(0).empty());  // buttons without a level never show by level
    EXPECT_TRUE(MenuBtnOpenData().getOpenBtnByLevel(7).empty());

    const auto* town = PlayerGuideData().getByLayerName("TownLayer");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->size(), 2u);
    // Guides of one screen keep their table order, so the last of rows 1 and 3 is 3. Row 2 names
    // no screen and is not among them.
    EXPECT_EQ(town->back()->id, 3);
    EXPECT_EQ(PlayerGuideData().getByLayerName("BagLayer"), nullptr);

    // The result is keyed by tip_type, and both ends of a row's level range count. Level 12 fits
    // only row 1 (10 to 20). Level 20 fits rows 1 and 3, which share type 2, so one key holds two
    // rows. Level 9 lies between row 2's end at 5 and row 1's start at 10, and 31 is past them
    // all.
    const auto at = [](int level) { return FightLoadingGuide().getGuildeListByLevel(level); };
    EXPECT_EQ(at(12).size(), 1u);
    EXPECT_EQ(at(12).count(2), 1u);
    EXPECT_EQ(at(20).at(2).size(), 2u);
    EXPECT_TRUE(at(9).empty());
    EXPECT_TRUE(at(31).empty());
}

}  // namespace
}  // namespace nf::data
