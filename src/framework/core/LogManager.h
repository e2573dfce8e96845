#pragma once
// A log filter of the framework's own: entries of one type (or of every type) pass and are written as one quoted
// line through the log. The framework and the game otherwise log through Log.h directly.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "framework/core/Value.h"

namespace nf {

enum class LogType { ERROR = 0, WARNING = 1, SOCKET = 2, TEMP = 3, INFO = 4, EVENT = 5, ALL = 6 };

class LogManager final : public Service {
public:
    /// Writes one entry when its type passes: head, "[", tag, "]: ", then each argument's text and a space; the line
    /// is written in quoted form. An absent type passes as the current one and has an empty head.
    bool writeLog(std::optional<LogType> type, std::string_view tag, std::initializer_list<Value> args = {});
    /// A type passes when it equals the filter's, or always while the filter is ALL.
    bool filter(std::optional<LogType> type) const;
    /// An absent type sets ALL.
    void setLogType(std::optional<LogType> type) { showType_ = type.value_or(LogType::ALL); }
    LogType getLogType() const { return showType_; }
    void reset() { showType_ = LogType::ALL; }

    static std::string_view head(LogType type);
    /// Double quotes around the text, with quotes, backslashes and control characters escaped.
    static std::string quote(std::string_view text);

private:
    LogType showType_ = LogType::ALL;
};

}  // namespace nf
