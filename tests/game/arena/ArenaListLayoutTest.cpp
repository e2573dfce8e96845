// The arena's challenge list as it stands on the screen, at both widths: every figure, its raised weapon included,
// stands clear of the player's standing panel and of the top bar, whichever hero stands in which slot.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "game/features/arena/ArenaManager.h"
#include "support/ArenaSteps.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"

namespace nf::test {
namespace {

constexpr int kLoopFrames = 48, kFramesApart = 4;

TEST(ArenaListLayout, EveryFigureStandsClearOfTheStandingPanel) {
    // Heroes whose stand raises a weapon above the head or out to the side.
    for (const int hero : {77, 78, 79, 80}) {
        for (const int width : {960, 1136}) {
            SCOPED_TRACE("hero " + std::to_string(hero) + " at " + std::to_string(width));
            JourneyPlayer player({.width = width});
            player.frames(2);
            std::vector<s2c::ArenaPlayerEntry> challengers;
            for (int i = 0; i < 5; ++i)
                challengers.push_back(s2c::ArenaPlayerEntry{i == 0 ? 1 : 900001 + i, "燕无归", 40, 30000, 11 - i, hero,
                                                            0, std::nullopt, 10, 5});
            dispatchArenaLists(std::move(challengers), {});
            the<arena::ArenaManager>().showArenaLayer();
            ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer"));
            player.settle();
            const engine::Rect standing = player.find("panel_self")->getChildren().front()->getWorldBoundingBox();
            const engine::Rect bar = player.find("panel_head")->getWorldBoundingBox();
            // Through the stand's loop, a few frames at a time.
            for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
                for (int slot = 0; slot < 5; ++slot) {
                    const engine::Node* holder =
                        Director::getChildByName(player.find("panel_role" + std::to_string(slot)), "img_rolexingxiang");
                    ASSERT_NE(holder, nullptr);
                    const auto* figure = dynamic_cast<const engine::Armature*>(holder->getChildren().front().get());
                    ASSERT_NE(figure, nullptr) << "slot " << slot;
                    for (const engine::Rect& piece : figure->getWorldPieceBoxes()) {
                        EXPECT_FALSE(overlap(piece, standing)) << "slot " << slot << " at frame " << frame;
                        EXPECT_FALSE(overlap(piece, bar)) << "slot " << slot << " at frame " << frame;
                    }
                }
        }
    }
}

}  // namespace
}  // namespace nf::test
