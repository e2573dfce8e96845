#include "widgets/QKRichText.h"

#include <gtest/gtest.h>

#include "widgets/QKMovieClip.h"
#include "widgets/QKScrollRichText.h"
#include "widgets/TouchDispatcher.h"
#include "widgets/WidgetHost.h"

namespace nf::rich_text_test {
namespace {

/// Every character is 10 wide and as tall as the font; "pic.png" is 30 by 30.
struct Host {
    WidgetHost host;
    std::vector<std::string> errors;
    Host() {
        host.setTextMeasure([](std::string_view text, std::string_view, float size, float) {
            return Size{10.0f * utf8Chars(text), size};
        });
        host.setPictureSize([](std::string_view p) -> std::optional<Size> {
            if (p == "pic.png") return Size{30, 30};
            if (p == "f0.png" || p == "f1.png") return Size{24, 16};
            return std::nullopt;
        });
        host.setErrorSink([this](std::string_view m) { errors.emplace_back(m); });
        // "spark.mp": movements "default" and "turn" of two 24 by 16 frames.
        host.movieClips = [](std::string_view file) -> std::shared_ptr<const MovieClipData> {
            if (file != "spark.mp") return nullptr;
            auto d = std::make_shared<MovieClipData>();
            d->movements["default"] = {"f0.png", "f1.png"};
            d->movements["turn"] = {"f1.png", "f0.png"};
            d->order = {"default", "turn"};
            return d;
        };
    }
    static float utf8Chars(std::string_view s) {
        float n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    }
};

TEST(RichText, WrapsRunsAtItsWidthAndAlignsParagraphs) {
    Host h;
    auto text = QKRichText::create(Size{100, 0});
    text->setLineSpacing(0);
    text->setText(
        "<font fontSize=\"20\">一二三四五六七八九十甲乙</font><br/><img src=\"pic.png\"/>"
        "<p style=\"text-align:center\"><font fontSize=\"20\">中</font></p>");
    ASSERT_EQ(text->getMarkupError(), "");
    ASSERT_EQ(text->lineCount(), 4);
    const auto& pieces = text->pieces();
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].content, "一二三四五六七八九");  // the last line holds three
    EXPECT_EQ(pieces[1].content, "十甲乙");
    EXPECT_EQ(text->getSize(), (Size{100, 90}));
    EXPECT_EQ(pieces[0].box.origin, (Vec2{0, 70}));
    EXPECT_EQ(pieces[2].box, (Rect{{0, 20}, {30, 30}}));
    EXPECT_EQ(pieces[3].box.origin, (Vec2{45, 0}));  // centred in 100
}

/// The clips a rich text draws, in their order.
std::vector<QKMovieClip*> clipsOf(const QKRichText& text) {
    std::vector<QKMovieClip*> out;
    for (const auto& child : text.getChildren())
        if (auto* clip = dynamic_cast<QKMovieClip*>(child.get())) out.push_back(clip);
    return out;
}

TEST(RichText, ClipsPlayInBoxesOfTheirFrameSize) {
    Host h;
    auto text = QKRichText::create(Size{200, 0});
    text->setText(
        "<font fontSize=\"20\">甲</font><mc src=\"spark.mp\" anim=\"turn\" play=\"auto\"/>"
        "<mc src=\"spark.mp\" play=\"false\"/><mc src=\"missing.mp\"/><font fontSize=\"20\">乙</font>");
    ASSERT_EQ(text->getMarkupError(), "");
    const auto& pieces = text->pieces();
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[1].box, (Rect{{10, 0}, {24, 16}})) << "the frame's size";
    EXPECT_EQ(pieces[3].box.size, (Size{20, 20})) << "an unreadable clip keeps a square of the font size";
    EXPECT_EQ(pieces[4].box.origin.x, 78);
    const auto clips = clipsOf(*text);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->getParent(), text.get());
    EXPECT_EQ(clips[0]->getPosition(), pieces[1].box.origin);
    EXPECT_TRUE(clips[0]->isPlaying());
    EXPECT_EQ(clips[0]->getPlayMovieName(), "turn");
    EXPECT_FALSE(clips[1]->isPlaying());
    EXPECT_TRUE(text->widgetChildren().empty()) << "the clips are the text's own";

    auto copy = std::dynamic_pointer_cast<QKRichText>(text->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(clipsOf(*copy).size(), 2u) << "a copy draws its clips once";
    EXPECT_EQ(copy->getChildren().size(), text->getChildren().size());
    text->setText("");
    EXPECT_TRUE(clipsOf(*text).empty());
}

