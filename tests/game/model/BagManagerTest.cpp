// The bag on the shipped tables: the entry's bag message, the add, change and delete records with their events, the
// finders, expiry, what using goods sends, and the red points.
#include <gtest/gtest.h>

#include "framework/core/LocalStore.h"
#include "game/common/DialogFixture.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GameEnums.h"
#include "game/features/bag/OpenMore.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/profile.h"
#include "support/StandIn.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using model::BagManager;
using T = data::EnumGameItemType;
// Feeds a BagManager the server's messages and checks the counts it keeps, the events it raises
// and the codes it sends. hold fills the bag, change delivers a single record, and the
// constructor's listeners store what was announced in added, changed and deleted. Those lists and
// sent grow over a whole test, so a size that stays the same shows that a step did nothing. The
// ids are rows of the shipped tables, on whose kinds, pairs and amounts the expectations rest.
// BagMergeTest has its own fixture, since merging costs the player coins.
constexpr int kPill = 1001, kGem = 1211, kGem2 = 1221, kBox = 5005, kKey = 5006, kCoinBag = 30003;
constexpr int kSoulExp = 4901, kSoulHero = 4027, kBookPiece = 3201, kGiftPack = 5001;
constexpr int kTypeItem = static_cast<int>(T::Item);

struct BagManagerTest : DialogFixture {
    BagManagerTest() {
        game.emplace<LocalStore>((dir.path() / "store.json").string());
        errors = &game.emplace<connection::ErrorCodeManager>();
        heroes = &game.emplace<model::CardRoleManager>();
        equipment = &game.emplace<model::EquipmentManager>();
        bag = &game.emplace<BagManager>();
        the<Director>().events().listen(scope, BagManager::ItemAdd,
                                        [this](const model::ItemPtr& i) { added.push_back(i); });
        the<Director>().events().listen(scope, BagManager::ItemChange,
                                        [this](const model::ItemChangeInfo& c) { changed.push_back(c); });
        the<Director>().events().listen(scope, BagManager::ItemDel,
                                        [this](const model::ItemPtr& i) { deleted.push_back(i); });
    }
    // Sends the whole list as one GET_BAG. A second call adds to the bag rather than replacing it:
    // holding one key twice gives two, with the boxes held before still there.
    void hold(std::vector<std::pair<int, int>> goods) {
        s2c::GET_BAG message;
        std::vector<s2c::BagItemRecord> items;
        for (const auto& [id, n] : goods) items.push_back({id, n});
        message.ItemInfo = items;
        receive(message);
    }
    // Type 0 adds num to what is held, 1 sets num as the new total and 2 removes the entry. The
    // equipment half stays empty, because a record that has one ignores its goods.
    void change(int type, int id, int num) {
        receive(s2c::CHANGED_STRUCT{type, std::nullopt, s2c::BagItemRecord{id, num}});
    }
    static std::vector<int> ids(const model::ItemList& list) {
        std::vector<int> out;
        for (const auto& i : list) out.push_back(i->id);
        return out;
    }
    int sentOf(std::uint16_t code) const { return static_cast<int>(std::count(sent.begin(), sent.end(), code)); }

    TempDir dir;
    connection::ErrorCodeManager* errors = nullptr;
    model::CardRoleManager* heroes = nullptr;
    model::EquipmentManager* equipment = nullptr;
    BagManager* bag = nullptr;
    Scope scope;
    std::vector<model::ItemPtr> added, deleted;
    std::vector<model::ItemChangeInfo> changed;
};

