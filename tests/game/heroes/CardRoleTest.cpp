// A hero's layers, totals and power against numbers worked out by hand from the shipped rows; its fates overall and
// in a line-up; per-line-up totals; and a piece moving between heroes.
#include <gtest/gtest.h>

#include <climits>

#include <array>
#include <map>

#include "game/data/MartialTables.h"
#include "game/data/RoleTable.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/heroes/HeroFixture.h"
#include "game/model/CardEquipment.h"
#include "game/model/MartialInstance.h"
#include "messages/heroes.h"

namespace nf::model {
namespace {

using test::HeroFixture;
constexpr int kBlood = 1, kForce = 2, kMagic = 4;

struct CardRoleTest : HeroFixture {};

// Hero 1 (quality 5) at level 11 and star 1: training row (1.5, 2, 1.05), so Blood = floor((2760 + 220 × 1.5 × 12)
// × 1.05) = 7056 and Force 995, then the first star adds 500 Blood and 50 Force. Power: floor(7556 × 0.1 + (1045 +
// 457 + 580 + 352 + 395 + 166 + 289 + 166) × 0.5) = 2480.
TEST_F(CardRoleTest, BaseLevelTrainingAndStarLayersSumToTheHandWorkedPower) {
    const auto hero = add(1, 101, 11, 1);
    EXPECT_EQ(hero->attribute.value(kBlood), 7056);
    EXPECT_EQ(hero->attribute.value(kForce), 995);
    EXPECT_EQ(hero->getTotalAttribute(kBlood), 7556);
    EXPECT_EQ(hero->getTotalAttribute(kForce), 1045);
    EXPECT_EQ(hero->getpower(), 2480);
    EXPECT_EQ(hero->maxExp, data::LevelData().getMaxRoleExp(11));

    // Level 1 at star 0 has no training row: the template's values as they stand.
    const auto plain = add(2, 102);
    EXPECT_EQ(plain->getTotalAttribute(kBlood), 2760);
    EXPECT_EQ(plain->getTotalAttribute(kForce), 276);
}

TEST_F(CardRoleTest, AFateNeedingOtherHeroesOpensOverallWithoutItsBonusAndGrantsItInTheLineUp) {
    const auto hero = add(1, 101, 11, 1);
    add(2, 102);
    add(3, 103);
    sources->lineups[1] = {101, 102, 103};
    hero->updateFate();
    EXPECT_TRUE(hero->getFateStatus(6));
    EXPECT_EQ(hero->getpower(), 2480);

    // In the line-up both bonds apply after the first fold: Force +15 % (with heroes 2 and 3) gives floor(1045 ×
    // 1.15) = 1201 and Defence +8 % (with hero 3) floor(457 × 1.08) = 493, so power 2480 + (156 + 36) × 0.5.
    EXPECT_EQ(hero->getPowerByIdList({1, 2, 3}, 1), 2576);
    EXPECT_EQ(hero->getTotalAttributeByFightType(1, kForce), 1201);
    EXPECT_EQ(hero->getTotalAttributeByFightType(1, 3), 493);
    EXPECT_EQ(hero->getPowerByFightType(1), 2576);
    EXPECT_TRUE(hero->getFateStatusByFightType(1, 6));

    // Out of the line-up: the overall answers, and the stored total is forgotten.
    sources->lineups[1] = {102, 103};
    EXPECT_EQ(hero->getPowerByFightType(1), 2480);
    EXPECT_FALSE(hero->totalAttributeByType.contains(1));
    EXPECT_EQ(hero->getTotalAttributeByFightType(1, kForce), 1045);

    // One partner missing from the list: closed there, and the overall state stays as it was assessed.
    EXPECT_EQ(hero->getPowerByIdList({1, 2}, 5), 2480);
    EXPECT_EQ(hero->getPowerByIdList({1, 3}, 5), 2480 + 18);
    hero->updateFate();
    EXPECT_FALSE(hero->getFateStatus(6));
}

TEST_F(CardRoleTest, ShowingFatesToastsOnlyWhatWasClosedBefore) {
    const auto hero = add(1, 101);
    add(2, 102);
    add(3, 103);
    sources->lineups[1] = {101, 102, 103};
    hero->fateMap.reset();
    hero->updateFate(true);
    EXPECT_TRUE(sources->toasts.empty());  // assessed for the first time
    sources->lineups[1] = {101};
    hero->updateFate(true);
    sources->lineups[1] = {101, 102, 103};
    hero->updateFate(true);
    const std::vector<std::string> both{"刀剑合璧", "雁门旧识"};
    EXPECT_EQ(sources->toasts, both);

    // The line-up's own toast: heroes that left get an empty list and close without a word.
    sources->toasts.clear();
    hero->updateFateByIdListForShow({}, 1, true);
    EXPECT_FALSE(hero->getFateStatusByFightType(1, 6));
    hero->updateFateByIdListForShow({1, 2, 3}, 1, true);
    EXPECT_EQ(sources->toasts, both);
    sources->toasts.clear();
    hero->updateFateByIdListForShow({1, 2, 3}, 1, true);
    EXPECT_TRUE(sources->toasts.empty());  // already open in that line-up
}

TEST_F(CardRoleTest, BoughtFatesOpenWhileInForceAndExpiredOnesAreDropped) {
    const auto hero = add(1, 101, 11, 1);
    sources->fateItems[{1, 6}] = FateItem{true, 0};
    hero->updateFate();
    EXPECT_TRUE(hero->getFateStatus(6));
    EXPECT_EQ(hero->getTotalAttribute(kForce), 1201);  // a bought fate grants its bonus

    sources->fateItems[{1, 6}] = FateItem{false, -1};
    hero->updateFate();
    EXPECT_FALSE(hero->getFateStatus(6));
    EXPECT_FALSE(sources->fateItems.contains({1, 6}));
    EXPECT_EQ(hero->getTotalAttribute(kForce), 1045);
}

// Hero 77 at level 1: Blood 2280. A sword (2001) with Blood 100 opens bond 2 (Blood +8 %): floor(2380 × 1.08) = 2570.
TEST_F(CardRoleTest, APieceMovedToAnotherHeroLeavesTheFirstAsIfItNeverWoreIt) {
    const auto first = add(77, 7);
    const auto second = add(78, 8);
    const long long before = first->getpower();
    auto sword = std::make_shared<CardEquipment>(2001);
    sword->gmId = 5001;
    sword->setGrow(100);
    sword->setBaseAttribute("1_100");
    sword->UpdateAttr();
    first->AddEquipment(sword);
    first->updateFate();
    EXPECT_TRUE(first->getFateStatus(2));
    EXPECT_EQ(first->getTotalAttribute(kBlood), 2570);

    second->AddEquipment(sword);
    EXPECT_EQ(sword->equip, WearerId{78});
    EXPECT_FALSE(first->getEquipmentByIndex(1));
    EXPECT_FALSE(first->getFateStatus(2));
    EXPECT_EQ(first->getTotalAttribute(kBlood), 2280);
    EXPECT_EQ(first->getpower(), before);
    EXPECT_EQ(second->getTotalAttribute(kBlood), second->attribute.value(kBlood) + 100);
}

TEST_F(CardRoleTest, VipAndMonthCardsReachTheHeroesTheyAreFor) {
    const auto main = add(77, 7);
    const auto other = add(1, 101);
    const double mainForce = main->getTotalAttribute(kForce), otherBlood = other->getTotalAttribute(kBlood);
    sources->vip = 100;
    sources->monthCards = 1;  // the small card: the main hero's row only
    main->updateTotalAttr();
    other->updateTotalAttr();
    EXPECT_EQ(main->getTotalAttribute(kForce), mainForce + 100 + 50);
    EXPECT_EQ(main->getTotalAttribute(kMagic), main->attribute.value(kMagic) + 100);
    EXPECT_EQ(other->getTotalAttribute(kBlood), otherBlood);

    sources->monthCards = 3;  // both cards: every hero's row too
    other->updateTotalAttr();
    EXPECT_EQ(other->getTotalAttribute(kBlood), otherBlood + 300);
}

TEST_F(CardRoleTest, TeamSourcesCountForMembersOnly) {
    const auto hero = add(2, 102);
    sources->bonus.attributes.addAttr(kForce, 40);
    sources->bonus.teamPower = 7;
    const long long alone = hero->getPowerByIdList({2}, 1);
    sources->lineups[1] = {102};
    EXPECT_EQ(hero->getPowerByIdList({2}, 1), alone + 20 + 7);
    EXPECT_EQ(hero->getPowerByFightType(1), alone + 20 + 7);
    // The own-strength total leaves every team source out.
    EXPECT_EQ(hero->getNotTeamPowerByIdList({2}, 1), alone);
    EXPECT_EQ(hero->getIndexExtAttributeByFightType(1, 27, 4), 0);

    // A recomputed hero asks the line-up store to refresh it there; once out of the line-up its stored total goes.
    sources->refreshed.clear();
    hero->updateTotalAttr();
    EXPECT_EQ(sources->refreshed, (std::vector<std::pair<int, HeroGmId>>{{1, 102}}));
    EXPECT_TRUE(hero->totalAttributeByType.contains(1));
    sources->lineups[1] = {};
    hero->updateTotalAttr();
    EXPECT_FALSE(hero->totalAttributeByType.contains(1));
}

TEST_F(CardRoleTest, MartialBooksAndRanksRaiseTheHeroAndSpendTotalsSumTheLevelsBelow) {
    const auto hero = add(77, 7);
    const auto* guard = data::MartialData().objectByID(3102);
    const auto* fist = data::MartialData().objectByID(3101);
    ASSERT_TRUE(guard && fist);
    EXPECT_TRUE(hero->isCanEquipMartial(*guard, 1));  // rank 1 wants this book in slot 1
    EXPECT_FALSE(hero->isCanEquipMartial(*fist, 1));
    hero->addMartial(*guard, 1).enchantLevel = 3;
    EXPECT_FALSE(hero->isCanEquipMartial(*guard, 1));  // filled
    hero->refreshMartial();
    // Blood 300 + floor(300 × 3 × 0.1) on top of the template's 2280.
    EXPECT_EQ(hero->getTotalAttribute(kBlood), 2280 + 390);
    EXPECT_EQ(hero->findMartialById(3102).size(), 1u);
    // The next rank adds the bonus of the rank below to the base layer.
    hero->martialLevel = 2;
    hero->updateTotalAttr();
    EXPECT_EQ(hero->getTotalAttribute(kBlood), 2280 + 200 + 390);

    // Levels 1 and 2 of the acupoint cost table: floor(50) + floor(50 × 1.05).
    EXPECT_EQ(hero->getMeridianAllCostByLevel(2), 102);
    // A main hero counts nothing; another hero counts each level row below its skills' levels.
    hero->setLeadingRoleSpellList({{{7701, 3}, true}, {{7702, 1}, false}});
    EXPECT_EQ(hero->getSpellAllCost(), (std::pair<long long, int>{200 + 216, 0}));
    const auto other = add(1, 101);
    other->setSpellLevelIdList({{10011, 3}, {10012, 1}});
    EXPECT_EQ(other->getSpellAllCost(), (std::pair<long long, int>{200 + 216, 2}));
}

TEST_F(CardRoleTest, RebirthLeavesTheFirstSkillAtTheFirstLevelAndDropsOnlyTheNextEntries) {
    const auto hero = add(4, 104, 30, 2);  // quality 6
    hero->setSpellLevelIdList({{10041, 5}, {10042, 3}, {10043, 2}});
    hero->reBirth();
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->starlevel, 0);
    // A quality-6 hero gets the skill of its template's fourth skill row beside its first.
    EXPECT_EQ(hero->spellLevelIdList, (std::vector<SpellRef>{{10041, 1}, {10044, 1}}));

