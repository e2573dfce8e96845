/*
 * Counts calls under a text key built from kind and name, and lets callers reach the running
 * game's profiler without holding it. With no game, no profiler or one switched off, nothing is
 * counted.
 */
#include "framework/core/CallProfiler.h"

#include <algorithm>

namespace nf {

void CallProfiler::count(std::string_view kind, std::string_view name) {
    if (!on_) return;
    std::string key = "[" + std::string(kind) + "]";
    if (!name.empty()) key += "(" + std::string(name) + ")";
    ++counters_[key];
}

std::vector<std::pair<std::string, long>> CallProfiler::report() const {
    std::vector<std::pair<std::string, long>> lines(counters_.begin(), counters_.end());
    // The map yields keys in ascending order, and only a stable sort keeps that order among equal
    // counts.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return lines;
}

bool profiling() {
    if (!Game::exists()) return false;
    const auto* profiler = Game::current().find<CallProfiler>();
    return profiler && profiler->isOn();
}

void countCall(std::string_view kind, std::string_view name) {
    if (!Game::exists()) return;
    if (auto* profiler = Game::current().find<CallProfiler>(); profiler && profiler->isOn())
        profiler->count(kind, name);
}

}  // namespace nf
