/*
 * Copies log entries to a file and the system log by wrapping the current sink, which still gets
 * them afterwards. An output is opened when first enabled; switching it off only clears its bit,
 * which write() checks, so the open file, the system log connection and the wrapper stay until
 * destruction.
 */
#include "framework/core/LogOutputs.h"

#include <syslog.h>

#include <string>

namespace nf {

LogOutputs::LogOutputs(std::filesystem::path file, int initial) : path_(std::move(file)) {
    enable(kFile, (initial & kFile) != 0);
    enable(kSystemLog, (initial & kSystemLog) != 0);
}

LogOutputs::~LogOutputs() {
    // The installed sink captures this, so it must be taken out before the object goes.
    if (wrapped_) setLogSink(std::move(previous_));
    if (systemOpen_) closelog();
}

void LogOutputs::enable(int output, bool on) {
    on_ = on ? (on_ | output) : (on_ & ~output);
    if (on && output == kFile && !file_) {
        std::error_code ignored;
        std::filesystem::create_directories(path_.parent_path(), ignored);
        file_ = std::make_unique<std::ofstream>(path_, std::ios::app);
    }
    if (on && output == kSystemLog && !systemOpen_) {
        openlog("ninefold", LOG_PID, LOG_USER);
        systemOpen_ = true;
    }
    // Wrapping happens once: a second time previous_ could become this object's own sink, and
    // write() would call itself without end.
    if (on_ != 0 && !wrapped_) {
        wrapped_ = true;
        previous_ = setLogSink([this](LogLevel level, std::string_view text) { write(level, text); });
    }
}

void LogOutputs::write(LogLevel level, std::string_view text) {
    // This table and kPriorities are indexed by LogLevel and must keep its order.
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    if ((on_ & kFile) && file_) {
        *file_ << '[' << kNames[static_cast<int>(level)] << "] " << text << '\n';
        file_->flush();
    }
    if (on_ & kSystemLog) {
        static constexpr int kPriorities[] = {LOG_DEBUG, LOG_INFO, LOG_WARNING, LOG_ERR};
        syslog(kPriorities[static_cast<int>(level)], "%.*s", static_cast<int>(text.size()), text.data());
    }
    if (previous_)
        previous_(level, text);
    else
        writeToStandardError(level, text);
}

}  // namespace nf
