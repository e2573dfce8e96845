// The tip of a reward and the small result cells: goods, heroes and currencies fill the tip as each kind says, an
// id without a row leaves it as laid out, and a strengthening shows its word, its levels and up to three gains.
#include "game/common/ItemTipLayer.h"

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "game/common/EquipmentIntensifyResult.h"
#include "game/common/RewardIcon.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

using data::EnumDropType;

struct ItemTipTest : test::KitFixture {
    ItemTipTest() { run(); }
    std::shared_ptr<ItemTipLayer> tip(std::optional<int> id, EnumDropType kind, std::optional<long long> amount = {}) {
        auto layer = makeLayer<ItemTipLayer>();
        layer->loadData(id, static_cast<int>(kind), amount);
        return layer;
    }
    static std::string text(BaseLayer& layer, std::string_view name) { return layer.find<QKLabel>(name)->getText(); }
};

TEST_F(ItemTipTest, EachKindFillsTheTipItsWay) {
    auto goods = tip(1103, EnumDropType::GOODS, 5);
    EXPECT_EQ(text(*goods, "nameLabel"), "寒晶");
    EXPECT_EQ(text(*goods, "attrLabel"), data::text("ItemTipLayer_have_txt") + "0") << "owned, from the bag";
    EXPECT_TRUE(goods->find("qualityImg")->isVisible());

    auto weapon = tip(2001, EnumDropType::GOODS);
    // Equipment: its first attribute times its growth factor, floor(13 * 300 / 100) and floor(25 * 450 / 100).
    EXPECT_EQ(text(*weapon, "attrLabel"), data::AttributeTypeStr(2) + "+39");
    EXPECT_EQ(text(*tip(2006, EnumDropType::GOODS), "attrLabel"), data::AttributeTypeStr(2) + "+112");

    auto soul = tip(4001, EnumDropType::GOODS);
    EXPECT_TRUE(soul->find("btn_info")->isVisible()) << "a hero's soul offers a look at the hero";
    EXPECT_FALSE(goods->find("btn_info")->isVisible());

    auto hero = tip(2, EnumDropType::ROLE);
    EXPECT_EQ(text(*hero, "nameLabel"), "柳寒烟");
    EXPECT_FALSE(hero->find("attrLabel")->isVisible()) << "a hero has no extra line";

    auto coin = tip(std::nullopt, EnumDropType::COIN, 500);
    EXPECT_EQ(text(*coin, "nameLabel"), "金币");
    EXPECT_FALSE(coin->find("qualityImg")->isVisible());
    EXPECT_EQ(text(*coin, "attrLabel"), "数量：500");
    EXPECT_EQ(coin->find<QKImage>("itemImg")->getTexture(), data::GetColorIconByQuality(4));

    auto missing = tip(99999, EnumDropType::GOODS);
    EXPECT_EQ(text(*missing, "nameLabel"), "") << "the tip stays as laid out";
    missing->setTipText("自定");
    EXPECT_EQ(text(*missing, "attrLabel"), "自定");
}

TEST_F(ItemTipTest, ARewardIconShowsFrameIconAndAmount) {
    auto icon = makeLayer<RewardIcon>();
    icon->setReward({static_cast<int>(EnumDropType::GOODS), 1101, 12});
    EXPECT_EQ(text(*icon, "txt_num"), "x12");
    EXPECT_EQ(icon->find<QKImage>("img_icon")->getTexture(), "icon/item/xuantie.png");
}

// A single strengthening that gains more than its one level is critical; one to the top buys its levels, no crit.
TEST_F(ItemTipTest, AStrengtheningShowsItsWordLevelsAndUpToThreeGains) {
    struct Case {
        int level;
        std::map<int, double> gains;
        std::string word;
        int shown;
        std::string first;
        int asked = 1;
    } cases[] = {
        {3, {{2, 40}, {5, 12}}, "ui_new/item/zbqh_qhbj_word.png", 2, "+40"},
        {1, {{1, 300}}, "ui_new/item/zbqh_qhcg_word.png", 1, "+300"},
        {2, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, "ui_new/item/zbqh_qhbj_word.png", 3, "+1"},
        {9, {{2, 189}}, "ui_new/item/zbqh_qhcg_word.png", 1, "+189", 9},
    };
    for (const auto& c : cases) {
        auto result = makeLayer<EquipmentIntensifyResult>();
        result->setResult({c.level, c.gains, c.asked});
        EXPECT_EQ(result->find<QKImage>("img_ok")->getTexture(), c.word) << c.level;
        EXPECT_EQ(text(*result, "txt_level"), "+" + std::to_string(c.level));
        EXPECT_EQ(text(*result, "att_1"), c.first);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(result->find("att_" + std::to_string(slot))->isVisible(), slot <= c.shown) << c.level << slot;
    }
}

}  // namespace
}  // namespace nf
