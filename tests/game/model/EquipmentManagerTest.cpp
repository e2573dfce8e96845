// The equipment list on the shipped tables: sort orders, finders, putting pieces on and taking them off heroes (in
// slots that have opened), removal, the loose-piece cache, and the growth replies applied to the pieces.
#include <gtest/gtest.h>

#include "game/common/LoadingView.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/heroes/HeroFixture.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/EquipmentManager.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/smithy.h"
#include "support/CountingVeil.h"

namespace nf::test::equipment_manager_test {
namespace {

using model::EquipmentManager;
using model::EquipPtr;
constexpr int kForce = 2;

struct EquipmentManagerTest : HeroFixture {
    EquipmentManagerTest() {
        manager = &game.emplace<EquipmentManager>();
        bag = &game.emplace<model::BagManager>();
    }
    /// A loose piece from a bag record.
    EquipPtr give(int item, std::int64_t id, const std::string& base = "2_100", std::optional<int> holes = 0) {
        s2c::HeroEquipRecord r;
        r.id = item;
        r.userid = id;
        r.grow = 100;
        r.base_attr = base;
        r.extra_attr = "2_30|3_20";
        r.holeNum = holes;
        bag->AddEquipByNet(r);
        return manager->getEquipByGmid(id);
    }
    static std::vector<std::int64_t> ids(const model::EquipList& list) {
        std::vector<std::int64_t> out;
        for (const auto& p : list) out.push_back(p->gmId);
        return out;
    }