TEST_F(BagManagerTest, TheEntrySumsOneTemplateQuietlyAndRecordsKeepCountsAndEntries) {
    // The pill is listed twice and makes one entry of 2 + 5 = 7, so the bag has two entries, not
    // three.
    hold({{kPill, 2}, {kGem, 3}, {kPill, 5}});
    EXPECT_EQ(bag->getBagNum(), 2);
    EXPECT_EQ(bag->getItemNumById(kPill), 7);
    EXPECT_TRUE(added.empty()) << "the login contents raise no ItemAdd";

    change(0, kPill, 4);  // an add of a held template raises its count; the event carries the record's count
    EXPECT_EQ(bag->getItemNumById(kPill), 11);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->num, 4);

    change(1, kGem, 0);  // a change holds the new total: 0 keeps the entry
    EXPECT_EQ(bag->getItemNumById(kGem), 0);
    EXPECT_NE(bag->getItemById(kGem), nullptr);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].oldNum, 3);

    change(1, kBox, 9);  // goods not held: nothing
    change(2, kBox, 0);
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(bag->getItemById(kBox), nullptr);

    change(2, kGem, 0);
    EXPECT_EQ(bag->getItemById(kGem), nullptr);
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(bag->getItemNumById(kGem), 0) << "a count is 0, never absent";
}

