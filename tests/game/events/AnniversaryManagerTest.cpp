// The anniversary's records: the first list replacing what the dates made, later lists updating in place, the fixed
// windows and the server's dates, the exchanges left, what can be claimed, and the sign-in's point by the device's
// calendar date.
#include <gtest/gtest.h>

#include "game/data/EventTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"
#include "support/DeviceZone.h"

namespace nf::test {
namespace {

using events::AnniversaryManager;
using A = AnniversaryManager;

// Two messages write the same records: list sends the missions and dates sends the time windows,
// and the one that came last decides a window. The tests mix them in different orders. The manager
// belongs to game, and the pointer here only borrows it.
struct AnniversaryManagerTest : PlayerFixture {
    AnniversaryManagerTest() {
        manager = &game.emplace<AnniversaryManager>();
        makePlayer();
    }
    static s2c::AnniversaryRecord missions(int type, std::vector<s2c::AnniversaryMission> list) {
        return {type, std::move(list)};
    }
    void list(std::vector<s2c::AnniversaryRecord> records) { deliver(s2c::ANNIVERSARY_RESPONSE{std::move(records)}); }
    double now() const { return data::GetGameTime(); }
    // Takes seconds on the game clock and sends milliseconds, the unit of the message.
    void dates(int type, double from, double to) {
        deliver(s2c::ACTIVITIES_INFO_RESPONSE{
            std::vector<s2c::AnniversaryDates>{{type, std::int64_t(from * 1000), std::int64_t(to * 1000)}}});
    }

    AnniversaryManager* manager = nullptr;
};

TEST_F(AnniversaryManagerTest, TheFirstListReplacesWhatCameBeforeAndLaterListsUpdateInPlace) {
    // Dates alone create a record for type 44, and its open window is enough to show the menu
    // entry. The first list then throws that record away.
    dates(44, now() - 10, now() + 10);
    EXPECT_TRUE(manager->isShowInMenu());
    int updates = 0;
    director->listen(scope, A::MSG_ACTIVITY_UPDATE, [&] { ++updates; });
    // The target is read from the table, so the mission below stands exactly at it, the lowest
    // progress that can be claimed.
    const auto target = data::CarniValData().getSingleCarniValByTypeKind(42, 1)->target;
    // In a mission the status comes second and the progress third. Type 42 is sent before 41 so
    // that the sorting shows.
    list({missions(42, {{5, 1, target, 1}}), missions(41, {{1, 1, 0, 1}, {2, 2, 0, 2}})});
    EXPECT_EQ(updates, 2) << "once per mission record";
    EXPECT_EQ(manager->getActivityInfo(44), nullptr) << "the first list starts afresh";
    ASSERT_EQ(manager->activities().size(), 2u);
    EXPECT_EQ(manager->activities()[0].type, 41) << "sorted by type";
    EXPECT_EQ(manager->getActivityInfo(41)->activityReward[1].Id, 2);
    EXPECT_EQ(manager->getActivityInfo(41)->name, "周年活跃");
    // A mission is claimable with status 1 at its target, not once claimed.
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivity(42));
    // Type 41 has one mission with status 1 but no progress and one with status 2, already
    // claimed, so neither counts.
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivity(41));
    list({missions(41, {{1, 1, 0, 1}})});
    ASSERT_NE(manager->getActivityInfo(42), nullptr) << "a type the later list leaves out keeps its record";
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivity(42));
    // The progress is still at the target; the status alone, now 2, takes the reward off.
    list({missions(42, {{5, 2, target, 1}})});
    EXPECT_FALSE(manager->isHaveRewardCanGet());
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivityId(43));
}