    EquipmentManager* manager = nullptr;
    model::BagManager* bag = nullptr;
};

TEST_F(EquipmentManagerTest, TheSortModesOrderBySlotThenQualityAndPowerEachTheirWay) {
    give(2003, 1, "2_1000");  // weapon, quality 3, power 500
    give(2003, 2, "2_600");   // weapon, quality 3, power 300
    give(2004, 3, "2_100");   // weapon, quality 4
    give(2009, 4, "2_100");   // clothes
    EXPECT_TRUE(manager->GetEquipByTypeAndUsed(0, std::nullopt).empty());
    EXPECT_EQ(ids(manager->GetEquipByTypeAndUsed(0, false)), (std::vector<std::int64_t>{3, 2, 1, 4}));
    manager->sortType = EquipmentManager::SortEquipmentQuality;
    EXPECT_EQ(ids(manager->GetEquipByType(1)), (std::vector<std::int64_t>{3, 1, 2}));
    EXPECT_EQ(manager->getEquipNumberByID(2003), 2);
    EXPECT_EQ(ids(manager->getEquipListByID(2003, 1)), std::vector<std::int64_t>{2});
}

// A piece carries its row's outline and special mark; the lists of ordinary pieces and the feeding list leave the
// top-grade swords (special in the content) out.
TEST_F(EquipmentManagerTest, SpecialPiecesStayOutOfTheOrdinaryAndFeedingLists) {
    const auto plain = give(2001, 1), special = give(2006, 3);
    give(2001, 2);
    EXPECT_EQ(plain->GetDescribe(), "武器");
    EXPECT_EQ(plain->special_equipment, 0);
    EXPECT_EQ(special->special_equipment, 1);
    EXPECT_EQ(ids(manager->GetEquipByTypeAndUsed(1, false, true, false)), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(ids(manager->GetEquipByTypeAndUsed(1, false, true, true)), std::vector<std::int64_t>{3});
    EXPECT_EQ(manager->GetEquipByTypeAndUsed(1, false, true).size(), 3);
    EXPECT_EQ(ids(manager->GetOtherEquipByUsed(1, false, true)), std::vector<std::int64_t>{2});
    give(2006, 4);
    EXPECT_EQ(ids(manager->getEquipListByID(2006, 3)), std::vector<std::int64_t>{4});
    EXPECT_TRUE(manager->getEquipListByID(2006, 3, true).empty());
}

TEST_F(EquipmentManagerTest, APutOnReplacesThePieceInThatSlotAndAMoveRecomputesTheLoser) {
    const auto first = add(2, 1002), second = add(3, 1003);
    const long long bare = first->getpower();
    const auto sword = give(2003, 11, "2_1000"), other = give(2004, 12, "2_500");
    deliver(s2c::EQUIP_OPERATION{1002, 11});
    EXPECT_EQ(sword->equip.templateId, 2);
    EXPECT_GT(first->getpower(), bare);
    deliver(s2c::EQUIP_OPERATION{1002, 12});
    EXPECT_FALSE(sword->equip) << "the old piece is loose again";
    EXPECT_EQ(first->getEquipmentByIndex(1), other);

    deliver(s2c::EQUIP_OPERATION{1003, 12});  // the piece moves to the second hero
    EXPECT_EQ(first->getEquipmentByIndex(1), nullptr);
    EXPECT_EQ(first->getpower(), bare) << "the first hero is as if it never wore it";
    EXPECT_EQ(second->getEquipmentByIndex(1), other);

    deliver(s2c::UNEQUIP_OPERATION{1003, 12});
    EXPECT_FALSE(other->equip);
    deliver(s2c::EQUIP_OPERATION{1003, 999});  // an unknown piece: logged, nothing changes
    EXPECT_EQ(second->getEquipmentByIndex(1), nullptr);
}

// A piece whose slot has not opened at the player's level is not asked for (the request would raise the veil): a ring
// a level before its slot's row, while a sword goes; at that level the ring goes too.
TEST_F(EquipmentManagerTest, APieceWhoseSlotHasNotOpenedIsNotAskedFor) {
    auto& veil = game.emplace<CountingVeil, LoadingView>();
    makePlayer();
    const auto levelTo = [&](int level) { deliver(playerRecord(level)); };
    const auto ringOpens = data::FunctionOpenConfigure().getOpenLevel(EquipmentManager::Function_EquipSlot + 3);
    ASSERT_TRUE(ringOpens);
    add(2, 1002);
    give(2013, 11);  // 粗制戒
    give(2001, 12);  // 粗制剑
    levelTo(*ringOpens - 1);
    manager->EquipmentChange(2, 11);
    EXPECT_EQ(veil.up, 0);
    manager->EquipmentChange(2, 12);
    EXPECT_EQ(veil.up, 1);
    levelTo(*ringOpens);
    manager->EquipmentChange(2, 11);
    EXPECT_EQ(veil.up, 2);
}

TEST_F(EquipmentManagerTest, RemovingAWornPieceTakesItOffItsHeroFirst) {
    constexpr int kSwordBond = 301;  // hero 33's bond with sword 2001
    const auto hero = add(33, 1033);
    const long long bare = hero->getpower();
    give(2001, 11, "2_1000");
    deliver(s2c::EQUIP_OPERATION{1033, 11});
    ASSERT_TRUE(hero->getFateStatus(kSwordBond));
    long long powerAtDel = -1;
    bool bondAtDel = true;
    the<Director>().events().listen(scope, EquipmentManager::DEL_EQUIP, [&](int slot) {
        EXPECT_EQ(slot, 1);
        powerAtDel = hero->getpower();
        bondAtDel = hero->getFateStatus(kSwordBond);
    });
    EXPECT_TRUE(manager->DelEquipmentByGmid(11));
    EXPECT_EQ(powerAtDel, bare);
    EXPECT_FALSE(bondAtDel) << "the bond the piece made is gone with it";
    EXPECT_FALSE(manager->DelEquipmentByGmid(11));
}

TEST_F(EquipmentManagerTest, TheLoosePieceMarkFollowsTheListAndTheWearers) {
    EXPECT_FALSE(manager->getIsHaveEquip(1));
    give(2003, 11);
    EXPECT_TRUE(manager->getIsHaveEquip(1)) << "a new loose weapon is seen without a refresh";
    add(2, 1002);
    deliver(s2c::EQUIP_OPERATION{1002, 11});
    EXPECT_FALSE(manager->getIsHaveEquip(1));
    manager->restart();
    EXPECT_FALSE(manager->getIsHaveEquip(1));
}

TEST_F(EquipmentManagerTest, IntensifyAndRefineRepliesTellWhatChanged) {
    const auto sword = give(2003, 11, "2_50");
    sword->setLevel(10);
    std::vector<model::IntensifyGain> gains;
    std::vector<model::RefineChange> refines;
    the<Director>().events().listen(scope, EquipmentManager::EQUIPMENT_INTENSIFY_RESULT,
                                    [&](const model::IntensifyGain& g) { gains.push_back(g); });
    the<Director>().events().listen(scope, EquipmentManager::EQUIPMENT_REFINING_RESULT,
                                    [&](const model::RefineChange& c) { refines.push_back(c); });
    deliver(s2c::EQUIPMENT_INTENSIFY_RESULT{0, s2c::LevelChangedRecord{11, 3}});
    EXPECT_EQ(sword->level, 13);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].change_attr.at(kForce), 21);                               // 7 a level
    deliver(s2c::EQUIPMENT_INTENSIFY_RESULT{1, s2c::LevelChangedRecord{11, 3}});  // refused: nothing
    EXPECT_EQ(sword->level, 13);

