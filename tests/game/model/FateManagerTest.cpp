// Bought fates and the fate lists of a line-up: records in force strictly before their end, the friend's slot, the
// titles a change newly opens, the candidates that would complete a bond first.
#include <gtest/gtest.h>

#include "game/heroes/HeroFixture.h"
#include "game/model/FateManager.h"
#include "messages/heroes.h"
#include "messages/login.h"

namespace nf::model {
namespace {

struct FateManagerTest : test::HeroFixture {
    FateManagerTest() {
        makePlayer();
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.profession = 77;
        info.level = 30;
        info.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(info);
        fates = &game.emplace<FateManager>();
        add(1, 7001, 10);
        add(2, 7002, 10);
        add(3, 7003, 10);
    }
    std::int64_t now() const { return static_cast<std::int64_t>(device); }
    FateManager* fates = nullptr;
};

TEST_F(FateManagerTest, ARecordIsInForceForEverOrStrictlyBeforeItsEnd) {
    s2c::ROLE_FATE_LIST_RESULT list;
    list.list = std::vector<s2c::FateItemRecord>{{1, 6, now(), false}, {1, 133, now() + 60, false}, {2, 7, 0, true}};
    deliver(list);
    EXPECT_FALSE(fates->isActive(1, 6));  // ends now
    EXPECT_TRUE(fates->isActive(1, 133));
    EXPECT_TRUE(fates->isActive(2, 7));
    EXPECT_FALSE(fates->isActive(3, 1));
    deliver(s2c::ROLE_FATE_LIST_RESULT{});  // no list: nothing changes
    EXPECT_TRUE(fates->getFateItemInfo(2, 7));
    fates->restart();
    EXPECT_FALSE(fates->getFateItemInfo(2, 7));
}

TEST_F(FateManagerTest, TheFriendsSlotHoldsTheLentHeroExceptForTheMercenaryTeam) {
    const std::vector<std::int64_t> lineup{7001, 0, 7002};
    std::vector<std::int64_t> assists(10, 0);
    assists[8] = 7003;  // assist slot 9 sits at key 19
    sources->friendRole = 33;
    const LinkedIds main = fates->LinkStrategyAndAssit(lineup, assists, 1);
    EXPECT_EQ(main, (LinkedIds{{1, 1}, {3, 2}, {19, 33}}));
    EXPECT_EQ(fates->LinkStrategyAndAssit(lineup, assists, FateManager::kMercenaryTeam),
              (LinkedIds{{1, 1}, {3, 2}, {19, 3}}));
    sources->friendRole.reset();
    EXPECT_EQ(fates->LinkStrategyAndAssit(lineup, assists, 1).at(19), 0);
    EXPECT_EQ(fates->LinkStrategyAndAssitGmid(lineup, assists), (LinkedIds{{1, 7001}, {3, 7002}, {19, 7003}}));
}

TEST_F(FateManagerTest, AChangeAnnouncesTheBondsItNewlyCompletesOnce) {
    // Hero 1 has bonds with heroes 2 and 3 together (6) and with hero 3 alone (133); its equipment bond has no hero
    // target and is not listed.
    FateLists lists = fates->getRoleFateWihtRoleList({7001}, true, 1);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].roleid, 1);
    ASSERT_EQ(lists[0].fates.size(), 2u);

    const auto opened = fates->updateFateWithChange(lists, {{1, 1}, {2, 3}});
    EXPECT_EQ(opened, std::vector<std::string>{"雁门旧识"});
    EXPECT_TRUE(fates->updateFateWithChange(lists, {{1, 1}, {2, 3}}).empty());  // already marked
    const auto both = fates->updateFateWithChange(lists, {{1, 1}, {2, 3}, {3, 2}});
    EXPECT_EQ(both, std::vector<std::string>{"刀剑合璧"});
    const auto rows = FateManager::getFateList(lists);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, 1);
    EXPECT_EQ(rows[1].match, true);
}

// Hero 77's bond 1 needs hero 79 beside him. A bond bought for 77 marks a line-up's list only once 77 is the
// player's own; a list built for a hired 77 is marked by its targets alone.
TEST_F(FateManagerTest, ABoughtBondMarksTheLineUpOnlyForAnOwnHero) {
    s2c::ROLE_FATE_LIST_RESULT bought;
    bought.list = std::vector<s2c::FateItemRecord>{{77, 1, 0, true}};
    deliver(bought);
    FateLists lists = fates->getRoleFateWihtRoleListWithRoleid({77});
    ASSERT_FALSE(lists[0].fates.empty());
    fates->updateFate(lists, {{1, 77}});
    EXPECT_EQ(lists[0].fates[0].match, false);
    fates->updateFateWithChange(lists, {{1, 77}});
    EXPECT_EQ(lists[0].fates[0].match, false);
    add(77, 7, 10);
    fates->updateFate(lists, {{1, 77}});
    EXPECT_EQ(lists[0].fates[0].match, true);
}

TEST_F(FateManagerTest, AHeroNamedAsASingleTargetCompletesABondEvenWhenItIsComplete) {
    const FateLists lists = fates->getRoleFateWihtRoleListWithRoleid({1});
    EXPECT_TRUE(FateManager::checkRoleFateWithList(lists, {{1, 1}, {2, 3}}, 3));
    EXPECT_FALSE(FateManager::checkRoleFateWithList(lists, {{1, 1}}, 2));  // 6 also needs hero 3
    EXPECT_TRUE(FateManager::checkRoleFateWithList(lists, {{1, 1}, {2, 3}}, 2));
    EXPECT_TRUE(fates->checkRoleFate({1}, {}, 3));
    EXPECT_FALSE(fates->checkRoleFate({1}, {}, std::nullopt));
}

TEST_F(FateManagerTest, CandidatesThatCompleteABondComeFirst) {
    const FateLists lists = fates->getRoleFateWihtRoleList({7001}, true, 1);
    std::vector<FateCandidate> candidates{{7002, 5, 0}, {7003, 5, 0}};
    add(33, 7033, 1);
    candidates.insert(candidates.begin(), FateCandidate{7033, 1, 0});
    fates->updateRoleListFate(lists, candidates, {7001});
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].fateid, 1);
    EXPECT_EQ(candidates[1].fateid, 1);
    EXPECT_EQ(candidates[2].gmId, 7033);  // completes nothing: last
}

}  // namespace
}  // namespace nf::model
