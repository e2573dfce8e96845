// The buy-back list on the shipped buy-back table: which records a full list offers, what a single answer does to
// the listed one (partly bought, bought up, nothing left, not listed), the cave's stale mark, and the restart.
#include <gtest/gtest.h>

#include "game/features/cave/NorthClimbManager.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/tasks.h"

namespace nf::test::res_yesterday_manager_test {
namespace {

using tasks::ResYesterdayManager;

// Rows of the shipped table: 1 and 2 daily resources, 3 the north cave's reset, 4 not shown.
constexpr int kCoins = 1, kQi = 2, kCave = 3, kHidden = 4, kNoRow = 99;

struct ResYesterdayManagerTest : PlayerFixture {
    ResYesterdayManagerTest() {
        cave = &game.emplace<cave::NorthClimbManager>();
        manager = &game.emplace<ResYesterdayManager>();
    }
    void list(std::vector<s2c::YesterdayRes> records) {
        s2c::ALL_RES_REPONSE m;
        m.data = std::move(records);
        deliver(m);
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& r : manager->buyResList()) out.push_back(r.id);
        return out;
    }
    cave::NorthClimbManager* cave = nullptr;
    ResYesterdayManager* manager = nullptr;
};

TEST_F(ResYesterdayManagerTest, AFullListOffersOnlyWhatIsLeftUnboughtAndShown) {
    list({{kQi, 300, 0}, {kCoins, 0, 0}, {kCave, 1, 1}, {kHidden, 5000, 0}, {kNoRow, 5, 0}, {kCoins, 20000, 0}});
    EXPECT_EQ(ids(), (std::vector<int>{kQi, kCoins})) << "in the server's order";
    EXPECT_EQ(manager->GetTaskNum(), 2);
    EXPECT_EQ(manager->getRecord(2)->value, 20000);
    EXPECT_EQ(manager->getRecord(3), nullptr);
    EXPECT_EQ(manager->getRecord(0), nullptr);
    EXPECT_FALSE(manager->isCanGetReward(kQi));
    EXPECT_FALSE(manager->isCanGetReward(kCave)) << "not listed";

    // A list without records, or without a list at all, leaves nothing.
    deliver(s2c::ALL_RES_REPONSE{});
    EXPECT_TRUE(ids().empty());
    list({{kQi, 300, 0}});
    list({});
    EXPECT_TRUE(ids().empty());
}

TEST_F(ResYesterdayManagerTest, ASingleAnswerKeepsAPartPurchaseAndDropsWhatIsBoughtUp) {
    list({{kCoins, 20000, 0}, {kQi, 300, 0}, {kCave, 1, 0}});
    deliver(s2c::SINGLE_RES_REPONSE{s2c::YesterdayRes{kCoins, 10000, 0}});
    EXPECT_EQ(ids(), (std::vector<int>{kCoins, kQi, kCave}));
    EXPECT_EQ(manager->getRecord(1)->value, 10000);

    deliver(s2c::SINGLE_RES_REPONSE{s2c::YesterdayRes{kCoins, 0, 0}});   // nothing left
    deliver(s2c::SINGLE_RES_REPONSE{s2c::YesterdayRes{kQi, 300, 1}});    // bought up
    deliver(s2c::SINGLE_RES_REPONSE{s2c::YesterdayRes{kHidden, 0, 1}});  // never listed: nothing
    deliver(s2c::SINGLE_RES_REPONSE{});
    EXPECT_EQ(ids(), (std::vector<int>{kCave}));

    // Only the cave's resource leaves the cave's details stale.
    cave->needGetInfo = false;
    list({{kCoins, 20000, 0}, {kCave, 1, 0}});
    deliver(s2c::SINGLE_RES_REPONSE{s2c::YesterdayRes{kCoins, 0, 1}});
    EXPECT_FALSE(cave->needGetInfo);
    deliver(s2c::SINGLE_RES_REPONSE{s2c::YesterdayRes{kCave, 0, 1}});
    EXPECT_TRUE(cave->needGetInfo);
    EXPECT_TRUE(ids().empty());

    list({{kCoins, 20000, 0}});
    manager->restart();
    EXPECT_TRUE(ids().empty());
}

}  // namespace
}  // namespace nf::test::res_yesterday_manager_test
