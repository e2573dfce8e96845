// Where the editing mode looks for resources on each platform, and the forms of the path configuration.
#include "framework/editor/EditorPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace nf::editor {
namespace {

using Folders = std::vector<std::string>;

// The desktop platforms keep the first path as base and search the project's folders in front. The
// iOS and Android rows build both from other paths, so the project path /p/ does not appear there.
// On Android the base joins the storage root, a fixed folder and the package name.
TEST(EditorPaths, EachPlatformHasItsBaseAndFrontFolders) {
    struct Case {
        int platform;
        std::string sdPath, package;
        std::string base;
        Folders front;
    };
    const std::vector<Case> cases = {
        {PLATFORM_WIN32, "", "", "/w/", {"/p/Resource/", "/p/DIDezazeruv/", "/p/"}},
        {PLATFORM_LINUX, "", "", "/w/", {"/p/Resource/", "/p/DIDezazeruv/", "/p/"}},
        {PLATFORM_IOS, "", "", "/w/../Library/", {"/w/../Library/QKDebug/"}},
        {PLATFORM_ANDROID,
         "/sd/",
         "org.nf",
         "/sd/tovrin/org.nf/",
         {"/sd/tovrin/org.nf/", "/sd/tovrin/org.nf/QKDebug/"}},
        {PLATFORM_ANDROID, "/", "org.nf", "/w/", {"/w/", "/w/QKDebug/"}},  // a root of one character is no root
    };
    for (const auto& c : cases) {
        const auto paths = editorSearchPaths(c.platform, "/w/", "/p/", c.sdPath, c.package);
        // The storage path is printed too, because two rows share the Android platform number.
        EXPECT_EQ(paths.base, c.base) << c.platform << " " << c.sdPath;
        EXPECT_EQ(paths.front, c.front) << c.platform << " " << c.sdPath;
    }
    EXPECT_TRUE(editorSearchPaths(PLATFORM_WIN32, "/w/", "").front.empty()) << "no project, no front folders";
}

TEST(EditorPaths, TheConfigurationIsAListForBothOrARecordOfTwo) {
    const auto both = parsePathConfig(R"(["QKDebug/", ""])");
    ASSERT_TRUE(both);
    // An empty entry is a folder of its own and is kept, not skipped.
    EXPECT_EQ(both->update, (Folders{"QKDebug/", ""}));
    EXPECT_EQ(both->package, (Folders{"QKDebug/", ""}));
    const auto split = parsePathConfig(R"({"Update": ["U/"], "Package": ["P/", "Q/"]})");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->update, Folders{"U/"});
    EXPECT_EQ(split->package, (Folders{"P/", "Q/"}));
    const auto updateOnly = parsePathConfig(R"({"Update": ["U/"]})");
    ASSERT_TRUE(updateOnly);
    // A key that is left out gives an empty list and does not make the record invalid.
    EXPECT_TRUE(updateOnly->package.empty());

    test::LogCapture log;
    // Refused are a list of numbers, a text where a list is needed, text that does not parse, and
    // a bare number.
    for (const char* bad : {"[1, 2]", R"({"Update": "U/"})", "not json", "7"})
        EXPECT_FALSE(parsePathConfig(bad)) << bad;
    EXPECT_TRUE(log.contains("the path configuration is neither"));
}

}  // namespace
}  // namespace nf::editor
