// Skills and buffs worked out at a level: the growth texts, the level cap, the cache and the key-skill rule.
#include <gtest/gtest.h>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

using test::TableBytes;

// Checks the texts that describe growth by level and the records SkillLevelData works out from
// them. The first two tests call the split functions directly; the later ones load skillTables and
// ask for a skill or a buff at a level. In most texts a second number is multiplied by the level
// and added to the first, while attributes with low ids grow by a factor from the level's row.
// Records are kept and handed out by pointer, so asking again for the same one gives the same
// address.
TEST(SkillGrowth, LevelValuesEffectMapsAndAttributeGrowth) {
    // 100 + 5 x 10 = 150; a text without a second number does not grow.
    EXPECT_EQ(splitLevelValue("100_5", 10), 150);
    EXPECT_EQ(splitLevelValue("100", 7), 100);
    // The id stands first here: attribute 41 gets 100 + 10 x 3 = 130, and 44 has no growth.
    EXPECT_EQ(splitImmuneAttr("41_100_10|44_50", 3), (AttrMap{{41, 130}, {44, 50}}));

    SkillAttributeRow level4;
    level4.attr_add_2 = 1.5;
    level4.finish();
    // Attribute 2 is multiplied by the row's factor, 10 x 1.5 = 15. Attribute 20 grows by its own
    // text, 100 + 3 x 4 = 112.
    EXPECT_EQ(splitLevelAttrAdd("2_10|20_100_3", 4, &level4), (AttrMap{{2, 15}, {20, 112}}));
    // 100 x 1.15 floors to 114, not 115.
    level4.attr_add_1 = 1.15;
    level4.finish();
    EXPECT_EQ(splitLevelAttrAdd("1_100", 4, &level4), (AttrMap{{1, 114}}));
    // Without its level row an attribute up to 15 cannot grow and is left out; larger ids do not need the row.
    EXPECT_EQ(splitLevelAttrAdd("2_10|20_100_3", 4, nullptr), (AttrMap{{20, 112}}));
}

TEST(SkillGrowth, BuffValues) {
    // The expected value can be a pair, a number or a map. The comparison covers the kind as well,
    // so a right number in the wrong kind fails.
    struct Case {
        const char* text;
        int level;
        BuffValue expected;
    };
    // The shape of the text picks the kind. 10001 with a second number stays a pair and does not
    // grow, "20_2" at level 5 is 20 + 2 x 5 = 30, and pieces of three numbers make a map. In the
    // last case 40 + 1 x 2 = 42 replaces what the map had gathered.
    const std::vector<Case> cases = {
        {"10001_0", 5, std::pair(10001.0, 0.0)},
        {"10001_3", 5, std::pair(10001.0, 3.0)},
        {"20_2", 5, 30.0},
        {"7", 5, 7.0},
        {"2_100_10|3_50_0", 2, AttrMap{{2, 120}, {3, 50}}},
        {"2_100_10|40_1|3_50_0", 2, 42.0},  // the first shorter piece ends the parse
    };
    for (const Case& c : cases) {
        // Names the text in the failure message, as the cases share one check.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitBuffValue(c.text, c.level), c.expected);
    }
}

