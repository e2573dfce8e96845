/*
 * Checks how pet icons, attribute lists, training holes and the extra training bonuses are read
 * from their texts and summed. All three tables are written here with repeated ids, gaps and one
 * malformed entry, so the cases show which lookups add rows up and which stop at the first match.
 */
#include "game/data/BattlePetTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(BattlePets, IconsHolesAndBonuses) {
    test::TableBytes pets("BattlePetData", {"id:int", "icon:text", "team_attribute:text"});
    // The last attribute entry has no numeric id and leaves no trace in the sum: 10 + 5 = 15 under
    // id 2 is all that remains.
    pets.row({1, "71,72,73", "2_10|2_5|x_1"});
    test::TableBytes holes("BattlePetTrainingData",
                           {"id:int", "acupoint:int", "level:int", "attribute:text", "consumes:text"});
    holes.row({1, 1, 1, "2_5", "1_9_1,3_0_100"}).row({2, 1, 2, "2_6", ""}).row({3, 1, 3, "4_1", ""});
    holes.row({4, 2, 1, "2_100", ""});
    test::TableBytes extra("TrainingPetData", {"id:int", "quality:int", "number:int", "type:int", "attribute:text"});
    // The third row repeats id 1 with another quality, which the sum by id at the end relies on.
    extra.row({1, 3, 2, 2, "2_10"}).row({2, 3, 2, 1, "3_10"}).row({1, 4, 1, 2, "2_5"});
    test::DataGame game({{"BattlePetData", pets.build()},
                         {"BattlePetTrainingData", holes.build()},
                         {"TrainingPetData", extra.build()}});

    EXPECT_EQ(BattlePetData().GetPetAttrByEquipId(1), (AttrMap{{2, 15}}));  // a repeated id adds up
    EXPECT_FALSE(BattlePetData().GetPetAttrByEquipId(9));
    const BattlePetRow& pet = *BattlePetData().objectByID(1);
    // Icon positions count from 1, so 2 picks the second of the three; position 4 lies past the
    // end and gives no value.
    EXPECT_EQ(pet.getIconPath(2), "icon/item/72.png");
    EXPECT_EQ(pet.getIcon(2), 72);
    EXPECT_FALSE(pet.getIconPath(4));
    EXPECT_FALSE(pet.getIcon(4));

    EXPECT_TRUE(BattlePetTrainingData().GetPetAttrByHole(1, 0).empty());
    // Levels 1 to 3 of hole 1 add up: 5 + 6 = 11 for id 2, plus 1 for id 4. The 100 of hole 2
    // stays out.
    EXPECT_EQ(BattlePetTrainingData().GetPetAttrByHole(1, 3), (AttrMap{{2, 11}, {4, 1}}));
    // Only the commas split here; each cost keeps its underscores for the caller to parse.
    EXPECT_EQ(BattlePetTrainingData().GetPetConsumesByHole(1, 1), (std::vector<std::string>{"1_9_1", "3_0_100"}));
    EXPECT_FALSE(BattlePetTrainingData().GetPetConsumesByHole(1, 4));

    const auto found = TrainingPetData().GetAttrByQulityNumber(3, 2);
    ASSERT_EQ(found.size(), 1u);
    // The result is keyed by quality, not by row id.
    EXPECT_EQ(found.at(3)->type, 2);  // the first of two rows
    EXPECT_TRUE(TrainingPetData().GetAttrByQulityNumber(5, 1).empty());
    EXPECT_EQ(TrainingPetData().GetTypeById(1), 2);
    EXPECT_EQ(TrainingPetData().GetTypeById(7), 0);
    // Both rows with id 1 count: 10 + 5 = 15.
    EXPECT_EQ(TrainingPetData().GetAttrById(1), (AttrMap{{2, 15}}));
}

}  // namespace
}  // namespace nf::data
