// The cave's floors as they stand on the map, at both widths: each floor's flag, and a cleared floor's stars, stand
// clear of one another, of every figure (its weapon included) and of the other floors' bands, so that each is seen
// whole; the round's waiting chest glows where a tap opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/features/cave/NorthClimbManager.h"
#include "messages/cave.h"
#include "support/CaveSteps.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"

namespace nf::test {
namespace {

constexpr int kLoopFrames = 48, kFramesApart = 4;
constexpr float kGap = 8;

TEST(CaveFloorsLayout, EachFloorsFlagAndStarsStandClearOfTheFiguresAndTheOtherFloors) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        player.frames(2);
        // Floors 1 and 2 of the round cleared, with three stars and with one; floor 3 the current one.
        auto& north = the<cave::NorthClimbManager>();
        north.needGetInfo = false;
        s2c::NORTH_CAVE_DETAILS details;
        details.currentId = 3;
        details.gameLevel.emplace();
        for (int floor = 1; floor <= 3; ++floor)
            details.gameLevel->push_back({floor, floor,
                                          floor == 1   ? 3
                                          : floor == 2 ? 1
                                                       : 0,
                                          std::vector<int>{3, 6}, 0});
        the<net::Protocol>().dispatch(details);
        north.showNorthMountainLayer(true);
        ASSERT_TRUE(player.waitFor("ClimbNorthMountainLayer"));
        player.settle();
        // Drawn again, each floor holds one figure, where each redraw stood another over the one before.
        the<net::Protocol>().dispatch(details);
        player.settle();
        // What stands on the map: each floor's figure (sampled through its stand's loop) and band, and its marks
        // (the flag, the stars once cleared), which keep a gap to another floor's band.
        struct Floor {
            const engine::Armature* figure = nullptr;
            std::vector<engine::Rect> marks;
            engine::Rect band;
        };
        std::vector<Floor> floors;
        for (int i = 1; i <= 3; ++i) {
            const engine::Node* node = Director::getChildByName(player.top(), "roleNode" + std::to_string(i));
            ASSERT_NE(node, nullptr) << i;
            const auto* figure = dynamic_cast<const engine::Armature*>(node->findDescendant("figure"));
            ASSERT_NE(figure, nullptr) << i;
            EXPECT_EQ(std::ranges::count_if(figure->getParent()->getChildren(),
                                            [](const auto& child) { return child->getName() == "figure"; }),
                      1)
                << i;
            Floor floor{figure, {}, Director::getChildByName(node, "img_floor_bg")->getWorldBoundingBox()};
            for (const char* mark : {"img_flag", "img_star1", "img_star2", "img_star3"})
                if (const engine::Node* shown = Director::getChildByName(node, mark); shown && shown->isVisible())
                    floor.marks.push_back(shown->getWorldBoundingBox());
            // The flag on every floor here, and three stars on the cleared ones.
            EXPECT_EQ(floor.marks.size(), i < 3 ? 4u : 1u) << i;
            floors.push_back(std::move(floor));
        }
        for (std::size_t a = 0; a < floors.size(); ++a)
            for (std::size_t m = 0; m < floors[a].marks.size(); ++m) {
                const engine::Rect& mark = floors[a].marks[m];
                for (std::size_t other = m + 1; other < floors[a].marks.size(); ++other)
                    EXPECT_FALSE(overlap(mark, floors[a].marks[other]))
                        << "floor " << a + 1 << ": marks " << m << ", " << other;
                for (const Floor& floor : floors) {
                    if (&floor == &floors[a]) continue;
                    EXPECT_FALSE(closerThan(mark, floor.band, kGap))
                        << "floor " << a + 1 << "'s mark " << m << " by floor " << &floor - floors.data() + 1
                        << "'s band";
                }
            }
        for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
            for (std::size_t a = 0; a < floors.size(); ++a)
                for (std::size_t m = 0; m < floors[a].marks.size(); ++m)
                    for (const Floor& floor : floors)
                        for (const engine::Rect& piece : floor.figure->getWorldPieceBoxes())
                            EXPECT_FALSE(overlap(floors[a].marks[m], piece))
                                << "floor " << a + 1 << "'s mark " << m << " on a figure at frame " << frame;
    }
}

TEST(CaveFloorsLayout, TheRoundsWaitingChestGlowsWhereATapOpensIt) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        player.frames(2);
        // Round 1 won, its chest not yet taken: the floor panel shows the animated chest.
        sendCaveRun(caveRun(4));
        the<cave::NorthClimbManager>().showNorthMountainLayer(true);
        ASSERT_TRUE(player.waitFor("ClimbNorthMountainLayer"));
        player.settle();
        const engine::Node* chest = Director::getChildByName(player.top(), "panel_box");
        ASSERT_NE(chest, nullptr);
        const engine::Armature* armature = nullptr;
        for (const auto& child : chest->getChildren())
            if (const auto* shown = dynamic_cast<const QKArmature*>(child.get()); shown && shown->isVisible())
                armature = shown->getEngineArmature();
        ASSERT_NE(armature, nullptr) << "the waiting chest glows";
        // The glow's middle, from what it draws, lies in the middle of the chest's tap spot (its icon, hidden while
        // the glow stands in its place).
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        for (const engine::Rect& piece : armature->getWorldPieceBoxes()) {
            left = std::min(left, piece.minX()), bottom = std::min(bottom, piece.minY());
            right = std::max(right, piece.maxX()), top = std::max(top, piece.maxY());
        }
        ASSERT_LT(left, right);
        const engine::Rect spot = Director::getChildByName(chest, "img_icon")->getWorldBoundingBox();
        EXPECT_NEAR((left + right) / 2, spot.minX() + spot.size.width / 2, spot.size.width / 4);
        EXPECT_NEAR((bottom + top) / 2, spot.minY() + spot.size.height / 2, spot.size.height / 4);
    }
}

}  // namespace
}  // namespace nf::test
