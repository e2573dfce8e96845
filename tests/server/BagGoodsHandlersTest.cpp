// The stand-in's use of goods, choice boxes, item-piece merges and goods sales: a malformed, unheld or unaffordable
// request is refused with its reason and changes nothing; a good one takes what it costs and gives what it says, once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "common/ServerTables.h"
#include "login/Players.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "support/StandInClient.h"
#include "tables/BoxKeyCoupleColumns.h"
#include "tables/GiftPackDataColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf {
namespace {

constexpr int kBadRequest = 1, kNotEnough = 5, kNotEnoughCoin = 6;
constexpr int kChoiceBox = 5008, kPlainBox = 5001;  // two of six: souls, a gem, an essential, coins, iron, a hero
constexpr int kIron = 1102, kGem = 1212;
constexpr int kCoinBagPiece = 6901, kCoinBag = 30003, kCoinBagMerge = 5;  // ten pieces and 1000 coins a bag
constexpr int kCoin = 3;

struct BagGoodsHandlersTest : test::StandInClient {
    BagGoodsHandlersTest() : StandInClient("goods", Later) {
        protocol.add<s2c::REWARD_INFO>(scope, [&](const s2c::REWARD_INFO& m) { rewards.push_back(m), ++answers; });
        logIn();
        client.send(c2s::ITEM_USED{0});  // the bag's tables and starter pack exist from the first bag request on
        EXPECT_TRUE(until([&] { return !refusals.empty(); }));
        refusals.clear();
    }
    void give(int item, int count) {
        server.db().exec(
            "INSERT INTO bag_items VALUES (?, ?, ?) ON CONFLICT (account, item) DO UPDATE SET num = excluded.num",
            {account, std::int64_t{item}, std::int64_t{count}});
    }
    std::int64_t coins() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kCoin}})
            .value_or(0);
    }
    void setCoins(std::int64_t amount) {
        server.db().exec(
            "INSERT INTO resources VALUES (?, ?, ?) ON CONFLICT (account, kind) DO UPDATE SET amount = excluded.amount",
            {account, std::int64_t{kCoin}, amount});
    }

    std::vector<s2c::REWARD_INFO> rewards;
};

TEST_F(BagGoodsHandlersTest, AChoiceBoxGivesOnlyWhatWasChosenAndOnlyWhatIsHeld) {
    give(kChoiceBox, 2);
    give(kPlainBox, 1);
    struct Case {
        c2s::CHECK_BOX_USED request;
        int refusal;
        const char* why;
    };
    const Case refused[] = {
        {{kChoiceBox, std::vector<int>{}, 1}, kBadRequest, "nothing chosen"},
        {{kChoiceBox, std::vector<int>{1, 2, 3}, 1}, kBadRequest, "more than the box allows"},
        {{kChoiceBox, std::vector<int>{5, 5}, 1}, kBadRequest, "an entry twice"},
        {{kChoiceBox, std::vector<int>{0}, 1}, kBadRequest, "places count from 1"},
        {{kChoiceBox, std::vector<int>{7}, 1}, kBadRequest, "past the last entry"},
        {{kChoiceBox, std::vector<int>{4}, 0}, kBadRequest, "no box opened"},
        {{kChoiceBox, std::vector<int>{4}, 3}, kNotEnough, "more boxes than held"},
        {{kPlainBox, std::vector<int>{1}, 1}, kBadRequest, "a box without a choice"},
    };
    const auto before = coins();
    for (const auto& c : refused) EXPECT_EQ(answerTo(c.request), c.refusal) << c.why;
    EXPECT_EQ(held(kChoiceBox), 2);
    EXPECT_EQ(coins(), before);

    EXPECT_EQ(answerTo(c2s::CHECK_BOX_USED{kChoiceBox, std::vector<int>{5, 4}, 2}), 0);
    EXPECT_EQ(held(kChoiceBox), 0);
    EXPECT_EQ(held(kIron), 2 * 20 + 60) << "the starter pack's iron and two boxes' worth";
    EXPECT_EQ(coins(), before + 2 * 20000);
    EXPECT_EQ(held(kGem), 0) << "the gem was not chosen";
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.back().items.value_or(std::vector<s2c::DropItem>{}).size(), 2u);
}

