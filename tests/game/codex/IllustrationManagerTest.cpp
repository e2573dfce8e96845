// The codex's collections and biographies on small tables: what replies add and never take away, the lists by
// quality with their counts, and how sets become active, unlock categories, add up to the bonus and light red points.
#include <gtest/gtest.h>

#include "game/features/codex/IllustrationManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/codex.h"
#include "support/DataFixture.h"

namespace nf::test {
namespace {

using codex::AttrMap;
using codex::IllustrationManager;

std::string roles() {
    TableBytes t("RoleData", {"id:int", "name:text", "quality:int", "outline:text"});
    t.row({1, "甲", 3, "1"}).row({2, "乙", 3, "2"}).row({3, "丙", 5, "1"}).row({4, "丁", 5, "1"});
    t.row({252, "戊", 3, "1"}).row({278, "己", 2, "3"}).row({5, "庚", 2, "3"});
    return t.build();
}

std::string shown() {  // hero 4 is not listed and hero 5 has no row
    TableBytes t("HandbookRoleData", {"id:int", "on_show:int", "show_weight:int", "show_way:text"});
    t.row({1, 1, 5, ""}).row({2, 1, 9, ""}).row({3, 1, 0, ""}).row({4, 0, 0, ""}).row({252, 1, 0, ""});
    t.row({278, 1, 0, ""});
    return t.build();
}

std::string items() {
    TableBytes t("ItemData", {"id:int", "name:text", "type:int", "kind:int", "quality:int", "show_weight:int"});
    t.row({2001, "剑", 1, 1, 2, 1}).row({2002, "甲", 1, 2, 2, 1}).row({2003, "旧剑", 1, 1, 2, 0});
    t.row({5001, "天书", 12, 1, 3, 0}).row({6001, "阵", 19, 1, 4, 1}).row({6002, "阵二", 19, 1, 4, 1});
    return t.build();
}

std::string cards() {
    TableBytes t("BattleArrayData", {"id:int", "name:text", "on_show:int"});
    t.row({6001, "阵", 1});  // 6002 has no row
    return t.build();
}

// Set 1 (category 1): heroes 1 and 2 at stars 0, 1 and 2. Set 2 (category 1): heroes 2 and 3. Set 3 (category 1):
// no heroes. Set 4 (category 2, open with three active sets of category 1): hero 1. Milestones of category 1 at
// star totals 3, 5 and 10.
std::string biographies() {
    TableBytes t("ZhuanJiData", {"id:int", "name:text", "type:int", "star:int", "category:int", "star_type:int",
                                 "attribute:text", "roles:text"});
    t.row({1, "一", 1, 0, 1, 1, "1_100", "1,2"}).row({2, "一", 1, 1, 1, 1, "1_200", "1,2"});
    t.row({3, "一", 1, 2, 1, 1, "1_300|2_5", "1,2"}).row({4, "二", 2, 0, 1, 1, "2_10", "2,3"});
    t.row({5, "三", 3, 0, 1, 1, "3_7", ""}).row({6, "四", 4, 0, 2, 1, "4_40", "1"});
    t.row({11, "", 0, 3, 1, 2, "5_1", ""}).row({12, "", 0, 5, 1, 2, "5_2", ""}).row({13, "", 0, 10, 1, 2, "5_4", ""});
    return t.build();
}

std::string conditions() {
    TableBytes t("ZhuanJiCondData", {"id:int", "category:int", "cond_category:int", "num:int", "name:text"});
    t.row({1, 1, 0, 0, "甲"}).row({2, 2, 1, 3, "乙"});
    for (int c = 3; c <= 5; ++c) t.row({c, c, 2, 1, "丙"});
    return t.build();
}

struct IllustrationManagerTest : PlayerFixture {
    IllustrationManagerTest()
        : PlayerFixture({{"RoleData", roles()},
                         {"HandbookRoleData", shown()},
                         {"ItemData", items()},
                         {"BattleArrayData", cards()},
                         {"ZhuanJiData", biographies()},
                         {"ZhuanJiCondData", conditions()}}) {
        codex = &game.emplace<IllustrationManager>();
        makePlayer();
        director->listen(scope, IllustrationManager::IllustrationUpdate, [this] { ++updates; });
        director->listen(scope, IllustrationManager::UpdateZhuanJiInfo, [this] { ++zhuanJiUpdates; });
    }
    void reply(std::string heroes, std::string equipment = "") {
        deliver(s2c::TUPU{std::move(heroes), std::move(equipment), {}, {}, {}, {}});
    }
    std::vector<int> ids(const codex::QualityList& list, int quality) const {
        std::vector<int> out;
        if (const auto it = list.find(quality); it != list.end())
            for (const auto& e : it->second) out.push_back(e.id * (e.isOwn ? -1 : 1));
        return out;
    }
    IllustrationManager* codex = nullptr;
    int updates = 0, zhuanJiUpdates = 0;
};

TEST_F(IllustrationManagerTest, RepliesAddIdsOnceNeverLowerAStarAndRestartForgetsEverything) {
    reply("", "");
    EXPECT_EQ(updates, 1);  // an empty reply still rebuilds and announces
    EXPECT_TRUE(codex->isInitedHeroPu());
    reply("1,1,x,2", "2001,");
    reply("2", "2002");
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(codex->checkRoleIsPossess(1));
    EXPECT_TRUE(codex->checkRoleIsPossess(2));
    EXPECT_FALSE(codex->checkRoleIsPossess(3));
    EXPECT_TRUE(codex->checkEquipIsPossess(2001));
    EXPECT_TRUE(codex->checkEquipIsPossess(2002));

    codex->updateZhuanJiByRoleId(2, 4);
    reply("2");
    EXPECT_EQ(codex->getRoleStarById(2), 4);  // a hero listed again keeps the star it was seen at
    EXPECT_EQ(codex->getStarLevelByRoelId(3), 0);

    codex->restart();
    EXPECT_FALSE(codex->checkRoleIsPossess(1));
    EXPECT_FALSE(codex->checkEquipIsPossess(2001));
    EXPECT_EQ(codex->getRoleStarById(2), 0);
    EXPECT_FALSE(codex->isInitedHeroPu());
    EXPECT_TRUE(codex->getZhuanJiAllAttri().empty());
    for (const auto& [quality, list] : codex->FilterRoleList(0))
        for (const auto& entry : list) EXPECT_FALSE(entry.isOwn) << entry.id;
}

TEST_F(IllustrationManagerTest, EachReplyRaisesTheHeldHeroesStarsSoTheirEntriesSurviveANewLogin) {
    auto& heroes = game.emplace<model::CardRoleManager>();
    auto held = std::make_shared<model::CardRole>(1);
    held->starlevel = 2;
    heroes.cardRoleDataList[1] = held;
    reply("2");
    codex->updateZhuanJiByRoleId(2, 2);
    EXPECT_EQ(codex->getRoleStarById(1), 2);
    EXPECT_EQ(codex->getZhuanJiListByType(1)->curStar, 2);
    codex->restart();  // a new login: the held hero's star comes back with the first reply
    reply("1");
    EXPECT_EQ(codex->getRoleStarById(1), 2);
    EXPECT_EQ(codex->getRoleStarById(2), 0);
}

TEST_F(IllustrationManagerTest, ListsGroupByQualityAndCountFromTheHighest) {
    device = IllustrationManager::kLateHeroesTime - 1;  // 2016-02-11 23:59:59 in the server's zone
    reply("1,3", "2001,6002");
    EXPECT_EQ(ids(codex->FilterRoleList(0), 3), (std::vector<int>{-1, 2}));
    EXPECT_EQ(ids(codex->FilterRoleList(0), 5), (std::vector<int>{-3}));  // 4 is not shown
    EXPECT_EQ(ids(codex->FilterRoleList(2), 3), (std::vector<int>{2}));
    EXPECT_TRUE(codex->FilterRoleList(2).count(5) == 0);
    device = IllustrationManager::kLateHeroesTime;
    EXPECT_EQ(ids(codex->FilterRoleList(0), 3), (std::vector<int>{-1, 2, 252}));
    EXPECT_EQ(ids(codex->FilterRoleList(0), 2), (std::vector<int>{278}));

    EXPECT_EQ(ids(codex->FilterEquipList(0), 2), (std::vector<int>{-2001, 2002}));  // weight 0 is left out
    EXPECT_EQ(ids(codex->FilterEquipList(2), 2), (std::vector<int>{2002}));
    EXPECT_EQ(ids(codex->getSkyBookList(), 3), (std::vector<int>{5001}));  // sky books ignore the weight
    EXPECT_EQ(ids(codex->getZhenfaList(), 4), (std::vector<int>{6001}));   // owned, but without its card row

    const auto counts = IllustrationManager::CountNumInList(codex->FilterRoleList(0));
    ASSERT_TRUE(counts);
    ASSERT_EQ(counts->size(), 3u);
    EXPECT_EQ((*counts)[0].quality, 5);
    EXPECT_EQ((*counts)[0].number, 1);
    EXPECT_EQ((*counts)[0].curNum, 1);
    EXPECT_EQ((*counts)[1].quality, 3);
    EXPECT_EQ((*counts)[1].number, 3);
    EXPECT_EQ((*counts)[1].curNum, 1);
    EXPECT_EQ((*counts)[2].quality, 2);
    EXPECT_FALSE(IllustrationManager::CountNumInList(std::nullopt));
}

TEST_F(IllustrationManagerTest, ASetRisesOnlyWhenEveryHeroReachesTheStarAndOnlyItsCurrentEntryCounts) {
    EXPECT_TRUE(codex->getZhuanJiAllAttri().empty());
    reply("1,2");
    const codex::ZhuanJiSet* set = codex->getZhuanJiListByType(1);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->curStar, 0);
    EXPECT_EQ(set->maxStar, 2);
    EXPECT_EQ(codex->getZhuanJiListByType(3)->curStar, 0);  // no heroes: active at once
    EXPECT_EQ(codex->getZhuanJiListByType(2)->curStar, -1);
    EXPECT_EQ(codex->getZhuanJiAllAttri(), (AttrMap{{1, 100}, {3, 7}}));

