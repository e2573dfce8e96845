/*
 * Feeds markup strings to parseRichText and checks the document it returns: paragraphs holding
 * items in reading order, with links kept in a list of their own that items refer to by index.
 * Faults come back as text in error, beside whatever was parsed before them. The last test sends
 * text through richEscaped and back.
 */
#include "widgets/RichMarkup.h"

#include <gtest/gtest.h>

namespace nf {
namespace {

// The style for text outside a font tag; the size of 18 differs from the 20 in the markup, so a
// test can tell which one applied.
const RichStyle kBase{"", 18, {255, 255, 255, 255}};

TEST(RichMarkup, ParagraphsRunsImagesAndBreaksAsDescriptionsWriteThem) {
    const auto r = parseRichText(
        "<p style=\"text-align:left margin:5px\"><font face = \"simhei\" color=\"#3D3D3D\" fontSize = \"20\">攻击"
        "</font><font face = \"simhei\" color=\"#FF000080\" fontSize = \"20\">120</font><br></br>"
        "<img src=\"ui_new/role/jsxx_point2_img.png\"></img></p>\n\t\t<p style=\"text-align:center;\">x&lt;y "
        "&name&</p>",
        kBase);
    ASSERT_EQ(r.error, "");
    // The line break and tabs between the two paragraphs make no paragraph of their own.
    ASSERT_EQ(r.document.paragraphs.size(), 2u);
    const auto& p = r.document.paragraphs[0];
    EXPECT_EQ(p.margin, 5);
    EXPECT_EQ(p.align, TextHAlign::Left);
    ASSERT_EQ(p.items.size(), 4u);
    const auto& red = std::get<RichRun>(p.items[1]);
    EXPECT_EQ(red.text, "120");
    EXPECT_EQ(red.style.face, "simhei");
    EXPECT_EQ(red.style.size, 20);
    // The last two of the eight digits are the alpha: hexadecimal 80 is 128.
    EXPECT_EQ(red.style.color, (Color4{255, 0, 0, 128}));
    EXPECT_TRUE(std::holds_alternative<RichBreak>(p.items[2]));
    EXPECT_EQ(std::get<RichImage>(p.items[3]).src, "ui_new/role/jsxx_point2_img.png");
    const auto& q = r.document.paragraphs[1];
    EXPECT_EQ(q.align, TextHAlign::Center);
    ASSERT_EQ(q.items.size(), 1u);
    EXPECT_EQ(std::get<RichRun>(q.items[0]).text, "x<y &name&");  // unknown entities stay as written
    EXPECT_EQ(std::get<RichRun>(q.items[0]).style.size, 18);
}

TEST(RichMarkup, LinksClipsAndTableCells) {
    const auto r = parseRichText(
        "<tr><td width=\"100\"/>名称<td/><a name=\"detail\" data=\"42\"><img src=\"btn.png\"/>看</a></tr>"
        "<mc src=\"effect/x.mc\" anim=\"run\" play=\"false\"/>",
        kBase);
    ASSERT_EQ(r.error, "");
    // Markup without a p tag still lands in a paragraph, and the clip after the row shares it.
    const auto& items = r.document.paragraphs.at(0).items;
    ASSERT_EQ(r.document.links.size(), 1u);
    EXPECT_EQ(r.document.links[0].name, "detail");
    EXPECT_EQ(r.document.links[0].data, "42");
    EXPECT_EQ(std::get<RichCell>(items[0]).width, 100);
    // The picture and the text stand inside the same a tag, so both hold index 0 into links.
    EXPECT_EQ(std::get<RichImage>(items[3]).link, 0);
    EXPECT_EQ(std::get<RichRun>(items[4]).link, 0);
    const auto& clip = std::get<RichClip>(items.back());
    EXPECT_EQ(clip.anim, "run");
    EXPECT_FALSE(clip.play);
}

TEST(RichMarkup, BrokenMarkupNamesTheFaultAndKeepsWhatCameBefore) {
    // Offsets count from 0. A fault found in a complete tag is placed just after it, so the 18
    // characters of the first case give 18; an unterminated tag or attribute is placed where it
    // starts. The size 1e40 is refused because it is beyond the range of a float.
    const struct {
        const char* markup;
        const char* error;
    } cases[] = {
        {"<font color=\"#12\">a</font>", "bad color \"#12\" at offset 18"},
        {"ok<font>", "unclosed <font> at offset 8"},
        {"ok</font>", "</font> closes nothing at offset 9"},
        {"<p><font>x</p>", "</p> closes <font> at offset 14"},
        {"<blink>x</blink>", "unknown tag <blink> at offset 7"},
        {"ok<font size=\"20", "unterminated attribute size at offset 8"},
        {"ok<font", "unterminated <font> at offset 2"},
        {"a < b", "a '<' that starts no tag at offset 2"},
        {"<img/>", "<img> without src at offset 6"},
        {"<font fontSize=\"-3\">x</font>", "bad fontSize \"-3\" at offset 20"},
        {"<font fontSize=\"1e40\">x</font>", "bad fontSize \"1e40\" at offset 22"},
    };
    for (const auto& c : cases) {
        const auto r = parseRichText(c.markup, kBase);
        EXPECT_EQ(r.error, c.error) << c.markup;
    }
    const auto kept = parseRichText("ok<font>", kBase);
    EXPECT_EQ(std::get<RichRun>(kept.document.paragraphs.at(0).items.at(0)).text, "ok");
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<font>";
    // Each tag has 6 characters and 198 / 6 is 33, so 32 open tags are accepted and the 33rd is
    // refused.
    EXPECT_EQ(parseRichText(deep, kBase).error, "markup nested too deeply at offset 198");
}

TEST(RichMarkup, AnEscapedTextIsReadBackAsItStoodInOneRun) {
    // The text already holds an entity: unless its ampersand is escaped too, it would be read back
    // as a plain '<'.
    const std::string text = "<font>a</font> & &lt; b>";
    const auto r = parseRichText("<font fontSize=\"20\">" + richEscaped(text) + "</font>", kBase);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.document.paragraphs.at(0).items.size(), 1u);
    EXPECT_EQ(std::get<RichRun>(r.document.paragraphs[0].items[0]).text, text);
}

}  // namespace
}  // namespace nf
