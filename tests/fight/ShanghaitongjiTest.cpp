// The damage statistics: which fighter takes which row, the bars' fill, and the screen over a fight's report.
#include <gtest/gtest.h>

#include "FightScreensFixture.h"
#include "game/features/fight/FightHurtRows.h"
#include "game/features/fight/Shanghaitongji.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test {
namespace {

using fight::HurtHead;
using fight::HurtPair;

std::optional<HurtHead> anyHead(int slot) { return HurtHead{"icon/roleicon/x.png", 2, slot >= 18}; }

TEST(FightHurtRows, EachSideFillsItsRowsInSlotOrderWithThePetAfterItsHeroes) {
    // Three own heroes and a pet, two enemies (one without a head) and the enemy pet, listed out of order.
    const std::vector<HurtPair> pairs = {{18, 5}, {4, 300}, {0, 150}, {19, 1}, {2, 0}, {10, 20}, {9, 30}};
    const auto plan = fight::planHurtRows(pairs, [](int slot) -> std::optional<HurtHead> {
        if (slot == 10) return std::nullopt;  // a summon: no row, no gap
        return anyHead(slot);
    });
    std::vector<std::pair<int, int>> rowSlot;
    for (const auto& row : plan.rows) rowSlot.push_back({row.row, row.pair.slot});
    EXPECT_EQ(rowSlot, (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 4}, {7, 9}, {4, 18}, {8, 19}}));
    EXPECT_EQ(plan.hidden, (std::vector<int>{5, 6, 9, 10, 11, 12}));
    EXPECT_EQ(plan.maxHurt, 300);
    EXPECT_TRUE(plan.rows[4].head.pet);
}

TEST(FightHurtRows, SixRowsASideAndEmptyBarsWhenNobodyDealtDamage) {
    std::vector<HurtPair> pairs;
    for (int slot = 0; slot <= 8; ++slot) pairs.push_back({slot, 10});
    pairs.push_back({9, 10});
    const auto plan = fight::planHurtRows(pairs, anyHead);
    int own = 0, enemy = 0;
    for (const auto& row : plan.rows) (row.row <= 6 ? own : enemy) += 1;
    EXPECT_EQ(own, 6);  // the seventh own fighter does not spill into the enemy's rows
    EXPECT_EQ(enemy, 1);
    EXPECT_EQ(plan.rows.back().row, 7);

    struct Case {
        double damage, max;
        int target;
    } cases[] = {{300, 300, 100}, {150, 300, 50}, {1, 300, 1}, {0, 300, 0}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(fight::hurtBarTarget(c.damage, c.max), c.target) << c.damage << "/" << c.max;
}

struct ShanghaitongjiTest : FightScreensFixture {};

TEST_F(ShanghaitongjiTest, ShowsTheReportsDamageAndRunsTheBarsUp) {
    fx.role({{"id", 1}, {"name", "甲"}, {"quality", 3}, {"outline", "1"}, {"image", "hero1"}});
    fx.role({{"id", 5}, {"name", "召"}, {"quality", 2}, {"outline", "1"}, {"image", "hero5"}, {"summoned", 1}});
    fx.hero(0, Fighter().roleId(1));
    fx.hero(3, Fighter().roleId(1));
    fx.enemy(9, Fighter().roleId(1));
    fx.enemy(12, Fighter().roleId(5));
    bootScreens();
    fights->takeFightBegin(fx.info);
    fights->lastEndFightMsg = fight::FightEndReport{};
    fights->lastEndFightMsg->damage = {{12, 40}, {9, 100}, {3, 50}, {0, 200}};
    fights->openHurtCount();
    step(0.1);
    auto* screen = dynamic_cast<fight::Shanghaitongji*>(alerts->getLayerByName(fight::Shanghaitongji::kPath));
    ASSERT_NE(screen, nullptr);
    // The report's own list is put in slot order.
    EXPECT_EQ(fights->lastEndFightMsg->damage.front().posindex, 0);
    EXPECT_TRUE(screen->find("Panel_role1")->isVisible());
    EXPECT_TRUE(screen->find("Panel_role2")->isVisible());
    EXPECT_FALSE(screen->find("Panel_role3")->isVisible());
    EXPECT_FALSE(screen->find("Panel_pet1")->isVisible());
    EXPECT_TRUE(screen->find("Panel_role6")->isVisible());
    EXPECT_FALSE(screen->find("Panel_role7")->isVisible());  // the summon takes no row
    EXPECT_EQ(screen->find<QKLabel>("Panel_role2.txt_shanghai")->getText(), "50");
    step(1.0);
    EXPECT_EQ(screen->find<QKLoadingBar>("Panel_role1.shanghai")->getPercent(), 100);
    EXPECT_EQ(screen->find<QKLoadingBar>("Panel_role2.shanghai")->getPercent(), 25);
    EXPECT_EQ(screen->find<QKLoadingBar>("Panel_role6.shanghai")->getPercent(), 50);
}

}  // namespace
}  // namespace nf::test