// Mining's gem bags open into one gem of their level, of the player's choosing.
TEST_F(BagGoodsHandlersTest, AGemBagOpensIntoTheGemChosenOfItsLevel) {
    constexpr int kFirstBag = 40039, kSecondBag = 40040, kFirstHealthGem = 1231, kSecondSpeedGem = 1242;
    give(kFirstBag, 1);
    give(kSecondBag, 1);
    EXPECT_EQ(answerTo(c2s::CHECK_BOX_USED{kFirstBag, std::vector<int>{3, 4}, 1}), kBadRequest) << "one gem a bag";
    ASSERT_EQ(answerTo(c2s::CHECK_BOX_USED{kFirstBag, std::vector<int>{3}, 1}), 0);
    ASSERT_EQ(answerTo(c2s::CHECK_BOX_USED{kSecondBag, std::vector<int>{4}, 1}), 0);
    EXPECT_EQ(held(kFirstBag) + held(kSecondBag), 0);
    EXPECT_EQ(held(kFirstHealthGem), 1);
    EXPECT_EQ(held(kSecondSpeedGem), 1);
}

TEST_F(BagGoodsHandlersTest, ItemPiecesMergeOnlyWithEnoughPiecesAndCoins) {
    give(kCoinBagPiece, 25);
    setCoins(1500);
    const auto bags = held(kCoinBag);
    EXPECT_EQ(answerTo(c2s::COMPOSITE_ITEM_REQUEST{99, 1}), kBadRequest) << "no such merge";
    EXPECT_EQ(answerTo(c2s::COMPOSITE_ITEM_REQUEST{kCoinBagMerge, 0}), kBadRequest);
    EXPECT_EQ(answerTo(c2s::COMPOSITE_ITEM_REQUEST{kCoinBagMerge, 3}), kNotEnough) << "pieces for two only";
    EXPECT_EQ(answerTo(c2s::COMPOSITE_ITEM_REQUEST{kCoinBagMerge, 2}), kNotEnoughCoin) << "coins for one only";
    EXPECT_EQ(held(kCoinBagPiece), 25);
    EXPECT_EQ(coins(), 1500);
    EXPECT_EQ(answerTo(c2s::COMPOSITE_ITEM_REQUEST{kCoinBagMerge, 1}), 0);
    EXPECT_EQ(held(kCoinBagPiece), 15);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(held(kCoinBag), bags + 1);
}

TEST_F(BagGoodsHandlersTest, GoodsSellForTheirPriceOnlyAsFarAsHeld) {
    give(kIron, 5);
    setCoins(0);
    EXPECT_EQ(answerTo(c2s::ITEM_SELL{kIron, 6}), kNotEnough);
    EXPECT_EQ(answerTo(c2s::ITEM_SELL{kIron, -1}), kBadRequest);
    EXPECT_EQ(answerTo(c2s::ITEM_SELL{kCoinBag, 1}), kBadRequest) << "goods without a price";
    EXPECT_EQ(held(kIron), 5);
    EXPECT_EQ(answerTo(c2s::ITEM_SELL{kIron, 5}), 0);
    EXPECT_EQ(held(kIron), 0);
    EXPECT_GT(coins(), 0);
}