    deliver(s2c::EQUIPMENT_REFINING_RESULT{11, std::string("2_45")});
    ASSERT_EQ(refines.size(), 1u);
    EXPECT_EQ(refines[0].change_attr.at(kForce), 15);
    EXPECT_FALSE(refines[0].change_attr.count(3)) << "a kind the reply lacks is gone, with no change entry";
    EXPECT_FALSE(sword->getExtraAttribute().getAttribute(3));
}

TEST_F(EquipmentManagerTest, AStarMissBuildsCompensationAndAStarRecomputesTheWholeSet) {
    const auto hero = add(2, 1002);
    std::vector<EquipPtr> worn;
    std::int64_t id = 20;
    for (const int item : {2003, 2009, 2015, 2021, 2027}) {
        auto p = give(item, ++id, "2_100");
        p->setStar(9);
        deliver(s2c::EQUIP_OPERATION{1002, id});
        worn.push_back(p);
    }
    EXPECT_EQ(hero->getStarAttrAddLevel(), 4);
    s2c::EQUIPMENT_STAR_UP_RESULT miss;
    miss.fail = s2c::StarUpFailRecord{21, 250};
    deliver(miss);
    EXPECT_EQ(worn[0]->failPercent, 2);
    for (std::int64_t p = 21; p <= 25; ++p) {
        s2c::EQUIPMENT_STAR_UP_RESULT up;
        up.success = s2c::StarUpSuccessRecord{p, 10, 100};
        deliver(up);
    }
    EXPECT_EQ(worn[0]->failPercent, 0);
    EXPECT_EQ(hero->getStarAttrAddLevel(), 5);
    // The first piece took its tenth star first, yet holds the fifth set level's share like the others.
    EXPECT_EQ(worn[0]->getBaseAttributeWithRecast().value(kForce), worn[4]->getBaseAttributeWithRecast().value(kForce));
    EXPECT_EQ(worn[0]->getBaseAttributeWithRecast().value(kForce), 122);
}

TEST_F(EquipmentManagerTest, ARecordWithOneGemReplacesEveryHole) {
    s2c::HeroEquipRecord r;
    r.id = 2003;
    r.userid = 11;
    r.grow = 100;
    r.holeNum = 3;
    r.gem = std::vector<s2c::HoleGemRecord>{{1, 1211}, {2, 1221}, {3, 1231}};
    bag->AddEquipByNet(r);
    const auto piece = manager->getEquipByGmid(11);
    r.gem = std::vector<s2c::HoleGemRecord>{{3, 1232}};
    bag->ChangeEquip(r);
    EXPECT_FALSE(piece->getGemPos(1));
    EXPECT_FALSE(piece->getGemPos(2));
    EXPECT_EQ(piece->getGemPos(3), 1232);
    r.gem.reset();
    bag->ChangeEquip(r);
    EXPECT_FALSE(piece->getGemPos(3));
}

// A hole count no gem position has (the content's pieces have three holes) is refused where it enters, so that the
// walks over the holes end; the count the piece had is kept.
TEST_F(EquipmentManagerTest, AHoleCountPastTheGemPositionsIsRefused) {
    const auto piece = give(2003, 11, "2_100", 2147483647);
    EXPECT_EQ(piece->getTotalGemNum(), 0);
    s2c::HeroEquipRecord r;
    r.id = 2003;
    r.userid = 11;
    r.holeNum = 3;
    bag->ChangeEquip(r);
    EXPECT_EQ(piece->getTotalGemNum(), 3);
    for (const int bad : {4, -1, 2147483647}) {
        r.holeNum = bad;
        bag->ChangeEquip(r);
        EXPECT_EQ(piece->getTotalGemNum(), 3) << bad;
    }
    deliver(s2c::ALL_EQUIPMENT_GEM_SOLT_NUMBER_CHANGED{2147483647});
    EXPECT_EQ(piece->getTotalGemNum(), 3);
}

TEST_F(EquipmentManagerTest, RequestsWithoutAReplyOfTheirOwnEndWithThePiecesNextRecord) {
    auto& veil = game.emplace<CountingVeil, LoadingView>();
    give(2003, 11);
    give(2009, 12);
    manager->requestRecastEquip(11, {});
    manager->equipIncreaseExp(12, {{1101, 3}});
    EXPECT_EQ(veil.up, 2);
    s2c::HeroEquipRecord other;
    other.id = 2009;
    other.userid = 12;
    other.grow = 100;
    other.stepExp = 30;
    deliver(s2c::EQUIPMENT_INFO{other});  // the order record comes as the piece's whole record
    EXPECT_EQ(veil.up, 1);
    EXPECT_EQ(manager->getEquipByGmid(12)->getCurrExp(), 30);
    s2c::HeroEquipRecord recast;
    recast.id = 2003;
    recast.userid = 11;
    recast.grow = 100;
    recast.recast = std::vector<s2c::EquipRecastRecord>{{1, 300, 2}};
    deliver(s2c::CHANGED_STRUCT{1, recast, std::nullopt});
    EXPECT_EQ(veil.up, 0);
    EXPECT_EQ(manager->getEquipByGmid(11)->getRecastPercent(), 3);
    deliver(s2c::CHANGED_STRUCT{1, recast, std::nullopt});  // a later record lowers nothing it did not raise
    EXPECT_EQ(veil.up, 0);
}

TEST_F(EquipmentManagerTest, TheRecastBonusCountsRecordsAtOrAboveEachQuality) {
    // Qualities 3, 2, 3 make 3, 3, 2 records at qualities 1, 2, 3: two of quality 3 is not enough for the
    // three-position bonus of quality 3, nor any of the rows of quality 5.
    EXPECT_EQ(EquipmentManager::getExtraPercentByRecast({{1, 10, 3}, {2, 10, 2}, {3, 10, 3}}), 0);
    EXPECT_EQ(EquipmentManager::getExtraPercentByRecast({{1, 10, 5}, {2, 10, 5}, {3, 10, 5}, {4, 10, 5}, {5, 10, 5}}),
              500);
}

// Weapon 2003 rolls Force from 12 (its base) upwards, one refining step being 3; weapon 2001 is of quality 1.
TEST_F(EquipmentManagerTest, RefiningStepsCountTheStepsAboveTheBaseOfTheBestKind) {
    const EquipPtr piece = give(2003, 1);
    piece->setExtraAttribute("2_21");
    EXPECT_EQ(EquipmentManager::checkIsJinglian(piece.get()), 3);
    piece->setExtraAttribute("2_12");
    EXPECT_EQ(EquipmentManager::checkIsJinglian(piece.get()), 0);
    const EquipPtr plain = give(2001, 2);
    plain->setExtraAttribute("2_16");
    EXPECT_EQ(EquipmentManager::checkIsJinglian(plain.get()), 0) << "too low a quality to refine";
    EXPECT_EQ(EquipmentManager::checkIsJinglian(nullptr), 0);
}

// Suit 1 is made of pieces 2003, 2009, 2015 and 2021: two worn pieces reach its first tier (Poison +40, active 41 +2,
// passive 44 +1, power 200), four its first two tiers summed; a piece moving away takes its share of the suit along.
TEST_F(EquipmentManagerTest, SuitsCountEveryTierReachedAndFollowAPieceToItsNewWearer) {
    constexpr int kPoison = 8;
    const auto first = add(2, 1002), second = add(3, 1003);
    const double poison = first->getTotalAttribute(kPoison);
    give(2003, 11), give(2009, 12), give(2015, 13), give(2021, 14);
    struct Step {
        std::int64_t hero, piece;
        long long firstPower, secondPower;
        double firstPoison;
    };
    const Step steps[] = {
        {1002, 11, 0, 0, 0},      // one piece: no tier
        {1002, 12, 200, 0, 40},   // two: the first tier
        {1002, 13, 200, 0, 40},   // three: still the first
        {1002, 14, 600, 0, 120},  // four: both tiers
        {1003, 12, 200, 0, 40},   // the coat moves: three left, and one alone on the other hero
    };
    for (const Step& step : steps) {
        deliver(s2c::EQUIP_OPERATION{step.hero, step.piece});
        SCOPED_TRACE(step.piece);
        EXPECT_EQ(first->suitPower, step.firstPower);
        EXPECT_EQ(second->suitPower, step.secondPower);
        EXPECT_EQ(first->getSuitPowerAndAttri().value(kPoison), step.firstPoison);
        EXPECT_EQ(first->getTotalAttribute(kPoison), poison + step.firstPoison);
    }
    deliver(s2c::EQUIP_OPERATION{1002, 12});
    const model::SuitMaps maps = first->getSuitAttri();
    EXPECT_EQ(maps.attributes, (std::map<int, double>{{kPoison, 120}}));
    EXPECT_EQ(maps.active, (std::map<int, double>{{41, 6}}));
    EXPECT_EQ(maps.passive, (std::map<int, double>{{44, 3}}));
    const auto effects = first->getTotalExtAttributeByFightType(1);
    EXPECT_EQ(effects[1].value(41) - first->effectExtraAttribute.total().value(41), 6) << "the fight reads the suit";

    EXPECT_TRUE(manager->DelEquipmentByGmid(11));
    EXPECT_EQ(first->suitPower, 200) << "deleting a worn piece drops its tier";
}

// A line-up hero's weapon with one open hole: no coins for its next level, so only a gem the bag could set marks it.
TEST_F(EquipmentManagerTest, TheLineUpsEquipmentMarkCountsAGemThatCouldBeSet) {
    constexpr int kGem = 1211;  // fits a weapon's first hole
    game.emplace<examination::KaojiaoManager>();
    makePlayer();
    s2c::PLAYER_INFO info;
    info.playerId = 7;
    info.profession = 77;
    info.level = 30;
    info.coin = 0;
    info.serverTime = static_cast<std::int64_t>(device) * 1000;
    deliver(info);
    add(2, 1002);
    sources->lineups[1] = {1002};
    give(2003, 11, "2_100", 1);
    deliver(s2c::EQUIP_OPERATION{1002, 11});
    EXPECT_FALSE(manager->checkPVEStrategyEquip());
    bag->AddItemByNet(s2c::BagItemRecord{kGem, 1}, true);
    EXPECT_TRUE(manager->checkPVEStrategyEquip()) << "the gem in the bag is seen, not an earlier answer";
    // A hero before him wears a piece at the last intensify level of the table: the whole check answers false there.
    add(3, 1003);
    sources->lineups[1] = {1003, 1002};
    give(2009, 12, "2_100", 0)->setLevel(200);
    deliver(s2c::EQUIP_OPERATION{1003, 12});
    EXPECT_FALSE(manager->checkPVEStrategyEquip());
    bag->DelItemByid(kGem);
    sources->lineups[1] = {1002};
    EXPECT_FALSE(manager->checkPVEStrategyEquip());
}

}  // namespace
}  // namespace nf::test::equipment_manager_test
