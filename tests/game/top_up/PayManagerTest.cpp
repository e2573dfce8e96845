// What the top-up manager works out for the screens from the server's records: the ingots of a purchase (first,
// repeat, month card), the rows' badges, the purchases' money, the double offers, the VIP progress, and the month
// cards' statuses in UTC+8 days.
#include <gtest/gtest.h>

#include <climits>

#include "framework/platform/QKNativeBridge.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/SorvelSdk.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/PayResultLayer.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/ScriptedHost.h"

namespace nf::test {
namespace {

using top_up::MonthCardManager;
using top_up::PayManager;

// The tests drive the managers as the server would: they deliver a message and then read what the
// manager answers. Both pointers refer to objects held by the game, so they are not deleted here.
struct PayManagerTest : PlayerFixture {
    PayManagerTest() {
        game.emplace<ViewDataCache>();
        pay = &game.emplace<PayManager>();
        cards = &game.emplace<MonthCardManager>();
        makePlayer();
    }
    // Sends the records as one list. Each pairs a row with its number of purchases, so {8, 2}
    // means that row 8 was bought twice.
    void bought(std::vector<s2c::PayRecord> records) {
        s2c::PAY_RECORD_LIST list;
        list.recordList = std::move(records);
        deliver(list);
    }
    // The level comes first here, but the message takes the total first; swapping the arguments
    // would still compile.
    void vip(int level, std::int64_t total) { deliver(s2c::RECHARGE_INFO{total, level}); }
    PayManager* pay = nullptr;
    MonthCardManager* cards = nullptr;
};

TEST_F(PayManagerTest, APurchaseShowsTheFirstBonusOnceAndTheMonthCardsNever) {
    // Row 2 sells 300 with 30 on a repeat; the first purchase's multiple is 1.
    ASSERT_EQ(PayManager::firstMultiple(), 1);
    EXPECT_TRUE(pay->IsUserFirstPay());
    EXPECT_EQ(pay->getTotalRecharge(), 0);
    // The pair holds the row's own ingots and then the bonus: 300 and 300 x 1. With the repeat's
    // 30 on top, the completed purchase below comes to 300 + 300 + 30 = 630.
    EXPECT_EQ(pay->getSyceeNumDetail(2), std::make_pair(std::int64_t{300}, std::int64_t{300}));
    EXPECT_EQ(pay->getSyceeNumForPayCompelete(2), 630);  // the whole of it: the extra counts here too
    // Rows 7 and 11 have not been bought either, yet their bonus is 0, because month cards are
    // left out of the first bonus.
    EXPECT_EQ(pay->getSyceeNumDetail(7), std::make_pair(std::int64_t{250}, std::int64_t{0}));
    EXPECT_EQ(pay->getSyceeNumDetail(11), std::make_pair(std::int64_t{980}, std::int64_t{0}));
    // A row that is not in the table gives a pair of zeros, so a caller needs no check of its own
    // beforehand.
    EXPECT_EQ(pay->getSyceeNumDetail(99), std::make_pair(std::int64_t{0}, std::int64_t{0}));

    bought({{2, 1}, {8, 2}, {3, 0}});
    EXPECT_EQ(pay->getSyceeNumDetail(2), std::make_pair(std::int64_t{300}, std::int64_t{30}));
    EXPECT_EQ(pay->getSyceeNumForPayCompelete(2), 330);
    EXPECT_FALSE(pay->isHavePay(3));  // listed with no purchase
    // Row 2 costs 30 and row 8 costs 648, which makes 1326; row 3 is listed with a count of 0 and
    // adds nothing.
    EXPECT_EQ(pay->getTotalRecharge(), 30 + 2 * 648);
    EXPECT_FALSE(pay->IsUserFirstPay());
    // The dearest single purchase is 648, which reaches 198 but not 649. The total of 1326 would
    // pass both, so the sum is not what is compared.
    EXPECT_TRUE(pay->IsFirstPayMore(198));
    EXPECT_FALSE(pay->IsFirstPayMore(649));
}

TEST_F(PayManagerTest, BadgesPromiseWhatTheNextPurchaseAdds) {
    struct Case {
        int row;
        bool boughtBefore;
        bool firstMark;
        // No value and zero are different answers: row 1 once bought has no amount at all, while
        // row 11 has an amount of 0.
        std::optional<std::int64_t> amount;
        bool doubled;
    };
    s2c::DOUBLE_RECHARGE_INFO_LIST offers;
    // The second number is a percentage of the row's ingots, so 200 adds another 680 to row 3: 68
    // + 680 = 748 on a repeat and 680 + 680 = 1360 on a first purchase.
    offers.list = std::vector<s2c::DoubleRecharge>{{3, 200}};
    deliver(offers);
    const Case cases[] = {
        {2, false, true, 300, false},           // sycee x the first multiple
        {2, true, false, 30, false},            // the repeat's extra
        {1, true, false, std::nullopt, false},  // bought, no extra, no offer: no badge
        {3, true, false, 680 + 68, true},       // the double offer on top of the extra
        {3, false, true, 680 + 680, true},      // and on top of the first bonus
        {11, false, true, 0, false},            // a month card's first purchase earns no first bonus
    };
    for (const Case& c : cases) {
        // Whether the row was bought is passed in, so no purchase records are delivered; the
        // double offer still comes from the list delivered above.
        const auto badge = top_up::rechargeBadge(c.row, c.boughtBefore);
        // The row printed on a failure does not name the case by itself, since rows 2 and 3 each
        // appear both as bought and as not bought.
        EXPECT_EQ(badge.firstMark, c.firstMark) << c.row;
        EXPECT_EQ(badge.amount, c.amount) << c.row;
        EXPECT_EQ(badge.doubled, c.doubled) << c.row;
    }
}

TEST_F(PayManagerTest, DoubleOffersAreCountedOnceEachAndALaterListReplacesThem) {
    s2c::DOUBLE_RECHARGE_INFO_LIST offers;
    // The rows arrive out of order and row 3 comes twice, so the checks below cover the sorting by
    // row as well as the replacement.
    offers.list = std::vector<s2c::DoubleRecharge>{{3, 150}, {1, 200}, {5, 100}, {3, 120}};
    deliver(offers);
    EXPECT_EQ(pay->getDoubleRechargeListNum(), 2);  // row 5 at 100 percent is no offer
    EXPECT_EQ(pay->getDoubleRechargeByIndex(1), std::make_pair(1, 1.0));
    // The index counts from 1, and the share is what lies above 100 percent. The doubles are
    // compared exactly: 20 / 100.0 equals the literal 0.2, but 1.2 - 1 falls just short of it and
    // would fail here.
    EXPECT_EQ(pay->getDoubleRechargeByIndex(2), std::make_pair(3, 0.2));  // the later entry of row 3
    // Past the end the answer is a pair of zeros, not an error.
    EXPECT_EQ(pay->getDoubleRechargeByIndex(3), std::make_pair(0, 0.0));
    EXPECT_EQ(top_up::ratioText(0.5), "0.5");
    // A message without offers clears the earlier ones, so an ended promotion leaves nothing
    // behind.
    deliver(s2c::DOUBLE_RECHARGE_INFO_LIST{});
    EXPECT_EQ(pay->getDoubleRechargeListNum(), 0);
}

TEST_F(PayManagerTest, VipProgressReadsTheNextLevelsThresholdAndEndsAtTheTop) {
    vip(3, 150);
    EXPECT_EQ(pay->getNextVip(), 4);
    EXPECT_EQ(pay->getNextVipNeedMoney(), 200);
    // The fourth level needs 200 in all and 150 is paid, so 50 is still missing.
    EXPECT_EQ(pay->getNextNeedMoney(), 50);
    EXPECT_EQ(pay->getReward(3).length(), 3);
    vip(18, 250000);
    // At the top level -1 stands for "no next level" in all three answers; a screen has to test
    // for it before it shows a sum or a progress bar.
    EXPECT_EQ(pay->getNextVip(), -1);
    EXPECT_EQ(pay->getNextVipNeedMoney(), -1);
    EXPECT_EQ(pay->getNextNeedMoney(), -1);
    EXPECT_EQ(pay->getNeedMoneyVip(18), 200000);
    // Brings back a level that has a successor, so that a kept state (4) can be told from the top
    // level's -1. For INT_MAX the next level could not even be computed, as adding one overflows
    // an int.
    vip(3, 150);
    vip(INT_MAX, 150);  // no such level: refused, so the next level is still the fourth
    EXPECT_EQ(pay->getNextVip(), 4);
}

TEST_F(PayManagerTest, VipGiftsCountAsClaimedOnlyWhenTheServerListsThem) {
    // A gift counts as unclaimed in three ways: before any list has come, when it is listed as
    // false, and when the list leaves it out.
    EXPECT_FALSE(pay->isHaveGetVipReward(1));
    s2c::VIP_REWARD_LIST list;
    list.rewardList = std::vector<s2c::VipRewardState>{{1, true}, {2, false}};
    deliver(list);
    EXPECT_TRUE(pay->isHaveGetVipReward(1));
    EXPECT_FALSE(pay->isHaveGetVipReward(2));
    EXPECT_FALSE(pay->isHaveGetVipReward(3));
}

TEST_F(PayManagerTest, TheVipRuleAllowsPaidUsesBelowTheLevelsAllowance) {
    auto& rules = game.emplace<top_up::VipRuleManager>();
    EXPECT_EQ(top_up::VipRuleManager::allowedUses(2000, 0), 2);
    EXPECT_EQ(top_up::VipRuleManager::allowedUses(2000, 1), 3);
    EXPECT_EQ(top_up::VipRuleManager::allowedUses(8888, 12), 6);  // the row of the highest lower level
    EXPECT_EQ(top_up::VipRuleManager::allowedUses(424242, 5), 0);
    // Level 1 matters here: two uses are below its allowance of 3, but would already exhaust the 2
    // of level 0.
    vip(1, 6);
    EXPECT_TRUE(rules.showUsedGoldTimeLayer(2, 2000, ""));
    EXPECT_EQ(rules.getFriendNum(), 50);
}

TEST_F(PayManagerTest, OnAPhoneTheBillGoesToThePlatformsPaymentAndNothingElseHappensUntilTheServerConfirms) {
    auto host = std::make_shared<ScriptedHost>();
    auto& bridge = game.emplace<QKNativeBridge>(TargetPlatform::Android, host);
    game.emplace<QKPluginsQuick, QKPlugins>("http://127.0.0.1/", bridge);
    // Drops the calls made while the bridge and plugins were set up, so that the count at the end
    // covers the bill alone.
    host->calls.clear();
    deliver(s2c::PAY_BILL_NO{"B-17", 2, "300元宝", 30});
    // This local is the recorded call and hides the fixture's pointer of the same name.
    const auto* pay = host->last("SDKPay");
    ASSERT_NE(pay, nullptr);
    ASSERT_EQ(pay->list.size(), 4u);
    EXPECT_EQ(std::get<std::string>(pay->list[0]), "B-17");
    EXPECT_EQ(std::get<double>(pay->list[1]), 2.0);
    EXPECT_EQ(std::get<std::string>(pay->list[2]), "300元宝");
    EXPECT_EQ(std::get<double>(pay->list[3]), 30.0);
    // The signature declares a string, an int, a string and an int with no return value. The
    // scripted host keeps the ints as doubles, so they are read back as such.
    EXPECT_EQ(pay->signature, "(Ljava/lang/String;ILjava/lang/String;I)V");
    EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(PayManagerTest, WhereTheBuildBindsThePublishersSdkTheBillIsPaidThroughItAndItsAnswerShowsNoResult) {
    auto host = std::make_shared<ScriptedHost>();
    auto& bridge = game.emplace<QKNativeBridge>(TargetPlatform::Android, host);
    auto& plugins = game.emplace<QKPluginsQuick, QKPlugins>("http://127.0.0.1/", bridge);
    auto& sdk = game.emplace<SorvelSdkAndroid>(bridge, plugins, nullptr);
    host->calls.clear();
    deliver(s2c::PAY_BILL_NO{"B-18", 7, "小月卡", 25});
    // The platform's own call is still made here; the SDK's payment comes in addition to it, not
    // in its place.
    ASSERT_NE(host->last("SDKPay"), nullptr);
    // Named differently from the fixture's pay, which the last check of this test still needs.
    const auto* paid = host->last("pay");
    ASSERT_NE(paid, nullptr);
    ASSERT_EQ(paid->list.size(), 8u);
    EXPECT_EQ(std::get<double>(paid->list[0]), 25.0);
    EXPECT_EQ(std::get<double>(paid->list[1]), 10.0);         // the rate
    EXPECT_EQ(std::get<std::string>(paid->list[4]), "月卡");  // a month card's bill
    EXPECT_EQ(std::get<std::string>(paid->list[5]), "B-18");  // the product, and
    EXPECT_EQ(std::get<std::string>(paid->list[7]), "B-18");  // the order it names
    // The SDK's word on the payment, success or failure, makes no result: only the server's confirmation does.
    for (const char* answer : {"5", "6"}) sdk.SorvelSDKCallBack(answer, "");
    EXPECT_TRUE(pay->waitingResults().empty());
}

// --- month cards ---------------------------------------------------------------------------------------------------

struct MonthCardTest : PayManagerTest {
    /// The server clock: the player record's offset onto the device clock.
    std::int64_t now() const { return static_cast<std::int64_t>(player->getNowtime()); }
    // Takes seconds, like now(), and converts them to the milliseconds of the message.
    s2c::ContractRecord card(int id, std::int64_t endSeconds, std::int64_t lastSeconds) {
        return {id, 1000, endSeconds * 1000, lastSeconds * 1000};
    }
    // Unlike the times given to card(), pairMs is already in milliseconds, so callers multiply by
    // 1000 themselves.
    void report(std::vector<s2c::ContractRecord> records, std::optional<std::int64_t> pairMs = std::nullopt) {
        s2c::CONTRACT_INFO info;
        info.info = std::move(records);
        info.lastGotCardRewardTime = pairMs;
        deliver(info);
    }
    static constexpr std::int64_t kDay = 86400;
};

TEST_F(MonthCardTest, BeforeAnyReportBothCardsAreOnOfferForThirtyDays) {
    EXPECT_EQ(cards->getCardState(), 0);
    for (int kind : {1, 2, 3}) EXPECT_FALSE(cards->isExistMonthCard(kind));
    EXPECT_EQ(cards->getBtnStatus(1).btnStatus, MonthCardManager::BTN_STATUS_PAY);
    // With the buy button showing, the day is the length on offer, not a number of days left.
    EXPECT_EQ(cards->getBtnStatus(2).day, 30);
    EXPECT_EQ(cards->getBtnStatus(1).YB, 100);
    EXPECT_EQ(cards->getBtnStatus(2).YB, 300);
    EXPECT_EQ(cards->getBtnStatus(1).RMB, 25);
    EXPECT_FALSE(cards->IsMonthCardCanGet());
    EXPECT_EQ(cards->getBtnStatus(3).btnStatus, MonthCardManager::BTN_STATUS_PAY);
}

TEST_F(MonthCardTest, DaysLeftCountUtc8DaysAndAClaimTakesTodayOff) {
    const std::int64_t t = now();
    report({card(1, t + 5 * kDay, t - kDay)});
    EXPECT_EQ(cards->getBtnStatus(1).btnStatus, MonthCardManager::BTN_STATUS_GET);
    EXPECT_EQ(cards->getBtnStatus(1).day, 5);
    EXPECT_TRUE(cards->IsMonthCardCanGet());
    // The state is 0 with no card in force, 1 or 2 for that card alone, and 3 for both.
    EXPECT_EQ(cards->getCardState(), 1);
    // Same end, but claimed today: 5 - 1 = 4 days remain.
    report({card(1, t + 5 * kDay, t)});
    EXPECT_EQ(cards->getBtnStatus(1).btnStatus, MonthCardManager::BTN_STATUS_GOT);
    EXPECT_EQ(cards->getBtnStatus(1).day, 4);
    EXPECT_FALSE(cards->IsMonthCardCanGet());
}

TEST_F(MonthCardTest, ACardEndingLaterTodayStaysInForceAfterItsLastClaim) {
    // The device clock starts at 08:00 UTC+8; the card ends at 20:00 the same day.
    const std::int64_t t = now();
    report({card(2, t + 12 * 3600, t - kDay)});
    EXPECT_EQ(cards->getBtnStatus(2).btnStatus, MonthCardManager::BTN_STATUS_GET);
    EXPECT_EQ(cards->getBtnStatus(2).day, 0);
    // Today was the last day, so its claim leaves nothing and the button offers a new card for 30
    // days. The card itself runs until 20:00, so the button's status must not be used to tell
    // whether a card is in force.
    report({card(2, t + 12 * 3600, t)});
    EXPECT_EQ(cards->getBtnStatus(2).btnStatus, MonthCardManager::BTN_STATUS_PAY);
    EXPECT_EQ(cards->getBtnStatus(2).day, 30);
    EXPECT_TRUE(cards->isExistMonthCard(2));
    EXPECT_EQ(cards->getCardState(), 2);
}

TEST_F(MonthCardTest, AnExpiredCardIsOnOfferAndTheDayTurnsAtMidnightUtc8) {
    const std::int64_t t = now();
    // Card 1 ended ten seconds ago, within the same UTC+8 day, so expiry goes by the second and
    // not by the day.
    report({card(1, t - 10, t - kDay), card(2, t + 9 * kDay, t)});
    EXPECT_EQ(cards->getBtnStatus(1).btnStatus, MonthCardManager::BTN_STATUS_PAY);
    EXPECT_EQ(cards->getBtnStatus(2).btnStatus, MonthCardManager::BTN_STATUS_GOT);
    // 16:00 UTC is midnight in UTC+8: the claim of the day before no longer counts.
    const double toMidnight = double(top_up::serverDay(t) + 1) * kDay - 8 * 3600 - double(t);
    // From 08:00 it is 16 hours, or 57600 seconds, to midnight. The two steps land one second
    // before it and one second after, with no new report between them, so the answer has to follow
    // the clock.
    step(toMidnight - 1);
    EXPECT_FALSE(cards->IsMonthCardCanGet());
    step(2);
    EXPECT_TRUE(cards->IsMonthCardCanGet());
}

TEST_F(MonthCardTest, ThePairRewardNeedsBothCardsAndAPastClaimTime) {
    const std::int64_t t = now();
    report({card(1, t + 3 * kDay, t - kDay), card(2, t + 3 * kDay, t - kDay)}, (t - kDay) * 1000);
    EXPECT_TRUE(cards->isExistMonthCard(3));
    EXPECT_EQ(cards->getCardState(), 3);
    EXPECT_EQ(cards->getBtnStatus(3).btnStatus, MonthCardManager::BTN_STATUS_GET);
    // Neither card has been claimed today, yet the pair's reward has: it keeps a claim time of its
    // own.
    report({card(1, t + 3 * kDay, t - kDay), card(2, t + 3 * kDay, t - kDay)}, t * 1000);
    EXPECT_EQ(cards->getBtnStatus(3).btnStatus, MonthCardManager::BTN_STATUS_GOT);
    // With -1 as the claim time the pair's reward is not open, even though both cards are in
    // force.
    report({card(1, t + 3 * kDay, t - kDay), card(2, t + 3 * kDay, t - kDay)}, -1);
    EXPECT_EQ(cards->getBtnStatus(3).btnStatus, MonthCardManager::BTN_STATUS_PAY);
    // Kind 3 can be asked about as the pair, but a record with that number is not taken as a card,
    // and the two cards reported before stay.
    report({card(3, t + 3 * kDay, t - kDay)});  // an unknown card changes nothing
    EXPECT_EQ(cards->getCardState(), 3);
}

}  // namespace
}  // namespace nf::test
