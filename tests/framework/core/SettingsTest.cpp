/*
 * Parses settings text and files, good and damaged, and compares the result with a default-built
 * Settings. A bad line costs only its own setting: it is reported with its line number and reason,
 * and the lines after it still count. Loading a file sends the same kind of report to the log and
 * leaves the file untouched.
 */
#include "framework/core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "framework/core/IOUtils.h"
#include "framework/core/Log.h"

namespace nf {
namespace {

TEST(Settings, DefaultsAndOverrides) {
    const Settings defaults;
    EXPECT_EQ(defaults.defaultToken, "Gate Open?");
    EXPECT_EQ(defaults.connectKey[0], 61);
    EXPECT_EQ(defaults.devLogPort, 8094);

    std::vector<Settings::Problem> problems;
    const auto s = Settings::parse(
        "# comment\n server.host = example.test \nserver.port=9000\nnet.login_key = 1,2,3,4,5,6,7,8\n"
        "debug.version = true\nrandom.seed = 42\nlogin.default_token = a = b\n",
        &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.serverHost, "example.test");
    EXPECT_EQ(s.serverPort, 9000);
    EXPECT_EQ(s.loginKey[7], 8);
    EXPECT_TRUE(s.versionDebug);
    EXPECT_EQ(s.seed, 42u);
    // The key ends at the first equals sign, so the value may contain more of them.
    EXPECT_EQ(s.defaultToken, "a = b");
}

TEST(Settings, DamagedLinesAreReportedAndTheDefaultsStand) {
    std::vector<Settings::Problem> problems;
    const auto s = Settings::parse(
        "server.port = 99999\nno equals sign\nserver.colour = red\nnet.connect_key = 1,2\n"
        "debug.adaptor = maybe\ndevlog.port = 9999999999999999999\nserver.host = kept\n",
        &problems);
    // Of the seven lines only the last one is good.
    ASSERT_EQ(problems.size(), 6u);  // a number of more digits than any counts as none, never overflowing
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[2].reason, "unknown setting \"server.colour\"");
    EXPECT_EQ(s.serverPort, Settings{}.serverPort);
    // A key list that is too short is refused whole, not filled in part.
    EXPECT_EQ(s.connectKey, Settings{}.connectKey);
    EXPECT_EQ(s.serverHost, "kept");

    const auto file =
        std::filesystem::temp_directory_path() / ("nf-settings-damaged-" + std::to_string(::getpid()) + ".conf");
    const std::string damaged = "server.port = x\n\x01\x02 garbage";
    ASSERT_TRUE(io::writefile(file.string(), damaged));
    std::vector<std::string> logged;
    // The sink writes into a local vector, so the previous sink is put back right after loading,
    // before any assertion can leave the test.
    const auto previous = setLogSink([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    const auto loaded = Settings::load(file);
    setLogSink(previous);
    EXPECT_EQ(loaded.serverPort, Settings{}.serverPort);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find(file.filename().string() + ":1: server.port"), std::string::npos);
    EXPECT_EQ(io::readfile(file.string()), damaged);  // kept as it was
    // A file that does not exist gives the defaults.
    EXPECT_EQ(Settings::load(file.string() + ".missing").serverPort, Settings{}.serverPort);
}

}  // namespace
}  // namespace nf
