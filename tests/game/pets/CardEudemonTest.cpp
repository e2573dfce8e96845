// A pet on the shipped tables: its record, its display data, its breakthrough and taming vectors, the bonus rows its
// holes win (met one hole at a time), and what it fights with in a line-up.
#include "game/model/CardEudemon.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/data/BattlePetTables.h"
#include "game/data/GameEnums.h"
#include "game/pets/PetFixture.h"

namespace nf::test {
namespace {

using model::CardEudemon;
using model::EudemonRecord;

constexpr int kForce = 2, kMagic = 4, kBlood = 1, kBloodPercent = 18;

struct CardEudemonTest : PetFixture {
    static EudemonRecord record(int quality, int star, std::optional<model::HeroGmId> trainer = std::nullopt) {
        EudemonRecord r;
        r.instanceId = 9;
        r.templateId = kBird;
        r.quality = quality;
        r.star = star;
        r.trainerId = trainer;
        return r;
    }
};

TEST_F(CardEudemonTest, ARecordSetsTheStepsTheTrainerOnlyWhileItsSlotIsOpenAndTheDisplay) {
    CardEudemon fresh(7);
    EXPECT_EQ(fresh.getQuality(), 1);
    EXPECT_EQ(fresh.getStarLevel(), 0);
    EXPECT_EQ(fresh.getFightTypeId(), 1);
    EXPECT_EQ(fresh.getTrainingRoleId(), 0);
    EXPECT_TRUE(fresh.getTeamAttribute().getAttribute().empty());
    EXPECT_FALSE(fresh.getHoleLevelValue(1));

    CardEudemon low(9);
    low.setData(record(4, 2, kGmOut));
    EXPECT_EQ(low.getTrainingRoleId(), 0) << "the slot opens at quality 5";
    CardEudemon top(9);
    top.setData(record(5, 2, kGmOut));
    EXPECT_EQ(top.getTrainingRoleId(), kGmOut);
    EXPECT_EQ(top.getName(), "青鸾灵鸟");
    EXPECT_EQ(top.getIconPath(), "icon/item/7105.png");
    EXPECT_EQ(top.getBigImagePath(), "ui_new/pet/pet1_5.png");
    EXPECT_EQ(top.getItemTypeId(), 7105);
    EXPECT_EQ(top.getFightTypeId(), kForce);
    EXPECT_EQ(top.getSkillList(), (std::vector<std::string>{"7611", "7612"}));

    struct Case {
        int value;
        int quality, star;  // what a pet at (3, 2) holds after setting the value as each
    };
    for (const Case c : {Case{6, 5, 2}, Case{-1, 1, 2}, Case{0, 1, 0}, Case{7, 5, 2}}) {
        CardEudemon p(1);
        p.setData(record(3, 2));
        p.setQuality(c.value);
        p.setStarLevel(c.value);
        EXPECT_EQ(p.getQuality(), c.quality) << c.value;
        EXPECT_EQ(p.getStarLevel(), c.star) << c.value;
    }
    CardEudemon text(1);
    text.setStarLevel("3");
    EXPECT_EQ(text.getStarLevel(), 3);
    text.setStarLevel("x");
    EXPECT_EQ(text.getStarLevel(), 3);
}

TEST_F(CardEudemonTest, TheTeamVectorIsTheBreakthroughTimesTheStarGrowthPlusTheHoles) {
    CardEudemon p(9);
    p.setData(record(2, 1));
    // Quality 2, star 1: growth 1 + 0.1 x 7 on the bird's 200 might and 200 inner force.
    EXPECT_EQ(p.getTupoAttribute().value(kForce), std::floor(200 * 1.7));
    EXPECT_EQ(p.getTeamAttribute().value(kMagic), 340);

    p.setHoleLevelValue(1, 0, 5);  // four levels of 60 blood and a fifth of 1% blood
    EXPECT_EQ(p.getXunYanSingleAttributeByIndex(1).value(kBlood), 240);
    EXPECT_EQ(p.getXunYanSingleAttributeByIndex(1).value(kBloodPercent), 100);
    EXPECT_EQ(p.getTeamAttribute().value(kBlood), 242) << "the percentage folds into the holes' own blood";
    EXPECT_EQ(p.getTeamAttribute().value(kForce), 340);
}

TEST_F(CardEudemonTest, BonusRowsAreWonHoleByHoleAndAFullSetStartsAfresh) {
    CardEudemon p(9);
    EudemonRecord r = record(1, 0);
    r.holeAttResponse = {{1, 3, 1}, {2, 3, 1}, {3, 1, 1}, {4, 0, 0}, {5, 0, 0}};
    p.setData(r);
    // Final counts n(1) = 3, n(2) = 2, n(3) = 2 find rows 3, 7 and 12; the first holes met rows 6, 1 and 11 on the
    // way, and each of the three groups keeps its highest: 12 (type 1), 7 (type 2) and 11 (type 3).
    EXPECT_EQ(p.getExtIds(), (std::map<int, int>{{0, 12}, {1, 7}, {2, 11}}));
    EXPECT_EQ(p.getPetAttribute().value(kMagic), 80);
    EXPECT_EQ(p.getXunYanAttribute().value(kForce), 120 + 60 + 12);

    p.setHoleLevelValue(5, 2, 1);  // a single hole keeps the rows in force
    EXPECT_EQ(p.getExtIds().at(2), 11);
    p.setHoleLevelValue(1, 1, 1);  // hole 1 alone is a full set: the others and their rows are gone
    EXPECT_FALSE(p.getHoleLevelValue(2));
    EXPECT_EQ(p.getExtIds(), (std::map<int, int>{{1, 1}}));
    p.setHoleLevelValue(6, 5, 20);  // outside the five holes
    p.setHoleLevelValue(0, 5, 20);
    EXPECT_FALSE(p.getHoleLevelValue(6));
    EXPECT_FALSE(p.getHoleLevelValue(0));

    // The largest quality the server can send wins what the table's highest wins, and the count ends there.
    CardEudemon top(10), highest(11);
    top.setHoleLevelValue(1, INT_MAX, 1);
    highest.setHoleLevelValue(1, data::TrainingPetData().topQuality(), 1);
    EXPECT_EQ(top.getExtIds(), highest.getExtIds());
    EXPECT_FALSE(top.getExtIds().empty());
}

TEST_F(CardEudemonTest, TheFightVectorTakesShareOfTheLineupAndOfATrainerStandingElsewhere) {
    main->getPower();  // the members' totals in the main line-up
    CardEudemon p(9);
    p.setData(record(5, 0, kGmOut));
    const auto [a, b] = data::BattlePetQualityData().find(5, kBird, 0)->growthFactors();
    const auto share = [](double total, double factor) { return std::floor(total * (factor - 1)); };
    double lineup = 0;
    for (const auto gm : {kGmA, kGmB, kGmC})
        lineup += share(heroes->getRoleByGmid(gm)->getTotalAttributeByFightType(1, kForce), *a);
    const double trainer = share(heroes->getRoleByGmid(kGmOut)->getTotalAttribute(kForce), *b);
    ASSERT_GT(trainer, 0);
    EXPECT_EQ(p.getFightAttribute(1).value(kForce), lineup + trainer);
    // In another line-up the trainer still counts, the main line-up's heroes do not.
    EXPECT_EQ(p.getFightAttribute(5).value(kForce), trainer);

    // A trainer who stands in the same line-up gives nothing but his member's share.
    conf(5, {kGmA, 0, 0, kGmB, 0, 0, kGmC, kGmOut});
    main->getPower();
    double members = 0;
    for (const auto gm : {kGmA, kGmB, kGmC, kGmOut})
        members += share(heroes->getRoleByGmid(gm)->getTotalAttributeByFightType(1, kForce), *a);
    EXPECT_EQ(p.getFightAttribute(1).value(kForce), members);
    EXPECT_EQ(p.getFightAttribute(5).value(kForce), trainer) << "another line-up still counts him";
    deliver(s2c::REMOVE_PARTNER{kGmOut});
    EXPECT_EQ(p.getTrainingRoleId(), 0);
}

}  // namespace
}  // namespace nf::test
