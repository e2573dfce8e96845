#pragma once
// Where the log goes besides its sink: output 1 is the log file of the user folder, output 2 the system log. Each
// can be switched on and off while the game runs (the debugger panel's switches); the query answers which are on,
// as bits (1 the file, 2 the system log, 3 both).
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/core/Log.h"

namespace nf {

class LogOutputs {
public:
    static constexpr int kFile = 1, kSystemLog = 2;

    /// The outputs named by the bits start on; the log's sink is wrapped only once one is on.
    LogOutputs(std::filesystem::path file, int initial);
    ~LogOutputs();
    LogOutputs(const LogOutputs&) = delete;
    LogOutputs& operator=(const LogOutputs&) = delete;

    int query() const { return on_; }
    void enable(int output, bool on);

private:
    void write(LogLevel level, std::string_view text);

    std::filesystem::path path_;
    std::unique_ptr<std::ofstream> file_;
    int on_ = 0;
    bool wrapped_ = false, systemOpen_ = false;
    LogSink previous_;
};

}  // namespace nf
