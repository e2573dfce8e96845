// The VIP level-up screen as it stands at both widths: its light rises behind the new level's picture, within the
// left column, over neither the privileges' box nor the gift's.
#include <gtest/gtest.h>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/features/top_up/PayManager.h"
#include "messages/top_up.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"

namespace nf::test {
namespace {

TEST(VipChangeLayout, TheLevelUpLightRisesBehindTheLevelClearOfBothBoxes) {
    constexpr int kLoopFrames = 24;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        player.frames(2);
        the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
        the<top_up::PayManager>().showVipChangeLayer();
        ASSERT_TRUE(player.waitFor("VipChangeLayer"));
        player.settle();
        const auto* light =
            dynamic_cast<QKArmature*>(Director::getChildByName(player.find("panel_content"), "effect_level_up_light"));
        ASSERT_NE(light, nullptr);
        ASSERT_NE(light->getEngineArmature(), nullptr);
        const engine::Rect privileges = player.find("sv_vipinfo")->getWorldBoundingBox();
        const engine::Rect gift = player.find("panel_vip")->getWorldBoundingBox();
        for (int frame = 0; frame < kLoopFrames; frame += 2, player.frames(2))
            for (const engine::Rect& piece : light->getEngineArmature()->getWorldPieceBoxes()) {
                EXPECT_FALSE(overlap(piece, privileges)) << "at frame " << frame;
                EXPECT_FALSE(overlap(piece, gift)) << "at frame " << frame;
                const float middle = piece.origin.x + piece.size.width / 2;
                EXPECT_TRUE(middle > privileges.minX() && middle < privileges.maxX()) << "at frame " << frame;
            }
    }
}

}  // namespace
}  // namespace nf::test
