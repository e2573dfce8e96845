// Text layout (no drawing needed) and one drawn label whose pixels span what it measured.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "GfxFixture.h"
#include "engine/Font.h"
#include "engine/Label.h"

namespace nf::engine::test {
namespace {

class LabelLayout : public ::testing::Test {
protected:
    Assets assets;
};

TEST_F(LabelLayout, MeasuresAndWrapsChineseAndLatin) {
    auto one = Label::create("江湖", "", 20);
    const float wide = one->getTextSize().width;
    EXPECT_NEAR(wide, 40, 4);  // CJK glyphs are about one em wide
    EXPECT_EQ(one->getLineCount(), 1);
    EXPECT_EQ(one->getContentSize(), one->getTextSize());

    // Eleven characters in the width of four wrap into three lines, none wider than the width.
    const float four = Label::measure("天下英雄", "", 20).width + 1;
    auto wrapped = Label::create("天下英雄出我辈一入江湖", "", 20, {four, 0});
    EXPECT_EQ(wrapped->getLineCount(), 3);
    EXPECT_LE(wrapped->getTextSize().width, four);
    EXPECT_FALSE(wrapped->overflows());
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, four);

    // Latin text breaks at spaces, never inside a word that fits on a line of its own.
    auto words = Label::create("sword and shield", "", 20, {Label::measure("sword and", "", 20).width + 1, 0});
    EXPECT_EQ(words->getLineCount(), 2);

    // Closing punctuation does not start a line: it takes the last character with it.
    auto punct = Label::create("一二三四。", "", 20, {four, 0});
    EXPECT_EQ(punct->getLineCount(), 2);

    // Too tall for a fixed height: overflow is reported.
    auto tall = Label::create("一二三四五六七八", "", 20, {40, 30});
    EXPECT_TRUE(tall->overflows());
    EXPECT_EQ(Label::measure("江湖", "", 20), one->getTextSize());
}

// A wrapped paragraph never ends on one or two characters alone (closing marks aside): the line above gives it
// enough for three, where a cut between wide characters allows it, the line above keeps two and the longer line
// still fits.
TEST_F(LabelLayout, AParagraphsLastLineTakesCharactersFromTheLineAboveRatherThanHoldOneOrTwo) {
    struct Case {
        std::string_view text;
        std::string_view width;  // the widest line the width holds
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一二三四五六七八九。", "一二三四", {"一二三四", "五六", "七八九。"}},
        {"一二三四五", "一二三四", {"一二", "三四五"}},
        {"一二三，五", "一二三四", {"一二", "三，五"}},  // a closing mark comes down with its character; two stay
        {"一二三四五\n六七八九十", "一二三四", {"一二", "三四五", "六七", "八九十"}},  // each paragraph alike
        {"一二三四", "一二三四", {"一二三四"}},                                        // one line is no last line
        {"一二三", "一二", {"一二", "三"}},                                            // the line above would keep one
        {"一二三四五。", "一二", {"一二", "三四", "五。"}},                            // three would not fit
        {"abcd e", "abcd", {"abcd", "e"}},  // a word is no character to carry
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "", 20, {Label::measure(c.width, "", 20).width + 1, 0});
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
        EXPECT_FALSE(label->overflows()) << c.text;
    }
}

