// The VIP screens as they stand at both widths. The level-up screen: its light rises behind the new level's picture,
// within the left column, over neither the privileges' box nor the gift's; the privileges' lines stand evenly spaced.
// The privileges' screen: its two columns line up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipLayer.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKRichText.h"

namespace nf::test {
namespace {

// A player of VIP 2, 36 of the 100 towards 3, on the screen that `show` opens, settled.
void openAtVipTwo(JourneyPlayer& player, const std::function<void()>& show, std::string_view screen) {
    player.frames(2);
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    show();
    ASSERT_TRUE(player.waitFor(screen));
    player.settle();
}

TEST(VipChangeLayout, TheLevelUpLightRisesBehindTheLevelClearOfBothBoxes) {
    constexpr int kLoopFrames = 24;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        ASSERT_NO_FATAL_FAILURE(openAtVipTwo(
            player, [] { the<top_up::PayManager>().showVipChangeLayer(); }, "VipChangeLayer"));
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

// Every level's points, a detail button's among them, one line apart: the button stood taller than the text, so that
// VIP1's list had a wider gap above its third point than between the others.
TEST(VipChangeLayout, ThePrivilegesOfEveryLevelStandOneLineApart) {
    constexpr int kLastReadable = 15;
    JourneyPlayer player;
    player.frames(2);
    for (int level = 1; level <= kLastReadable; ++level) {
        SCOPED_TRACE(level);
        the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{6, level});
        the<top_up::PayManager>().showVipChangeLayer();
        ASSERT_TRUE(player.waitFor("VipChangeLayer"));
        player.settle();
        const auto* text = dynamic_cast<const QKRichText*>(player.find("sv_vipinfo")->findDescendant("txt_privilege"));
        ASSERT_NE(text, nullptr);
        std::set<float> bottoms;
        for (const auto& piece : text->pieces()) bottoms.insert(piece.box.origin.y);
        ASSERT_GE(bottoms.size(), 3u);
        std::vector<float> gaps;
        for (auto it = std::next(bottoms.begin()); it != bottoms.end(); ++it) gaps.push_back(*it - *std::prev(it));
        const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_NEAR(*least, *most, 1) << "lines " << bottoms.size();
        the<AlertManager>().closeAll();
        player.frames(2);
    }
}

// A short list's box closes up around it under the level's picture, where VIP2's four points stood in the middle
// of a box three times their height; a long list keeps the whole box and scrolls.
TEST(VipChangeLayout, ThePrivilegesBoxClosesUpAroundAShortList) {
    constexpr float kLine = 26;
    JourneyPlayer player;
    player.frames(2);
    float boxTop = 0;
    for (const int level : {1, 2, 15}) {
        SCOPED_TRACE(level);
        the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{6, level});
        the<top_up::PayManager>().showVipChangeLayer();
        ASSERT_TRUE(player.waitFor("VipChangeLayer"));
        player.settle();
        const engine::Rect view = player.find("sv_vipinfo")->getWorldBoundingBox();
        const engine::Rect box = player.find("img_infoBg")->getWorldBoundingBox();
        if (boxTop == 0) boxTop = box.maxY();
        EXPECT_NEAR(box.maxY(), boxTop, 0.5f) << "the box's top stays under the picture";
        EXPECT_GT(view.minY(), box.minY());
        EXPECT_LT(view.maxY(), box.maxY());
        const auto* text = dynamic_cast<const QKRichText*>(player.find("sv_vipinfo")->findDescendant("txt_privilege"));
        ASSERT_NE(text, nullptr);
        float top = view.minY(), bottom = view.maxY();
        for (const auto& piece : text->pieces()) {
            top = std::max(top, text->convertToWorldSpace({0, piece.box.maxY()}).y);
            bottom = std::min(bottom, text->convertToWorldSpace({0, piece.box.minY()}).y);
        }
        if (text->getAutoSize().height < view.size.height + 1) {
            EXPECT_LT(view.maxY() - top, kLine) << "no blank line above the first point";
            EXPECT_LT(bottom - view.minY(), kLine) << "nor below the last";
        }
        the<AlertManager>().closeAll();
        player.frames(2);
    }
}

// The privileges' box and the gift's box of a page stand level, top and foot: the list's top stood 30 points above
// the gift's.
TEST(VipLayout, ThePrivilegesAndTheGiftStandLevelOnEveryPage) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        ASSERT_NO_FATAL_FAILURE(openAtVipTwo(
            player, [] { the<top_up::PayManager>().showVipLayer(); }, "VipLayer"));
        auto* vip = dynamic_cast<top_up::VipLayer*>(player.top());
        ASSERT_NE(vip, nullptr);
        for (const int page : {1, 2, 3}) {
            vip->showPage(page);
            player.settle();
            const engine::Rect list = player.find("img_infoBg")->getWorldBoundingBox();
            const engine::Rect gift = player.find("panel_gift")->findDescendant("gift")->getWorldBoundingBox();
            EXPECT_NEAR(list.maxY(), gift.maxY(), 0.5f) << "the tops on page " << page;
            EXPECT_NEAR(list.minY(), gift.minY(), 0.5f) << "the feet on page " << page;
            EXPECT_LT(list.maxX(), gift.minX()) << page;
            EXPECT_GE(player.find("img_VIP")->getWorldBoundingBox().minY(), list.maxY() - 0.5f)
                << "the level's picture over its list";
        }
    }
}

// A claimed gift says so where its claim button stood, where the level-up screen left an empty space; an unclaimed
// one shows the button alone.
TEST(VipChangeLayout, AClaimedGiftSaysClaimedWhereItsButtonStood) {
    JourneyPlayer player;
    ASSERT_NO_FATAL_FAILURE(openAtVipTwo(
        player, [] { the<top_up::PayManager>().showVipChangeLayer(); }, "VipChangeLayer"));
    for (const bool claimed : {true, false}) {
        SCOPED_TRACE(claimed);
        s2c::VIP_REWARD_LIST gifts;
        gifts.rewardList = std::vector<s2c::VipRewardState>{{2, claimed}};
        the<net::Protocol>().dispatch(gifts);
        player.settle();
        auto* got = dynamic_cast<QKButton*>(player.find("panel_gift")->findDescendant("btn_got"));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->isVisible(), claimed);
        EXPECT_EQ(got->getText(), data::text("top_up_claimed"));
        EXPECT_EQ(player.find("panel_gift")->findDescendant("btn_free")->isVisible(), !claimed);
    }
}

}  // namespace
}  // namespace nf::test
