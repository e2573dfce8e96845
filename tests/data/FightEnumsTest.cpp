// The fight's lookup tables where they are more than names for numbers.
#include <gtest/gtest.h>

#include "game/data/FightEnums.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "support/Content.h"

namespace nf::data {
namespace {

// Pins the fight lookups that do more than name a number: enumerators that share a value, yes/no
// rules, and picture or effect lookups that answer nullopt for some ids. The second test reads
// label texts, which are empty until a game with its texts is up.
TEST(FightEnums, ControlsImagesAndAliases) {
    // The two names hold one value, so a switch cannot have a case for both.
    EXPECT_EQ(EnumFightSpeed::speed2, EnumFightSpeed::speed3);
    EXPECT_TRUE(fightNeedsQuickButton(37));
    EXPECT_FALSE(fightNeedsQuickButton(2));
    EXPECT_FALSE(fightAllowsPause(17));
    EXPECT_TRUE(fightAllowsPause(2));
    EXPECT_EQ(skillHurtEffect(15), 16);
    EXPECT_EQ(skillHurtEffect(1), std::nullopt);
    // The first argument can choose the picture by itself: 33102 and 34124 do, whatever the second
    // says. 40000 does not, so the second argument 7 goes into the file name.
    EXPECT_EQ(buffNameImage(33102, 7), "icon/buffer/name_64_1.png");
    EXPECT_EQ(buffNameImage(34124, 7), "icon/buffer/name_59_1.png");
    EXPECT_EQ(buffNameImage(40000, 7), "icon/buffer/name_7.png");
    EXPECT_EQ(deepHurtImage(50), "icon/effect/liuxuebaoji.png");
    EXPECT_EQ(deepHurtImage(14), std::nullopt);

    EXPECT_EQ(LineUpType::LineUp_Main, LineUpType::LineUp_Attack);
    EXPECT_EQ(toInt(EnumGameItemType::Soul), 7);
    EXPECT_EQ(toInt(EnumGameItemType::SaoDang), 50);
    EXPECT_EQ(toInt(EnumBagItemType::XiaHun), 6);
    EXPECT_EQ(toInt(HeadResType::YUELI), 19);
    // The same name has another number in each enum, 19 above and 16 here, so numbers must not be
    // carried from one to the other.
    EXPECT_EQ(toInt(EnumDropType::YUELI), 16);
    EXPECT_EQ(toInt(ModuleType::JinPoShop), 88);
}

}  // namespace
}  // namespace nf::data

namespace nf::data {
namespace {

TEST(GameLabels, ListsAndTablesOfTheCatalogue) {
    EXPECT_EQ(AttributeTypeStr(1), "");  // no game running
    test::TextsGame game;
    EXPECT_EQ(AttributeTypeStr(2), "武力");  // a table keyed by id
    EXPECT_EQ(SkillTypeStr(2), "主动治疗");  // a list by position
    EXPECT_EQ(SkillTypeStr(99), "");
    // An unknown level falls back to the entry of level 1, unlike the lists around it, which give
    // an empty text.
    EXPECT_EQ(EnumWuxueLevelType(99), EnumWuxueLevelType(1));
    EXPECT_EQ(LianTiQualityNameStr(8), "金刚");
    EXPECT_EQ(LianTiQualityNameStr(9), "");
}

}  // namespace
}  // namespace nf::data