    codex->updateZhuanJiByRoleId(1, 3);
    EXPECT_EQ(set->curStar, 0);
    EXPECT_EQ(zhuanJiUpdates, 0);
    codex->updateZhuanJiByRoleId(2, 2);
    EXPECT_EQ(set->curStar, 2);
    EXPECT_EQ(zhuanJiUpdates, 1);
    codex->updateZhuanJiByRoleId(2, 2);  // the same star
    codex->updateZhuanJiByRoleId(2, 1);  // a lower one
    EXPECT_EQ(zhuanJiUpdates, 1);
    EXPECT_EQ(codex->getRoleStarById(2), 2);
    // The star-2 entry alone, and the category's stars 3 + 2 = 5 reach the milestones at 3 and 5.
    EXPECT_EQ(codex->getByCategoryZhuanJiStarNum(1), 5);
    EXPECT_EQ(codex->getZhuanJiAllAttri(), (AttrMap{{1, 300}, {2, 5}, {3, 7}, {5, 3}}));
}

TEST_F(IllustrationManagerTest, ACategoryStaysLockedUntilEnoughSetsOfTheOneBeforeAreActive) {
    reply("1,2");
    EXPECT_EQ(codex->getByCategoryZhuanJiStarNum(2), -1);
    EXPECT_FALSE(codex->getZhuanJiInfoBycategory()[2].isUnlocked);
    EXPECT_EQ(codex->getZhuanJiListByType(4)->curStar, 0);  // active, but its category is closed
    EXPECT_EQ(codex->getZhuanJiAllAttri().count(4), 0u);
    deliver(s2c::HERO_PU_WATCHS{""});
    EXPECT_FALSE(codex->checkRedPointByCategory(2));

    codex->updateZhuanJiByRoleId(3, 0);  // set 2 becomes the third active set of category 1
    const auto summary = codex->getZhuanJiInfoBycategory();
    EXPECT_EQ(summary.at(1).unLockedNum, 3);
    EXPECT_TRUE(summary.at(2).isUnlocked);
    EXPECT_EQ(codex->getZhuanJiAllAttri().at(4), 40);
    EXPECT_TRUE(codex->checkRedPointByCategory(2));
    // Hero 2 is named by two sets of category 1 and counts once; hero 1 counts again in category 2.
    codex->updateZhuanJiByRoleId(2, 1);
    codex->updateZhuanJiByRoleId(1, 1);
    EXPECT_EQ(codex->getByCategoryZhuanJiStarNum(1), 2);
    EXPECT_EQ(codex->getByCategoryZhuanJiStarNum(2), 1);
}

TEST_F(IllustrationManagerTest, RedPointsWaitForTheSeenListAndASeenLowerEntryDoesNotClearAHigherOne) {
    reply("1,2");
    EXPECT_FALSE(codex->checkRedPoint());  // the seen list has not arrived
    deliver(s2c::HERO_PU_WATCHS{"1,x,99"});
    EXPECT_FALSE(codex->getZhuanJiListByType(1)->redPoint);
    EXPECT_TRUE(codex->getZhuanJiListByType(3)->redPoint);
    EXPECT_TRUE(codex->checkRedPoint());

    codex->restart();  // a re-login: the server still holds entry 1 as seen, but the heroes have risen since
    codex->updateZhuanJiByRoleId(1, 1);
    codex->updateZhuanJiByRoleId(2, 1);
    deliver(s2c::HERO_PU_WATCHS{"1"});
    reply("1,2");
    EXPECT_EQ(codex->getZhuanJiListByType(1)->curStar, 1);
    EXPECT_TRUE(codex->getZhuanJiListByType(1)->redPoint);

    codex->RequestSetRedPoint({2, 5, 4, 777});
    EXPECT_FALSE(codex->getZhuanJiListByType(1)->redPoint);
    EXPECT_FALSE(codex->getZhuanJiListByType(3)->redPoint);
    EXPECT_FALSE(codex->checkRedPoint());
}

}  // namespace
}  // namespace nf::test
