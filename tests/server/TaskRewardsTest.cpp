// A task's reward that names a hero, on the stand-in: 名动江湖 (twenty stages won) lists 陈阿福 beside its ingots and
// stones. A player without him gets him; one who has him gets the souls that recruit him, as a stage's or a chapter
// chest's hero comes; and what the reward popup is told is what landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "messages/tasks.h"
#include "support/StandInClient.h"
#include "tables/RoleDataColumns.h"

namespace nf::task_rewards_test {
namespace {

constexpr int kTwentyStages = 1003;  // 名动江湖
constexpr int kChenAfu = 27;         // the hero it lists, one of the starters
constexpr int kHeroDrop = 2, kGoodsDrop = 1;

struct TaskRewardsTest : test::StandInClient {
    TaskRewardsTest() : StandInClient("achiever", Later) {
        protocol.add<s2c::REWARD_INFO>(scope, [&](const s2c::REWARD_INFO& m) { told = m.items.value_or(told); });
        protocol.add<s2c::OBTAIN_PARTNER>(scope, [&](const auto&) { ++obtained; });
        makeCharacter(20, {});
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
            "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))");
        for (int mission = 1; mission <= 20; ++mission)
            server.db().exec("INSERT INTO campaign_stages VALUES (?, ?, 1, 3, 0, 0)", {account, std::int64_t{mission}});
        logIn();
        const auto roles = server::readTable<data::RoleDataColumns>(server.config().content);
        const auto& role = roles.at(kChenAfu);
        souls = role.soul_card_id;
        soulsPerHero = role.merge_card_num;
    }

    bool owns(int hero) {
        return server.db()
                   .scalar("SELECT COUNT(*) FROM heroes WHERE account = ? AND hero = ?", {account, std::int64_t{hero}})
                   .value_or(0) > 0;
    }

    void claim() {
        told.clear();
        EXPECT_EQ(refusalsOf(c2s::GET_TASK_REWARD{kTwentyStages}), std::vector<int>{});
        ASSERT_FALSE(told.empty()) << "no reward was told";
    }

    bool toldAHero() const {
        return std::any_of(told.begin(), told.end(), [](const auto& d) { return d.type.value_or(0) == kHeroDrop; });
    }

    std::vector<s2c::DropItem> told;
    int obtained = 0, souls = 0, soulsPerHero = 0;
};

TEST_F(TaskRewardsTest, AnOwnedHeroComesAsTheSoulsThatRecruitHimAndTheRewardSaysSo) {
    ASSERT_TRUE(owns(kChenAfu));
    ASSERT_GT(soulsPerHero, 0);
    const auto before = held(souls);
    claim();
    EXPECT_EQ(held(souls), before + soulsPerHero) << "the hero the task lists landed as nothing";
    EXPECT_FALSE(toldAHero()) << "the popup announced a hero who was not given";
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const auto& d) {
        return d.type.value_or(0) == kGoodsDrop && d.itemId.value_or(0) == souls &&
               d.number.value_or(0) == soulsPerHero;
    }));
    EXPECT_EQ(obtained, 0);
}

TEST_F(TaskRewardsTest, AHeroNotOwnedJoinsTheList) {
    server.db().exec("DELETE FROM heroes WHERE account = ? AND hero = ?", {account, std::int64_t{kChenAfu}});
    const auto before = held(souls);
    claim();
    EXPECT_TRUE(owns(kChenAfu)) << "the hero the task lists was not given";
    EXPECT_EQ(obtained, 1);
    EXPECT_EQ(held(souls), before);
    EXPECT_TRUE(toldAHero());
}

}  // namespace
}  // namespace nf::task_rewards_test
