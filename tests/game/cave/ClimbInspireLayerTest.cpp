// The inspiration popup prices its buffs in the cave's tokens, under the picture the top bar's counter of them wears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ResourceUtil.h"
#include "support/CaveSteps.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

TEST(ClimbInspireLayer, EachPriceWearsTheTopBarsTokenIcon) {
    JourneyPlayer player({.width = 960});
    player.frames(2);
    s2c::NORTH_CAVE_DETAILS details = caveRun(4);
    details.tokens = 45;
    // Floor 4 is current, so round 1 (floors 1 to 3) is over; with its chest counted as taken, the
    // state moves past Chest.
    details.chestGotMark = 1;
    // Round 1's offer of buffs 1, 5 and 9, still pending: 0 means none bought, false that it was
    // not declined.
    details.attribute = std::vector<s2c::CaveAttributeRecord>{{1, std::vector<int>{1, 5, 9}, 0, false}};
    auto& north = sendCaveRun(details);
    // Called for its side effect: it sets the manager's floor, here to 3, the last of the round
    // with the offer.
    north.mathFloorState();
    north.showClimbInspireLayer();
    ASSERT_TRUE(player.waitFor("ClimbInspireLayer"));
    player.settle();
    const std::string tokenIcon = data::GetResourceIconForGeneralHead(data::HeadResType::CLIMBDIAMOD);
    for (int buff = 1; buff <= 3; ++buff) {
        const std::string path = "btn_guwu" + std::to_string(buff);
        auto* icon = dynamic_cast<QKImage*>(player.find(path + ".img_price"));
        auto* price = dynamic_cast<QKLabel*>(player.find(path + ".txt_num2"));
        // A missing widget or one of another type gives null, so the test stops before using it.
        ASSERT_TRUE(icon && price) << buff;
        EXPECT_TRUE(icon->isVisible()) << buff;
        EXPECT_EQ(icon->getTexture(), tokenIcon) << buff;
        EXPECT_FALSE(price->getText().empty()) << buff;
    }
}

}  // namespace
}  // namespace nf::test
