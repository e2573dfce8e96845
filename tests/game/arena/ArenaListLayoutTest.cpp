// The arena's challenge list as it stands on the screen, at both widths: every figure, its raised weapon included,
// stands clear of the player's standing panel and of the top bar, whichever hero stands in which slot; the standing's
// rewards break only between two rewards, inside the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Armature.h"
#include "engine/Label.h"
#include "framework/core/Director.h"
#include "game/features/arena/ArenaManager.h"
#include "support/ArenaSteps.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"

namespace nf::test {
namespace {

constexpr int kLoopFrames = 48, kFramesApart = 4;
constexpr float kGap = 8;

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
            std::vector<const engine::Armature*> figures;
            for (int slot = 0; slot < 5; ++slot) {
                const engine::Node* holder =
                    Director::getChildByName(player.find("panel_role" + std::to_string(slot)), "img_rolexingxiang");
                ASSERT_NE(holder, nullptr);
                figures.push_back(dynamic_cast<const engine::Armature*>(holder->getChildren().front().get()));
                ASSERT_NE(figures.back(), nullptr) << "slot " << slot;
            }
            // Through the stand's loop, a few frames at a time: apart from the panel and the bar, and from one
            // another.
            for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
                for (std::size_t slot = 0; slot < figures.size(); ++slot)
                    for (const engine::Rect& piece : figures[slot]->getWorldPieceBoxes()) {
                        EXPECT_FALSE(closerThan(piece, standing, kGap))
                            << "slot " << slot << " at frame " << frame << ": " << piece << " by " << standing;
                        EXPECT_FALSE(overlap(piece, bar)) << "slot " << slot << " at frame " << frame;
                        for (std::size_t other = slot + 1; other < figures.size(); ++other)
                            for (const engine::Rect& near : figures[other]->getWorldPieceBoxes())
                                EXPECT_FALSE(closerThan(piece, near, kGap))
                                    << "slots " << slot << " and " << other << " at frame " << frame << ": " << piece
                                    << " by " << near;
                    }
        }
    }
}

TEST(ArenaListLayout, ARewardsFigureAndUnitStayOnOneLine) {
    // The first rank's list is the longest (three rewards of four and three digits); 8, 21 and 101 open the bands.
    for (const int rank : {1, 8, 21, 38, 101}) {
        for (const int width : {960, 1136}) {
            SCOPED_TRACE("rank " + std::to_string(rank) + " at " + std::to_string(width));
            JourneyPlayer player({.width = width});
            player.frames(2);
            std::set<std::string> rewards;
            const auto list = arena::ArenaManager::getRewardList(rank);
            ASSERT_TRUE(list.has_value());
            for (const auto& reward : *list)
                rewards.insert(std::to_string(reward.number.value_or(0)) + reward.name.value_or(""));
            dispatchArenaLists({s2c::ArenaPlayerEntry{1, "林清风", 40, 30000, rank, 77, 0, std::nullopt, 10, 5}}, {});
            the<arena::ArenaManager>().showArenaLayer();
            ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer"));
            the<net::Protocol>().dispatch(s2c::ARENA_HOME_INFO{rank - 1, rank, 12, 7, 9, 6, 4});
            player.settle();
            const engine::Node* label = player.find("txt_jiangli");
            const engine::Label* text = nullptr;
            for (const auto& child : label->getChildren())
                if (!text) text = dynamic_cast<const engine::Label*>(child.get());
            ASSERT_NE(text, nullptr);
            // Each laid-out line is whole rewards two spaces apart, and every reward is there once.
            std::multiset<std::string> shown;
            for (const std::string& line : text->getLines())
                for (std::size_t at = 0; at < line.size();) {
                    const std::size_t end = std::min(line.find("  ", at), line.size());
                    const std::string piece = line.substr(at, end - at);
                    EXPECT_TRUE(rewards.contains(piece)) << "line \"" << line << "\" holds \"" << piece << "\"";
                    shown.insert(piece);
                    at = line.find_first_not_of(' ', end);
                    if (at == std::string::npos) break;
                }
            EXPECT_EQ(shown, std::multiset<std::string>(rewards.begin(), rewards.end()));
            const engine::Rect standing = player.find("panel_self")->getChildren().front()->getWorldBoundingBox();
            const engine::Rect box = text->getWorldBoundingBox();
            EXPECT_LE(box.maxX(), standing.maxX());
            EXPECT_GE(box.minY(), standing.minY());
        }
    }
}

}  // namespace
}  // namespace nf::test
