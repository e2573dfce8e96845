// Martial books on the shipped tables: the book each slot of a hero's rank expects, whether the hero can learn or
// wear one now, which drops are worth a red point, and whether the bag holds what makes a book.
#include <gtest/gtest.h>

#include "game/data/GameEnums.h"
#include "game/data/MartialTables.h"
#include "game/features/growth/MartialManager.h"
#include "game/heroes/HeroFixture.h"
#include "game/model/BagManager.h"
#include "game/model/MartialInstance.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "messages/login.h"

namespace nf::growth::martial_manager_test {
namespace {

// Hero 77 at martial rank 1 expects books 3102, 3103, 3104, 3105, 3106 and 3101 in slots 1 to 6. Book 3104 is made of
// 20 of goods 3204, 5 of 3201 and 1200 coins.
constexpr int kSlotOneBook = 3102, kSlotTwoBook = 3103, kMadeBook = 3104;
// The managers and messages take plain ints, hence the casts. kCoins serves twice, as a drop type
// and as the kind of resource delivered to the player.
constexpr int kGoods = static_cast<int>(data::EnumDropType::GOODS), kCoins = static_cast<int>(data::EnumDropType::COIN);

// Gives each test a player, a bag, the manager under test and hero 77 with gm id 7, the id the
// martial messages below must name to reach this hero.
struct MartialManagerTest : test::HeroFixture {
    MartialManagerTest() {
        makePlayer();
        bag = &game.emplace<model::BagManager>();
        martial = &game.emplace<MartialManager>();
        hero = add(77, 7);
    }
    void give(int item, int count) { bag->AddItemByNet(s2c::BagItemRecord{item, count}, false); }

    model::BagManager* bag = nullptr;
    MartialManager* martial = nullptr;
    model::HeroPtr hero;
};

TEST_F(MartialManagerTest, AHeroLearnsTheBookAnEmptySlotOfItsRankExpects) {
    EXPECT_EQ(MartialManager::expectedBook(*hero, 1), kSlotOneBook);
    // A rank has six slots, so slot 7 expects nothing and the result is empty.
    EXPECT_FALSE(MartialManager::expectedBook(*hero, 7));
    EXPECT_TRUE(martial->bookIsCanBeLearn(*hero, kSlotOneBook));
    EXPECT_FALSE(martial->bookIsCanBeLearn(*hero, 2001)) << "a sword is no book";
    // Fills the slot on the model directly, without a server message or a book from the bag.
    hero->addMartial(*data::MartialData().objectByID(kSlotOneBook), 1);
    EXPECT_FALSE(martial->bookIsCanBeLearn(*hero, kSlotOneBook)) << "its slot is filled";

    // Slot 1 is filled and the bag is empty, so nothing can be worn. The answer turns true once
    // the bag holds the book of slot 2, which is still empty.
    EXPECT_FALSE(martial->isHaveBook(*hero));
    give(kSlotTwoBook, 1);
    EXPECT_TRUE(martial->isHaveBook(*hero));
    hero->addMartial(*data::MartialData().objectByID(kSlotTwoBook), 2);
    EXPECT_FALSE(martial->isHaveBook(*hero)) << "the book in the bag has no empty slot left";
}

TEST_F(MartialManagerTest, ADroppedBookIsMarkedWhenAHeroOfTheMainLineUpCanLearnIt) {
    EXPECT_FALSE(martial->dropRewardRedPoint(kGoods, kSlotOneBook)) << "off the line-up";
    EXPECT_FALSE(heroes->bookIsCanBeLearn(kSlotOneBook));
    hero->setPos(1);
    // The position was set straight on the hero, so the line-up list has to be marked for
    // rebuilding by hand before the next question.
    heroes->updateUsedCardList = true;
    EXPECT_TRUE(martial->dropRewardRedPoint(kGoods, kSlotOneBook));
    EXPECT_TRUE(heroes->bookIsCanBeLearn(kSlotOneBook));
    EXPECT_FALSE(heroes->bookIsCanBeLearn(2001));
    // The book's id is not enough for a mark: the drop must also be of the goods type.
    EXPECT_FALSE(martial->dropRewardRedPoint(kCoins, kSlotOneBook));
    EXPECT_FALSE(martial->dropRewardRedPoint(kGoods, 2001));
}

TEST_F(MartialManagerTest, ABookCanBeMadeOnlyFromEveryMaterialAndTheCoinsForEachCopy) {
    EXPECT_FALSE(martial->isCanSynthesisById(kMadeBook, 1));
    give(3204, 20);
    give(3201, 5);
    EXPECT_FALSE(martial->isCanSynthesisById(kMadeBook, 1)) << "no coins yet";
    deliver(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kCoins, 1200}}});
    EXPECT_TRUE(martial->isCanSynthesisById(kMadeBook, 1));
    // Two copies would take 40 of 3204, 10 of 3201 and 2400 coins, twice what is held. Zero copies
    // are refused too, although they would cost nothing.
    EXPECT_FALSE(martial->isCanSynthesisById(kMadeBook, 2));
    EXPECT_FALSE(martial->isCanSynthesisById(kMadeBook, 0));
    EXPECT_FALSE(martial->isCanSynthesisById(2001, 1)) << "not a book";
}

TEST_F(MartialManagerTest, AMartialRecordFillsTheSlotsRaisesThePowerAndTellsWhatHappened) {
    const long long bare = hero->getpower();
    int oneKey = 0, risen = 0;
    director->listen(scope, MartialManager::OneKeyEquipMartialResult, [&] { ++oneKey; });
    director->listen(scope, MartialManager::MSG_MartialLevelUp, [&] { ++risen; });
    using Books = std::vector<s2c::MartialSlotRecord>;
    // The last field says what happened: 2 announces the one-key result and 3, further down, the
    // rise in rank. The third book names slot 9, beyond the six, and must not keep slots 1 and 2
    // from being filled.
    deliver(s2c::HERO_MARTIAL_INFO{7, 1, Books{{1, kSlotOneBook, 0}, {2, kSlotTwoBook, 0}, {9, kSlotTwoBook, 0}}, 2});
    ASSERT_TRUE(hero->findMartialByPosition(1));
    EXPECT_EQ(hero->findMartialByPosition(1)->templateRow->id, kSlotOneBook);
    EXPECT_TRUE(hero->findMartialByPosition(2));
    EXPECT_GT(hero->getpower(), bare);
    EXPECT_EQ(oneKey, 1);

    // A record replaces the whole set of books, so an empty list at rank 2 clears the slots filled
    // above.
    deliver(s2c::HERO_MARTIAL_INFO{7, 2, Books{}, 3});
    EXPECT_EQ(hero->martialLevel, 2);
    EXPECT_FALSE(hero->findMartialByPosition(1));
    EXPECT_EQ(risen, 1);
    deliver(s2c::HERO_MARTIAL_INFO{424242, 3, Books{}, 3});  // no such hero: logged, nothing changes
    EXPECT_EQ(hero->martialLevel, 2);
    // A message for an unknown hero must not announce a rise either, so the count stays at 1.
    EXPECT_EQ(risen, 1);
}

}  // namespace
}  // namespace nf::growth::martial_manager_test