// A count no bag holds is refused where it enters, the count kept, and adds stop at the largest count, so that no sum
// overflows.
TEST_F(BagManagerTest, CountsPastAnyBagAreRefusedAndAddsStopAtTheLargest) {
    hold({{kPill, 2}});
    // Both values are turned down for a held and for an unheld template, and the refused add
    // creates no entry.
    for (const int bad : {-1, 2147483647}) {
        change(1, kPill, bad);
        change(0, kGem, bad);
        EXPECT_EQ(bag->getItemNumById(kPill), 2) << bad;
        EXPECT_EQ(bag->getItemById(kGem), nullptr) << bad;
    }
    // This total is itself accepted. The next two adds would make 2,000,000,000 and then
    // 3,000,000,000, more than an int holds, so the count stays at the limit instead.
    change(1, kPill, 1'000'000'000);
    change(0, kPill, 1'000'000'000);
    change(0, kPill, 1'000'000'000);
    EXPECT_EQ(bag->getItemNumById(kPill), 1'000'000'000);
    // The capped adds still raise ItemAdd, whereas the refused records raised nothing.
    EXPECT_TRUE(changed.size() == 1u && added.size() == 2u);
}

TEST_F(BagManagerTest, ARecordWithAPieceAndGoodsTouchesOnlyThePiece) {
    s2c::HeroEquipRecord sword;
    sword.id = 2003;
    sword.userid = 77;
    sword.grow = 100;
    sword.base_attr = "2_62";
    receive(s2c::CHANGED_STRUCT{0, sword, s2c::BagItemRecord{kPill, 1}});
    EXPECT_NE(equipment->getEquipByGmid(77), nullptr);
    EXPECT_EQ(bag->getItemById(kPill), nullptr);
    // One message deletes the sword and adds two pills. The count of 2, not 3, shows that the pill
    // sent along with the sword was dropped and not kept for later.
    receive(s2c::MULTIPLE_UPDATE{
        std::vector<s2c::BagChangeRecord>{{2, sword, std::nullopt}, {0, std::nullopt, s2c::BagItemRecord{kPill, 2}}}});
    EXPECT_EQ(equipment->getEquipByGmid(77), nullptr);
    EXPECT_EQ(bag->getItemNumById(kPill), 2);
}

TEST_F(BagManagerTest, FindersByTypeAndKindCompareKindsAsTheyAreWritten) {
    hold({{kSoulExp, 1}, {kSoulHero, 2}, {kGem, 1}, {kGem2, 1}, {kBookPiece, 3}, {kPill, 1}});
    const int soul = static_cast<int>(T::Soul), gem = static_cast<int>(T::Gem);
    EXPECT_EQ(ids(bag->getItemByKind(soul, std::string("3"))), std::vector<int>{kSoulExp});
    EXPECT_EQ(ids(bag->getItemByKind(soul, std::vector<std::string>{"3"})), std::vector<int>{kSoulExp});
    // An empty list of kinds matches nothing, while a missing type, as asked for below, means no
    // filter and returns the whole bag.
    EXPECT_TRUE(bag->getItemByTypeWithKind(soul, {}).empty());
    EXPECT_EQ(ids(bag->getItemByTypeWithKind(soul, {3})), std::vector<int>{kSoulExp});
    // Asking for a type twice gives each gem twice, side by side: the walk goes over the bag's
    // entries and, for each, over the types. A caller that wants no repeats must pass distinct
    // types.
    EXPECT_EQ(ids(bag->getItemByType(std::vector<int>{gem, gem})), (std::vector<int>{kGem, kGem, kGem2, kGem2}));
    EXPECT_EQ(bag->getItemByType(std::nullopt).length(), bag->getBagNum());
    EXPECT_EQ(ids(bag->getBagDisplaySoul()), std::vector<int>{kSoulHero});
}

TEST_F(BagManagerTest, ExpiredPropsLeaveTheBagWhenTheListIsAskedFor) {
    hold({{kPill, 1}, {kCoinBag, 1}});
    // The limit is in seconds since 1970, and 0 means that the goods do not expire, so the coin
    // bag stays.
    bag->getItemById(kPill)->limitTimestamp = 1;  // long past
    bag->getItemById(kCoinBag)->limitTimestamp = 0;
    // Asking for the list is what removes the pill and raises ItemDel, so this getter changes the
    // bag.
    EXPECT_EQ(ids(bag->getDaojuItemList()), std::vector<int>{kCoinBag});
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]->id, kPill);
    EXPECT_EQ(bag->getItemById(kPill), nullptr);
}

// Ticket 5009 lapses at 2027/02/11 23:59:59 in the server's zone; other goods carry no time_out.
TEST_F(BagManagerTest, GoodsWithATimeOutCarryTheirExpiryFromTheTable) {
    constexpr int kTicket = 5009;
    // The table's time is read as UTC+8, which makes it 15:59:59 UTC on the same day.
    constexpr double kTicketExpiry = 1802361599;
    hold({{kTicket, 1}, {kPill, 1}});
    EXPECT_EQ(bag->isTimeLimit(*bag->getItemById(kTicket)), (std::pair<bool, double>{true, kTicketExpiry}));
    EXPECT_EQ(bag->getItemById(kTicket)->limitTimestamp, kTicketExpiry);
    EXPECT_EQ(bag->isTimeLimit(*bag->getItemById(kPill)), (std::pair<bool, double>{false, 0}));
    EXPECT_EQ(bag->getItemById(kPill)->limitTimestamp, 0);
}

TEST_F(BagManagerTest, TheWarningShownTodayHoldsForTheDayAcrossALogin) {
    // The bag stays empty, so getTimeLimitItem gives null both times and the state alone carries
    // the difference: 3 survives restart, reset_24 puts it back to 0, and the next search leaves
    // 1.
    bag->timeLimitState3();
    bag->restart();
    EXPECT_EQ(bag->isTipTimeLimitState, BagManager::Limit_Time_State_3);
    EXPECT_EQ(bag->getTimeLimitItem(), nullptr);
    bag->reset_24();
    EXPECT_EQ(bag->isTipTimeLimitState, BagManager::Limit_Time_State_0);
    EXPECT_EQ(bag->getTimeLimitItem(), nullptr);
    EXPECT_EQ(bag->isTipTimeLimitState, BagManager::Limit_Time_State_1) << "looked for: nothing expires";
}

TEST_F(BagManagerTest, UsingGoodsSendsOneAtOnceAndOpensTheChooserForSeveral) {
    hold({{kCoinBag, 1}, {kPill, 3}});
    // The player has a count map of its own beside the bag's entries; it gets the same 3 before
    // the chooser opens.
    player->bag[kPill] = 3;
    bag->useItem(kCoinBag);
    EXPECT_EQ(sentOf(c2s::ITEM_USED::code), 1);
    EXPECT_TRUE(bag->isUseItem);
    bag->useItem(kPill);  // three held: the count chooser
    EXPECT_EQ(sentOf(c2s::ITEM_USED::code), 1);
    EXPECT_NE(dynamic_cast<bag::OpenMore*>(alerts->getTopLayer()), nullptr);
    bag->useItem(4999);  // not held: logged, nothing sent
    EXPECT_EQ(sentOf(c2s::ITEM_USED::code), 1);
    // The open chooser is closed first, so that the one found below must come from the next call.
    alerts->close();
    bag->useItem(kCoinBag, false);  // as the coin shortage asks: the chooser even for one
    EXPECT_EQ(sentOf(c2s::ITEM_USED::code), 1);
    EXPECT_NE(dynamic_cast<bag::OpenMore*>(alerts->getTopLayer()), nullptr);
}

TEST_F(BagManagerTest, ARefusedUseLeavesNothingInFlight) {
    hold({{kCoinBag, 1}});
    bag->useItem(kCoinBag);
    ASSERT_TRUE(bag->isUseItem);
    // The error names the code of the message it refuses. No result follows a refusal, so this is
    // what ends the pending use.
    receive(s2c::ERROR_CODE{c2s::ITEM_USED::code, 5});
    EXPECT_FALSE(bag->isUseItem);
    bag->useBatchItem(kCoinBag, 1);
    receive(s2c::ITEMBATCH_USED_RESULT{kCoinBag, 1});
    EXPECT_FALSE(bag->isUseItem);
}

TEST_F(BagManagerTest, AKeyedBoxOpensOnlyWithItsKeyAndCountsTheSmallerOfTheTwo) {
    // Code 1 means that neither half is held, 2 that the box is there without its key, and 3 that
    // the goods belong to no such pair.
    EXPECT_EQ(bag->isBoxHaveKeyToOpen(kBox).code, 1);
    hold({{kBox, 3}});
    EXPECT_EQ(bag->isBoxHaveKeyToOpen(kBox).code, 2);
    EXPECT_EQ(bag->isBoxHaveKeyToOpen(kKey).code, 2) << "the key finds its pair too";
    EXPECT_EQ(bag->isBoxHaveKeyToOpen(kPill).code, 3);
    EXPECT_FALSE(bag->isCanProp(kBox));
    hold({{kKey, 1}});
    EXPECT_TRUE(bag->isCanProp(kBox));
    bag->useItem(kBox);  // three boxes, one key: one at once
    EXPECT_EQ(sentOf(c2s::ITEM_USED::code), 1);
    // No answer came to the use above, so the three boxes and the first key are still held. This
    // makes two keys, and min(3, 2) = 2 opens the chooser, where min(3, 1) = 1 was sent at once.
    hold({{kKey, 1}});
    player->bag[kBox] = 3;
    bag->useItem(kBox);  // two keys now: the chooser
    EXPECT_EQ(sentOf(c2s::ITEM_USED::code), 1);
    auto* chooser = dynamic_cast<bag::OpenMore*>(alerts->getTopLayer());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->maxNum(), 2) << "as many as there are keys";
}

TEST_F(BagManagerTest, RedPointsAndRecruitingAnswerFromWhatIsHeld) {
    EXPECT_FALSE(bag->checkBagRedPoint());
    hold({{kGiftPack, 1}});
    EXPECT_TRUE(bag->checkBagRedPoint()) << "any box";
    // This item is built from its template and is not in the bag. An owned without a value is
    // distinct from an owned of false, which the hero's soul gives below.
    const auto exp = std::make_shared<model::GameItem>(kSoulExp);
    EXPECT_FALSE(bag->isRecruitEnabled(*exp).owned.has_value()) << "a soul of kind 3 answers a single false";
    hold({{kSoulHero, 1}});
    const auto state = bag->isCanZhaomu(kSoulHero);
    EXPECT_FALSE(state.recruitable);
    EXPECT_EQ(state.owned, false);
    const auto merge = bag->CanMergeItem(kPill);
    EXPECT_FALSE(merge.possible);
}

// A batch's toast is the goods' outline with "#num#" filled by what the whole count gave; a box's outline names no
// amount, so its batch shows nothing.
TEST_F(BagManagerTest, ABatchToastsTheOutlineWithWhatTheWholeCountGave) {
    // Gives an empty string when no toast is up, so the box's silent batch can be checked in the
    // same way as the coin bag's text.
    const auto toastText = [&]() -> std::string {
        auto* toast = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return toast ? toast->find<QKLabel>("text")->getText() : std::string();
    };
    hold({{kBox, 3}, {kCoinBag, 3}});
    bag->useBatchItem(kBox, 3);
    receive(s2c::ITEMBATCH_USED_RESULT{kBox, 3});
    EXPECT_FALSE(bag->isUseItem);
    EXPECT_EQ(toastText(), "");
    bag->useBatchItem(kCoinBag, 3);
    receive(s2c::ITEMBATCH_USED_RESULT{kCoinBag, 3});
    EXPECT_FALSE(bag->isUseItem);
    // Three bags at 10000 coins each.
    EXPECT_EQ(toastText(), "获得30000金币");
}

// Ten gold tokens (1007) make frame 4: a frame owned already is not made again, and the toast says why.
TEST_F(BagManagerTest, FrameGoodsMakeTheirFrameOnceAndThenSayItIsOwned) {
    constexpr int kToken = 1007, kFrame = 4;
    game.emplace<profile::HeadPicFrameManager>();
    hold({{kToken, 10}});
    bag->useItem(kToken);
    EXPECT_EQ(sentOf(c2s::MERGE_EQUIPMENT::code), 1);
    receive(s2c::HEAD_PIC_FRAME_RESULT{std::vector<s2c::HeadPicFrameEntry>{{kFrame, 0, false, 0}}, std::nullopt});
    // No record has taken the tokens away, so all ten are still held: it is the owned frame, not a
    // shortage, that stops the second merge.
    bag->useItem(kToken);
    EXPECT_EQ(sentOf(c2s::MERGE_EQUIPMENT::code), 1);
    auto* toast = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->find<QKLabel>("text")->getText(), data::text("BagManager_unlock_no_compound"));
}

