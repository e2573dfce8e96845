// What a retirement returns, seven rewards in two rows: every reward and its name stand inside the list, the first
// row as far from the left as the last column from the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/data/RewardDisplay.h"
#include "game/features/retirement/HermitSure.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

TEST(HermitSure, TwoRowsOfRewardsStandWholeAndCentredInTheList) {
    JourneyPlayer player;
    QKArray<data::RewardDisplay> list;
    for (const auto& drop : std::vector<data::DropRecord>{
             {10, 0, 320}, {3, 0, 12000}, {1, 4901, 2}, {1, 4902, 1}, {1, 1102, 5}, {1, 1104, 3}, {1, 1101, 1}})
        if (auto reward = data::getReward(drop)) list.push(*reward);
    ASSERT_EQ(list.length(), 7);
    retirement::HermitSure::open(list, std::nullopt, std::nullopt, [] {});
    ASSERT_TRUE(player.waitFor("HermitSure"));
    player.settle();
    const auto area = player.find("Panel_Confirm_1")->getWorldBoundingBox();
    float left = area.maxX(), right = area.minX();
    int names = 0;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            walk(*child);
            if (child->getName() != "txt_name") continue;
            ++names;
            const auto box = child->getWorldBoundingBox();
            EXPECT_GE(box.minY(), area.minY()) << "a name under the list's foot";
            EXPECT_LE(box.maxY(), area.maxY());
            const auto icon = node.getWorldBoundingBox();
            left = std::min(left, icon.minX());
            right = std::max(right, icon.maxX());
        }
    };
    walk(*player.top());
    EXPECT_EQ(names, 7);
    EXPECT_NEAR(left - area.minX(), area.maxX() - right, 2);
}

}  // namespace
}  // namespace nf::test
