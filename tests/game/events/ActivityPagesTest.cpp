// The pages' own arithmetic: the reward-icon page's rows of five and its scrolled height, and the fund rows' counts
// written in ten-thousands.
#include <gtest/gtest.h>

#include "game/features/events/Activity_RewardIcon.h"
#include "game/features/events/Activity_jianghumoney.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using events::Activity_jianghumoney;
using events::Activity_RewardIcon;

TEST(ActivityPages, RewardIconsStandInRowsOfFiveBelowTheirAnchor) {
    constexpr float kAward = 300;
    const struct {
        int i;
        Vec2 at;
    } cases[] = {{1, {130, 250}}, {5, {450, 250}}, {6, {130, 170}}, {11, {130, 90}}};
    for (const auto& c : cases) {
        const Vec2 at = Activity_RewardIcon::iconPlace(c.i, kAward);
        EXPECT_EQ(at.x, c.at.x) << c.i;
        EXPECT_EQ(at.y, c.at.y) << c.i;
    }
    // The scrolled height: never below the view's; floor(n / 5) rows of 80 below the anchor's depth and its gap.
    EXPECT_EQ(Activity_RewardIcon::innerHeight(0, 200, 528), 528);
    EXPECT_EQ(Activity_RewardIcon::innerHeight(9, 200, 200), 80 + 200 + 50);
    EXPECT_EQ(Activity_RewardIcon::innerHeight(10, 400, 528), 160 + 400 + 50);
}

struct FundPageTest : PlayerFixture {};

TEST_F(FundPageTest, RewardCountsAndTheLevelCap) {
    const struct {
        std::int64_t number;
        const char* shown;
    } cases[] = {{1, ""}, {0, ""}, {2, "X2"}, {9999, "X9999"}, {10000, "X1万"}, {15000, "X2万"}};
    for (const auto& c : cases) EXPECT_EQ(Activity_jianghumoney::countText(c.number), c.shown) << c.number;
    EXPECT_EQ(Activity_jianghumoney::levelCap(), 40);
}

}  // namespace
}  // namespace nf::test