TEST(RichText, ATapOnALinkReportsItsNameAndData) {
    Host h;
    auto root = QKWidget::create();
    root->setAnchorPoint({0, 0});
    root->setSize(500, 500);
    auto text = QKRichText::create(Size{300, 0});
    text->setText("买<a name=\"detail\" data=\"vip3\">详情</a>");
    root->addChild(text);
    TouchDispatcher touches(root);
    std::string got;
    text->addZQListener(QKRICHTEXT_LINK, [&](QKRichText&, std::string_view name, std::string_view data) {
        got = std::string(name) + "=" + std::string(data);
    });
    ASSERT_EQ(text->linkAreas().size(), 1u);
    EXPECT_EQ(text->linkAreas()[0].box, (Rect{{10, 0}, {20, 20}}));
    EXPECT_TRUE(text->isTouchEnabled());
    EXPECT_EQ(touches.widgetAt({15, 5}), text.get());
    touches.touchBegan({5, 5}), touches.touchEnded({5, 5});  // on plain text
    EXPECT_EQ(got, "");
    touches.touchBegan({15, 5}), touches.touchEnded({15, 5});
    EXPECT_EQ(got, "detail=vip3");
}

TEST(RichText, BrokenMarkupIsReportedOnceByNameAndShowsWhatCameFirst) {
    Host h;
    auto text = QKRichText::create();
    text->setName("txt_desc");
    text->setText("好<font color=\"red\">坏</font>");
    text->setFontSize(30);  // laid out again: not reported again
    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(h.errors[0], "QKRichText 'txt_desc': bad color \"red\" at offset 21");
    ASSERT_EQ(text->pieces().size(), 1u);
    EXPECT_EQ(text->pieces()[0].content, "好");
    text->setText("");
    EXPECT_TRUE(text->pieces().empty());
    EXPECT_EQ(text->getMarkupError(), "");
}

TEST(RichText, FacesComeFromTheFontManager) {
    Host h;
    QKRichTextManager::addFont("hbt2", "test/font/mini.ttf", 4294967295u, 24, QK_FONT_SHADOW, 2, 4278190335u);
    const RichFont* face = QKRichTextManager::find("hbt2");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color, (Color4{255, 255, 255, 255}));
    EXPECT_EQ(face->effectColor, (Color4{255, 0, 0, 255}));
    EXPECT_EQ(QKRichTextManager::find("hbt9"), nullptr);
}

TEST(ScrollRichText, ScrollsThroughItsBoxAndReportsTheFirstPassageOnly) {
    Host h;
    auto strip = QKScrollRichText::create("跑马灯");  // 30 wide
    strip->setSize({90, 40});
    strip->setSpeed(1);
    int passes = 0;
    strip->setChangeFunc([&] { ++passes; });
    strip->onEnter();
    EXPECT_EQ(strip->getTextPos().x, 90);
    for (int i = 0; i < 121; ++i) strip->tick(1.0f / 30);  // 90 + 30 points, one per frame
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(strip->getTextPos().x, 90);
    for (int i = 0; i < 130; ++i) strip->tick(1.0f / 30);
    EXPECT_EQ(passes, 1);
    strip->setText("新");
    for (int i = 0; i < 110; ++i) strip->tick(1.0f / 30);
    EXPECT_EQ(passes, 2);
    strip->onExit();
}

}  // namespace
}  // namespace nf::rich_text_test

#include <random>

