/*
 * Checks the text catalogue from three sides: filling placeholders and building rich text, reading
 * and looking up catalogue entries, and the build step that produces the catalogue. Lookups on a
 * loaded catalogue answer a wrong index with an empty text, while a damaged file throws with its
 * name and line. The builder tests run the real script on a small source tree that is changed step
 * by step, so each step depends on the files left by the one before.
 */
#include "game/data/Texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/FileUtils.h"
#include "game/data/TextsFormat.h"
#include "support/Content.h"
#include "support/StandIn.h"

namespace nf::data {
namespace {

using stringUtils::format;

// The result is optional: a complete placeholder without its argument gives no text at all, not a
// half-filled one.
TEST(TextsFormat, PlaceholdersNeedEveryArgumentTheyName) {
    EXPECT_EQ(format("plain"), "plain");
    EXPECT_EQ(format("a{q1}b{p1"), "a{q1}b{p1");  // no placeholder is complete
    // Unused arguments do no harm; here the first is ignored.
    EXPECT_EQ(format("{p2}", "a", "b"), "b");
    EXPECT_EQ(format("{p1}{p1}", "x"), "xx");
    EXPECT_EQ(format("{p10}", "x"), "{p10}");  // a two-digit number is no placeholder
    EXPECT_EQ(format("{p1}: {p2}", 100, 1.5), "100: 1.5");
    EXPECT_EQ(format("{p1}", std::string("{p2}"), "b"), "{p2}");  // inserted text is not searched again
    // Numbering starts at 1, so p0 names an argument that cannot exist.
    EXPECT_FALSE(format("{p0}", "a"));
    EXPECT_FALSE(format("{p1}"));
    EXPECT_FALSE(format("{p2}", std::nullopt, "b"));  // arguments after an absent one are ignored
    EXPECT_FALSE(format("{p1}", std::optional<int>()));
    EXPECT_EQ(format("{p1}", std::optional<int>(3)), "3");
}

TEST(TextsFormat, VipPlaceholdersUseTheCatalogue) {
    test::TextsGame game;
    // The template holds a VIP placeholder. Levels 16 and 18 have texts of their own, while 7 is
    // put into the shared text for the lower levels.
    const std::string& tmpl = text("common_vip_open");
    EXPECT_EQ(format(tmpl, 16), text("VIP16") + "级开放");
    EXPECT_EQ(format(tmpl, 7), *format(text("VIP_UNDER_15"), 7) + "级开放");
    EXPECT_EQ(format(tmpl, 18), text("VIP18") + "级开放");
    EXPECT_FALSE(format("{v1}"));
}

TEST(TextsFormat, RichTextCutsAtEveryHashAndColoursCodedPieces) {
    // The output is compared character by character, so the odd spaces in these tags are part of
    // what is expected.
    const std::string p = R"(<p style="text-align:left; margin:5px" >)";
    const std::string base = R"(<font color="#3D3D3D" face = "simhei">)";
    const std::string red = R"(<font color="#FF0000" face = "simhei">)";
    EXPECT_EQ(stringUtils::richText(""), p + base + "</font></p>");
    // The text before the leading hash is empty but still gets its own font element, so one hash
    // gives two.
    EXPECT_EQ(stringUtils::richText("#R2abc"), p + base + "</font>" + red + "abc</font></p>");
    EXPECT_EQ(stringUtils::richText("a#b"), p + base + "a</font>" + base + "b</font></p>");
    // A colour code also counts at the very start without a hash, and code 0 keeps the base
    // colour.
    EXPECT_EQ(stringUtils::richText("R0zero"), p + base + "zero</font></p>");
    // Here the number stands between dashes, which allows several digits, as in 12.
    EXPECT_EQ(stringUtils::richText2("#R-12-abc"),
              p + base + "</font>" + R"(<font color="#BD0AE4" face = "simhei">abc</font></p>)");
    EXPECT_EQ(stringUtils::richText2("R-5-g"), p + R"(<font color="#00FF00" face = "simhei">g</font></p>)");
    EXPECT_EQ(stringUtils::richText2("R-99-x"), p + base + "x</font></p>");  // no palette entry
    const std::string white = R"(<font color="#FFFFFF" fontSize="20" face = "simhei">)";
    // The third form takes two numbers, colour and size: 1 gives #FFF100 and 2 gives size 30.
    EXPECT_EQ(stringUtils::richText3("#R-1-2-abc"),
              p + white + "</font>" + R"(<font color="#FFF100" fontSize="30" face = "simhei">abc</font></p>)");
    // With one number the code is incomplete, so it is shown as ordinary text.
    EXPECT_EQ(stringUtils::richText3("#R-1-abc"), p + white + "</font>" + white + "R-1-abc</font></p>");
    EXPECT_EQ(stringUtils::richText3("R-0-3-abc"), p + white + "abc</font></p>");
}

TEST(Texts, CatalogueHoldsTextsListsTablesAndErrors) {
    test::TextsGame game;
    EXPECT_EQ(text("common_tips"), "提示");
    // List positions start at 1, and a position past the end gives an empty text.
    EXPECT_EQ(textListAt("QUALITY_STR", 1), "丁");
    EXPECT_EQ(textListAt("QUALITY_STR", 7), "");
    EXPECT_EQ(textAt("ResourceName", 3), "金币");
    EXPECT_EQ(textAt("ResourceName", 12345), "");
    EXPECT_EQ(errorCode("fully"), 3824);
    EXPECT_EQ(errorCode("unknow_exception"), -127);
    EXPECT_EQ(errorText(3824), "阵位已满");
    // Related messages lie at fixed distances from a named code, here 2 after it, so such codes
    // must keep their spacing.
    EXPECT_EQ(errorText(*errorCode("Guild_War_Output") + 2), "右路精英告捷，本路士气大振");
    EXPECT_EQ(errorText(77777), "");
    EXPECT_FALSE(hasText("no_such_key_here"));
    // A table of lists: by knockout round, then by game.
    EXPECT_EQ(textGridAt("multiFight_recordTitleFont", 4, 1), "决赛·第一场");
    EXPECT_EQ(textGridAt("multiFight_recordTitleFont", 4, 4), "");
    EXPECT_EQ(textGridAt("multiFight_recordTitleFont", 9, 1), "");
    // This key is a plain list. Asking for it as a table of lists gives an empty text, not an
    // error.
    EXPECT_EQ(textGridAt("QUALITY_STR", 1, 1), "");
}

TEST(Texts, DamagedCatalogueNamesFileAndLine) {
    // Gives the message of the error, or an empty text if the data was accepted. Other exception
    // types are not caught and fail the test.
    const auto fails = [](std::string_view data) {
        try {
            Texts::parse(data, "cat.txt");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(fails("ninefold-texts 1\nt\ta\tb\n"), "");
    EXPECT_NE(fails("hello\n").find("cat.txt:1"), std::string::npos);
    EXPECT_NE(fails("ninefold-texts 1\nt\ta\n").find("cat.txt:2"), std::string::npos);
    // For these two kinds the field after the key must be a number, and x is none.
    EXPECT_NE(fails("ninefold-texts 1\nm\ta\tx\ty\n").find("cat.txt:2"), std::string::npos);
    EXPECT_NE(fails("ninefold-texts 1\ng\ta\tx\ty\n").find("cat.txt:2"), std::string::npos);
    // Lines with the same key build one table, in whatever order the numbers come. Number 1 has no
    // texts and is kept as an empty list.
    const auto grid = Texts::parse("ninefold-texts 1\ng\ta\t2\tx\ty\ng\ta\t1\n", "cat.txt");
    EXPECT_EQ(grid.findGrid("a")->at(2), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(grid.findGrid("a")->at(1).empty());
    // The file holds backslash escapes for line break, tab and backslash, which the parser turns
    // into the characters themselves.
    const auto escaped = Texts::parse("ninefold-texts 1\nt\ta\tline\\none\\ttab\\\\\n", "cat.txt");
    EXPECT_EQ(*escaped.findText("a"), "line\none\ttab\\");
    EXPECT_THROW(Texts::load("/nonexistent"), std::runtime_error);
}

TEST(Texts, AnExtraContentFolderReplacesTheCatalogue) {
    // The folder must outlive the load below, so it is declared first.
    test::TempDir extra;
    std::filesystem::create_directories(extra.path() / "texts");
    std::ofstream(extra.path() / "texts/catalogue.txt") << "ninefold-texts 1\nt\tcommon_ok\t好的\n";
    engine::FileUtils files;
    // The extra folder comes first in the search order and wins, even though load is given the
    // standard content folder.
    files.setSearchPaths({extra.path().string(), test::contentDir().string()});
    const Texts texts = Texts::load(test::contentDir());
    ASSERT_NE(texts.findText("common_ok"), nullptr);
    EXPECT_EQ(*texts.findText("common_ok"), "好的");
    // The count of 1 shows that the catalogue is replaced as a whole; nothing is merged in from
    // the standard one.
    EXPECT_EQ(texts.size(), 1u);
}

// Runs the texts step of the content builder on a small tree; gives its exit status and what it printed.
std::pair<int, std::string> buildTexts(const std::filesystem::path& tree) {
    const auto out = tree / "out.txt";
    const std::string command = test::pythonExe() + " " + (test::sourceDir() / "tools/build_content.py").string() +
                                " --only texts --source " + tree.string() + " --out " + (tree / "build").string() +
                                " --gen " + (tree / "gen").string() + " >" + out.string() + " 2>&1";
    // Waits until the script has ended, so the output file is complete when it is opened.
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    return {status, std::string(std::istreambuf_iterator<char>(in), {})};
}

// Creates missing folders and overwrites an existing file, which lets each step below replace the
// previous sample. The file is closed before the function returns, so the script sees its full
// contents.
void write(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << data;
}

TEST(TextsBuilder, RefusesUnknownKeysInCodeAndLayoutsAndDuplicates) {
    // The process id keeps test processes running side by side out of each other's folder.
    // Leftovers under the same name are removed before the start.
    const auto tree = std::filesystem::temp_directory_path() / ("nf-texts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tree);
    write(tree / "content/a/texts.yaml", "texts:\n  known: \"好\"\n  list: [\"一\"]\nerrors:\n  OK: [0, \"成功\"]\n");
    write(tree / "src/game/Screen.cpp", "auto& t = text(\"known\");\nauto& l = textListAt(\"list\", 1);\n");
    // The second run takes place only if the check fails, to show what the script printed.
    EXPECT_EQ(buildTexts(tree).first, 0) << buildTexts(tree).second;

    write(tree / "src/game/Screen.cpp", "auto& t = text(\"known\");\n\nauto& u = text(\"unknown_key\");\n");
    auto [status, said] = buildTexts(tree);
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("src/game/Screen.cpp:3: unknown text key 'unknown_key'"), std::string::npos) << said;

    write(tree / "src/game/Screen.cpp", "auto code = errorCode(\"NOPE\");\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("Screen.cpp:1: unknown error name 'NOPE'"), std::string::npos) << said;

    // The key exists, but as a list, and the call must match the kind.
    write(tree / "src/game/Screen.cpp", "auto& t = text(\"list\");\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("Screen.cpp:1: text() of 'list', which is a list"), std::string::npos) << said;

    // The faulty source goes first, so that the layout is the one thing left to refuse.
    std::filesystem::remove(tree / "src/game/Screen.cpp");
    write(tree / "content/a/layouts/popup.yaml", "children:\n  - button: {name: btn_ok, caption: missing_caption}\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("content/a/layouts/popup.yaml:2: unknown text key 'missing_caption'"), std::string::npos)
        << said;

    std::filesystem::remove(tree / "content/a/layouts/popup.yaml");
    write(tree / "content/b/texts.yaml", "texts:\n  other: x\n  known: again\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("content/b/texts.yaml:3: text known is already defined at content/a/texts.yaml:2"),
              std::string::npos)
        << said;

    write(tree / "content/b/texts.yaml", "texts:\n  titles: {1: [a, b], 2: c}\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("content/b/texts.yaml:2: titles mixes texts and lists"), std::string::npos) << said;

    // A refusal's code and words written among the texts would be a list, and the refusal would show no words.
    write(tree / "content/b/texts.yaml", "texts:\n  no_such_player: [5201, 查无此人]\n  hours: [1, 2]\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("content/b/texts.yaml:2: no_such_player is a code and its text"), std::string::npos) << said;
    EXPECT_EQ(said.find("texts.yaml:3:"), std::string::npos) << said;

    write(tree / "content/b/texts.yaml", "texts:\n  titles: {1: [a, b]}\n");
    // The first line uses the table correctly and must not be reported, while the second asks for
    // a single text and is refused.
    write(tree / "src/game/Screen.cpp", "auto& a = textGridAt(\"titles\", 1, 2);\nauto& b = textAt(\"titles\", 1);\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("Screen.cpp:2: textAt() of 'titles', which is a table of lists"), std::string::npos) << said;
    EXPECT_EQ(said.find("Screen.cpp:1:"), std::string::npos) << said;
    // The next step removes titles from the texts, so a source still using it would add errors of
    // its own.
    std::filesystem::remove(tree / "src/game/Screen.cpp");

    // Error names may differ, but a code belongs to one name: 0 is already taken by OK.
    write(tree / "content/b/texts.yaml", "errors:\n  ALSO_OK: [0, x]\n");
    std::tie(status, said) = buildTexts(tree);
    EXPECT_NE(said.find("texts.yaml:2: error code 0 of ALSO_OK is already used by OK"), std::string::npos) << said;
    std::filesystem::remove_all(tree);
}

}  // namespace
}  // namespace nf::data
