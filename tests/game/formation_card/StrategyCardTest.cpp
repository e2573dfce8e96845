// Formation cards: what a card gives the cells its slots are bound to (star, deduce and research attributes in
// their written arithmetic, kept current when the star or the deduce experience changes), what it can be raised
// by, and the manager's store, dressings, orders and deduce tables.
#include <gtest/gtest.h>

#include <map>

#include "game/features/formation_card/StrategyCardManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/formation_card.h"

namespace nf::test::strategy_card_test {
namespace {

using formation_card::StrategyCardManager;
using model::CardStrategy;
using Ints = std::vector<int>;

constexpr int kForce = 19;  // the attribute slot 1 of the starter cards gives
constexpr int kCard = 6001, kOtherCard = 6002;

s2c::BattleArrayInfo record(std::int64_t gmid, int item, int star = 0, Ints deduce = {}, Ints research = {},
                            Ints ratio = {}, int level = 0) {
    return {gmid, item, level, 0, star, 0, Ints{1, 2, 3}, deduce, research, ratio, Ints{}};
}

double slotValue(const CardStrategy& card, int cell, int type) {
    const auto* attrs = card.getPositonAttributeByRolePos(cell);
    return attrs ? attrs->value(type) : -1;
}

struct StrategyCardTest : PlayerFixture {
    StrategyCardTest() {
        cards = &game.emplace<StrategyCardManager>();
        director->listen(scope, StrategyCardManager::UpdateStrategyCardMessage,
                         [this](int op, int) { ops.push_back(op); });
        director->listen(scope, StrategyCardManager::SaleStrategyMessage, [this] { ++sales; });
    }
    void login(std::vector<s2c::BattleArrayInfo> list, std::vector<s2c::BattleArrayDress> dressed = {}) {
        deliver(s2c::BATTLE_ARRAY_REPONSE{std::move(list)});
        deliver(s2c::BATTLE_ARRAY_DATA_REPONSE{std::move(dressed)});
    }
    void dressing(int op, int type, std::int64_t id) {
        deliver(s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE{op, s2c::BattleArrayDress{type, id}});
    }
    StrategyCardManager* cards = nullptr;
    std::vector<int> ops;
    int sales = 0;
};

TEST_F(StrategyCardTest, SlotsBindToTheCellsTheServerNamesFromZero) {
    login({record(1, kCard)});
    const auto card = cards->getStrategyCardByGmid(1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getSrategyPos(), (std::map<int, int>{{2, 1}, {3, 2}, {4, 3}}));
    EXPECT_EQ(slotValue(*card, 2, kForce), 100);
    // A hero on cell 1 gets the intensify attributes and immune rates, but no slot and no power.
    EXPECT_EQ(card->getPositonAttributeByRolePos(1), nullptr);
    EXPECT_FALSE(card->getTotalExtAttr(1).onBonusCell);
    EXPECT_EQ(card->getSkillDesAndPower(1), (std::pair(std::string(), 0LL)));
    EXPECT_EQ(card->getSkillDesAndPower(2).second, 200);
    EXPECT_FALSE(card->getTotalAttr().empty());
}

TEST_F(StrategyCardTest, ResearchIsARoundedUpShareOfStarAndDeduceThatNeverCompounds) {
    login({record(1, kCard, 0, {}, {20}, {500}), record(2, kOtherCard, 0, {}, {20}, {700})});
    const auto five = cards->getStrategyCardByGmid(1);
    EXPECT_EQ(slotValue(*five, 2, kForce), 105);  // ceil(100 * 5%)
    EXPECT_EQ(five->getShenYanInfo(1)->add, 5);
    // 700 hundredths of a percent, computed as written: 7.000000000000001% of 100 rounds up to 8.
    EXPECT_EQ(slotValue(*cards->getStrategyCardByGmid(2), 2, kForce), 108);
    // The same research again gives the same bonus: the base never holds research.
    deliver(s2c::SINGLE_BATTLE_ARRAY_REPONSE{7, record(1, kCard, 0, {}, {20}, {500})});
    deliver(s2c::SINGLE_BATTLE_ARRAY_REPONSE{7, record(1, kCard, 0, {}, {20}, {500})});
    EXPECT_EQ(slotValue(*five, 2, kForce), 105);
}

TEST_F(StrategyCardTest, AStarUpRenewsTheDeduceAttributesAndADeduceRenewsTheResearch) {
    // Deduce level 2 gives nothing at star 0, whose deduce column is 0; star 1's gives 10 a level.
    login({record(1, kCard, 0, {200})});
    const auto card = cards->getStrategyCardByGmid(1);
    EXPECT_EQ(slotValue(*card, 2, kForce), 100);
    deliver(s2c::SINGLE_BATTLE_ARRAY_REPONSE{2, record(1, kCard, 1, {200})});
    EXPECT_EQ(slotValue(*card, 2, kForce), 200 + 20);

    login({record(2, kCard, 1, {0}, {20}, {500})});
    const auto researched = cards->getStrategyCardByGmid(2);
    EXPECT_EQ(slotValue(*researched, 2, kForce), 210);
    deliver(s2c::SINGLE_BATTLE_ARRAY_REPONSE{5, record(2, kCard, 1, {200})});
    EXPECT_EQ(slotValue(*researched, 2, kForce), 220 + 11);  // ceil(220 * 5%)
    // Deduce experience below the first level's gives no deduce level.
    deliver(s2c::SINGLE_BATTLE_ARRAY_REPONSE{5, record(2, kCard, 1, {49})});
    EXPECT_EQ(researched->deduceLevels()[0], 0);
    EXPECT_EQ(ops, (std::vector<int>{2, 5, 5}));
}

TEST_F(StrategyCardTest, RaisingChecksTheCapsAndTheBag) {
    login({record(1, kCard, 5), record(2, kCard, 0, {}, {}, {}, 20), record(3, kCard, 0)});
    const auto top = cards->getStrategyCardByGmid(1);
    std::map<int, long long> bag{{6101, 1000}, {1001, 1000}, {6201, 5}};
    const auto count = [&](int item) { return bag[item]; };
    EXPECT_FALSE(top->canStarUp(count));
    EXPECT_EQ(top->getCanStarUpTimes(count), 0);
    // At the star's intensify cap, materials do not help.
    EXPECT_FALSE(cards->getStrategyCardByGmid(2)->canInstenify(count));
    EXPECT_TRUE(cards->getStrategyCardByGmid(3)->canInstenify(count));
    // Exactly the materials of two star steps (10 + 20 pieces, 5 + 10 pills).
    bag = {{6101, 30}, {1001, 15}};
    EXPECT_EQ(cards->getStrategyCardByGmid(3)->getCanStarUpTimes(count), 2);
    bag = {{6101, 29}, {1001, 15}};
    EXPECT_EQ(cards->getStrategyCardByGmid(3)->getCanStarUpTimes(count), 1);
}

TEST_F(StrategyCardTest, DressingMovesACardBetweenTheTravelTeamsAndUndressesWhatItReplaces) {
    login({record(1, kCard), record(2, kOtherCard)}, {{11, 1}, {99, 42}});
    const auto a = cards->getStrategyCardByGmid(1), b = cards->getStrategyCardByGmid(2);
    dressing(1, 10, 1);
    EXPECT_EQ(cards->getStrategyCardByStrategyType(10), a);
    EXPECT_EQ(cards->getStrategyCardByStrategyType(11), nullptr);
    EXPECT_FALSE(a->checkInStrategyByType(11));

    // Dressing another card on the type takes the first off it, so the bag shows it again.
    dressing(1, 10, 2);
    EXPECT_FALSE(a->checkInStrategy());
    EXPECT_EQ(cards->getListForBag().size(), 1u);
    dressing(1, 5, 1);
    EXPECT_TRUE(b->checkInStrategyByType(10));

    // Undressing keeps no card on the type, whatever id the reply names.
    dressing(2, 10, 2);
    EXPECT_EQ(cards->getStrategyCardByStrategyType(10), nullptr);
    EXPECT_FALSE(b->checkInStrategy());
}

TEST_F(StrategyCardTest, ListsPutTheWornCardFirstAndBreakTiesByItemId) {
    login({record(1, kOtherCard, 0, {}, {}, {}, 3), record(2, kCard, 0, {}, {}, {}, 3),
           record(3, kCard, 0, {}, {}, {}, 1)});
    dressing(1, 1, 3);
    const auto list = cards->getCardList(StrategyCardManager::sortByIntensify, 1);
    std::vector<std::int64_t> order;
    for (const auto& c : list) order.push_back(c->getGmId());
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(cards->getCardIndexByGmid(2), 2);
    EXPECT_EQ(cards->getCardByIndex(1)->getGmId(), 1);
}

TEST_F(StrategyCardTest, SalesOfUnknownCardsAndRestartsLeaveNothingBehind) {
    login({record(1, kCard)}, {{1, 1}});
    deliver(s2c::SALE_BATTLE_ARRAY_REPONSE{77});
    EXPECT_EQ(sales, 0);
    deliver(s2c::SINGLE_BATTLE_ARRAY_REPONSE{1, record(77, kCard)});
    EXPECT_TRUE(ops.empty());  // an update for a card not in the store sends nothing
    cards->restart();
    EXPECT_EQ(cards->getStrategyCardByStrategyType(1), nullptr);
    login({record(1, kCard)}, {});
    EXPECT_EQ(cards->getStrategyCardByStrategyType(1), nullptr);
    deliver(s2c::SALE_BATTLE_ARRAY_REPONSE{1});
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(cards->getCardMaxNumber(), 0);
}

TEST_F(StrategyCardTest, DeduceConditionsTakeTheBestSatisfiedRowAndNameTheNext) {
    struct Case {
        Ints levels;
        int value;
        std::optional<int> nextLevel;
    };
    for (const Case& c : {Case{{7, 6, 4}, 10, 6}, Case{{1, 1, 1}, 0, 3}, Case{{9, 9, 9}, 30, std::nullopt}}) {
        const auto [value, next] = cards->getAddDeduceConditionValue(4, c.levels);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(next ? std::optional<int>(next->level) : std::nullopt, c.nextLevel);
    }
    EXPECT_EQ(cards->getByExpLevel(0, 4).first, 0);
    EXPECT_EQ(cards->getByExpLevel(200, 4).first, 2);
    EXPECT_EQ(cards->getByExpLevel(std::nullopt, 4), (std::pair(0, 10)));
}

}  // namespace
}  // namespace nf::test::strategy_card_test
