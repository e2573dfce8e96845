/*
 * Logs the seconds passed since began_ after a label and returns them unrounded; the watch runs
 * on, so it can be read repeatedly.
 */
#include "framework/core/Stopwatch.h"

#include <cstdio>
#include <string>

#include "framework/core/Log.h"

namespace nf {

double Stopwatch::endToScript(std::string_view label) const {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began_;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f s", took.count());
    logDebug(std::string(label) + seconds);
    return took.count();
}

}  // namespace nf
