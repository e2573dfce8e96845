// Skill and buff descriptions: which placeholders are filled with what, and which stay as written.
#include <gtest/gtest.h>

#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillDescription.h"
#include "game/data/SkillLevelData.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

using test::TableBytes;

// Checks how the placeholders in a skill's template text are filled. This function and the two
// after it rebuild the markup expected around a value: a name between "#" signs comes out red, one
// between "&" signs green, and the whole text sits in a base-coloured paragraph. The tests load
// descriptionTables, then call describe, which looks up the skill at a level and runs the template
// through it. A placeholder that has nothing to show mostly stays in the text as written.
std::string red(std::string_view v) {
    return std::string(markup::kClose) + std::string(markup::kRedOpen) + std::string(v) + std::string(markup::kClose) +
           std::string(markup::kBaseOpen);
}
// A filled value first closes the base span and opens it again behind itself, so colours follow
// each other and are not nested.
std::string green(std::string_view v) {
    return std::string(markup::kClose) + std::string(markup::kGreenOpen) + std::string(v) +
           std::string(markup::kClose) + std::string(markup::kBaseOpen);
}
// The base span opened here is the one that red and green close first, and the close at the end
// matches the one they reopen. Without this frame their spans would not pair up.
std::string wrapped(std::string_view body) {
    return std::string(markup::kParagraphOpen) + std::string(markup::kBaseOpen) + std::string(body) +
           std::string(markup::kClose) + std::string(markup::kParagraphClose);
}

// Skill 1 has attributes and no buff, 2 has a main buff, 3 has a main buff with chance 0 beside an
// extra buff, and 4 has two buffs that each point to an inner one.
std::map<std::string, std::string> descriptionTables() {
    TableBytes skills("SkillBaseData",
                      {"id:int", "type:int", "hidden_skill:int", "target_type:int", "trigger_rate:int", "outside:num",
                       "inside:num", "attr_add:text", "attr_add_absolute:text", "buff_id:int", "buff_rate:text",
                       "extra_buffid:int", "extra_buff_rate:text", "extra_targe_type:int", "extra_buff_targetnum:text",
                       "icon_id:int", "immune:text", "be_effect_extra:text"});
    skills.row({1, 1, 1, 2, 0, 1.5, 0.3, "", "18_1250|5_-300|19_-1250|2_0|3_50", 0, "", 0, "", 0, "", 12, "", ""});
    skills.row({2, 1, 0, 1, 2500, 1.0, 1.0, "", "", 20, "5000", 0, "", 0, "", 0, "41_-1250|44_0|45_300", "41_500"});
    skills.row({3, 1, 0, 1, 0, 1.0, 1.0, "", "", 20, "0", 21, "3000", 11, "2", 0, "", ""});
    skills.row({4, 1, 0, 1, 0, 1.0, 1.0, "", "", 22, "100", 23, "100", 2, "3", 0, "", ""});
    TableBytes buffs("SkillBufferData", {"id:int", "name:text", "type:int", "last_type:int", "last_num:int",
                                         "is_repeat:int", "value:text", "params:text", "buff_rate:text"});
    // The attributes are written in the order 5, 18, 4, but the description lists them by id: 4,
    // 5, 18.
    buffs.row({20, "灼烧", 5, 1, 2, 1, "5_300_0|18_-300_0|4_-300_0", "", "40"});
    buffs.row({21, "迷心", 61, 2, 1, 0, "2500", "", ""});
    // The value names inner buff 10030, and that of buff 23 names 10031. Skill 4 carries both, and
    // its inner placeholders show 余毒, the one behind the main buff.
    buffs.row({22, "回春", 5, 8, 3, 2, "10030_0", "", ""});
    buffs.row({23, "护体", 5, 8, 1, 0, "10031_0", "", ""});
    buffs.row({10030, "余毒", 5, 2, 2, 1, "5_-20_0", "", ""});
    buffs.row({10031, "金身", 5, 2, 4, 1, "3_15", "", ""});
    return {{"SkillBaseData", skills.build()}, {"SkillBufferData", buffs.build()}};
}

// Both lookups are dereferenced unchecked, so the skill needs a row and the level must be at least
// 1. An outside of 0 leaves the skill's own figure in use.
std::string describe(int skill, int level, std::string_view tmpl, bool fractions = false, double outside = 0) {
    const SkillRow* row = SkillBaseData().objectByID(skill);
    return row->getTichTextDes(*row->GetLevelItem(level), tmpl, fractions, outside);
}

