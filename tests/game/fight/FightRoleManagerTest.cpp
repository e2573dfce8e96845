// The grid: turn order, side tests, summon slots, thawing and the target selectors.
#include "game/fight/rules/FightRoleManager.h"

#include <gtest/gtest.h>

#include "game/data/BattlePetTables.h"
#include "support/FightFixture.h"

namespace nf::fight {
namespace {

using test::Fighter;
using test::FightFixture;

std::vector<int> slots(const std::vector<FightRole*>& roles) {
    std::vector<int> out;
    for (const FightRole* r : roles) out.push_back(r->pos());
    return out;
}

void frozenBuffs(FightFixture& fx) {
    for (int type : {12, 14, 79, 503}) fx.buff({{"id", type}, {"type", type}, {"is_repeat", 1}});
}

TEST(FightRoleManager, NormalTurnsAndForbidReset) {
    FightFixture fx;
    frozenBuffs(fx);
    fx.hero(0, Fighter().agility(30));
    fx.hero(1, Fighter().agility(50));
    fx.enemy(9, Fighter().agility(50));
    fx.enemy(10, Fighter().agility(99).roleId(1));
    fx.fighter(19, Fighter().hp(2).agility(500).roleId(1));
    fx.tables().add<data::BattlePetRow>({{"id", 1}, {"describ", "pet"}});
    fx.start();
    FightRoleManager& g = *fx.grid;
    fx.at(10).AddBuff(&fx.at(10), 12, 1, 0);
    EXPECT_EQ(g.GetNormalAttackRole(), &fx.at(1));  // a tie goes to the first in grid order; pets never act
    fx.at(1).haveAttack = true;
    EXPECT_EQ(g.GetNormalAttackRole(), &fx.at(9));

    // One live fighter without a forbid buff keeps every forbid buff in place; when none is left, all go.
    g.resetAllForbidAttackBuff();
    EXPECT_TRUE(fx.at(10).HaveForbidAttackBuff());
    for (int s : {0, 1, 9}) fx.at(s).AddBuff(&fx.at(s), 12, 1, 0);
    g.resetAllForbidAttackBuff();
    for (int s : {0, 1, 9, 10}) EXPECT_FALSE(fx.at(s).HaveForbidAttackBuff()) << s;

    for (FightRole* r : g.allRoles()) r->haveAttack = true;
    EXPECT_EQ(g.GetNormalAttackRole(), nullptr);
}

TEST(FightRoleManager, SidesAndMirrors) {
    EXPECT_TRUE(FightRoleManager::IsSelfTeam(18, 3));
    EXPECT_TRUE(FightRoleManager::IsSelfTeam(19, 12));
    EXPECT_FALSE(FightRoleManager::IsSelfTeam(8, 9));
    for (auto [from, to] : {std::pair{19, 18}, {18, 19}, {0, 9}, {8, 17}, {9, 0}, {17, 8}, {25, 25}})
        EXPECT_EQ(FightRoleManager::GetConverterTeam(from), to) << from;
    EXPECT_EQ(FightRoleManager::GetNearIndex(8), (std::vector<int>{7, 5}));
    EXPECT_EQ(FightRoleManager::GetNearIndex(9), (std::vector<int>{10, 12}));
    EXPECT_EQ(FightRoleManager::GetNearIndex(4), (std::vector<int>{5, 3, 7, 1}));
}

TEST(FightRoleManager, PositionalSelectors) {
    FightFixture fx;
    frozenBuffs(fx);
    fx.hero(4);    // row 1, middle
    fx.hero(18);   // the player's pet
    fx.enemy(19);  // the enemy's pet, in column 1
    fx.tables().add<data::BattlePetRow>({{"id", 1}, {"describ", "pet"}});
    for (int s : {9, 10, 11, 16, 17}) fx.enemy(s);  // enemy rows 0 and 2 only
    fx.start();
    FightRoleManager& g = *fx.grid;
    const FightRole& a = fx.at(4);
    // Row 1 searches rows 1, 0, 2: the front of row 0.
    EXPECT_EQ(slots(g.GetSingleTarget(a)), (std::vector<int>{9}));
    EXPECT_EQ(slots(g.GetRowTarget(a)), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(slots(g.GetColumnTarget(a)), (std::vector<int>{9}));
    EXPECT_EQ(slots(g.GetAwardTenTarget(a)), (std::vector<int>{9, 10}));
    EXPECT_EQ(slots(g.GetSelfColumnTarget(a)), (std::vector<int>{4}));
    // The player's pet aims at the enemy half, as its side does.
    EXPECT_EQ(slots(g.GetSingleTarget(fx.at(18))), (std::vector<int>{16}));
    EXPECT_EQ(slots(g.GetRowTarget(fx.at(18), false)), (std::vector<int>{4}));
    EXPECT_EQ(slots(g.GetSelfColumnTarget(fx.at(19))), (std::vector<int>{10, 16}));

    // A row of only dead or frozen fighters is passed over whole.
    fx.at(9).SetHp(0);
    fx.at(10).AddBuff(&fx.at(10), 14, 1, 0);
    fx.at(11).AddBuff(&fx.at(11), 79, 1, 0);
    EXPECT_EQ(slots(g.GetRowTarget(a)), (std::vector<int>{16, 17}));
    EXPECT_EQ(slots(g.GetSingleTarget(a)), (std::vector<int>{16}));
    // Buff 503 hides its holder only while a teammate lives.
    fx.at(16).AddBuff(&fx.at(16), 503, 1, 0);
    EXPECT_EQ(slots(g.GetScreenTarget(true)), (std::vector<int>{17}));
    for (int s : {10, 11, 17}) fx.at(s).SetHp(0);
    EXPECT_EQ(slots(g.GetScreenTarget(true)), (std::vector<int>{16}));
}

TEST(FightRoleManager, AttributeAndRandomSelectors) {
    FightFixture fx;
    frozenBuffs(fx);
    fx.hero(0);
    for (int s : {9, 10, 11, 12}) fx.enemy(s, Fighter().hp(1000).force(100 + s));
    fx.start();
    FightRoleManager& g = *fx.grid;
    fx.at(11).SetHp(500);
    const auto weakest = slots(*g.GetTargetByAttr(1, true, false, 2));
    ASSERT_EQ(weakest.size(), 2u);
    EXPECT_EQ(weakest[0], 11);  // the hurt one first, then one at full hit points
    EXPECT_EQ(slots(*g.GetTargetByAttr(1, true, true, 1)).size(), 1u);
    EXPECT_EQ(slots(*g.GetTargetByAttr(2, true, true, 2)), (std::vector<int>{12, 11}));
    // Leaving a fighter out returns one fewer when all are asked for.
    EXPECT_EQ(slots(*g.GetTargetByAttr(2, true, false, 4, &fx.at(10))), (std::vector<int>{9, 11, 12}));
    // Random targets: one draw per chosen fighter, none once the candidates run out.
    Random mirror(1);
    fx.random->reseed(1);
    fx.at(9).SetHp(0);
    fx.at(10).SetHp(0);
    EXPECT_EQ(g.GetRandomTarget(true, 3).size(), 2u);
    mirror.range(1, 2);
    mirror.range(1, 1);
    EXPECT_EQ(fx.random->bits(), mirror.bits());
    // A side whose live fighters are all frozen is still chosen from; an empty side gives nothing.
    EXPECT_EQ(slots(*g.GetTargetByAttr(2, false, false, 3)), (std::vector<int>{0}));
    fx.at(0).AddBuff(&fx.at(0), 14, 1, 0);
    EXPECT_EQ(slots(*g.GetTargetByAttr(2, false, false, 3)), (std::vector<int>{0}));
    fx.at(0).SetHp(0);
    EXPECT_FALSE(g.GetTargetByAttr(2, false, false, 3));
}

TEST(FightRoleManager, SummonSlotsAndThawing) {
    FightFixture fx;
    frozenBuffs(fx);
    fx.role({{"id", 1}, {"name", "hero"}});
    fx.role({{"id", 2}, {"name", "spirit"}, {"summoned", 1}});
    fx.hero(1);
    fx.hero(3);
    fx.enemy(9);
    fx.enemy(10);
    fx.enemy(11);
    fx.start();
    FightRoleManager& g = *fx.grid;
    EXPECT_EQ(g.getUsableMapIndexByRoleId(false), 0);
    EXPECT_EQ(g.getUsableMapIndexByRoleId(true), 12);  // column 0 top to bottom first
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = 0;
    info->roleId = 2;
    info->maxhp = 100;
    info->attr = {{1, 100}};
    FightRole* spirit = g.addNewRoleIntoFight(info);
    EXPECT_EQ(spirit->GetSummoned(), 1);
    EXPECT_EQ(g.summonedIndex.at(false), 0);
    EXPECT_FALSE(g.getUsableMapIndexByRoleId(false));
    ASSERT_TRUE(g.getRoleSummonedByRole(fx.at(1), false));
    spirit->SetHp(0);
    EXPECT_EQ(g.getUsableMapIndexByRoleId(false), 0);
    EXPECT_FALSE(g.getRoleSummonedByRole(fx.at(1), false));

    // The longest buff-14 freeze is thawed, unless a buff-79 holder beats the counts met before it.
    fx.at(9).AddBuff(&fx.at(9), 14, 1, 0);
    fx.at(10).AddBuff(&fx.at(10), 14, 1, 0);
    fx.at(10).buffList.back()->get()->lastNum = 2;
    fx.at(9).buffList.back()->get()->lastNum = 1;
    EXPECT_TRUE(g.CleanFrozenBuffRole(true));
    EXPECT_TRUE(fx.at(9).hasBuffType(14));
    EXPECT_FALSE(fx.at(10).hasBuffType(14));
    fx.at(11).AddBuff(&fx.at(11), 79, 1, 0);
    EXPECT_TRUE(g.CleanFrozenBuffRole(true));
    EXPECT_FALSE(fx.at(9).hasBuffType(14));  // 79 at count 0 is not above the count 1 met first
    EXPECT_TRUE(fx.at(11).hasBuffType(79));
    EXPECT_FALSE(g.CleanFrozenBuffRole(false));
}

TEST(FightRoleManager, CharmTargetComparesWithTheChosenMaximum) {
    FightFixture fx;
    fx.hero(0);
    fx.hero(1, Fighter().hp(1000));
    fx.hero(2, Fighter().hp(900));
    fx.enemy(9);
    fx.start();
    fx.at(1).SetHp(500);
    EXPECT_EQ(fx.grid->GetCharmActionTarget(fx.at(0)), &fx.at(1));  // 900 is not above 1000
}

TEST(FightRoleManager, TeamAngerCapsFloorsAndHalos) {
    FightFixture fx;
    fx.skill({{"id", 11}, {"type", 11}, {"effect_value", "20"}});  // the other side gains at most 20 at a time
    fx.skill({{"id", 66}, {"type", 6}, {"effect", 66}, {"effect_value", "30"}});  // takes 30 at once
    fx.buff({{"id", 77}, {"type", 77}, {"value", "50"}, {"is_repeat", 1}});
    fx.hero(0, Fighter().passives({{66, 1}}));
    fx.enemy(9, Fighter().passives({{11, 1}}));
    fx.info.angerSelf = 100;
    fx.info.angerEnemy = 100;
    fx.info.fighttype = 10;
    fx.start();
    FightRoleManager& g = *fx.grid;
    EXPECT_EQ(g.enemyAnger, 70);
    EXPECT_TRUE(fx.at(9).logicInfo->isboss);  // every enemy of a boss fight
    EXPECT_FALSE(fx.at(0).logicInfo->isboss);

    g.AddAnger(false, 50);
    EXPECT_EQ(g.selfAnger, 120);  // capped by the enemy's passive
    g.AddAnger(false, 50, true);
    EXPECT_EQ(g.selfAnger, 170);  // hit anger skips the cap
    g.AddAnger(false, -500);
    EXPECT_EQ(g.selfAnger, 0);
    g.AddAnger(false, 1000, true);
    EXPECT_EQ(g.selfAnger, 300);  // the team maximum
    // A buff-77 holder keeps its side's anger from falling below its value, and its removal lets it fall.
    ASSERT_TRUE(fx.at(0).AddBuff(&fx.at(0), 77, 1, 0));
    g.AddAnger(false, -1000);
    EXPECT_EQ(g.selfAnger, 50);
    fx.at(0).RemoveBuffByType(77);
    g.AddAnger(false, -1000);
    EXPECT_EQ(g.selfAnger, 0);

    // A fighter that joins later is no boss.
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = 10;
    info->roleId = 1;
    info->attr = {{1, 10}};
    EXPECT_FALSE(g.addNewRoleIntoFight(info)->logicInfo->isboss);
}

}  // namespace
}  // namespace nf::fight