// A full line is cut right after the punctuation near its end (with the closing marks after it) rather than inside
// the words past it, when that keeps two thirds of the line and costs its paragraph no line more, or the box's
// height holds the line more; else a character earlier where the next line would begin with one character and a
// pause, the end of a word ("大" / "事。").
TEST_F(LabelLayout, AFullLineIsCutAtThePunctuationNearItsEnd) {
    struct Case {
        std::string_view text;
        int width;  // in characters
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"第四个阵位开启了，点击侠客，派一位侠客上阵！", 15, {"第四个阵位开启了，点击侠客，", "派一位侠客上阵！"}},
        {"将侠客拖入新开的阵位，五人同阵！", 13, {"将侠客拖入新开的阵位，", "五人同阵！"}},
        {"无量山高耸入云，一层一关。登得越高，所得越丰，且以三星通关为荣。",
         28,
         {"无量山高耸入云，一层一关。登得越高，所得越丰，", "且以三星通关为荣。"}},
        {"一二三四五六。”七八九十", 9, {"一二三四五六。”", "七八九十"}},    // the closing mark stays with it
        {"一二，三四五六七八九十", 8, {"一二，三四五六七", "八九十"}},      // too far back: plain
        {"一二三四，五六七八九十一", 6, {"一二三四，五", "六七八九十一"}},  // it would cost a line
        // Each paragraph weighs its own.
        {"一二三四，五六七八九十一\n一二三四，五六七", 6, {"一二三四，五", "六七八九十一", "一二三四，", "五六七"}},
        // The mark would take its character down alone: the word before the mark goes down whole.
        {"一二三四五六七八九十。甲乙丙", 10, {"一二三四五六七八", "九十。甲乙丙"}},
        {"一二三四五六七八九十。甲乙丙", 9, {"一二三四五六七八", "九十。甲乙丙"}},
    };
    for (const Case& c : cases) {
        std::string width;
        for (int k = 0; k < c.width; ++k) width += "一";
        auto label = Label::create(c.text, "", 20, {Label::measure(width, "", 20).width + 1, 0});
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
    }
    // Texts of the game in their own boxes: the feature cards' blurb (250 by 160, at 22) and the sky book's reset
    // question at its dialog's width (460 by 150, at 22; the dialog then narrows it).
    struct Boxed {
        std::string_view text;
        Size box;
        float size;
        std::vector<std::string> lines;
    };
    const Boxed boxed[] = {
        {"江湖路远，独行难成大事。招募侠客，与你并肩闯荡！",
         {250, 160},
         22,
         {"江湖路远，独行难成", "大事。招募侠客，", "与你并肩闯荡！"}},
        {"第五个阵位已开！五位侠客同阵，攻守更从容。",
         {250, 160},
         22,
         {"第五个阵位已开！", "五位侠客同阵，", "攻守更从容。"}},
        // Without the height for a line more, the plain cut stays.
        {"第五个阵位已开！五位侠客同阵，攻守更从容。",
         {250, 0},
         22,
         {"第五个阵位已开！五位侠", "客同阵，攻守更从容。"}},
        {"重置需消耗天书重置令×5（持有5），天书回到一级，返还：阅历 60、墨玉精要 1、青玉精要 1、赤石精要 1。是否重置？",
         {460, 150},
         22,
         {"重置需消耗天书重置令×5（持有5），", "天书回到一级，返还：阅历 60、", "墨玉精要 1、青玉精要 1、赤石精要 1。",
          "是否重置？"}},
    };
    for (const Boxed& c : boxed) {
        auto label = Label::create(c.text, "", c.size, c.box);
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
        EXPECT_FALSE(label->overflows()) << c.text;
    }
}

TEST_F(LabelLayout, LineSpacingAndAlignmentPlaceLines) {
    auto a = Label::create("甲\n乙", "", 20);
    auto b = Label::create("甲\n乙", "", 20);
    b->setLineSpacing(10);
    EXPECT_EQ(a->getLineCount(), 2);
    EXPECT_FLOAT_EQ(b->getTextSize().height, a->getTextSize().height + 10);
}

TEST_F(LabelLayout, SharperRasterInABiggerWindowKeepsDesignSizes) {
    const Size plain = Label::measure("剑气纵横 sword", "", 20);
    assets.setTextScale(2);
    const Size sharp = Label::measure("剑气纵横 sword", "", 20);
    EXPECT_NEAR(sharp.width, plain.width, plain.width * 0.03);
    EXPECT_NEAR(sharp.height, plain.height, 1);
}

TEST_F(LabelLayout, MissingFontIsLoggedOnceAndMeasuresNothing) {
    auto a = Label::create("字", "fonts/absent.ttf", 20);
    auto b = Label::create("字", "fonts/absent.ttf", 20);
    EXPECT_EQ(a->getTextSize(), (Size{}));
    EXPECT_EQ(assets.missing().count("fonts/absent.ttf"), 1u);
    // A family name falls back to the default font.
    EXPECT_GT(Label::create("字", "Arial", 20)->getTextSize().width, 0);
}

// The font's file is read where its glyphs are, never mapped: a mapped CJK font would stay in the process's memory
// page by page as its glyphs are asked for.
TEST_F(LabelLayout, GlyphsAreReadFromTheFontFileWithoutMappingIt) {
    Font* font = assets.font("");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(Label::create("天地玄黄宇宙洪荒日月盈昃辰宿列张", "", 20)->getTextSize().width, 200);
    EXPECT_GT(font->glyph(U'剑', 30, 2).width, 0);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) EXPECT_EQ(line.find(font->path()), std::string::npos) << line;
}

// An outline is its fill grown by the outline's width in every direction, as a round pen would draw it.
TEST(GrownCoverage, GrowsEachInkedPixelByARoundPenKeepingItsEdgesSoft) {
    // One full pixel grown by 2: full within 2 pixels straight and soft at the corners, nothing beyond.
    const auto dot = grownCoverage({255}, 1, 1, 2);
    ASSERT_EQ(dot.size(), 25u);
    const auto at = [&](const std::vector<std::uint8_t>& picture, int width, int x, int y) {
        return int(picture[std::size_t(y * width + x)]);
    };
    EXPECT_EQ(at(dot, 5, 2, 2), 255);
    EXPECT_EQ(at(dot, 5, 0, 2), 255);
    EXPECT_EQ(at(dot, 5, 2, 4), 255);
    EXPECT_EQ(at(dot, 5, 1, 1), 255);       // 1.41 away
    EXPECT_NEAR(at(dot, 5, 0, 1), 195, 1);  // 2.24 away: 0.76 covered
    EXPECT_NEAR(at(dot, 5, 0, 0), 44, 1);   // 2.83 away: 0.17 covered
    EXPECT_EQ(dot, (std::vector<std::uint8_t>(dot.rbegin(), dot.rend()))) << "the pen is round";

    // A faint pixel reaches less far than a full one; an empty picture grows to nothing.
    const auto faint = grownCoverage({0, 64, 0}, 3, 1, 1);
    ASSERT_EQ(faint.size(), 15u);
    EXPECT_EQ(at(faint, 5, 2, 1), 255);
    EXPECT_NEAR(at(faint, 5, 2, 0), 64, 1);
    EXPECT_EQ(at(faint, 5, 1, 0), 0);
    EXPECT_EQ(at(faint, 5, 0, 1), 0);
    EXPECT_TRUE(grownCoverage({}, 0, 0, 2).empty());
}

