#pragma once
// Times an interval and logs it under a label: begin(), then endToScript("Init: ") writes "Init: 0.123 s". Timings
// are for development: they are debug lines, out of the terminal's default log.
#include <chrono>
#include <string_view>

namespace nf {

class Stopwatch {
public:
    void begin() { began_ = std::chrono::steady_clock::now(); }
    void b() { begin(); }
    /// Logs the label with the seconds since begin() at the debug level and returns them.
    double endToScript(std::string_view label) const;
    double e(std::string_view label) const { return endToScript(label); }

private:
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

}  // namespace nf
