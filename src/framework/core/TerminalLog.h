#pragma once
// What the log shows on the terminal: lines of its level and above (Info unless changed, so that the fights' debug
// traces stay out of it). Sinks that keep the log elsewhere, such as files, still receive every line.
#include <optional>
#include <string_view>

#include "framework/core/Log.h"

namespace nf {

void setTerminalLogLevel(LogLevel least);
LogLevel terminalLogLevel();
/// "debug", "info", "warning" or "error"; nothing for another word.
std::optional<LogLevel> logLevelNamed(std::string_view name);

}  // namespace nf
