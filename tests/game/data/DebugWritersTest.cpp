/*
 * Writes through each debug writer into a private folder and reads the files back to compare their
 * text. The same two values are used throughout, so the differences between the files are what
 * each writer adds: a name ending, a line break, a bracketed prefix or the place of the call.
 */
#include "game/data/DebugWriters.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "framework/core/Value.h"
#include "game/data/FightEnums.h"

namespace nf::data {
namespace {

// A file that cannot be opened reads as an empty text, so a log that was not written shows up as a
// mismatch.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DebugWriters, DumpAndFightLogs) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("nf-debug-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Value values[] = {Value("hp "), Value(120)};

    Debug_writeFile(dir / "dump", false, values);
    // The values are joined as they are, with no separator and no line break; the space comes from
    // the first value. The writer adds the .log ending itself.
    EXPECT_EQ(read(dir / "dump.log"), "hp 120");
    // A missing folder is not created, and the failure is thrown rather than swallowed.
    EXPECT_THROW(Debug_writeFile(dir / "missing" / "dump", false, values), std::runtime_error);

    const std::string name = (dir / "fight1").string();
    Debug_fightWriteFile(name, EnumFight_Log::Battle, "a+", values);
    // The second call must append: both lines are expected, each with its own line break.
    Debug_fightWriteFile(name, EnumFight_Log::Battle, "a+", values);
    EXPECT_EQ(read(name + std::string(EnumFight_Log::Battle)), "hp 120\nhp 120\n");
    Debug_fightWriteFile(name, EnumFight_Log::HP, "a+", values);
    const std::string hp = read(name + std::string(EnumFight_Log::HP));
    // Only the parts of the prefix that do not change between runs are compared.
    EXPECT_EQ(hp.front(), '[');
    EXPECT_NE(hp.find(" - "), std::string::npos);
    EXPECT_NE(hp.find("] hp 120\n"), std::string::npos);
    Debug_fightWriteFile("", EnumFight_Log::HP, "a+", values);  // no log name: nothing

    Debug_FightPrint(name, values);
    const std::string printed = read(name + "_print.log");
    // The prefix names the source file of the caller, here this test, so renaming the file changes
    // the expected text.
    EXPECT_NE(printed.find("[DebugWritersTest.cpp "), std::string::npos) << printed;
    EXPECT_NE(printed.find("]   hp 120\n"), std::string::npos) << printed;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nf::data
