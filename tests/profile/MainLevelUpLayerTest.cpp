// The level-up popup on its real layout: what the new levels unlock, the old and new values, the presentation
// played through or skipped (each end step once), and which closing buttons fade in.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "../game/town/TownFixture.h"
#include "engine/Armature.h"
#include "engine/SkeletonData.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/model/PlayerFixture.h"
#include "support/DataFixture.h"
#include "support/JourneyPlayer.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using profile::MainLevelUpLayer;

struct LevelUpTest : TownFixture {
    LevelUpTest() { run(); }
    engine::ArmatureDataCache armatures;
    MainLevelUpLayer& levelUp(int newLevel, int levels) {
        playerInfo(newLevel);
        s2c::TEAM_LEVEL_CHANGE_NOTIFY record{levels, 30, 42};
        auto& layer = MainLevelUpLayer::open(record);
        frame();
        return layer;
    }
    void play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) frame();
    }
    static std::string label(const MainLevelUpLayer& layer, std::string_view path) {
        return layer.find<QKLabel>(path)->getText();
    }
    static int effects(const MainLevelUpLayer& layer, std::string_view panel, std::string_view name) {
        int n = 0;
        for (const auto& child : layer.find(panel)->getChildren()) n += child->getName() == name;
        return n;
    }
};

// Every function the starter levels open is told in the one green of the popup: the tower at 16 and the homestead
// were written in the gold of a row's own colour, as if they were something else than a new function.
TEST_F(LevelUpTest, TheUnlocksOfTheNewLevelsInTableOrderAllInOneGreen) {
    struct Case {
        int from, to;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {3, 6, {"活动", "招募", "上阵三人", "日常"}},  // a row's own "|" names count one by one
        {13, 16, {"上阵五人", "好友", "爬塔"}},
        {9, 10, {"上阵四人"}},  // a place of the line-up is told as a function is
        {6, 7, {}},
        {21, 22, {"家园"}},
        {11, 25, {"群豪榜", "上阵五人", "好友", "爬塔", "奇遇", "帮派", "武林", "家园", "灵兽"}},
    };
    const Color3 green = profile::levelUnlocks(1, 2).color;
    for (const Case& c : cases) {
        const auto unlocks = profile::levelUnlocks(c.from, c.to);
        EXPECT_EQ(unlocks.pieces, c.pieces) << c.from << "->" << c.to;
        EXPECT_EQ(unlocks.color, green) << c.from << "->" << c.to;
    }
}

// A row may still colour its line, as a publisher's table can: the later coloured row among the new levels colours
// both lines, and a range without one keeps the green.
std::string colouredRows() {
    TableBytes open("OpenData", {"id:int", "level:int", "openfunction:text", "color:text", "show:int", "path:text"});
    open.row({1, 2, "甲", "#102030", 1, ""}).row({2, 3, "乙|丙", "", 1, ""}).row({3, 4, "丁", "#405060", 1, ""});
    open.row({4, 5, "戊", "", 1, ""});
    return open.build();
}

struct LevelUnlockColour : PlayerFixture {
    LevelUnlockColour() : PlayerFixture({{"OpenData", colouredRows()}}) {}
};