TEST_F(LabelLayout, AnOutlinedGlyphIsItsFillGrownByTheOutlineWidth) {
    Font* font = assets.font("");
    ASSERT_NE(font, nullptr);
    const Glyph outlined = font->glyph(U'剑', 24, 2);
    const Glyph fill = font->glyph(U'剑', 24);
    ASSERT_GT(fill.width, 0);
    EXPECT_EQ(outlined.width, fill.width + 4);
    EXPECT_EQ(outlined.height, fill.height + 4);
    EXPECT_EQ(outlined.left, fill.left - 2);
    EXPECT_EQ(outlined.top, fill.top + 2);
    EXPECT_EQ(outlined.advance, fill.advance);
    // Unhinted glyphs still step by whole pixels, as hinted ones did: a number keeps its width.
    for (char32_t c : std::u32string_view(U"1.BY剑")) {
        const float advance = font->glyph(c, 22).advance;
        EXPECT_EQ(advance, std::round(advance)) << int(c);
    }
    EXPECT_EQ(font->glyph(U' ', 24, 2).texture, nullptr);  // a blank has no outline either
}

TEST_F(LabelLayout, MalformedUtf8DoesNotStopTheText) {
    auto label = Label::create(std::string("a\xff\xe6\xb1"
                                           "b"),
                               "", 20);
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_GT(label->getTextSize().width, 0);
}

using LabelDraw = GfxTest;

TEST_F(LabelDraw, DrawnTextSpansTheMeasuredWidth) {
    auto label = Label::create("剑气纵横三万里", "", 24);
    label->setAnchorPoint({0, 0});
    label->setPosition(4, 4);
    auto outlined = Label::create("剑气纵横三万里", "", 24);
    outlined->setAnchorPoint({0, 0});
    outlined->setPosition(4, 40);
    outlined->enableOutline({255, 0, 0, 255}, 2);
    outlined->enableShadow();
    auto root = Node::create();
    root->addChild(label);
    root->addChild(outlined);
    const int width = 200, height = 80;
    auto target = draw(*root, width, height);
    const auto pixels = target->readPixels(*renderer_);
    // Columns with ink in the plain label's rows (the bottom 36 rows of the picture).
    int minX = width, maxX = -1;
    bool red = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            if (y >= height - 36 && p[3] > 64) minX = std::min(minX, x), maxX = std::max(maxX, x);
            if (y < height - 36 && p[0] > 200 && p[1] < 60) red = true;
        }
    const float measured = label->getTextSize().width;
    EXPECT_NEAR(maxX - minX + 1, measured, 6);
    EXPECT_GE(minX, 4);
    EXPECT_TRUE(red) << "the outline is drawn in its colour";
}

// A glyph page goes to video memory whole when first drawn; glyphs added to it later go up on their own, beside those
// already there.
TEST_F(LabelDraw, GlyphsAddedAfterTheirPageIsDrawnShowBesideTheFirst) {
    const auto inked = [&](Node& label) {
        auto root = Node::create();
        label.setAnchorPoint({0, 0});
        label.setPosition(2, 2);
        root->addChild(label.shared_from_this());
        const auto pixels = draw(*root, 160, 40)->readPixels(*renderer_);
        label.removeFromParent();
        int ink = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4) ink += pixels[i] > 64;
        return ink;
    };
    auto first = Label::create("刀光", "", 24);
    const int before = inked(*first);
    ASSERT_GT(before, 40);
    auto later = Label::create("江湖夜雨", "", 24);  // new glyphs on the page already drawn
    EXPECT_GT(inked(*later), before);
    EXPECT_EQ(inked(*first), before);

    // A font that forgets its glyphs takes its pages away: a label laid out before draws from glyphs made anew.
    Font* font = assets_->font("");
    ASSERT_NE(font, nullptr);
    font->forgetGlyphs();
    EXPECT_EQ(font->pageCount(), 0u);
    EXPECT_EQ(inked(*first), before);
    EXPECT_EQ(font->pageCount(), 1u);
}

}  // namespace
}  // namespace nf::engine::test
