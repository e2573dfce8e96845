// The pet manager on the shipped tables: the list's order, the answers of upgrade, trainer, assignment, release,
// exchange and taming, the power a line-up's pet adds, and the rules of refunds, exchange costs and red points.
#include "game/features/pets/EudemonManager.h"

#include <gtest/gtest.h>

#include "game/data/GameEnums.h"
#include "game/pets/PetFixture.h"

namespace nf::test {
namespace {

using pets::EudemonManager;

// Logs what the manager tells the outside: two of its events and the code of each message the
// client sends. The listeners are in place before a test hands over its first message, and the
// logs are not cleared between steps, so an expectation covers the whole test up to its line.
struct EudemonManagerTest : PetFixture {
    EudemonManagerTest() {
        director->events().listen(scope, EudemonManager::upStarTupo, [this](int kind) { kinds.push_back(kind); });
        director->events().listen(scope, EudemonManager::EudemonHole, [this] { ++holes; });
        client().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    net::NetClient& client() { return game.get<net::NetClient>(); }

    // In order of arrival: 1 for a star gained or a pet newly added, 2 for a rise in quality.
    std::vector<int> kinds;
    int holes = 0;
    std::vector<std::uint16_t> sent;
};

TEST_F(EudemonManagerTest, TheListKeepsOneObjectAPetAndOrdersByQualityStarThenId) {
    own({pet(10, kBird, 3, 2), pet(11, kTurtle, 3, 4), pet(12, kBird, 2, 5), pet(13, kBird, 2, 5)});
    // Quality 3 comes before 2, then star 4 before star 2; 12 and 13 tie on both, and the higher
    // id leads.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{11, 10, 13, 12}));
    const auto first = pets->getEudemonById(10);
    own({pet(10, kBird, 4, 0)});
    EXPECT_EQ(pets->getEudemonById(10), first) << "a record for a held pet updates it in place";
    EXPECT_EQ(pets->getEudemonCount(), 4) << "pets missing from a list message stay";
    EXPECT_EQ(ids().front(), 10);
    // Positions count from 1. The order is now 10, 11, 13, 12, so a miss, answered with 4, looks
    // the same as the position of the last pet.
    EXPECT_EQ(pets->getEudemonPosition(11), 2);
    EXPECT_EQ(pets->getEudemonPosition(99), 4) << "a miss answers the list's length";
}

TEST_F(EudemonManagerTest, AnUpgradeToastsAStarAndTellsAQualityStepApart) {
    own({pet(10, kBird, 2, 4)});
    const auto up = [this](std::int64_t id, int templateId, int quality, int star) {
        s2c::BATTLE_PET_UP_RESPONSE r;
        r.instanceId = id, r.templateId = templateId, r.quality = quality, r.star = star;
        deliver(r);
    };
    up(10, kBird, 2, 5);
    up(10, kBird, 3, 0);
    // A first record counts as a star step, and at quality 1 it sorts behind pet 10, now at
    // quality 3.
    up(20, kTurtle, 1, 1);
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(pets->getEudemonById(10)->getQuality(), 3);
    ASSERT_TRUE(pets->getEudemonById(20)) << "an upgrade of a pet not yet held adds it";
    EXPECT_EQ(ids().back(), 20);
}

TEST_F(EudemonManagerTest, ALineupHoldsOnePetWhoseTeamVectorRaisesItsPower) {
    own({pet(10, kBird, 3, 0), pet(11, kTurtle, 2, 0)});
    const long long bare = mainPower();
    deliver(s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE{10, 1, EudemonManager::kAssign});
    const long long withBird = mainPower();
    EXPECT_GT(withBird, bare);
    EXPECT_EQ(pets->getEudemonByFightId(1), 10);

    // No withdrawal comes for pet 10: assigning another pet to line-up 1 must itself end the duty
    // of the former one.
    deliver(s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE{11, 1, EudemonManager::kAssign});
    EXPECT_FALSE(pets->getEudemonById(10)->isHelpFight(1));
    EXPECT_TRUE(pets->getEudemonById(11)->isHelpFight(1));
    EXPECT_NE(mainPower(), withBird);
    deliver(s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE{11, 1, EudemonManager::kWithdraw});
    EXPECT_EQ(pets->getEudemonByFightId(1), 0);
    EXPECT_EQ(mainPower(), bare);

    deliver(s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE{10, 1, EudemonManager::kAssign});
    deliver(s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE{99, 1, EudemonManager::kAssign});  // a pet not held
    EXPECT_EQ(pets->getEudemonByFightId(1), 0);
    EXPECT_EQ(mainPower(), bare) << "the pet that held the line-up gives it up, with its bonus";
}

TEST_F(EudemonManagerTest, APetOnDutyIsNotReleasedAndAReleasedPetTakesItsBonusAlong) {
    own({pet(10, kBird, 3, 0, {1}), pet(11, kTurtle, 1, 0)});
    const long long withPet = mainPower();
    // Pet 11 alone could go, but one unfit id holds back the whole request.
    pets->sendEudemonBattleFree({11, 10});
    pets->sendEudemonBattleFree({11, 99});
    EXPECT_TRUE(sent.empty()) << "an id on duty or not held sends nothing";
    pets->sendEudemonBattleFree({11});
    EXPECT_EQ(sent, (std::vector<std::uint16_t>{c2s::BATTLE_PET_FREE_REQUEST::code}));

    // The answer decides what leaves: pet 10 goes though on duty, 77 is skipped, and 11 stays
    // although it was the one asked for.
    deliver(s2c::BATTLE_PET_FREE_RESPONSE{std::vector<std::int64_t>{10, 77}});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{11}));
    EXPECT_LT(mainPower(), withPet) << "the line-up no longer has the released pet's bonus";
}

TEST_F(EudemonManagerTest, AnExchangeUpdatesHeldPetsAndRemovesItsFodder) {
    own({pet(10, kBird, 4, 0), pet(11, kTurtle, 1, 0), pet(12, kBird, 1, 0), pet(13, kBird, 1, 0),
         pet(14, kBird, 1, 1)});
    // The fodder is of the lower pet's type, one for each quality between the two: 4 against 1
    // makes 3 birds, with pet 12 as the lower.
    const auto cost = pets->getEudemonExchareItemInfo(10, 12);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->num, 3);
    EXPECT_EQ(cost->eudemonTypeId, kBird);
    EXPECT_EQ(cost->eudemonId, 12);
    EXPECT_EQ(pets->getByEudemonTypeIdNum({10, 12}, kBird), 1) << "the two slots and a starred pet never count";
    EXPECT_EQ(pets->getEudemonExchareItemInfo(11, 12)->eudemonTypeId, kBird) << "equal qualities: the second's";
    // No gap in quality still costs one pet.
    EXPECT_EQ(pets->getEudemonExchareItemInfo(11, 12)->num, 1);
    EXPECT_FALSE(pets->getEudemonExchareItemInfo(10, 99));

