// The reward preview: rewards in rows of five under a tip, opened by the tip of a box to choose from with the box's
// contents, and by the tip of a treasure map with its drop group's items.
#include "game/features/gold_egg/GoldEggCheckRewardLayer.h"

#include <gtest/gtest.h>

#include "../common/KitFixture.h"
#include "game/common/ItemTipLayer.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::gold_egg {
namespace {

constexpr int kGoods = static_cast<int>(data::EnumDropType::GOODS);
constexpr int kChoosingBox = 5007, kTreasureMap = 30201, kMapGroup = 2;
constexpr int kPlainBox = 5001;  // opens whole: its tip has no preview

struct GoldEggCheckRewardTest : test::KitFixture {
    GoldEggCheckRewardTest() { run(); }
    // Opens the tip for a good and returns the layer on top after one frame. The reference is good
    // only while that tip stays open.
    ItemTipLayer& tipOf(int id) {
        ShowItemTipLayer(id, kGoods);
        frame();
        return *dynamic_cast<ItemTipLayer*>(alerts->getTopLayer());
    }
    // Gives null when the top layer is something else, so the tests assert on it before using it.
    GoldEggCheckRewardLayer* preview() { return dynamic_cast<GoldEggCheckRewardLayer*>(alerts->getTopLayer()); }
};

TEST_F(GoldEggCheckRewardTest, ABoxToChooseFromShowsWhatItHolds) {
    auto& tip = tipOf(kChoosingBox);
    ASSERT_TRUE(tip.find("btn_info")->isVisible());
    tap(*tip.find("btn_info"));
    ASSERT_NE(preview(), nullptr);
    const auto& shown = preview()->rewardList();
    // The counts and ids here come from the game's data for this box, so a change to its contents
    // must be matched here.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].itemid, 1101);
    EXPECT_EQ(shown[2].number, 2);
    EXPECT_EQ(preview()->find<QKLabel>("txt")->getText(), data::text("zadan_tipsReward"));
    EXPECT_NE(preview()->rows().itemAt(2), nullptr) << "the rewards are laid out once shown";
}

TEST_F(GoldEggCheckRewardTest, ATreasureMapShowsItsDropGroupAndOtherGoodsOfferNoPreview) {
    auto& map = tipOf(kTreasureMap);
    ASSERT_TRUE(map.find("btn_info")->isVisible());
    tap(*map.find("btn_info"));
    ASSERT_NE(preview(), nullptr);
    // The expected count is read from the drop group itself, so editing the group's items does not
    // break this test.
    EXPECT_EQ(static_cast<int>(preview()->rewardList().size()),
              data::DropGroupData().objectByID(kMapGroup)->GetDropItemList().length());
    EXPECT_EQ(preview()->find<QKLabel>("txt")->getText(), data::text("zadan_tipsTools"));
    // Two layers are stacked, the preview over the map's tip, so it takes two closes before the
    // next tip is opened.
    alerts->close();
    alerts->close();
    frame();
    EXPECT_FALSE(tipOf(kPlainBox).find("btn_info")->isVisible());
}

TEST_F(GoldEggCheckRewardTest, RewardsGoInRowsOfFiveUnderTheToolsTipByDefault) {
    const data::RewardDisplay pill = *data::getReward({kGoods, 1001, 1});
    // Seven rewards make a row of five and a row of two: indices 0 to 4 share a height, and index
    // 5 starts the next row. No tip text is passed, so the default one is checked.
    auto& layer = GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay>(7, pill));
    frame();
    EXPECT_EQ(layer.find<QKLabel>("txt")->getText(), data::text("zadan_tipsTools"));
    const auto y = [&](int i) { return layer.rows().itemAt(i)->convertToWorldSpace({0, 0}).y; };
    EXPECT_EQ(y(0), y(4));
    // World y grows upwards, so a smaller y means lower on the screen.
    EXPECT_LT(y(5), y(4)) << "the sixth begins the second row";
    EXPECT_GT(layer.rows().itemAt(1)->convertToWorldSpace({0, 0}).x,
              layer.rows().itemAt(0)->convertToWorldSpace({0, 0}).x);
}

TEST_F(GoldEggCheckRewardTest, MoreThanTwoRowsStartALittleWayIn) {
    const data::RewardDisplay pill = *data::getReward({kGoods, 1001, 1});
    // Sixteen rewards need four rows (5 + 5 + 5 + 1), which is past the two-row limit, so the list
    // starts at offset -60.
    auto& four = GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay>(16, pill));
    frame();
    EXPECT_FLOAT_EQ(four.rows().view()->getContentOffset().y, -60);
    alerts->close();
    frame();
    // Ten rewards fill exactly two rows, the largest count that still starts at the top. The top
    // is the view's minimum offset, so the test compares with that and not with a fixed number.
    auto& two = GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay>(10, pill));
    frame();
    EXPECT_FLOAT_EQ(two.rows().view()->getContentOffset().y, two.rows().view()->minContentOffset().y)
        << "two rows start at the top";
}

}  // namespace
}  // namespace nf::gold_egg
