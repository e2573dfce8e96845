// The escort race model: a cart's speed from its quality and its broken parts, its distance some seconds after the
// last race info, the elapsed time held at 20 s, and the nodes replaced by guild with the own one following.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/features/escort/MapInfoHelper.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using escort::CartRecord;
using escort::MapInfoHelper;

// Each pair in states is a part type and its status, 1 meaning broken. A part that is not named is
// left out of the record, which counts as unbroken.
CartRecord cart(std::int64_t guild, int quality, double score, std::vector<std::pair<int, int>> states = {}) {
    CartRecord c;
    c.guildId = guild, c.quality = quality, c.score = score;
    for (const auto& [type, status] : states) {
        escort::PartRecord part;
        part.type = type, part.status = status;
        c.partInfo.push_back(part);
    }
    return c;
}

// The base class is built before the member, so the tables are loaded by the time the model reads
// the wheel's value: 50 percent becomes a speedDown of 0.5.
struct MapInfoHelperTest : PlayerFixture {
    MapInfoHelper model;  // after the tables: "EscortAgencyWheel" is 50
};

TEST_F(MapInfoHelperTest, ASpeedFollowsTheQualityTheWheelAndTheCarriage) {
    ASSERT_DOUBLE_EQ(model.speedDown(), 0.5);
    // Qualities 1 to 4 run at 10, 13, 16 and 20. A broken wheel, type 3, halves that: 13 * 0.5 =
    // 6.5. A broken carriage, type 4, stops the cart whatever the wheel does, and only it counts
    // as destroyed.
    struct Case {
        int quality;
        std::vector<std::pair<int, int>> states;
        double speed;
        bool destroyed;
    } cases[] = {
        {1, {}, 10, false},        {4, {{1, 1}, {2, 1}}, 20, false},  // armour and flag never slow a cart
        {2, {{3, 1}}, 6.5, false}, {3, {{3, 1}, {4, 1}}, 0, true},
        {3, {{4, 0}}, 16, false},  {5, {}, 0, false},  // no such quality: no speed
        {0, {}, 0, false},
    };
    for (const auto& c : cases) {
        // Every case uses guild 1, so each push replaces the record before it. The own guild is
        // given as 0, which matches no cart.
        model.pushInfoNodeByData(cart(1, c.quality, 0, c.states), 0);
        const auto* node = model.getInfoNode(1);
        ASSERT_TRUE(node);
        EXPECT_DOUBLE_EQ(model.speedOf(*node), c.speed) << "quality " << c.quality;
        EXPECT_EQ(node->isDestroyed(), c.destroyed) << "quality " << c.quality;
    }
    // An unknown guild gives -1, which keeps it apart from a known cart that stands still at 0.
    EXPECT_EQ(model.getInfoNodeSpeed(99), -1);
    EXPECT_DOUBLE_EQ(model.scoreOf(*model.getInfoNode(1)), 0);
    model.pushInfoNodeByData(cart(1, 4, 120, {}), 0);
    // The distance is the score plus speed times seconds: 120 + 20 * 20 = 520.
    EXPECT_DOUBLE_EQ(model.scoreOf(*model.getInfoNode(1), 20), 520);
}

TEST_F(MapInfoHelperTest, TheElapsedTimeStopsAtTwentySecondsAndMayBeNegative) {
    model.setUpdateTime(1000);
    // 35 s have passed but 20 is the most that counts. There is no lower limit, so a clock 5 s
    // behind gives -5, and getTempTime returns the last value worked out.
    EXPECT_EQ(model.updateTempTime(1035), 20);
    EXPECT_EQ(model.updateTempTime(995), -5);
    EXPECT_EQ(*model.getTempTime(), -5);
    EXPECT_EQ(model.updateTempTime(1007), 7);
}

TEST_F(MapInfoHelperTest, ANodeIsReplacedByItsGuildAndTheOwnNodeFollows) {
    EXPECT_FALSE(model.getMyInfoNode().guildId) << "no own cart: an empty record";
    model.pushInfoNodeByData(cart(7, 1, 10), 7);
    model.pushInfoNodeByData(cart(8, 2, 30), 7);
    // Guild 7 again: the list keeps two nodes and the own record takes quality 3 and score 50.
    model.pushInfoNodeByData(cart(7, 3, 50), 7);
    EXPECT_EQ(model.getInfoNodeList().size(), 2u);
    EXPECT_EQ(model.getMyInfoNode().quality, 3);
    EXPECT_DOUBLE_EQ(model.getMyInfoNode().score, 50);
    CartRecord noType = cart(9, 1, 0);
    escort::PartRecord untyped;
    untyped.status = 1;
    noType.partInfo.push_back(untyped);
    model.pushInfoNodeByData(noType, 7);
    EXPECT_TRUE(model.getInfoNode(9)->part.empty()) << "a part without its type is no part";
    model.popInfoNode(7);
    EXPECT_TRUE(model.getMyInfoNode().guildId) << "popping leaves the own node";
    // Any value but 0 would do; it lets the check below see that restart clears the time.
    model.setUpdateTime(5);
    model.restart();
    EXPECT_TRUE(model.getInfoNodeList().empty());
    EXPECT_FALSE(model.getMyInfoNode().guildId);
    EXPECT_EQ(model.getLastUpdateTime(), 0);
}

}  // namespace
}  // namespace nf::test