    // The two slots come back with their qualities swapped, and the second list names the pets
    // used up.
    deliver(s2c::BATTLE_PET_EXCHANGE_RESPONSE{
        std::vector<s2c::BattlePetRecord>{pet(10, kBird, 1, 0), pet(12, kBird, 4, 0), pet(50, kBird, 5, 5)},
        std::vector<std::int64_t>{13}});
    EXPECT_EQ(pets->getEudemonById(12)->getQuality(), 4);
    EXPECT_FALSE(pets->getEudemonById(50)) << "an exchange adds no pet";
    EXPECT_FALSE(pets->getEudemonById(13));
}

TEST_F(EudemonManagerTest, TheHoleAnswerAppliesWellFormedEntriesFromHoleOne) {
    own({pet(10, kBird, 2, 0)});
    // The hole of x_1_1 is no number and 3_2 lacks a field. A bad entry must not stop the reading,
    // since hole 4 comes after both.
    deliver(s2c::BATTLE_PET_GET_HOLE_RESPONSE{10, "1_4_1|2_0_0|x_1_1|3_2|9_5_5|4_1_0|5_0_0"});
    const auto p = pets->getEudemonById(10);
    ASSERT_TRUE(p->getHoleLevelValue(1));
    EXPECT_EQ(p->getHoleLevelValue(1)->level, 4);
    EXPECT_EQ(p->getHoleLevelValue(1)->quality, 1) << "index, level, quality";
    EXPECT_FALSE(p->getHoleLevelValue(3)) << "a malformed entry is left out";
    EXPECT_EQ(p->getHoleLevelValue(4)->level, 1);
    // One event for each answer, however many entries it carries.
    deliver(s2c::BATTLE_PET_GET_HOLE_RESPONSE{99, "1_1_1"});
    EXPECT_EQ(holes, 2) << "also for a pet not held";
}

TEST_F(EudemonManagerTest, AReleaseRefundsEveryStepTakenAtItsShares) {
    // Quality 2, star 1: the star prices of (1, 0..5) and (2, 0), the breakthrough into 2; 80% each, per entry.
    const auto award = EudemonManager::getEudemonFreeAward(kBird, 2, 1);
    constexpr int kCoin = 3, kGoods = 1;
    // The shares are rounded one by one before they are added, 17 in all; rounding the total
    // instead can give another amount.
    EXPECT_EQ(award.at(kGoods).at(7201), 1 + 2 + 3 + 4 + 4 + 3);
    // at() throws on a missing key, so a good that rounds down to 0 still has its entry in the
    // result.
    EXPECT_EQ(award.at(kGoods).at(7202), 0) << "one stone at 80% rounds down to none";
    EXPECT_EQ(award.at(kCoin).at(0), 800 + 1200 + 1600 + 2000 + 2400 + 1600 + 8000);
    // At quality 1, star 0 no step has been paid for. The fixed coins of a release are not part of
    // this answer.
    EXPECT_TRUE(EudemonManager::getEudemonFreeAward(kBird, 1, 0).empty());
}

TEST_F(EudemonManagerTest, RedPointsAndTheTamingGate) {
    own({pet(10, kBird, 1, 0, {1}), pet(11, kBird, 1, 0), pet(12, kBird, 5, 5, {1, 5})});
    EXPECT_FALSE(pets->isShowEudemonRedPoint(11)) << "not in the main line-up";
    EXPECT_FALSE(pets->isShowEudemonRedPoint(12)) << "at the top";
    EXPECT_FALSE(pets->isShowEudemonRedPoint(10)) << "nothing to pay with";
    hold({{7201, 2}});
    s2c::PLAYER_INFO info;
    info.coin = 1000;
    deliver(info);
    EXPECT_TRUE(pets->isShowEudemonRedPoint(10));
    EXPECT_TRUE(pets->isShowRedPoint());

    // Level 90 alone does not open taming, and level 30 closes it again although the switch stays
    // on: both conditions must hold at the time of the call.
    player->setLevel(90, 0);
    EXPECT_FALSE(EudemonManager::isOpenXunhua()) << "the switch is off";
    switchOn(data::ServerSwitchType::XunHua);
    EXPECT_TRUE(EudemonManager::isOpenXunhua());
    player->setLevel(30, 0);
    EXPECT_FALSE(EudemonManager::isOpenXunhua());
}

}  // namespace
}  // namespace nf::test