TEST(SkillDescription, SkillPlaceholders) {
    test::DataGame game(descriptionTables());
    EXPECT_EQ(describe(1, 1, "no placeholder"), wrapped("no placeholder"));
    // A name opened with "&" and closed with "#" is no placeholder and stays. So does the trigger
    // rate, which is 0 for this skill.
    EXPECT_EQ(describe(1, 1, "#type#&target_type#trigger_rate#"),
              wrapped(red("被动技能") + "&target_type#trigger_rate#"));
    EXPECT_EQ(describe(1, 1, "&target_type&"), wrapped(green("敌方全体")));
    // The rate is kept in ten-thousandths: 2500 is 25%.
    EXPECT_EQ(describe(2, 1, "#trigger_rate#"), wrapped(red("25%")));
    EXPECT_EQ(describe(1, 1, "#outside#,#inside#"), wrapped(red("150%") + "," + red("30%")));
    // The outside figure passed in replaces the row's 1.5, so 2 shows as 200%.
    EXPECT_EQ(describe(1, 1, "#outside#", false, 2), wrapped(red("200%")));
    // Attributes come in id order, and attribute 2 is left out because its amount is 0. Attributes
    // 18 and 19 are in hundredths of a percent and are rounded down before the sign becomes a
    // word: 12.5 gives 12, but -12.5 gives -13 and so a loss of 13%.
    EXPECT_EQ(describe(1, 1, "#attr_add#"), wrapped(red("防御增加50,身法减少300,气血加成增加12%,武力加成减少13%")));
    // With fractions on nothing is rounded, and gain and loss both show 12.5%.
    EXPECT_EQ(describe(1, 1, "#attr_add#", true),
              wrapped(red("防御增加50,身法减少300,气血加成增加12.5%,武力加成减少12.5%")));
    // The same rounding down turns -1250 into 13%, and attribute 44 with its 0 is left out. Both
    // texts take the same path, though one speaks of damage done and the other of damage taken.
    EXPECT_EQ(describe(2, 1, "#immune#|#be_effect_extra#"),
              wrapped(red("技能伤害降低13%,治疗效果增加3%") + "|" + red("受到技能伤害增加5%")));
    // Only the "#" form is a line break; it is followed by a new base span. The "&" form stays as
    // text.
    EXPECT_EQ(describe(1, 1, "a#br#b&br&"),
              wrapped("a" + std::string(markup::kBreak) + std::string(markup::kBaseOpen) + "b&br&"));
    EXPECT_EQ(SkillBaseData().objectByID(1)->GetPath(), "icon/skill/12.png");
}

TEST(SkillDescription, BuffPlaceholders) {
    test::DataGame game(descriptionTables());
    // In "#last_num##last_type#" the two signs in the middle belong to different placeholders. The
    // trigger rate is the buff's own 40, shown without a percent sign, not the 5000 in the skill's
    // row.
    EXPECT_EQ(describe(2, 1, "#buff_id#:#last_num##last_type#,#is_repeat#,#buff_trigger_rate#"),
              wrapped(red("灼烧") + ":" + red("2") + red("回合") + "," + red("可叠加") + "," + red("40")));
    // The main buff restores; a loss carries "%" only for a percentage attribute.
    EXPECT_EQ(describe(2, 1, "#value#"), wrapped(red("减少内力300，回复身法300%，减少气血加成300%")));
    // A buff chance of 0 leaves the main buff alone; the extra buff of type 61 shows its value in percent.
    EXPECT_EQ(describe(3, 1,
                       "#buff_id#/#extra_buff_id#:#extra_value#,#extra_last_type#,#extra_is_repeat#."
                       "#extra_targe_type#x#extra_buff_targetnum#@#extra_buff_rate#"),
              wrapped("#buff_id#/" + red("迷心") + ":" + red("2500") + "," + red("次（有侠客出手时生效）") + ",." +
                      red("自身") + "x" + red("2") + "@" + red("30%")));
    // A main buff whose value names another buff fills that inner buff's placeholders at the skill's level, and its
    // own value list stays empty; kind 8 has a duration text for the main buff only; is_repeat 2 stays.
    EXPECT_EQ(describe(4, 3, "#value#|#last_type#|#is_repeat#|#inbuff_buff_id#:#inbuff_value#,#inbuff_last_type#"),
              wrapped(red("") + "|" + red("次（友方侠客出手时生效）") + "|#is_repeat#|" + red("余毒") + ":" +
                      red("身法减少20") + "," + red("次（有侠客出手时扣血）")));
    // Extra buff: duration kind 8 has no text; is_repeat 0 vanishes without spans; its inner buff is filled too.
    EXPECT_EQ(describe(4, 3, "#extra_last_type#[#extra_is_repeat#&extra_is_repeat&]#inbuff_buff_id#"),
              wrapped("#extra_last_type#[]" + red("余毒")));
}

}  // namespace
}  // namespace nf::data
