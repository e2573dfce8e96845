// Examination checks on a hero of the shipped tables with fixtures of their own: the essences ask the cost only of
// holes that can be filled now, so a filled hole's dear cost no longer hides an empty hole the player can fill and
// pay for; an empty slot is advised only once it has opened; refining counts its steps whether or not a stone is
// held; and a formation card once taken off is offered again; a double line-up's card and pet are those of the last
// line-up the hero stands in; the growth ceilings follow the player's level, and the level-up asks the coins of the
// first dan held.
#include <gtest/gtest.h>

#include "game/features/examination/KaojiaoManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/lineup/LineupFixture.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/bag.h"
#include "messages/formation_card.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/smithy.h"
#include "support/DataFixture.h"

namespace nf::test {
namespace {

constexpr int kBook = 8001, kHero = 21;
constexpr std::int64_t kGm = 501, kBookId = 1;
constexpr int kYueli = 16;

// Book 8001 at level 1 has three holes for essences 8101, 8102 and 8103; filling the first costs 20 yueli, the
// others 500 each.
std::string bible() {
    TableBytes t("BibleData", {"id:int", "level:int", "name:text", "bible_att:text", "essential_att:text",
                               "essential_num:int", "essential_id:text", "mosaic:text", "comsume:text"});
    t.row({kBook, 1, "书", "1_120", "2_5|3_5|4_5", 3, "8101,8102,8103", "16_0_20|16_0_500|16_0_500", "3_0_800"});
    t.row({kBook, 2, "书", "1_240", "2_10|3_10|4_10", 3, "8101,8102,8103", "16_0_40|16_0_40|16_0_40", "3_0_1600"});
    return t.build();
}

struct KaojiaoChecksTest : PlayerFixture {
    KaojiaoChecksTest() : PlayerFixture({{"BibleData", bible()}}) {
        heroes = &game.emplace<model::CardRoleManager>();
        game.emplace<model::EquipmentManager>();
        cards = &game.emplace<formation_card::StrategyCardManager>();
        bag = &game.emplace<model::BagManager>();
        books = &game.emplace<growth::SkyBookManager>();
        exam = &game.emplace<examination::KaojiaoManager>();
        makePlayer();
        heroes->unlockRefresh();
        s2c::HeroRecord r;
        r.id = kHero, r.userid = kGm, r.level = 10, r.curexp = 0, r.starlevel = 0;
        heroes->addCardRole(r);
        books->addBookByRecord({kBook, kBookId, 1, 0, {}, 0});
        deliver(s2c::EQUIP_BIBLE_RESULT{0, kGm, kBookId, 0});
    }
    void yueli(std::int64_t amount) {
        deliver(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kYueli, amount}}});
    }
    void hold(int item, int count) {
        s2c::GET_BAG message;
        message.ItemInfo = std::vector<s2c::BagItemRecord>{{item, count}};
        deliver(message);
    }

    model::CardRoleManager* heroes = nullptr;
    formation_card::StrategyCardManager* cards = nullptr;
    model::BagManager* bag = nullptr;
    growth::SkyBookManager* books = nullptr;
    examination::KaojiaoManager* exam = nullptr;
};

TEST_F(KaojiaoChecksTest, EssencesAskTheCostOnlyOfTheHolesThatCanBeFilled) {
    ASSERT_TRUE(heroes->getRoleByGmid(kGm)->getSkyBook());
    hold(8101, 1);
    yueli(100);
    // Hole 1 can be filled for 20; holes 2 and 3 have nothing to take and cost more than is held.
    auto result = exam->checkXiangqianJingyao(kGm);
    EXPECT_TRUE(result.bCanImprove);
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->cur, 0);
    EXPECT_EQ(result.record->max, 3);
    EXPECT_EQ(result.record->max1, 9);

    // Hole 2 filled: its cost was paid, and it leaves hole 1's answer as it was.
    books->getItemByInstanceId(kBookId)->setStonePos(2, 8102);
    result = exam->checkXiangqianJingyao(kGm);
    EXPECT_TRUE(result.bCanImprove);
    EXPECT_EQ(result.record->cur, 1);

    // A fillable hole that cannot be paid for is no improvement, and a later one clears an earlier one.
    yueli(10);
    EXPECT_FALSE(exam->checkXiangqianJingyao(kGm).bCanImprove);
    yueli(100);
    hold(8103, 1);  // hole 3 can now be filled, for 500
    EXPECT_FALSE(exam->checkXiangqianJingyao(kGm).bCanImprove);
}

