/*
 * Checks how a device language code selects a language pack and how the pack's texts are read.
 * choose maps the code to a pack name, asks the given file callback for the matching JSON and
 * keeps only its string values; a code without a pack, or a damaged file, ends in a pack without
 * texts.
 */
#include "framework/core/Language.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace nf {
namespace {

TEST(Language, TheDevicesLanguageChoosesItsPack) {
    EXPECT_EQ(LanguagePack::packFor("hu"), "Spanish");
    EXPECT_EQ(LanguagePack::packFor("zh"), "Chinese");
    EXPECT_EQ(LanguagePack::packFor("sv"), std::nullopt);

    std::vector<std::string> asked;
    // Stands in for the file system and records each name asked for, so the test can also prove
    // which files were not requested.
    const auto files = [&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        if (name == "language/French.json") return R"({"ok": "d'accord", "n": 3})";
        if (name == "language/German.json") return "{broken";
        return std::nullopt;
    };
    test::LogCapture log;
    const auto french = LanguagePack::choose("fr", files);
    EXPECT_EQ(french.name(), "French");
    EXPECT_EQ(french.getString("ok"), "d'accord");
    // The key exists but holds the number 3, so it reads the same as a missing key.
    EXPECT_EQ(french.getString("n"), "");  // only texts
    EXPECT_EQ(french.getString("missing"), "");
    EXPECT_TRUE(log.contains("curSystemLanage is fr->[French]"));
    EXPECT_EQ(LanguagePack::choose("de", files).getString("ok"), "");  // damaged: an empty pack, logged
    EXPECT_TRUE(log.contains("language/German.json is damaged"));
    EXPECT_EQ(LanguagePack::choose("sv", files).name(), "");  // no pack: nothing read
    EXPECT_EQ(asked, (std::vector<std::string>{"language/French.json", "language/German.json"}));
}

}  // namespace
}  // namespace nf
