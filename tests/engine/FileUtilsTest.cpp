/*
 * Checks how FileUtils looks a name up through its ordered search roots and which names it
 * refuses. The fixture builds a small tree on disk, and its destructor removes it.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace nf::engine {
namespace {
namespace fs = std::filesystem;

// Two search roots with a file in each, and a secret beside them that no lookup may reach.
struct FileUtilsTest : testing::Test {
    FileUtilsTest() {
        fs::create_directories(base / "extra");
        fs::create_directories(base / "ship" / "ui");
        std::ofstream(base / "extra" / "both.txt") << "extra";
        std::ofstream(base / "ship" / "both.txt") << "shipped";
        std::ofstream(base / "ship" / "ui" / "only.txt") << "ui";
        std::ofstream(base / "secret.txt") << "secret";
        files.addSearchPath((base / "ship").string());
        // Added last but put in front, so order of adding and order of search differ.
        files.addSearchPath((base / "extra").string(), /*front=*/true);
    }
    ~FileUtilsTest() override { fs::remove_all(base); }

    fs::path base = fs::temp_directory_path() / ("nf_files_" + std::to_string(::getpid()));
    FileUtils files;
};

TEST_F(FileUtilsTest, TheExtraFolderComesFirstAndRootsAreNotRepeated) {
    EXPECT_EQ(FileUtils::current(), &files);
    EXPECT_EQ(files.readText("both.txt"), "extra");
    // Only the second root has this file, so the lookup must go on past the first.
    EXPECT_EQ(files.readText("ui/only.txt"), "ui");
    EXPECT_FALSE(files.isFileExist("none.txt"));
    // This root is already known, so the count stays at two.
    files.addSearchPath((base / "ship").string(), true);
    EXPECT_EQ(files.getSearchPaths().size(), 2u);
}

TEST_F(FileUtilsTest, NamesThatLeaveTheirRootAreRefused) {
    for (const char* name : {"../secret.txt", "ui/../../secret.txt", "..", "/etc/passwd", "ui\\..\\..\\secret.txt",
                             "~/secret.txt", "C:/secret.txt", ""}) {
        EXPECT_FALSE(FileUtils::isSafeName(name)) << name;
        // Reading must refuse by itself, without the caller asking isSafeName first.
        EXPECT_FALSE(files.readText(name)) << name;
    }
    // This file does exist, so the empty result comes from the refusal of a full path.
    EXPECT_EQ(files.readText((base / "secret.txt").string()), std::nullopt);
    // Dots matter only when ".." is a whole path component; inside a longer name they are ordinary
    // characters.
    for (const char* name : {"ui/only.txt", "a..b.txt", "./both.txt", "..hidden"})
        EXPECT_TRUE(FileUtils::isSafeName(name));
}

}  // namespace
}  // namespace nf::engine
