/*
 * Sends each log entry to the installed sink or, without one, to standard error. The terminal
 * level is applied only on the standard error path, so a sink receives entries of every level; one
 * that passes them on to writeToStandardError() meets the filter there.
 */
#include "framework/core/Log.h"

#include "framework/core/TerminalLog.h"

#include <atomic>
#include <cstdio>

namespace nf {
namespace {
LogSink& sink() {
    static LogSink current;  // process-wide output routing, not game state: it survives restarts on purpose
    return current;
}
std::atomic<LogLevel>& terminalLevel() {
    static std::atomic<LogLevel> least{LogLevel::Info};  // like the sink, a process-wide output setting
    return least;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void writeToStandardError(LogLevel level, std::string_view text) {
    // Levels compare by their order in the enum, so a new level must be placed there by severity.
    if (level < terminalLevel().load(std::memory_order_relaxed)) return;
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void log(LogLevel level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    writeToStandardError(level, text);
}

void setTerminalLogLevel(LogLevel least) { terminalLevel().store(least, std::memory_order_relaxed); }

LogLevel terminalLogLevel() { return terminalLevel().load(std::memory_order_relaxed); }

std::optional<LogLevel> logLevelNamed(std::string_view name) {
    for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == levelName(level)) return level;
    return std::nullopt;
}

LogSink setLogSink(LogSink next) {
    LogSink previous = std::move(sink());
    // A moved-from std::function has an unspecified value, so it must be assigned before the next
    // log call.
    sink() = std::move(next);
    return previous;
}

}  // namespace nf