TEST_F(KaojiaoChecksTest, RefiningCountsItsStepsWithOrWithoutAStoneWhichOnlyDecidesWhetherItCanRiseNow) {
    // A quality-3 sword at refine level 2 (its cap 12 + 37) with 40 Force over its base 12: 28 reaches the intervals
    // 12 and 24, two steps.
    constexpr std::int64_t kSword = 77;
    constexpr int kStone = 1104;
    s2c::HeroEquipRecord piece;
    piece.id = 2003;
    piece.userid = kSword;
    piece.grow = 100;
    piece.base_attr = "2_62";
    piece.extra_attr = "2_40";
    piece.quality = 3;
    piece.refineLevel = 2;
    bag->AddEquipByNet(piece);
    deliver(s2c::EQUIP_OPERATION{kGm, kSword});
    ASSERT_TRUE(heroes->getRoleByGmid(kGm)->getEquipmentByIndex(1));

    auto result = exam->checkEquipJinglian(kGm);
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->cur, 2) << "no stone held: the steps still count";
    EXPECT_EQ(result.record->cur1, 2);
    EXPECT_FALSE(result.bCanImprove);
    EXPECT_TRUE(result.bCanHuoqu);

    hold(kStone, 1);
    result = exam->checkEquipJinglian(kGm);
    EXPECT_EQ(result.record->cur, 2);
    EXPECT_TRUE(result.bCanImprove);
    EXPECT_EQ(result.record->funcData, (std::vector<std::int64_t>{kSword, 4}));
}

TEST_F(KaojiaoChecksTest, AnEmptySlotIsAdvisedOnlyOnceItHasOpened) {
    // The hero wears nothing; a loose ring, belt and pair of shoes wait in the bag. Rings open at 8, belts at 12,
    // shoes at 16.
    std::int64_t gm = 80;
    for (const int item : {2013, 2019, 2025}) {
        s2c::HeroEquipRecord piece;
        piece.id = item, piece.userid = gm++, piece.grow = 100, piece.base_attr = "2_10", piece.quality = 1;
        bag->AddEquipByNet(piece);
    }
    const auto slotsAt = [&](int level) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = level;
        deliver(info);
        the<model::EquipmentManager>().initQualityMap();
        const auto result = exam->checkGenghuanZhuangbei(kGm);
        std::vector<int> slots;
        for (const auto& entry : result.record->info) slots.push_back(entry.type);
        return slots;
    };
    EXPECT_EQ(slotsAt(10), std::vector<int>{3});
    EXPECT_EQ(slotsAt(12), (std::vector<int>{3, 4}));
    EXPECT_EQ(slotsAt(16), (std::vector<int>{3, 4, 5}));
    slotsAt(7);
    EXPECT_FALSE(exam->checkGenghuanZhuangbei(kGm).bCanImprove) << "nothing the player can put on yet";
}