// Coin-bag pieces (6901): ten of them and 1000 coins make one bag, so a merge is counted by both.
struct BagMergeTest : PlayerFixture {
    BagMergeTest() {
        makePlayer();
        bag = &game.emplace<BagManager>();
        s2c::GET_BAG held;
        held.ItemInfo = std::vector<s2c::BagItemRecord>{{kPieces, 25}};
        deliver(held);
    }
    // Delivers a full PLAYER_INFO, so the fields other than the coins repeat the same values. The
    // server's time is in milliseconds, the device's clock in seconds.
    void coins(long long amount) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = 30;
        info.coin = amount;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(info);
    }
    static constexpr int kPieces = 6901;
    BagManager* bag = nullptr;
};

TEST_F(BagMergeTest, PiecesMergeAsOftenAsBothThePiecesAndTheCoinsAllow) {
    // The 25 pieces allow 25 / 10 = 2 merges. 2500 coins allow 2 as well, 25000 would allow 25,
    // and 900 do not pay for one.
    coins(2500);
    EXPECT_EQ(bag->CanMergeItem(kPieces).times, 2);
    EXPECT_TRUE(bag->CanMergeItem(kPieces).possible);
    coins(25000);
    EXPECT_EQ(bag->CanMergeItem(kPieces).times, 2) << "no more than the pieces make";
    coins(900);
    EXPECT_FALSE(bag->CanMergeItem(kPieces).possible);
    EXPECT_EQ(bag->CanMergeItem(kPieces).times, 0);
}

}  // namespace
}  // namespace nf::test