TEST_F(AnniversaryManagerTest, FixedWindowsUntilTheServersDatesAndBackAtTheNextList) {
    // A record without missions is still made, and it gets the fixed window.
    list({missions(41, {})});
    EXPECT_EQ(manager->getActivityInfo(41)->endTime, A::kMissionsEnd);
    EXPECT_FALSE(manager->isShowInMenu()) << "2018's window is long over";
    dates(41, now() - 1, now() + 1);
    EXPECT_TRUE(manager->isShowInMenu());
    EXPECT_EQ(manager->getOpenAndShowActivityList(), std::vector<int>{41});
    // The list writes the fixed window over the server's dates, so the menu entry goes out again
    // although those dates were still running.
    list({missions(41, {})});
    EXPECT_FALSE(manager->isShowInMenu()) << "the last message decides";
    // The window holds at its last second, and no longer.
    dates(41, now() - 5, now());
    EXPECT_TRUE(manager->isShowInMenu());
    step(1);
    EXPECT_FALSE(manager->isShowInMenu());
}

TEST_F(AnniversaryManagerTest, ExchangesLeftFollowTheServersCounts) {
    const auto* shop = data::CarniValShopData().getSingleCarniValById(1);
    ASSERT_NE(shop, nullptr);
    // The message counts the exchanges made, while the record keeps those left: the shop's chance
    // minus the count. All used gives 0, and chance - 2 used gives 2 further down. The id 987654
    // is not in the shop table, so it is skipped.
    list({missions(43, {{1, 1, shop->chance, 0}, {987654, 1, 0, 0}})});
    ASSERT_EQ(manager->getActivityInfo(43)->activityReward.size(), 1u) << "an unknown exchange gets no entry";
    EXPECT_EQ(manager->getActivityInfo(43)->activityReward[0].progress, 0);
    int told = 0;
    director->listen(scope, A::MSG_EXCHANGE_UPDATE, [&] { ++told; });
    deliver(s2c::EXCHANGE_REWARD_REPONSE{std::vector<s2c::AnniversaryExchangeCount>{{1, shop->chance - 2}}});
    EXPECT_EQ(manager->getActivityInfo(43)->activityReward[0].progress, 2);
    EXPECT_EQ(told, 1);
    // Id 99 matches no entry in the record, so the listener is not called a second time.
    deliver(s2c::EXCHANGE_REWARD_REPONSE{std::vector<s2c::AnniversaryExchangeCount>{{99, 1}}});
    EXPECT_EQ(told, 1) << "no such exchange: nothing";
}

TEST_F(AnniversaryManagerTest, TheSignInWaitsForTheNextLocalDateTheYearIncluded) {
    // Sign-in dates are compared in the device's time zone, so the zone is fixed for the test;
    // otherwise the result would depend on the machine. Tokyo has no daylight saving time, so
    // 86400 s back is always the day before.
    DeviceZone zone("Asia/Tokyo");
    int signs = 0;
    director->listen(scope, A::MSG_SIGN_UPDATE, [&] { ++signs; });
    const auto signAt = [&](double seconds) {
        deliver(s2c::SIGNER_INFO_RESPONSE{45, std::int64_t(seconds * 1000), 1});
    };
    // This first message creates the record without a notice; the next one updates it and gives
    // the first notice. A missing time differs from a time of 0: it lights no point, while 0 does.
    deliver(s2c::SIGNER_INFO_RESPONSE{45, std::nullopt, 0});
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivity(45)) << "no sign-in time: nothing";
    EXPECT_EQ(signs, 0) << "a new record tells nothing";
    // Signed in today by the local date, so the point stays off until the date changes.
    signAt(now());
    EXPECT_EQ(signs, 1);
    EXPECT_FALSE(manager->isHaveRewardCanGetByActivity(45));
    signAt(now() - 86400);
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivity(45));
    // The same date a year before is another day; a time of 0 lights the point every day.
    signAt(now() - 365 * 86400.0);
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivity(45));
    signAt(0);
    EXPECT_TRUE(manager->isHaveRewardCanGetByActivity(45));
    EXPECT_EQ(manager->getActivityInfo(45)->endTime, A::kSignInEnd);
    manager->restart();
    EXPECT_TRUE(manager->activities().empty());
}

}  // namespace
}  // namespace nf::test
