// The built art as the engine reads it: atlases, nine-slice insets that survive stretching, bitmap fonts and
// skeletons. Draws off screen; THEME_SHEET=path saves the drawn components for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/GfxFixture.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"
#include "support/Content.h"

namespace nf::engine::test {
namespace {

class ArtContent : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        files_.addSearchPath(nf::test::contentDir().string());
        assets_->setResolver([this](std::string_view name) { return files_.fullPathForFilename(name); });
        ASSERT_TRUE(assets_->loadAtlasIndex("art/index.json"));
    }

    /// How far a pixel is from a colour, the largest of the three channel differences.
    static int distance(Color4 a, Color4 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    FileUtils files_;
};

TEST_F(ArtContent, EveryThemeComponentIsAnAtlasFrameAndTheStretchableOnesCarryInsets) {
    const std::vector<std::string> stretched = {
        "theme/popup.png",        "theme/page.png",        "theme/inset.png",           "theme/row.png",
        "theme/dark.png",         "theme/pill.png",        "theme/ribbon.png",          "theme/tab.png",
        "theme/tab_selected.png", "theme/cost.png",        "theme/button_cinnabar.png", "theme/button_jade.png",
        "theme/button_grey.png",  "theme/button_gold.png", "theme/bar_track.png",       "theme/bar_jade.png",
        "theme/top_bar.png",      "theme/bottom_bar.png"};
    for (const auto& name : stretched) {
        const auto frame = assets_->findAtlasFrame(name);
        ASSERT_TRUE(frame) << name;
        ASSERT_TRUE(frame->slice) << name;
        EXPECT_LT(frame->slice->left + frame->slice->right, frame->originalSize.width) << name;
        EXPECT_LT(frame->slice->top + frame->slice->bottom, frame->originalSize.height) << name;
    }
    for (const char* name : {"theme/close.png", "theme/slot_q0.png", "theme/slot_q6.png", "theme/red_point.png",
                             "icon/res/coin.png", "town/btn_mail.png", "bg/town_day.png", "fightmap/mission1.jpg",
                             "ui_new/common/icon_coin.png", "ui_new/common/title_shop.png", "rig/standard/torso.png"})
        EXPECT_TRUE(assets_->findAtlasFrame(name)) << name;
}

TEST_F(ArtContent, AStretchedPopupKeepsItsRimAndPaperAndAStretchedButtonStaysFilled) {
    auto root = Node::create();
    auto popup = Scale9Sprite::create("theme/popup.png");
    popup->setAnchorPoint({0, 0});
    popup->setPreferredSize({400, 240});
    root->addChild(popup);
    auto button = Scale9Sprite::create("theme/button_cinnabar.png");
    button->setAnchorPoint({0, 0});
    button->setPosition(40, 260);
    button->setPreferredSize({320, 52});
    root->addChild(button);
    auto target = draw(*root, 400, 320);
    if (const char* sheet = std::getenv("THEME_SHEET")) target->saveToFile(*renderer_, sheet);
    // rows from the top: the popup spans rows 80..319, the button rows 8..59
    const Color4 paper{243, 233, 210, 255}, cinnabar{181, 55, 42, 255};
    EXPECT_LT(distance(target->pixelAt(*renderer_, 200, 200), paper), 16);  // the stretched centre is paper
    EXPECT_LT(distance(target->pixelAt(*renderer_, 60, 300), paper), 16);   // near a corner, still inside
    const Color4 rim = target->pixelAt(*renderer_, 3, 200);                 // the wood rim runs down the side
    EXPECT_GT(distance(rim, paper), 100);
    EXPECT_EQ(rim.a, 255);
    EXPECT_LT(distance(target->pixelAt(*renderer_, 200, 36), cinnabar), 40);  // the button's middle stays red
    EXPECT_LT(distance(target->pixelAt(*renderer_, 60, 36), cinnabar), 40);
}

TEST_F(ArtContent, ALandscapeShownSmallerScalesAsAWholeRatherThanLosingItsMiddle) {
    // The Wulin hall's page shows the tournament's ground at two thirds of its size: sliced, the middle third of
    // the picture (the high peaks and the sun) fell away between its two outer thirds.
    const auto drawn = [this](float w, float h) {
        auto root = Node::create();
        auto picture = Scale9Sprite::create("ui_new/kuafuwulin/main_bg.jpg");
        picture->setAnchorPoint({0, 0});
        picture->setPreferredSize({w, h});
        root->addChild(picture);
        return draw(*root, static_cast<int>(w), static_cast<int>(h));
    };
    auto full = drawn(1136, 640);
    auto half = drawn(568, 320);
    for (int x = 40; x < 568; x += 48)
        for (int y : {60, 110, 160, 250}) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            EXPECT_LT(distance(half->pixelAt(*renderer_, x, y), full->pixelAt(*renderer_, 2 * x + 1, 2 * y + 1)), 40);
        }
}