/// Skills, buffs and level rows small enough to check by hand.
std::map<std::string, std::string> skillTables() {
    TableBytes levels("SkillAttributeData",
                      {"id:int", "uplevel_cost:int", "attr_add_1:num", "extra_hurt:num", "power:num"});
    // The attribute factor is 1.25 at level 10 only, so a value scaled by it shows there and
    // nowhere else.
    for (int lv = 1; lv <= 30; ++lv) levels.row({lv, lv * 10, lv == 10 ? 1.25 : 1.0, 1.5, 2.0});
    TableBytes constants("ConstantData", {"id:text", "value:text"});
    // The cap equals the number of level rows above, so a capped level still has its row.
    constants.row({"RoleSkill.Max.Level", "30"});
    TableBytes skills("SkillBaseData", {"id:int", "type:int", "bible_key_skill:int", "target_num:text",
                                        "effect_value:text", "effect_rate:text", "trigger_hp:text", "extra_hurt:num",
                                        "power_zhanli:num", "attr_add:text", "attr_add_absolute:text", "immune:text"});
    skills.row({1, 2, 0, "1_1|10_2|20_3", "1000", "100_10", "50", 3.0, 10.0, "20_100_3", "20_5|2_7", "41_100_10"});
    skills.row({2, 3, 0, "3", "1000", "", "", 0.0, 10.0, "", "", ""});
    // The third figure marks this skill as a key skill, which sends it through the key-buff table
    // below.
    skills.row({3, 1, 1, "1", "300_10", "20_5", "", 5.0, 10.0, "", "", ""});
    TableBytes keys("BibleKeyBuffData", {"id:int", "goods_id:int", "chapter:int", "extra:text", "power:num"});
    // The row belongs to skill 3 and chapter 7. In the extra text key 1 adds to the effect value
    // and key 2 to the effect rate.
    keys.row({1, 3, 7, "1,200|2,50|9,1", 4.0});
    TableBytes buffs("SkillBufferData", {"id:int", "type:int", "value:text", "params:text", "buff_rate:text",
                                         "attr_change:text", "attr_change_absolute:text"});
    buffs.row({10, 5, "10001_0", "3_1", "", "", ""});
    buffs.row({11, 5, "10001_3", "", "", "", ""});
    buffs.row({12, 50, "20_2", "1_2", "", "", ""});
    buffs.row({13, 1, "2_100_10|3_50_0", "1_2", "", "20_100_1", "20_300|5_4"});
    buffs.row({14, 502, "", "40_5", "100_1", "", ""});
    return {{"SkillAttributeData", levels.build()},
            {"ConstantData", constants.build()},
            {"SkillBaseData", skills.build()},
            {"BibleKeyBuffData", keys.build()},
            {"SkillBufferData", buffs.build()}};
}

TEST(SkillLevelData, OrdinarySkillAtALevel) {
    test::DataGame game(skillTables());
    SkillLevelData& levels = db().skillLevels();
    const SkillLevelRecord* heal = levels.getInfoBySkillAndLevel(1, 10);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->level, 10);
    EXPECT_EQ(heal->uplevel_cost, 100);
    // The steps "1_1|10_2|20_3" give 2 targets from level 10 up to 19.
    EXPECT_EQ(heal->target_num, 2);
    EXPECT_EQ(heal->effect_value, 1250);  // a heal scales by the level's factor of attribute 1: 1000 x 1.25
    // 100 + 10 x 10 = 200.
    EXPECT_EQ(heal->effect_rate, 200);
    // The table has whole percents, the record a fraction: 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(heal->trigger_hp, 0.5);
    EXPECT_EQ(heal->extra_hurt, 4);  // floor(3 x 1.5)
    EXPECT_EQ(heal->power, 20);
    // Attribute 20 grows to 100 + 3 x 10 = 130 and gets the absolute 5 on top. Attribute 2 comes
    // from the absolute text alone.
    EXPECT_EQ(heal->attr_add, (AttrMap{{2, 7}, {20, 135}}));
    EXPECT_EQ(heal->immune, (AttrMap{{41, 200}}));

    const SkillLevelRecord* cleanse = levels.getInfoBySkillAndLevel(2, 10);
    ASSERT_NE(cleanse, nullptr);
    EXPECT_EQ(cleanse->effect_value, 1000);  // no scaling outside heals
    EXPECT_EQ(cleanse->target_num, 3);
}