namespace nf::rich_text_test {
namespace {

TEST(RichText, MangledMarkupNeverBreaksTheWidget) {
    Host h;
    const std::string seeds[] = {
        "<p style=\"text-align:center margin:5px\"><font face=\"simhei\" color=\"#FF0000\" fontSize=\"20\">伤害"
        "</font><br></br><img src=\"pic.png\"></img><a name=\"x\" data=\"1\">链</a></p>",
        "<tr><td width=\"50\"/>名<td/><mc src=\"a.mc\" play=\"true\"/></tr>&lt;&#x4E2D;&amp;",
    };
    const char alphabet[] = "<>/=\"' #&;abfimnoprtdcl0123456789\n\t中";
    std::mt19937 rng(12345);
    auto text = QKRichText::create(Size{120, 0});
    for (int round = 0; round < 3000; ++round) {
        std::string s = seeds[round % 2];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const std::size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0:
                    s.erase(at, 1 + rng() % 4);
                    break;
                case 1:
                    s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
                    break;
                default:
                    s[at] = alphabet[rng() % (sizeof alphabet - 1)];
                    break;
            }
        }
        text->setText(s);
        for (const auto& piece : text->pieces()) ASSERT_LE(piece.box.maxX(), 120.0f + 30.0f) << s;
    }
    EXPECT_FALSE(h.errors.empty());
}

}  // namespace
}  // namespace nf::rich_text_test

namespace nf::rich_text_test {
namespace {

TEST(RichText, LatinWordsWrapWhole) {
    Host h;
    auto text = QKRichText::create(Size{100, 0});
    text->setText("ab cdefghijk");  // ten characters fit a line
    ASSERT_EQ(text->pieces().size(), 2u);
    EXPECT_EQ(text->pieces()[0].content, "ab");
    EXPECT_EQ(text->pieces()[1].content, "cdefghijk");
    text->setText("abcdefghijklm");  // one word longer than a line breaks where it must
    ASSERT_EQ(text->pieces().size(), 2u);
    EXPECT_EQ(text->pieces()[0].content, "abcdefghij");
}

}  // namespace
}  // namespace nf::rich_text_test

