// The option popup's amounts: each wears the picture of what it pays, the victory's and each option's first reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaveSteps.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

TEST(ClimbChooseLayer, EachAmountShowsTheIconAndCountOfWhatItPays) {
    JourneyPlayer player({.width = 960});
    player.frames(2);
    auto& north = sendCaveRun(caveRun(1));
    const std::string icons[] = {"img_shengli.img_dilu", "btn_tiaomu1.img_dilu", "btn_tiaomu2.img_dilu"};
    int kinds = 0;
    for (int floor = 1; floor <= kCaveFloors; ++floor) {
        SCOPED_TRACE(floor);
        north.showClimbChooseLayer(north.floorRecord(floor));
        ASSERT_TRUE(player.waitFor("ClimbChooseLayer"));
        player.settle();
        std::string firstPath;
        for (int j = 1; j <= 3; ++j) {
            const auto rewards = north.getRewardItemListByIndex(floor, j);
            const data::RewardDisplay* first = rewards.objectAt(1);
            ASSERT_TRUE(first && first->path) << j;
            auto* icon = dynamic_cast<QKImage*>(player.find(icons[j - 1]));
            auto* amount = dynamic_cast<QKLabel*>(player.find(icons[j - 1] + ".txt_num"));
            ASSERT_TRUE(icon && amount) << j;
            EXPECT_EQ(icon->getTexture(), *first->path) << j;
            EXPECT_EQ(amount->getText(), "X" + std::to_string(first->number.value_or(0))) << j;
            if (j == 1)
                firstPath = *first->path;
            else if (*first->path != firstPath)
                ++kinds;
        }
        ASSERT_TRUE(player.tap("btn_close"));
        player.settle();
    }
    // The content's options pay other things than coins, or this would prove nothing.
    EXPECT_GT(kinds, 0);
}

}  // namespace
}  // namespace nf::test
