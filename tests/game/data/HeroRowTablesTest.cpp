/*
 * Checks the rows kept for heroes: protagonists and their spells, training lines, bonds and
 * voices. Each test replaces only the tables whose exact rows it depends on. Voice lookups also
 * take a random source, which is used when the caller names no index. Most of the checks concern
 * what a finder does when nothing matches: a null pointer, an empty list, no value or, for
 * training by type, a fallback row.
 */
#include "game/data/HeroRowTables.h"

#include <gtest/gtest.h>

#include "framework/core/Random.h"
#include "game/data/SkillBaseTable.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(HeroRows, ProtagonistsAndTheirSpells) {
    test::TableBytes skills("SkillBaseData", {"id:int", "name:text"});
    // This is the only skill row in the test, so the first spell, 7701, finds its skill, while the
    // last spell's lookup ends in a null pointer.
    skills.row({7701, "云逸剑诀"});
    test::DataGame game({{"SkillBaseData", skills.build()}});
    for (int hero : {77, 78, 79, 80}) EXPECT_TRUE(ProtagonistData().IsMainPlayer(hero)) << hero;
    EXPECT_FALSE(ProtagonistData().IsMainPlayer(1));
    EXPECT_EQ(ProtagonistData().getProtagonistById(1), nullptr);
    EXPECT_FALSE(ProtagonistData().getProtagonistById(77)->getProtagonistSKill().empty());
    const auto spells = LeadingRoleSpellData().spellsOf(77);
    ASSERT_FALSE(spells.empty());
    // The spell opens at exactly its enable_level, and a quality one below enable_quality keeps it
    // shut.
    EXPECT_TRUE(spells.front()->GetLevelIsOpen(spells.front()->enable_level));
    EXPECT_FALSE(spells.front()->GetQualityIsOpen(spells.front()->enable_quality - 1));
    ASSERT_EQ(spells.front()->spell_id, 7701);
    EXPECT_EQ(spells.front()->GetSpellInfo()->name, "云逸剑诀");
    EXPECT_EQ(spells.back()->GetSpellInfo(), nullptr);
}

TEST(HeroRows, TrainingLinesAndBonds) {
    test::TableBytes train("RoleTrainData", {"id:int", "type:int", "quality:int", "star_level:int", "level:int"});
    train.row({1, 1, 4, 1, 10}).row({2, 1, 4, 2, 20}).row({3, 2, 4, 1, 30}).row({4, 1, 4, 2, 25});
    test::TableBytes fate("RoleFateData",
                          {"id:int", "role_id:int", "attribute:text", "target:text", "common_target:text"});
    fate.row({1, 7, "19_1000", "1,8|2|3,5", ""}).row({2, 7, "18_5", "", "1,1"});
    test::DataGame game({{"RoleTrainData", train.build()}, {"RoleFateData", fate.build()}});

    // Rows are filed by quality, star and type, and the type is 1 when left out. Rows 2 and 4
    // share quality 4, star 2 and type 1, so the later one, 4, is what remains.
    EXPECT_EQ(RoleTrainData().getRoleTrainByQuality(4, 2)->id, 4);  // a later row replaces an earlier one
    EXPECT_EQ(RoleTrainData().getRoleTrainByQuality(4, 1, 2)->id, 3);
    EXPECT_EQ(RoleTrainData().starsOfQuality(4)->size(), 2u);
    EXPECT_EQ(RoleTrainData().starsOfQuality(5), nullptr);
    // Here the middle argument is a training level, not a star: 25 is the level of row 4.
    EXPECT_EQ(RoleTrainData().getRoleTrainByType(4, 25, 1)->id, 4);
    EXPECT_EQ(RoleTrainData().getRoleTrainByType(4, 99, 1)->id, 1);  // no match: star 1

    const auto bonds = RoleFateData().getRoleFateById(7);
    ASSERT_EQ(bonds.size(), 2u);
    // The text splits at "|" into pairs and then at ",". The piece "2" has no second number and is
    // dropped, so the pairs around it become neighbours.
    EXPECT_EQ(bonds[0]->gettarget(), (std::vector<FateTarget>{{1, 8}, {3, 5}}));  // "2" has no id: no gap
    EXPECT_TRUE(bonds[0]->getCommondTarget().empty());
    EXPECT_EQ(bonds[1]->getCommondTarget(), (std::vector<FateTarget>{{1, 1}}));
    EXPECT_EQ(bonds[0]->getAttr().first, 19);
    EXPECT_EQ(bonds[0]->getAttr().second, 1000);
    EXPECT_TRUE(RoleFateData().getRoleFateById(99).empty());
}

TEST(HeroRows, VoicesNeedTheirFile) {
    test::TableBytes sound("RoleSoundData", {"id:int", "sound_num:int", "sound_1:text", "sound_2:text", "sound_4:text",
                                             "fight_index:int"});
    // Hero 5 has two ordinary voices and a fight voice at index 4. Hero 6 claims two voices but
    // has a file for only the first, and its fight_index of 0 means no fight voice.
    sound.row({5, 2, "a.mp3", "b.mp3", "fight.mp3", 4}).row({6, 2, "c.mp3", "", "", 0});
    test::DataGame game({{"RoleSoundData", sound.build()}});
    Random looks(7);
    const auto& voices = RoleSoundData();
    EXPECT_EQ(voices.voiceFile(5, 1, looks), "sound/role/a.mp3");
    EXPECT_EQ(voices.voiceFile(5, 4, looks), "sound/role/fight.mp3");  // the fight voice lies past sound_num
    EXPECT_EQ(voices.fightVoiceFile(5, looks), "sound/role/fight.mp3");
    EXPECT_FALSE(voices.voiceFile(5, 0, looks));
    // Index 3 is past sound_num and is not the fight_index either, so it is refused although 4 is
    // accepted.
    EXPECT_FALSE(voices.voiceFile(5, 3, looks));
    EXPECT_FALSE(voices.voiceFile(6, 2, looks));  // no file configured
    EXPECT_FALSE(voices.fightVoiceFile(6, looks));
    EXPECT_FALSE(voices.voiceFile(99, std::nullopt, looks));
    // Without an index a voice is drawn. An index of 0 or 3 would return nothing, so repeating the
    // draw makes a range that is too wide likely to show.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(voices.voiceFile(5, std::nullopt, looks));
}

}  // namespace
}  // namespace nf::data