TEST_F(LevelUnlockColour, TheLaterColouredRowOfTheNewLevelsColoursBothLines) {
    const Color3 first{0x10, 0x20, 0x30}, later{0x40, 0x50, 0x60};
    EXPECT_EQ(profile::levelUnlocks(1, 3).pieces, (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(profile::levelUnlocks(1, 3).color, first);
    EXPECT_EQ(profile::levelUnlocks(1, 5).color, later);
    EXPECT_EQ(profile::levelUnlocks(4, 5).color, profile::levelUnlocks(2, 3).color);  // the green
    EXPECT_NE(profile::levelUnlocks(4, 5).color, later);
}

TEST_F(LevelUpTest, ThreeLevelsFromTenShowOldAndNewValuesAndTheFirstTwoUnlocks) {
    auto& layer = levelUp(13, 3);
    EXPECT_EQ((std::pair{layer.oldLevel, layer.newLevel}), (std::pair{10, 13}));
    EXPECT_EQ(label(layer, "txt_level"), "13");
    EXPECT_EQ(label(layer, "img_level.txt_old") + ">" + label(layer, "img_level.txt_new"), "10>13");
    EXPECT_EQ(label(layer, "img_tili.txt_old") + ">" + label(layer, "img_tili.txt_new"), "30>42");
    // The hero level cap and the strengthening cap are the team level, where the smithy stops a piece.
    EXPECT_EQ(label(layer, "panel_info.img_role.txt_new"), "13");
    EXPECT_EQ(label(layer, "img_equip.txt_old") + ">" + label(layer, "img_equip.txt_new"), "10>13");
    EXPECT_TRUE(layer.find("img_open.lb")->isVisible());
    EXPECT_EQ(label(layer, "img_open.txt_des"), "群豪榜");  // as its own popup and its screens name it
    EXPECT_EQ(label(layer, "img_open_2.txt_des"), "");

    auto& quiet = levelUp(7, 1);  // nothing unlocks at level 7
    EXPECT_FALSE(quiet.find("img_open.lb")->isVisible());
    EXPECT_EQ(label(quiet, "img_open_2.txt_des"), "");
}

// The popup and its 确定 stand in one place at every level, alone or beside 分享, so that the tap that closed the last
// level-up closes this one: the frame folded its empty unlock lines away, so that 确定 came up under the rows, and from
// the share's level stood left of where it stood alone. The rows share the band an empty line leaves, above and below.
TEST_F(LevelUpTest, TheFrameAndItsOkStandInOnePlaceAtEveryLevelAndTheRowsShareWhatAnEmptyLineLeaves) {
    setSwitch(data::ServerSwitchType::JiaYuan, true);
    struct Case {
        int level, levels;
        bool first, second;
    };
    // Four unlocks from 4 to 6, one at 16, none at 7, the homestead at 22 with the share.
    const Case cases[] = {{6, 2, true, true}, {16, 1, true, false}, {7, 1, false, false}, {22, 1, true, false}};
    std::optional<Rect> frame0, ok0;
    float above0 = 0, below0 = 0, band = 0;
    for (const Case& c : cases) {
        auto& layer = levelUp(c.level, c.levels);
        play(3);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(layer.find("img_open")->isVisible(), c.first);
        EXPECT_EQ(layer.find("img_open_2")->isVisible(), c.second);
        const Rect frame = layer.find("panel_frame")->getWorldBoundingBox();
        const Rect ok = layer.find(c.level >= 21 ? "panel_button.btn_queding" : "btn_close")->getWorldBoundingBox();
        const Rect top = layer.find("txt_reached")->getWorldBoundingBox();
        const Rect last = layer.find(c.second  ? "img_open_2"
                                     : c.first ? "img_open"
                                               : "img_equip")
                              ->getWorldBoundingBox();
        const float above = frame.maxY() - top.maxY(), below = last.minY() - ok.maxY();
        if (!frame0) {
            frame0 = frame, ok0 = ok, above0 = above, below0 = below;
            band = layer.find("img_open")->getWorldBoundingBox().minY() -
                   layer.find("img_open_2")->getWorldBoundingBox().minY();
        }
        for (const auto& [now, then] : {std::pair{frame, *frame0}, std::pair{ok, *ok0}}) {
            EXPECT_NEAR(now.minX(), then.minX(), 0.5);
            EXPECT_NEAR(now.minY(), then.minY(), 0.5);
            EXPECT_NEAR(now.size.height, then.size.height, 0.5);
        }
        EXPECT_NEAR(above - above0, below - below0, 1) << "what an empty line leaves is shared above and below";
        if (!c.second) {
            EXPECT_GE(above - above0, band / 2 - 1) << "the rows come down";
        }
    }
}

TEST_F(LevelUpTest, PlayedThroughTheRowsComeInThenTheCloseButtonAndALaterTapRerunsNothing) {
    auto& layer = levelUp(6, 1);
    EXPECT_FALSE(layer.find("btn_close")->isVisible());
    EXPECT_FALSE(layer.find("panel_info")->isVisible());
    EXPECT_EQ(layer.closingButtons(), nullptr);
    play(3);
    EXPECT_TRUE(layer.find("panel_info")->isVisible());
    ASSERT_EQ(layer.closingButtons(), layer.find("btn_close"));
    EXPECT_TRUE(layer.find("btn_close")->isVisible());
    EXPECT_FALSE(layer.find("panel_button")->isVisible());
    EXPECT_EQ(effects(layer, "panel_effect", "effect_level_up_light"), 1);
    EXPECT_EQ(effects(layer, "panel_role", "effect_level_up_lizi"), 1);

    // A first tap after the presentation has ended adds no second set of looping effects.
    layer.skip();
    play(1);
    EXPECT_EQ(effects(layer, "panel_effect", "effect_level_up_light"), 1);
    EXPECT_EQ(effects(layer, "panel_role", "effect_level_up_lizi"), 1);
}

TEST(LevelUpLights, TheLightsAtTheHerosFeetSpreadFromUnderTheFrameAndTheLightBehindItEndsByItsTop) {
    constexpr int kFrames = 150, kFramesApart = 5;
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        player.frames(2);
        the<model::MainPlayer>().setLevel(6, 0);
        auto& layer = MainLevelUpLayer::open(s2c::TEAM_LEVEL_CHANGE_NOTIFY{2, 24, 36});
        player.wait(1);
        const auto* hero = layer.find("panel_role.img_role");
        const engine::Rect portrait = hero->getWorldBoundingBox();
        int sampled = 0, behind = 0;
        // The landing and the rise once, then the loops of the sparks and of the light behind the frame.
        for (int frame = 0; frame < kFrames; frame += kFramesApart, player.frames(kFramesApart)) {
            for (const auto& child : layer.find("panel_role")->getChildren()) {
                const auto* effect = dynamic_cast<const QKArmature*>(child.get());
                // The light rising once over the hero is the one allowed on him.
                if (!effect || !effect->getEngineArmature() || !effect->isVisible() ||
                    child->getName() == "effect_level_role_up")
                    continue;
                EXPECT_LT(child->getLocalZOrder(), hero->getLocalZOrder()) << child->getName() << " lies on the hero";
                for (const engine::Rect& piece : effect->getEngineArmature()->getWorldPieceBoxes()) {
                    ++sampled;
                    EXPECT_NEAR(piece.minY() + piece.size.height / 2, portrait.minY(), 1)
                        << child->getName() << " " << piece << " at " << frame;
                }
            }
            for (const auto& child : layer.find("panel_effect")->getChildren())
                if (const auto* light = dynamic_cast<const QKArmature*>(child.get());
                    light && light->getEngineArmature())
                    for (const engine::Rect& piece : light->getEngineArmature()->getWorldPieceBoxes()) {
                        ++behind;
                        EXPECT_LE(piece.maxY(), portrait.maxY())
                            << "floats over the frame: " << piece << " at " << frame;
                    }
        }
        EXPECT_GT(sampled, kFrames / kFramesApart);
        EXPECT_GT(behind, kFrames / kFramesApart);
    }
}

TEST_F(LevelUpTest, ATapDuringTheHeroSkipsToTheButtonsAndASecondChangesNothing) {
    auto& layer = levelUp(6, 1);
    layer.skip();
    EXPECT_TRUE(layer.skipEffect);
    EXPECT_TRUE(layer.find("panel_info")->isVisible());
    ASSERT_EQ(layer.closingButtons(), layer.find("btn_close"));
    EXPECT_EQ(effects(layer, "panel_effect", "effect_level_up_light"), 1);
    layer.skip();
    play(3);
    EXPECT_EQ(effects(layer, "panel_effect", "effect_level_up_light"), 1);
    EXPECT_EQ(layer.find("btn_close")->getOpacity(), 255);  // faded in
}

TEST_F(LevelUpTest, FromTheShareLevelWithTheHomesteadOpenOkAndShareShow) {
    setSwitch(data::ServerSwitchType::JiaYuan, true);
    auto& below = levelUp(20, 1);
    below.skip();
    EXPECT_EQ(below.closingButtons(), below.find("btn_close"));
    auto& at = levelUp(21, 1);
    at.skip();
    EXPECT_EQ(at.closingButtons(), at.find("panel_button"));
    EXPECT_FALSE(at.find("btn_close")->isVisible());
    setSwitch(data::ServerSwitchType::JiaYuan, false);
    auto& closed = levelUp(30, 1);
    closed.skip();
    EXPECT_EQ(closed.closingButtons(), closed.find("btn_close"));
}

}  // namespace
}  // namespace nf::test
