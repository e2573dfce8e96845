// Reward nodes: filled from the display record, hidden without one, refilled for another reward, marked as
// fragments, and tapped open into the item's tip.
#include "game/common/kit/RewardSlot.h"

#include <gtest/gtest.h>

#include "../KitFixture.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::kit {
namespace {

using data::EnumDropType;

// Builds reward nodes from real goods rows and reads back what their named children show. A node
// is made by create and filled again by load, and most cases use the second step to show that
// nothing of the earlier reward stays. The town is there for the tap test, where the touch on the
// frame must open a tip for the reward shown last. The remaining cases cover the multiple tag and
// the centring, which work on a node after it is filled.
struct RewardSlotTest : test::KitFixture {
    RewardSlotTest() { town = run(); }
    // Goes through getReward as the game's own records do and takes the result without a check, so
    // the id has to be a goods row.
    static RewardDisplay goods(int id, long long number) {
        return *data::getReward({static_cast<int>(EnumDropType::GOODS), id, number});
    }
    /// The first goods row that is (or is not) a fragment.
    static int goodsId(bool fragment) {
        // The table decides which id is used, so the tests do not depend on a fixed item. 0 means
        // no such row was found.
        for (const auto& row : data::ItemData())
            if (row.isFragment() == fragment) return row.id;
        return 0;
    }
    // The name must belong to a direct child that is a label; the result is dereferenced at once.
    static QKLabel& label(QKWidget& node, std::string_view name) {
        return *dynamic_cast<QKLabel*>(node.getChildByName(name));
    }
    std::shared_ptr<BaseScene> town;
};

TEST_F(RewardSlotTest, FillsFrameIconAmountAndNameAndHidesWithoutAReward) {
    const RewardDisplay reward = goods(goodsId(false), 5);
    WidgetPtr node = RewardSlot::create(reward);
    EXPECT_TRUE(node->isVisible());
    // The frame's picture comes from the reward's quality and the icon's from its path.
    EXPECT_EQ(dynamic_cast<QKButton*>(node->getChildByName("bg_icon"))->getTextureNormal(),
              data::GetColorIconByQuality(*reward.quality));
    EXPECT_EQ(dynamic_cast<QKImage*>(node->getChildByName("img_icon"))->getTexture(), *reward.path);
    EXPECT_EQ(label(*node, "txt_num").getText(), "5");
    EXPECT_EQ(label(*node, "txt_name").getText(), *reward.name);
    EXPECT_TRUE(label(*node, "txt_name").isVisible());

    // Without a reward create still returns a node, a hidden one, which can be filled later.
    EXPECT_FALSE(RewardSlot::create(std::nullopt)->isVisible());
    RewardSlot::load(*node, std::nullopt);
    EXPECT_FALSE(node->isVisible()) << "a node that showed a reward is hidden without one";
}

TEST_F(RewardSlotTest, AnAmountOfOneIsHiddenUnlessAskedFor) {
    WidgetPtr node = RewardSlot::create(goods(goodsId(false), 1));
    EXPECT_FALSE(label(*node, "txt_num").isVisible());
    // The last argument shows the amount even when it is 1, which is otherwise left out.
    RewardSlot::load(*node, goods(goodsId(false), 1), true);
    EXPECT_TRUE(label(*node, "txt_num").isVisible());
    EXPECT_EQ(label(*node, "txt_num").getText(), "1");
    // This look keeps the name label in the node but hides it; the helper could not find it
    // otherwise.
    EXPECT_FALSE(
        label(*RewardSlot::create(goods(goodsId(false), 3), RewardSlot::Look::IconNum), "txt_name").isVisible());
}

TEST_F(RewardSlotTest, FragmentMarkFollowsTheGoodsAndLeavesAReusedIcon) {
    const int piece = goodsId(true);
    ASSERT_NE(piece, 0) << "the starter world has fragments";
    WidgetPtr node = RewardSlot::create(goods(piece, 2));
    // The reference is used after the load below, so refilling must keep the same icon widget and
    // take just the mark off it.
    auto& icon = *node->getChildByName("img_icon");
    EXPECT_TRUE(icon.getChildByName("img_piece_mark"));
    RewardSlot::load(*node, goods(goodsId(false), 2));
    EXPECT_FALSE(icon.getChildByName("img_piece_mark")) << "refilled for whole goods";
    // With no goods given, the flag alone decides: true adds the mark, false removes it.
    addPieceImg(icon, std::nullopt, true);
    EXPECT_TRUE(icon.getChildByName("img_piece_mark"));
    addPieceImg(icon, std::nullopt, false);
    EXPECT_FALSE(icon.getChildByName("img_piece_mark"));
    // The id is that of a fragment, but the type is coin. The type has to be checked as well,
    // since an id has its meaning only within its type.
    EXPECT_FALSE(isPiece(MarkedGoods{static_cast<int>(EnumDropType::COIN), piece})) << "only goods are fragments";
}

TEST_F(RewardSlotTest, TappingTheFrameOpensTheTipOfTheShownRewardAfterReuse) {
    WidgetPtr node = RewardSlot::create(goods(goodsId(true), 2));
    // The node must stand in the running scene for a touch to find it.
    town->addChild(node);
    node->setPosition({400, 300});
    const RewardDisplay shown = goods(goodsId(false), 7);
    RewardSlot::load(*node, shown);  // the tap now belongs to this reward, not the first
    tap(*node->getChildByName("bg_icon"));
    auto* tip = dynamic_cast<ItemTipLayer*>(alerts->getTopLayer());
    ASSERT_TRUE(tip);
    // The first reward was 2 of a fragment. An id or an amount of 2 here would mean that the old
    // handler still answered.
    EXPECT_EQ(tip->itemID, shown.itemid);
    EXPECT_EQ(tip->itemNum, 7);
    EXPECT_EQ(tip->find<QKLabel>("nameLabel")->getText(), *shown.name);
}

TEST_F(RewardSlotTest, MultipleTagIsAddedOnceAndHiddenForARewardWithout) {
    WidgetPtr node = RewardSlot::create(goods(goodsId(false), 2));
    RewardSlot::setMultiple(*node, 12);
    RewardSlot::setMultiple(*node, 3);
    int tags = 0;
    // The tag is made of two children, 1023 and 1024. Two calls must leave two of them, not four.
    for (const auto& child : node->getChildren()) tags += child->getTag() == 1023 || child->getTag() == 1024;
    EXPECT_EQ(tags, 2);
    // No multiple hides the two children and leaves them in the node, so both lookups below still
    // find them.
    RewardSlot::setMultiple(*node, std::nullopt);
    EXPECT_FALSE(node->getChildByTag(1023)->isVisible());
    EXPECT_FALSE(node->getChildByTag(1024)->isVisible());
}

TEST_F(RewardSlotTest, ACentredNodeStandsOnItsCellsCentreAtAnyScale) {
    // The frame is 100 wide at scale 1 and so wider than the 90 of the cell; at 0.84 it is 84 and
    // fits. The centre has to be right in both cases.
    for (const float scale : {1.0f, 0.7f, 0.84f}) {
        SCOPED_TRACE(scale);
        auto cell = QKPanel::create();
        cell->setSize({90, 120});
        WidgetPtr node = RewardSlot::create(goods(goodsId(false), 3));
        node->setScale(scale);
        cell->addChild(node);
        RewardSlot::centreIn(*node, *cell);
        // The box is in the cell's coordinates with the scale counted in, so its middle must be
        // half of 90 by 120: (45, 60).
        Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x + box.size.width / 2, 45, 0.5f);
        EXPECT_NEAR(box.origin.y + box.size.height / 2, 60, 0.5f);
        EXPECT_NEAR(box.size.width, 100 * scale, 0.5f) << "the frame keeps its size";

        // The point is in the parent's coordinates and is not held inside it: x = 130 lies beyond
        // the cell's width of 90.
        RewardSlot::centreAt(*node, {130, 20});  // a point of a row, past the cell
        box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x + box.size.width / 2, 130, 0.5f);
        EXPECT_NEAR(box.origin.y + box.size.height / 2, 20, 0.5f);
    }
}

}  // namespace
}  // namespace nf::kit
