#include "framework/core/LogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Log.h"

namespace nf {
namespace {

TEST(LogManager, FiltersOneTypeAndWritesQuotedLines) {
    std::vector<std::string> lines;
    const auto previous = setLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    LogManager logs;
    EXPECT_TRUE(logs.writeLog(LogType::SOCKET, "T", {"a", 2}));
    logs.setLogType(LogType::INFO);
    EXPECT_FALSE(logs.writeLog(LogType::ERROR, "T"));  // one type passes, not a level and those above it
    EXPECT_TRUE(logs.writeLog(std::nullopt, "T"));     // no type: taken as the current one, empty head
    logs.setLogType(std::nullopt);
    EXPECT_EQ(logs.getLogType(), LogType::ALL);
    EXPECT_TRUE(logs.writeLog(LogType::ALL, "x\"y"));
    setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"\"SOCKET[T]: a 2 \"", "\"[T]: \"", "\"UNKNOW TYPE[x\\\"y]: \""}));
}

}  // namespace
}  // namespace nf