TEST(SkillLevelData, CapCacheAndMissingRows) {
    test::DataGame game(skillTables());
    SkillLevelData& levels = db().skillLevels();
    EXPECT_EQ(levels.skillMax(), 30);
    EXPECT_EQ(levels.getInfoBySkillAndLevel(1, 0), nullptr);
    EXPECT_EQ(levels.getInfoBySkillAndLevel(1, -3), nullptr);
    EXPECT_EQ(levels.getInfoBySkillAndLevel(0, 5), nullptr);
    const SkillLevelRecord* top = levels.getInfoBySkillAndLevel(1, 30);
    // A level above the cap is brought down to 30 before the lookup, so the result is the very
    // record of level 30 and not an equal copy.
    EXPECT_EQ(levels.getInfoBySkillAndLevel(1, 99), top);
    EXPECT_EQ(levels.getInfoBySkillAndLevel(1, 30), top);
    EXPECT_EQ(SkillBaseData().objectByID(1)->GetLevelItem(31), top);
    // A type made up on the spot is accepted, so these lookups need only members called skillId
    // and level.
    struct Ref {
        int skillId, level;
    };
    EXPECT_EQ(levels.objectByID(Ref{1, 30}), top);
    EXPECT_EQ(db().GetSkillBaseInfo(Ref{1, 30}), SkillBaseData().objectByID(1));
    EXPECT_EQ(db().GetSkillBaseInfo(Ref{0, 30}), nullptr);
    EXPECT_EQ(levels.getBuffInfo(10, 0), nullptr);
    EXPECT_EQ(levels.getBuffInfo(0, 3), nullptr);

    std::vector<std::string> logged;
    // The sink writes to a local list by reference, so the previous one has to be put back before
    // this test ends.
    const auto previous = setLogSink([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    EXPECT_EQ(levels.getInfoBySkillAndLevel(999, 1), nullptr);
    // Asking twice logs twice: a failed lookup is not remembered.
    EXPECT_EQ(levels.getInfoBySkillAndLevel(999, 1), nullptr);
    EXPECT_EQ(levels.getBuffInfo(999, 2), nullptr);
    setLogSink(previous);
    EXPECT_EQ(logged,
              (std::vector<std::string>{"技能信息有误 skillID ,level == 999 1", "技能信息有误 skillID ,level == 999 1",
                                        "buff信息有误 buffId:999 level: 2"}));
}

TEST(SkillLevelData, KeySkillGrowsThroughItsKeyBuff) {
    test::DataGame game(skillTables());
    // For a key skill the second argument picks the key-buff row by chapter; it is not the level
    // its texts grow by.
    const SkillLevelRecord* key = db().skillLevels().getInfoBySkillAndLevel(3, 7);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->effect_value, 310 + 200);  // the value at level 1, not 7, plus key 1
    // The rate at level 1 is 20 + 5 = 25, and key 2 adds 50.
    EXPECT_EQ(key->effect_rate, 25 + 50);
    // The level's factor 1.5 is not applied here; it would have given 7.
    EXPECT_EQ(key->extra_hurt, 5);
    // The skill's 10 plus the 4 from the key-buff row, again without the level's factor.
    EXPECT_EQ(key->power, 14);
    // Without a key-buff row for that chapter only the level-1 figures remain.
    const SkillLevelRecord* bare = db().skillLevels().getInfoBySkillAndLevel(3, 8);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->effect_value, 310);
    EXPECT_EQ(bare->power, 10);
}

TEST(SkillLevelData, BuffsAtALevel) {
    test::DataGame game(skillTables());
    SkillLevelData& levels = db().skillLevels();
    const BuffLevelRecord* flat = levels.getBuffInfo(10, 5);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->value, "10001");
    // "10001_0" ends in 0, so the buff it names is taken at level 1. Buff 11 ends in 3 and takes
    // the level asked for, 5.
    EXPECT_EQ(flat->buff_level, 1);
    EXPECT_EQ(std::get<double>(flat->params), 8);  // "3_1" at level 5
    EXPECT_EQ(flat->buffLevel, 1);
    EXPECT_EQ(levels.getBuffInfo(11, 5)->buff_level, 5);

    const BuffLevelRecord* single = levels.getBuffInfo(12, 5);
    // 20 + 2 x 5 = 30, kept as text like the other forms of the value.
    EXPECT_EQ(single->value, "30");
    EXPECT_EQ(single->buff_level, 5);
    EXPECT_EQ(std::get<std::string>(single->params), "1_2");  // type 50 keeps its two numbers as written

    const BuffLevelRecord* map = levels.getBuffInfo(13, 2);
    // The grown map is written back as text: 100 + 10 x 2 = 120 for attribute 2. It names no other
    // buff, so buff_level stays empty.
    EXPECT_EQ(map->value, "2_120|3_50");
    EXPECT_FALSE(map->buff_level);
    EXPECT_EQ(std::get<std::string>(map->params), "1_2");
    // Growth of attribute 20 at level 2 plus the absolute amounts, those above id 15 taken as hundredths.
    EXPECT_EQ(map->attrChange, (AttrMap{{5, 4}, {20, 105}}));
    // Attribute 20 is 100 + 1 x 2 = 102 plus 300 hundredths, 105 in all. A skill's absolute amount
    // is added whole instead, as the heal above shows.
    EXPECT_EQ(map->attr_change, "5_4|20_105");

    const BuffLevelRecord* typed = levels.getBuffInfo(14, 3);
    // Type 502 keeps its parameters as written too, where buff 10 of type 5 had them worked out to
    // one number.
    EXPECT_EQ(std::get<std::string>(typed->params), "40_5");
    // 100 + 1 x 3 = 103.
    EXPECT_EQ(typed->buff_rate, 103);
}

}  // namespace
}  // namespace nf::data