namespace nf::rich_text_test {
namespace {

TEST(RichText, PunctuationThatMayNotBeginALineTakesTheCharacterBeforeItAlong) {
    Host h;
    auto text = QKRichText::create(Size{100, 0});  // ten characters a line
    const struct {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {
        // Its character would begin the line alone with it: the one before, the word's first, comes down too.
        {"请文明发言共建和谐江。好", "请文明发言共建和", "谐江。好"},
        {"一二三四五六七八九十，好", "一二三四五六七八", "九十，好"},
        {"一二三四五六七八九十,ab", "一二三四五六七八九", "十,ab"},        // a Latin comma takes its character alone
        {"一二三四五六七八九十甲。乙", "一二三四五六七八九", "十甲。乙"},  // a cut just before them alike
    };
    for (const auto& c : cases) {
        text->setText(c.text);
        ASSERT_EQ(text->pieces().size(), 2u) << c.text;
        EXPECT_EQ(text->pieces()[0].content, c.first) << c.text;
        EXPECT_EQ(text->pieces()[1].content, c.second) << c.text;
    }
}

}  // namespace
}  // namespace nf::rich_text_test

namespace nf::rich_text_test {
namespace {

/// The laid-out lines' texts, top to bottom; a picture shows as "[pic]".
std::vector<std::string> linesOf(const QKRichText& text) {
    std::vector<std::string> lines;
    float y = -1;
    for (const auto& piece : text.pieces()) {
        if (lines.empty() || piece.box.origin.y != y) lines.emplace_back(), y = piece.box.origin.y;
        lines.back() += piece.kind == QKRichText::Piece::Kind::Text ? piece.content : "[pic]";
    }
    return lines;
}

// As a label's, a wrapped paragraph's last line never holds one or two characters alone (closing marks aside),
// whatever the styles on the line: the line above gives it enough for three, where the cut falls between wide
// characters, the line above keeps two, the text moved is of the line above's last piece and the longer line fits.
TEST(RichText, AParagraphsLastLineTakesCharactersFromTheLineAboveRatherThanHoldOneOrTwo) {
    Host h;
    struct Case {
        const char* markup;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一二三四五六七八九。", 40, {"一二三四", "五六", "七八九。"}},
        {"一二三四五", 40, {"一二", "三四五"}},
        {"一二三，五", 40, {"一二", "三，五"}},  // a closing mark comes down with its character; two stay
        {"<font color=\"#ff0000\">一二三</font>四五", 40, {"一二三", "四五"}},    // only the last piece's text
        {"一二<font color=\"#ff0000\">三四</font>五", 40, {"一二", "三四五"}},    // a whole piece comes down
        {"一二三<font color=\"#ff0000\">四</font>五", 40, {"一二三", "四五"}},    // what the last piece holds
        {"一二三四五<br/>六七八九十", 40, {"一二", "三四五", "六七", "八九十"}},  // a break ends a line alike
        {"<p>一二三四五</p><p>六七八九十</p>", 40, {"一二", "三四五", "六七", "八九十"}},
        {"一二三四", 40, {"一二三四"}},                                 // one line is no last line
        {"一二三", 20, {"一二", "三"}},                                 // the line above would keep one
        {"一二三四五。", 20, {"一二", "三四", "五。"}},                 // three would not fit
        {"abc d", 40, {"abc", "d"}},                                    // a word is no character to carry
        {"一二三四<img src=\"pic.png\"/>", 40, {"一二三四", "[pic]"}},  // nor a picture
    };
    for (const Case& c : cases) {
        auto text = QKRichText::create(Size{c.width, 0});
        text->setText(c.markup);
        ASSERT_EQ(text->getMarkupError(), "") << c.markup;
        EXPECT_EQ(linesOf(*text), c.lines) << c.markup;
        EXPECT_EQ(text->lineCount(), static_cast<int>(c.lines.size())) << c.markup;
        for (const auto& piece : text->pieces()) EXPECT_LE(piece.box.maxX(), c.width) << c.markup;
    }
    // What comes down keeps its own colour, beside the last line's.
    auto text = QKRichText::create(Size{40, 0});
    text->setText("一二三<font color=\"#ff0000\">四</font>五");
    ASSERT_EQ(text->pieces().size(), 3u);
    EXPECT_EQ(text->pieces()[1].content, "四");
    EXPECT_EQ(text->pieces()[1].style.color, (Color4{255, 0, 0, 255}));
    EXPECT_EQ(text->pieces()[1].box.origin.x, 0);
    EXPECT_EQ(text->pieces()[2].box.origin.x, 10);
}

// As a label's, a full line is cut after the punctuation near its end rather than inside the words past it, whatever
// run the punctuation ends, unless that costs the text a line.
TEST(RichText, AFullLineIsCutAtThePunctuationNearItsEnd) {
    Host h;
    struct Case {
        const char* markup;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"第四个阵位开启了，点击侠客，派一位侠客上阵！", 150, {"第四个阵位开启了，点击侠客，", "派一位侠客上阵！"}},
        {"<font color=\"#ff0000\">一二三，</font>四五六七八九", 60, {"一二三，", "四五六七八九"}},
        {"一二，三四五六七八九十", 80, {"一二，三四五六七", "八九十"}},      // too far back
        {"一二三四，五六七八九十一", 60, {"一二三四，五", "六七八九十一"}},  // it would cost a line
    };
    for (const Case& c : cases) {
        auto text = QKRichText::create(Size{c.width, 0});
        text->setText(c.markup);
        EXPECT_EQ(linesOf(*text), c.lines) << c.markup;
        for (const auto& piece : text->pieces()) EXPECT_LE(piece.box.maxX(), c.width) << c.markup;
    }
    // A fixed height that holds the line more lets the cut stand where the punctuation is.
    const std::string five = "第五个阵位已开！五位侠客同阵，攻守更从容。";
    auto loose = QKRichText::create(Size{110, 0});
    loose->setText(five);
    EXPECT_EQ(linesOf(*loose), (std::vector<std::string>{"第五个阵位已开！五位侠", "客同阵，攻守更从容。"}));
    auto boxed = QKRichText::create(Size{110, 200});
    boxed->setText(five);
    EXPECT_EQ(linesOf(*boxed), (std::vector<std::string>{"第五个阵位已开！", "五位侠客同阵，", "攻守更从容。"}));
}

// As a label's, a line cut at a space keeps the space on neither side: the word pushed down begins its line, and the
// line above ends at its last letter, so that a centred one stands in the middle of what it shows.
TEST(RichText, ALineCutAtASpaceKeepsItOnNeitherSide) {
    Host h;
    struct Case {
        const char* markup;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"abcdefghij klm", {"abcdefghij", "klm"}},  // the space itself meets the edge
        {"abcdefghij   klm", {"abcdefghij", "klm"}},
        {"abcdefghi klm", {"abcdefghi", "klm"}},                                   // the word after it does
        {"<font color=\"#ff0000\">abcdefghij</font> klm", {"abcdefghij", "klm"}},  // the space begins a run
        {"abcdefghij <img src=\"pic.png\"/>", {"abcdefghij", "[pic]"}},
        {"abcdefghij <br/>klm", {"abcdefghij", "klm"}},
        {" ab cd", {" ab cd"}},  // a space that begins a paragraph is the writer's
    };
    for (const Case& c : cases) {
        auto text = QKRichText::create(Size{100, 0});  // ten characters a line
        text->setText(c.markup);
        ASSERT_EQ(text->getMarkupError(), "") << c.markup;
        EXPECT_EQ(linesOf(*text), c.lines) << c.markup;
        EXPECT_EQ(text->lineCount(), static_cast<int>(c.lines.size())) << c.markup;
    }
    auto centred = QKRichText::create(Size{100, 0});
    centred->setText("<p style=\"text-align:center\">ab cdefghijk</p>");
    ASSERT_EQ(centred->pieces().size(), 2u);
    EXPECT_EQ(centred->pieces()[0].box.origin.x, 40) << "two letters in the middle of ten";
    EXPECT_EQ(centred->pieces()[0].box.size.width, 20);
}

// A font measures a text without its trailing spaces, as a label's line ends: a space inside a run still moves the
// next run along by its width, so a run after a coloured one does not start over its last character.
TEST(RichText, ASpaceInARunKeepsItsWidthWhereTheFontMeasuresItAsNothing) {
    Host h;
    h.host.setTextMeasure([](std::string_view text, std::string_view, float size, float) {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return Size{10.0f * Host::utf8Chars(text), size};
    });
    auto text = QKRichText::create(Size{400, 0});
    text->setText("<font color=\"#008030\">[1服 听雪]</font><font>等你 同闯</font>");
    ASSERT_EQ(text->pieces().size(), 2u);
    EXPECT_EQ(text->pieces()[0].box.size.width, 70);
    EXPECT_EQ(text->pieces()[1].box.origin.x, 70) << "等 starts after the ], not over it";
    EXPECT_EQ(text->pieces()[1].box.size.width, 50);
    auto wrapped = QKRichText::create(Size{100, 0});  // the cut drops the space and its width with it
    wrapped->setText("abcdefghi klm");
    ASSERT_EQ(linesOf(*wrapped), (std::vector<std::string>{"abcdefghi", "klm"}));
    EXPECT_EQ(wrapped->pieces()[0].box.size.width, 90);
}

// A name or a code in `nobr` begins the next line rather than break, and no last line takes characters from it.
TEST(RichText, TextKeptOnOneLineBeginsTheNextLineRatherThanBreak) {
    Host h;
    struct Case {
        const char* markup;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一二三四五六七八<nobr>江远山</nobr>，创建", {"一二三四五六七八", "江远山，创建"}},
        {"码#<font color=\"#008030\"><nobr>131203073</nobr></font>#", {"码#", "131203073#"}},
        {"一二三四五六七<nobr>江远山</nobr>好", {"一二三四五六七", "江远山好"}},  // the last line takes it whole
        {"一二<nobr>abcdefghijkl</nobr>", {"一二abcdefgh", "ijkl"}},              // longer than a line: it breaks
    };
    for (const Case& c : cases) {
        auto text = QKRichText::create(Size{100, 0});
        text->setText(c.markup);
        ASSERT_EQ(text->getMarkupError(), "") << c.markup;
        EXPECT_EQ(linesOf(*text), c.lines) << c.markup;
    }
}

// A centred line that cells make wider than the box starts at its left edge rather than before it.
TEST(RichText, ACentredLineWiderThanItsBoxStaysInsideIt) {
    Host h;
    auto text = QKRichText::create(Size{100, 0});
    text->setText("<p style=\"text-align:center\"><td width=\"150\"/>一<td/>二</p>");
    ASSERT_EQ(text->getMarkupError(), "");
    ASSERT_FALSE(text->pieces().empty());
    for (const auto& piece : text->pieces()) EXPECT_GE(piece.box.origin.x, 0) << piece.content;
}

}  // namespace
}  // namespace nf::rich_text_test