    // Only entries 2 .. 4 go; a fifth keeps its place and level.
    const auto other = add(1, 101, 20);  // quality 5
    other->setSpellLevelIdList({{10011, 4}, {10012, 3}, {10013, 2}, {10014, 2}, {10015, 6}});
    other->reBirth();
    EXPECT_EQ(other->spellLevelIdList, (std::vector<SpellRef>{{10011, 1}, {10015, 6}}));

    // A main hero loses leading entries 2 .. 9 only; its first is in use at level 1.
    const auto main = add(77, 7, 20);
    std::vector<LeadingSpell> leading;
    for (int i = 1; i <= 10; ++i) leading.push_back({{7700 + i, 3}, false});
    main->setLeadingRoleSpellList(leading);
    main->reBirth();
    ASSERT_EQ(main->leadingRoleSpellList.size(), 2U);
    EXPECT_EQ(main->leadingRoleSpellList[0].spellId, (SpellRef{7701, 1}));
    EXPECT_TRUE(main->leadingRoleSpellList[0].choice);
    EXPECT_EQ(main->leadingRoleSpellList[1].spellId, (SpellRef{7710, 3}));
}

TEST_F(CardRoleTest, SoulsPerStarComeFromTheStarSteps) {
    const auto hero = add(1, 101, 1, 2);
    EXPECT_EQ(hero->getUpstarNeedSoulNum(), 30);
    EXPECT_EQ(hero->getStarSoulNum(), 10 + 20);
    EXPECT_EQ(hero->getChangSoulNum(), 50 + 30);
    hero->starlevel = hero->upstar_need_soul_num_list.length();
    EXPECT_EQ(hero->getUpstarNeedSoulNum(), 0);
}

// The qimen rows give node n a power of 50 n; nodes 1 and 4 hold Force 30 and 120, node 2 immune 8 +2, node 3 active
// 41 +3; breaches 1 and 2 hold Blood 200 and 400 with Force 20 and 40 (powers 300 and 600, counted per pair), and
// breach 2 a team bonus of Force 20.
TEST_F(CardRoleTest, TheQimenChartGivesTheMainHeroItsNodesAndBreachesAndEveryHeroTheTeamBonus) {
    const auto main = add(77, 7), other = add(2, 1002);
    const double mainForce = main->getTotalAttribute(kForce), otherForce = other->getTotalAttribute(kForce);
    deliver(s2c::QUERY_QIMEN_MSG_RESULT{4, 2});
    EXPECT_EQ(main->qimenPower, 4 * 5 / 2 * 50 + 2 * 300 + 2 * 600);
    // A node or breakthrough no table holds is refused: the chart stays as it was.
    for (const auto& [node, breach] : {std::pair(INT_MIN, 0), std::pair(INT_MAX, 2), std::pair(4, INT_MAX)}) {
        deliver(s2c::QUERY_QIMEN_MSG_RESULT{node, breach});
        EXPECT_EQ(main->qimenPower, 4 * 5 / 2 * 50 + 2 * 300 + 2 * 600) << node << " " << breach;
    }
    EXPECT_EQ(main->getQimenAttrDetail(), (std::map<int, double>{{kBlood, 600}, {kForce, 210}}));
    EXPECT_EQ(main->getQimenTeamAttrDetail(), (std::map<int, double>{{kForce, 20}}));
    EXPECT_EQ(main->getTotalAttribute(kForce), mainForce + 230);
    EXPECT_EQ(main->immuneAttribute.getQimenAttribute().value(8), 2);
    EXPECT_EQ(main->effectExtraAttribute.getQimenAttribute().value(41), 3);
    EXPECT_EQ(other->qimenPower, 0);
    EXPECT_TRUE(other->getQimenAttrDetail().empty());
    EXPECT_EQ(other->getTotalAttribute(kForce), otherForce + 20);
    const auto later = add(3, 1003);
    EXPECT_EQ(later->getQimenTeamgetTotalAttribute(kForce), 20) << "a hero built later takes the chart too";

    // The main hero counts the last 24 nodes: up to 30, nodes 7 to 30 (Force at 13, 16, 25 and 28).
    main->setQimenInfo(30, 0);
    EXPECT_EQ(main->qimenPower, 50 * (30 * 31 / 2 - 6 * 7 / 2));
    EXPECT_EQ(main->getQimengetTotalAttribute(kForce), 390 + 480 + 750 + 840);
    main->setQimenInfo(20, 0);
    EXPECT_EQ(main->getQimengetTotalAttribute(kForce), 30 + 120 + 390 + 480);
    main->setQimenInfo(0, 0);
    EXPECT_FALSE(main->getQimenLevelInfo());
    EXPECT_EQ(main->qimenPower, 0);
    EXPECT_EQ(main->getTotalAttribute(kForce), mainForce);
}

TEST_F(CardRoleTest, ARenamedHeroShowsItsNameEverywhereButAProtagonistKeepsHis) {
    const auto hero = add(2, 1002), main = add(77, 7);
    const std::string table = data::RoleData().objectByID(2)->getName();
    hero->changeName("断桥客");
    EXPECT_EQ(hero->name, "断桥客");
    EXPECT_EQ(data::RoleData().objectByID(2)->getName(), "断桥客");
    EXPECT_EQ(hero->getDefaultName(), table);
    hero->returnToDefaultName();
    EXPECT_EQ(data::RoleData().objectByID(2)->getName(), table);
    const std::string mainName = main->name;
    main->changeName("断桥客");
    EXPECT_EQ(main->name, mainName);
}

// Practice rows of profession 1 (hero 1's outline): type 1 gives Force 20 a level, type 3 the active effect 41 by 50 a
// level, and each level 100 power.
TEST_F(CardRoleTest, GuildPracticeAddsItsGainsAndPowerHeldToTheLevelTheGuildStudied) {
    auto& practice = game.emplace<guild_practice::FactionPracticeManager>();
    const auto hero = add(1, 101, 11, 1);
    const double effect = hero->effectExtraAttribute.total().value(41);
    hero->setFactionPractice({{1, 3}, {3, 1}, {2, 0}});
    EXPECT_EQ(hero->getFactionPracticeLevelByType(1), 3);
    ASSERT_EQ(hero->getFactionPractice().size(), 3u) << "a type at level 0 keeps its entry";
    EXPECT_EQ(hero->getFactionPractice()[2].power, 0);
    EXPECT_EQ(hero->getTotalAttribute(kForce), 1045 + 60);
    EXPECT_EQ(hero->effectExtraAttribute.total().value(41), effect + 50);
    EXPECT_EQ(hero->getpower(), 2480 + 30 + 300 + 100);

    // A guild that studied type 1 to level 2 holds a reported 5 there; one that studied nothing holds nothing.
    practice.getHouseDetailInfo()[1] = 2;
    hero->setFactionPracticeByType(1, 5);
    EXPECT_EQ(hero->getFactionPracticeLevelByType(1), 2);
    EXPECT_EQ(hero->getpower(), 2480 + 20 + 200 + 100);
    practice.getHouseDetailInfo()[1] = 0;
    hero->setFactionPracticeByType(1, 5);
    EXPECT_EQ(hero->getFactionPracticeLevelByType(1), 5);

    // A new list replaces every entry; a rebirth leaves none.
    hero->setFactionPractice({{3, 2}});
    EXPECT_EQ(hero->getFactionPracticeLevelByType(1), 0);
    EXPECT_EQ(hero->getTotalAttribute(kForce), 1045);
    EXPECT_EQ(hero->effectExtraAttribute.total().value(41), effect + 100);
    hero->reBirth();
    EXPECT_TRUE(hero->getFactionPractice().empty());
    EXPECT_EQ(hero->effectExtraAttribute.total().value(41), effect);
}

TEST_F(CardRoleTest, TheRefundOfBodyForgingNamesTheGoodsOfTheQuality) {
    const auto hero = add(1, 101);  // quality 5
    for (const int level : {3, 2, 1}) hero->LianTiData[static_cast<std::size_t>(4 - level - 1)].level = level;
    const LianTiCost cost = hero->getLianTiCost();
    ASSERT_EQ(cost.goods.size(), 1u);
    EXPECT_EQ(cost.goods.at(5).itemid, 30117);
    EXPECT_EQ(cost.goods.at(5).level, 6);
    EXPECT_EQ(cost.coins, 1440);
    hero->setQuality(3);
    EXPECT_TRUE(hero->getLianTiCost().goods.empty());
    EXPECT_EQ(hero->getLianTiCost().coins, 0);
}

// The forging milestones: a row counts the points of its quality or better, and the best row reached gives its
// attributes; a row without attributes keeps those of the row before it, and the largest value seen stays.
TEST_F(CardRoleTest, TheBodyBonusCountsThePointsOfAQualityOrBetter) {
    using Map = data::PercentMap;
    struct Case {
        std::array<int, 5> qualities;
        Map attribute;
        double addNum;
        int breakthrough;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {}, 0, 0},
        // Three of violet or better; one orange is short.
        {{5, 4, 4, 0, 0}, {{1, {false, 500}}, {2, {false, 50}}}, 500, 0},
        // Three orange count for violet too; kinds from 18 up are percentages.
        {{5, 5, 5, 0, 0}, {{1, {false, 1000}}, {19, {true, 300}}}, 1000, 0},
        // The last row has no attributes of its own.
        {{6, 6, 6, 6, 6}, {{18, {true, 500}}, {19, {true, 500}}}, 1000, 1},
    };
    const auto hero = add(1, 101);
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.qualities.size(); ++i) hero->LianTiData[i].quality = c.qualities[i];
        const LianTiBonus bonus = hero->getExtraLianTiAttri();
        EXPECT_EQ(bonus.attribute, c.attribute) << c.qualities[0] << c.qualities[1] << c.qualities[2];
        EXPECT_EQ(bonus.addNum, c.addNum) << c.qualities[0] << c.qualities[1] << c.qualities[2];
        EXPECT_EQ(bonus.breakthrough, c.breakthrough) << c.qualities[0];
    }
}

// A level-1 book's enchant steps cost 100, 200, 300, 400 and 500.
TEST_F(CardRoleTest, EnchantExperienceRemainsToTheNextLevelToTheTopOrToALevel) {
    MartialInstance book(data::MartialData().objectByID(3101));
    EXPECT_EQ(book.getMaxEnchantLevel(), 5);
    book.enchantLevel = 2;
    book.enchantProgress = 50;
    EXPECT_EQ(book.getRemainEnchantExp(), 250);
    EXPECT_EQ(book.getRemainEnchantExpToMax(), 250 + 400 + 500);
    EXPECT_EQ(book.getRemainEnchantExpToLevel(4), 250 + 400);
    book.enchantLevel = 5;
    EXPECT_EQ(book.getRemainEnchantExp(), -1);
    EXPECT_EQ(book.getRemainEnchantExpToMax(), -1);
    EXPECT_EQ(book.getRemainEnchantExpToLevel(5), -1);
    EXPECT_EQ(MartialInstance(nullptr).getMaxEnchantLevel(), 0);
}

}  // namespace
}  // namespace nf::model
