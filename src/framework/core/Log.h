#pragma once
// Logging with levels and a replaceable sink (tests capture it; the fight's debug print routes through it).
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace nf {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void log(LogLevel level, std::string_view text);
/// Replaces the sink (nullptr restores standard error) and returns the previous one.
LogSink setLogSink(LogSink sink);
/// What the log does without a sink: "[level] text" on standard error.
void writeToStandardError(LogLevel level, std::string_view text);

inline void logDebug(std::string_view text) { log(LogLevel::Debug, text); }
inline void logInfo(std::string_view text) { log(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { log(LogLevel::Warning, text); }
inline void logError(std::string_view text) { log(LogLevel::Error, text); }

}  // namespace nf