TEST_F(ArtContent, ASideStagesLockedDifficultyIsGreyWhereItsOpenOneIsInColour) {
    // The difficulty choice swaps a button's picture for its locked one below the level it opens at: in colour, the
    // locked ones read as open.
    const auto spread = [](Color4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    for (const char* name : {"putong3", "kunnan2", "zongshi2", "cs2", "cf2", "ws2", "sh2"}) {
        SCOPED_TRACE(name);
        const auto fill = [&](const std::string& path) {
            auto button = Sprite::create(path);
            EXPECT_TRUE(button);
            if (!button) return Color4{};
            button->setAnchorPoint({0, 0});
            return draw(*button, 120, 48)->pixelAt(*renderer_, 18, 24);  // left of the caption
        };
        EXPECT_LT(spread(fill(std::string("ui_new/climb/MK_") + name + ".png")), 24) << "locked";
        EXPECT_GT(spread(fill(std::string("ui_new/climb/MK_") + name + "_open.png")), 48) << "open";
    }
}

TEST_F(ArtContent, TheFightsBitmapFontsHaveEveryDigitAndMeasureAsTheyAdvance) {
    for (const char* name :
         {"font/damage.fnt", "font/bigDamage.fnt", "font/addHp.fnt", "font/addAnger.fnt", "font/subAnger.fnt",
          "font/num_25.fnt", "font/num_25y.fnt", "font/new/num_lv.fnt", "font/num_227.fnt"}) {
        BitmapFont* font = assets_->bitmapFont(name);
        ASSERT_TRUE(font) << name;
        for (char32_t c : std::u32string(U"0123456789-")) EXPECT_TRUE(font->find(c)) << name;
        EXPECT_TRUE(font->page(*assets_, 0)) << name;
    }
    auto label = Label::createWithBMFont("font/damage.fnt", "-1286");
    ASSERT_TRUE(label);
    EXPECT_GT(label->getContentSize().width, 4 * 18);
}

TEST_F(ArtContent, TheEditorsDesignAreaIsRuledToPlaceWidgetsBy) {
    auto grid = Sprite::create("test/grid.png");
    ASSERT_TRUE(grid);
    grid->setAnchorPoint({0, 0});
    auto target = draw(*grid, 480, 320);
    // A line at every 80 units from the lower-left corner (x = 240, y = 160 among them) over a plain ground.
    const Color4 ground = target->pixelAt(*renderer_, 250, 110);
    const auto darkest = [&](int x0, int y0, int dx, int dy) {
        return std::max(distance(target->pixelAt(*renderer_, x0, y0), ground),
                        distance(target->pixelAt(*renderer_, x0 + dx, y0 + dy), ground));
    };
    EXPECT_GT(darkest(239, 110, 1, 0), 15) << "the upright line through the middle";
    EXPECT_GT(darkest(250, 159, 0, 1), 15) << "the level line through the middle";
    EXPECT_LT(distance(target->pixelAt(*renderer_, 230, 130), ground), 4) << "a cell is plain";
}

TEST_F(ArtContent, RigsAndEffectsLoadWithTheMovementsTheirCallersPlay) {
    ArmatureDataCache cache;
    for (const char* file : {"rig/standard.json", "rig/slim.json", "rig/heavy.json"})
        ASSERT_TRUE(cache.addArmatureFromFile(file));
    auto fighter = Armature::create("standard");
    ASSERT_TRUE(fighter);
    for (const char* movement :
         {"stand", "move", "pose2", "back", "pugong", "nuji", "aida", "win", "die", "attack", "skill", "hit", "huanhu"})
        EXPECT_TRUE(fighter->hasMovement(movement)) << movement;
    int hits = 0;
    fighter->setFrameEventListener([&](const std::string& event, int) { hits += event == "hit"; });
    fighter->play("pugong", 0);
    for (int i = 0; i < 30; ++i) fighter->advance(1.0f / 24);
    EXPECT_EQ(hits, 1);
    // the effects are asked for by file, armature "<name>_anim" and their first movement
    for (const char* name : {"fightbegin", "loading_simple", "angereff"}) {
        auto effect = Armature::load(std::string("effect/") + name + ".xml", std::string(name) + "_anim");
        EXPECT_FALSE(effect->isEmpty()) << name;
        EXPECT_TRUE(effect->hasMovement("animation")) << name;
    }
    EXPECT_EQ(Armature::load("effect/angereff.xml", "angereff_anim")->getMovementCount(), 3u);
}

TEST_F(ArtContent, AFighterStandsOnItsFeetWithItsHeadOnTopAndTakesItsColour) {
    ArmatureDataCache cache;
    ASSERT_TRUE(cache.addArmatureFromFile("rig/standard.json"));
    auto root = Node::create();
    std::vector<std::shared_ptr<Armature>> fighters;
    for (const char* movement : {"stand", "pugong", "nuji", "die"}) {
        auto fighter = Armature::create("standard");
        ASSERT_TRUE(fighter);
        for (const char* slot : {"torso", "head", "arm_f_up", "arm_f_low", "leg_f_up", "leg_f_low"})
            fighter->setSlotColor(slot, Color3{47, 74, 110});
        fighter->setPosition(60 + 130 * static_cast<float>(fighters.size()), 20);
        fighter->play(movement, 0);
        fighter->advance(movement == std::string("stand") ? 0 : 0.4f);
        root->addChild(fighter);
        fighters.push_back(fighter);
    }
    auto target = draw(*root, 540, 240);
    if (const char* sheet = std::getenv("RIG_SHEET")) target->saveToFile(*renderer_, sheet);
    // The standing fighter (feet at y 20, rows counted from the top: row 220) is about 160 tall.
    const Color4 navy{47, 74, 110, 255};
    EXPECT_LT(distance(target->pixelAt(*renderer_, 62, 240 - 20 - 100), navy), 40);  // the torso's middle
    EXPECT_GT(target->pixelAt(*renderer_, 60, 240 - 20 - 150).a, 200);               // the head, on top
    int feet = 0;
    for (int x = 30; x < 100; ++x) feet += target->pixelAt(*renderer_, x, 240 - 20 - 3).a > 200;
    EXPECT_GT(feet, 10);                                              // both feet on the ground
    EXPECT_EQ(target->pixelAt(*renderer_, 60, 240 - 20 - 200).a, 0);  // nothing above the head
}

}  // namespace
}  // namespace nf::engine::test
