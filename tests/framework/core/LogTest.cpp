// The terminal shows lines of its level and above (info unless changed); a sink still receives every line.
#include "framework/core/TerminalLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/Stopwatch.h"

namespace nf {
namespace {

// Sets the terminal level for one scope and puts the old one back, even when an ASSERT leaves the
// test early.
struct TerminalLevel {
    explicit TerminalLevel(LogLevel least) { setTerminalLogLevel(least); }
    ~TerminalLevel() { setTerminalLogLevel(previous); }
    // The initialiser runs before the constructor body, so this reads the level in force before
    // least is set.
    LogLevel previous = terminalLogLevel();
};

// Logs one line at each level and returns what reached stderr. The result is built before the
// guard restores the old level.
std::string terminalShows(LogLevel least) {
    const TerminalLevel level(least);
    testing::internal::CaptureStderr();
    logDebug("hit 1->7");
    logInfo("connected");
    logWarning("sound missing");
    logError("cannot save");
    return testing::internal::GetCapturedStderr();
}

TEST(Log, TheTerminalShowsItsLevelAndAbove) {
    // This holds whatever the test order, because the other level changes in these tests are
    // undone by TerminalLevel.
    EXPECT_EQ(terminalLogLevel(), LogLevel::Info) << "the default keeps the debug traces out";
    const std::string all = "[debug] hit 1->7\n[info] connected\n[warning] sound missing\n[error] cannot save\n";
    EXPECT_EQ(terminalShows(LogLevel::Debug), all);
    // Cutting the full text at a level's tag drops the lines below that level, so Info keeps three
    // of the four lines.
    EXPECT_EQ(terminalShows(LogLevel::Info), all.substr(all.find("[info]")));
    EXPECT_EQ(terminalShows(LogLevel::Warning), all.substr(all.find("[warning]")));
    EXPECT_EQ(terminalShows(LogLevel::Error), "[error] cannot save\n");
}

TEST(Log, ASinkReceivesEveryLevel) {
    // At Error the terminal would show neither line, so both entries in seen prove that the sink
    // is served before any level filter.
    const TerminalLevel level(LogLevel::Error);
    std::vector<LogLevel> seen;
    const LogSink previous = setLogSink([&](LogLevel l, std::string_view) { seen.push_back(l); });
    logDebug("a");
    logInfo("b");
    // The sink holds a reference to seen, so it must be taken out before the vector goes away.
    setLogSink(previous);
    EXPECT_EQ(seen, (std::vector<LogLevel>{LogLevel::Debug, LogLevel::Info}));
}

TEST(Log, LevelsAreNamedAsTheTerminalShowsThem) {
    EXPECT_EQ(logLevelNamed("debug"), LogLevel::Debug);
    EXPECT_EQ(logLevelNamed("info"), LogLevel::Info);
    EXPECT_EQ(logLevelNamed("warning"), LogLevel::Warning);
    EXPECT_EQ(logLevelNamed("error"), LogLevel::Error);
    // Names match exactly: a capital letter or an empty text yields no level rather than a default
    // one.
    EXPECT_EQ(logLevelNamed("Debug"), std::nullopt);
    EXPECT_EQ(logLevelNamed(""), std::nullopt);
}

TEST(Log, TimingsStayOutOfTheDefaultTerminal) {
    // The start times its table groups and its initialisation: three dozen lines a start, for developers alone.
    const TerminalLevel level(LogLevel::Info);
    std::vector<std::pair<LogLevel, std::string>> seen;
    const LogSink previous = setLogSink([&](LogLevel l, std::string_view text) { seen.emplace_back(l, text); });
    Stopwatch watch;
    watch.b();
    watch.e("Init: ");
    setLogSink(previous);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, LogLevel::Debug);
    // The leading "0." requires the time between b and e to stay under one second. The digits
    // after it vary, so only the two ends of the text are compared.
    EXPECT_TRUE(seen[0].second.starts_with("Init: 0.")) << seen[0].second;
    EXPECT_TRUE(seen[0].second.ends_with(" s")) << seen[0].second;

    testing::internal::CaptureStderr();
    // The capturing sink is gone by now, so the line takes the normal route, where Debug lies
    // below Info and nothing is printed.
    watch.e("Init: ");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the default terminal shows no timing";
}

}  // namespace
}  // namespace nf
