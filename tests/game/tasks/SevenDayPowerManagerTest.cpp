// The first-week power goals over a small reward table: the red point of ordinary and special rewards, when a power
// message, a claim reply and the claimed list work it out again, and the event's state from the registration time.
#include <gtest/gtest.h>

#include "game/common/RedPoint.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/login.h"
#include "messages/tasks.h"
#include "support/DataFixture.h"

namespace nf::test {
namespace {

using tasks::SevenDayPowerManager;

constexpr double kDay = 86400;
constexpr int kOrdinary = 1, kSpecialLow = 2, kSpecialHigh = 3;

// Row order is id, type, power, reward_id. The two rows of type 5050 end up in the special list,
// the type 1 row in the ordinary one, and without that row only the special rule can light the
// point.
std::string rewards(bool withOrdinary) {
    TableBytes t("PowerActivity", {"id:int", "type:int", "power:int", "reward_id:int"});
    if (withOrdinary) t.row({kOrdinary, 1, 100, 0});
    t.row({kSpecialLow, 5050, 100, 0}).row({kSpecialHigh, 5050, 200, 0});
    return t.build();
}

struct PowerFixture : PlayerFixture {
    // The base is built first, so the small table is handed over before the manager is created.
    explicit PowerFixture(bool withOrdinary) : PlayerFixture({{"PowerActivity", rewards(withOrdinary)}}) {
        manager = &game.emplace<SevenDayPowerManager>();
        makePlayer();
    }
    void power(long long p) { deliver(s2c::UPDATE_POWER_REPONSE{p}); }
    void completed(std::vector<int> ids) { deliver(s2c::COMPLETED_ACTIVITY{std::move(ids)}); }
    SevenDayPowerManager* manager = nullptr;
};

struct SevenDayPowerManagerTest : PowerFixture {
    SevenDayPowerManagerTest() : PowerFixture(true) {}
};
struct SpecialPowerRewardsTest : PowerFixture {
    SpecialPowerRewardsTest() : PowerFixture(false) {}
};

TEST_F(SevenDayPowerManagerTest, AReachedOrdinaryRewardLightsThePointUntilItsClaimReplyPutsItOut) {
    EXPECT_EQ(manager->rewardList().size(), 1u);
    EXPECT_EQ(manager->specialRewardList().size(), 2u);
    power(150);
    EXPECT_TRUE(manager->getRedPoint());
    EXPECT_TRUE(redPoints().getRedPointStateByKey("sevenDayPower"));

    // A refused claim claims nothing and keeps the pending id; the notice comes either way.
    int notices = 0;
    director->listen(scope, SevenDayPowerManager::PowerRewardReponseNotice, [&] { ++notices; });
    // The reply carries only a result code, so the claimed id comes from this request: code 1
    // leaves it pending, code 0 marks it claimed.
    manager->receivePowerRewardRequest(kOrdinary);
    deliver(s2c::RECEIVE_POWER_REWARD_REPONSE{1});
    EXPECT_EQ(manager->pendingClaim(), kOrdinary);
    EXPECT_TRUE(manager->getRedPoint());
    deliver(s2c::RECEIVE_POWER_REWARD_REPONSE{0});
    EXPECT_TRUE(manager->isClaimed(kOrdinary));
    // At power 150 the special reward at 200 is still out of reach, so the special pair cannot
    // keep the point lit.
    EXPECT_FALSE(manager->getRedPoint()) << "the last claimable reward is claimed";
    deliver(s2c::RECEIVE_POWER_REWARD_REPONSE{0});  // nothing pending: only the notice
    EXPECT_EQ(notices, 3);
}

TEST_F(SevenDayPowerManagerTest, APowerMessageWorksThePointOutOnlyWhileItIsOff) {
    power(150);
    ASSERT_TRUE(manager->getRedPoint());
    // 50 is below every row's power, yet the point stays lit until freshRedPoint works it out
    // again.
    power(50);  // on: kept without working it out
    EXPECT_TRUE(manager->getRedPoint());
    manager->freshRedPoint();
    EXPECT_FALSE(manager->getRedPoint());
}

TEST_F(SevenDayPowerManagerTest, TheClaimedListThatFollowsThePowerPutsThePointOut) {
    power(500);
    ASSERT_TRUE(manager->getRedPoint());
    // Unlike a power message, the claimed list is worked out even while the point is on.
    completed({kOrdinary, kSpecialLow, kSpecialHigh});
    EXPECT_FALSE(manager->getRedPoint());
    EXPECT_FALSE(redPoints().getRedPointStateByKey("sevenDayPower"));
}

TEST_F(SpecialPowerRewardsTest, SpecialRewardsLightThePointOnlyOnceAllAreReachedAndNoneClaimed) {
    // 150 reaches the special reward at 100 but not the one at 200, and one of two is not enough.
    power(150);
    EXPECT_FALSE(manager->getRedPoint());
    power(200);
    EXPECT_TRUE(manager->getRedPoint());
    // One claimed special reward puts the point out, although the other is reached and unclaimed.
    completed({kSpecialLow});
    EXPECT_FALSE(manager->getRedPoint());
}

TEST_F(SevenDayPowerManagerTest, TheStateRunsSevenDaysFromRegistrationThenThreeForClaims) {
    s2c::PLAYER_INFO record;
    // The record holds milliseconds, while the device clock counts seconds.
    record.registTime = static_cast<std::int64_t>(device * 1000);
    deliver(record);
    // The loop moves the device clock, so each offset is added to this saved start.
    const double registered = device;
    EXPECT_EQ(manager->sevenDaysOpenSatus(), 0) << "no power reported yet";
    power(10);
    // Both limits are inclusive: 604800 seconds still gives state 1 and 604801 gives 2; 864000
    // gives 2 and 864001 gives 0.
    for (const auto& [since, state] : std::vector<std::pair<double, int>>{
             {0, 1}, {7 * kDay, 1}, {7 * kDay + 1, 2}, {10 * kDay, 2}, {10 * kDay + 1, 0}}) {
        device = registered + since;
        EXPECT_EQ(manager->sevenDaysOpenSatus(), state) << since;
    }
    manager->restart();
    // Back at an instant that gave state 1 above, so the 0 comes from the restart and not from an
    // elapsed event.
    device = registered;
    EXPECT_EQ(manager->sevenDaysOpenSatus(), 0);
    EXPECT_EQ(manager->curPower(), 0);
}

}  // namespace
}  // namespace nf::test
