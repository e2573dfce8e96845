#include "framework/core/Log.h"

#include <cstdio>

namespace nf {
namespace {
LogSink& sink() {
    static LogSink current;  // process-wide output routing, not game state: it survives restarts on purpose
    return current;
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
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void log(LogLevel level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    writeToStandardError(level, text);
}

LogSink setLogSink(LogSink next) {
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

}  // namespace nf