TEST_F(KaojiaoChecksTest, AFormationCardTakenOffIsOfferedAgainThoughItKeepsAFalsePlacement) {
    // The main line-up wears a quality-4 card; a quality-5 card was worn by the first double line-up and taken off.
    const auto info = [](std::int64_t gmid, int item) {
        return s2c::BattleArrayInfo{gmid, item, 0, 0, 0, 0, std::vector<int>{1, 2, 3}, {}, {}, {}, {}};
    };
    constexpr int kDouble1 = 10;
    deliver(s2c::BATTLE_ARRAY_REPONSE{std::vector<s2c::BattleArrayInfo>{info(1, 6001), info(2, 6003)}});
    deliver(s2c::BATTLE_ARRAY_DATA_REPONSE{std::vector<s2c::BattleArrayDress>{{1, 1}, {kDouble1, 2}}});
    EXPECT_FALSE(exam->checkZhenfaEquip(kGm, examination::KaojiaoManager::kSingle).bCanImprove)
        << "the better card is worn elsewhere";
    deliver(s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE{formation_card::StrategyCardManager::handleUnDress,
                                                  s2c::BattleArrayDress{kDouble1, 2}});
    const auto result = exam->checkZhenfaEquip(kGm, examination::KaojiaoManager::kSingle);
    EXPECT_TRUE(result.bCanImprove);
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->cur, 4);
    EXPECT_EQ(result.record->funcData, std::vector<std::int64_t>{2});
}

TEST_F(KaojiaoChecksTest, GrowthCeilingsFollowThePlayerLevelAndTheLevelUpAsksTheCoinsOfTheFirstDanHeld) {
    const auto at = [&](int level, std::int64_t coins) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = level;
        info.coin = coins;
        deliver(info);
    };
    struct Ceilings {
        int level;
        double forging, tacit;
    };
    for (const Ceilings& c :
         {Ceilings{50, 5, 1}, Ceilings{80, 5, 21}, Ceilings{100, 250, 36}, Ceilings{140, 750, 64}}) {
        at(c.level, 0);
        const auto forging = exam->checkLianti(kGm);
        ASSERT_TRUE(forging.record);
        EXPECT_EQ(forging.record->max, c.forging) << "level " << c.level;
        EXPECT_EQ(forging.record->max1, 750);
        const auto tacit = exam->checkQihe(kGm);
        ASSERT_TRUE(tacit.record);
        EXPECT_EQ(tacit.record->max, c.tacit) << "level " << c.level;
    }
    for (const auto& [heroLevel, rank] : {std::pair{9, 2}, {10, 3}, {19, 3}, {20, 4}, {109, 13}, {110, 14}})
        EXPECT_EQ(examination::KaojiaoManager::expectedMartialRank(heroLevel), rank) << "hero level " << heroLevel;

    // Hero level 10 under a level-30 player: without a first-grade dan the second grade's 50 coins are asked.
    hold(3001, 1);
    at(30, 49);
    EXPECT_FALSE(exam->checkDengji(kGm).bCanImprove);
    at(30, 50);
    EXPECT_TRUE(exam->checkDengji(kGm).bCanImprove);
    at(10, 50);
    const auto top = exam->checkDengji(kGm);
    EXPECT_FALSE(top.bCanImprove);
    EXPECT_FALSE(top.bCanHuoqu);
    ASSERT_TRUE(top.record);
    EXPECT_EQ(top.record->cur, top.record->max) << "a hero at the player's level is full";
}

struct KaojiaoLineupTest : LineupFixture {};

TEST_F(KaojiaoLineupTest, AHeroInBothDoubleLineUpsIsMeasuredByTheSecondAndOneInNeitherByTheFirst) {
    makePlayer();
    add(1, 601);
    add(2, 602);
    add(3, 603);
    using Formation = std::vector<std::int64_t>;
    // The server names the double line-ups by their indexes 3 and 4 (fight types 10 and 11).
    deliver(s2c::ALL_FORMATION_DATA{
        std::vector<s2c::FormationRecord>{{3, Formation{601, 602}}, {4, Formation{0, 0, 601}}}});
    using examination::KaojiaoManager;
    EXPECT_EQ(KaojiaoManager::lineupTypeOf(601, KaojiaoManager::kDouble), 11);
    EXPECT_EQ(KaojiaoManager::lineupTypeOf(602, KaojiaoManager::kDouble), 10);
    EXPECT_EQ(KaojiaoManager::lineupTypeOf(603, KaojiaoManager::kDouble), 10);
    EXPECT_EQ(KaojiaoManager::lineupTypeOf(601, KaojiaoManager::kSingle), 1);
}

}  // namespace
}  // namespace nf::test