/// What a use of goods gives, one case a row: the goods, how many are used, and what grows by how much.
TEST_F(BagGoodsHandlersTest, UsedGoodsGiveWhatTheirRowSaysAndARefusedUseKeepsThem) {
    constexpr int kStamina = 1, kHeroListChallenges = 2, kTowerAttempts = 3;
    const auto counter = [&](int type) { return server::players::counter(server, account, type).value; };
    const auto ironHeld = [&] { return static_cast<int>(held(1101)); };
    const auto coinsHeld = [&] { return static_cast<int>(coins()); };
    struct Case {
        int item, count;
        std::function<int()> measure;
        int gain;
        const char* what;
    };
    const Case used[] = {
        {30010, 2, [&] { return counter(kStamina); }, 120, "two big stamina pills"},
        {1001, 1, [&] { return counter(kStamina); }, 10, "the small stamina pill of the drops"},
        {30011, 1, [&] { return counter(kHeroListChallenges); }, 5, "challenges of the heroes' list"},
        {30014, 1, [&] { return counter(kTowerAttempts); }, 5, "tower attempts"},
        {kCoinBag, 1, coinsHeld, 10000, "a coin bag"},
        {5006, 1, ironHeld, 5, "the key opens its box"},
        {30201, 1, ironHeld, 5, "a treasure map draws from its drop group, as many as it shows"},
        {40343, 1, coinsHeld, 20000, "the month cards' pair box"},
    };
    for (const Case& c : used) {
        give(c.item, c.count);
        const int before = c.measure();
        EXPECT_TRUE(refusalsOf(c2s::ITEMBATCH_USED{c.item, c.count}).empty()) << c.what;
        EXPECT_EQ(c.measure() - before, c.gain) << c.what;
        EXPECT_EQ(held(c.item), 0) << c.what;
    }
    EXPECT_EQ(held(5005), 1) << "one of the two starter boxes opened with the key";

    // Goods spent where they serve are not used from the bag, and a full counter takes no pill: all stay.
    give(1003, 2);
    give(1006, 1);
    give(30010, 1);
    server.db().exec("UPDATE counters SET value = 990 WHERE account = ? AND type = ?", {account, std::int64_t{1}});
    for (const int item : {1003, 1006, 30010})
        EXPECT_EQ(refusalsOf(c2s::ITEM_USED{item}), std::vector<int>{kBadRequest}) << item;
    EXPECT_EQ(held(1003), 2);
    EXPECT_EQ(held(1006), 1);
    EXPECT_EQ(held(30010), 1);
    EXPECT_EQ(counter(kStamina), 990);
}

TEST_F(BagGoodsHandlersTest, AnAccountHoldingAGoodOnceUnderTwoTemplatesHoldsTheOneThatTookItsPlace) {
    struct Folded {
        int was, is;
        const char* what;
    };
    const Folded folded[] = {{1002, 30010, "the big stamina pill"}, {1005, 30003, "the coin bag"}};
    for (const Folded& f : folded) {
        give(f.was, 4);
        give(f.is, 3);
    }
    refusalsOf(c2s::ITEM_USED{0});  // any bag request
    for (const Folded& f : folded) {
        EXPECT_EQ(held(f.was), 0) << f.what;
        EXPECT_EQ(held(f.is), 7) << f.what << ": the two counts add up";
    }
    refusalsOf(c2s::ITEM_USED{0});
    for (const Folded& f : folded) EXPECT_EQ(held(f.is), 7) << f.what << ": moved once";
}

/// Every goods row whose use the bag sends to the server (boxes without a choice, items of a kind without an action
/// of its own) is paid, so no use the bag offers is refused.
TEST_F(BagGoodsHandlersTest, EveryGoodsTheBagSendsAUseOfIsPaid) {
    constexpr int kItem = 3, kBox = 4, kRandomPack = 11, kSweepTicket = 50;
    // Kinds the bag does not offer, or answers on the client with a screen of their own.
    const std::set<int> notSent = {4, 18, 30, 31, 47, 49, 52};
    const auto& content = server.config().content;
    const auto packs = server::readTable<data::GiftPackDataColumns>(content);
    std::map<int, int> partners;  // a box needs its key, and the key opens its box
    for (const auto& [id, pair] : server::readTable<data::BoxKeyCoupleColumns>(content)) {
        partners[pair.goods_box_id] = pair.goods_box_key_id;
        partners[pair.goods_box_key_id] = pair.goods_box_id;
    }
    int tried = 0;
    for (const auto& [id, row] : server::readTable<data::ItemDataColumns>(content)) {
        const auto pack = packs.find(id);
        const bool sent = (row.type == kBox && !(pack != packs.end() && pack->second.select_count != 0)) ||
                          (row.type == kItem && !notSent.contains(row.kind)) || row.type == kRandomPack ||
                          row.type == kSweepTicket;
        if (!sent) continue;
        give(id, 1);
        if (partners.contains(id)) give(partners[id], 1);
        EXPECT_TRUE(refusalsOf(c2s::ITEM_USED{id}).empty()) << id << " " << row.name;
        ++tried;
    }
    EXPECT_GT(tried, 10);
}

}  // namespace
}  // namespace nf
