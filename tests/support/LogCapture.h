#pragma once
// Collects what is logged while it lives, so a test can look for a line.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Log.h"

namespace nf::test {

class LogCapture {
public:
    LogCapture() : previous_(setLogSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); })) {}
    ~LogCapture() { setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(std::string_view part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace nf::test
