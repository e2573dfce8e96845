// The bench binary: runs every registered figure source whose figure names match --benchmark_filter (a regular
// expression, "." for all) and prints its figures as "name value unit" lines.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// GCC 12 warns of an uninitialised member deep inside the standard regular expressions when sanitisers are on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <string_view>
#include <utility>

#include "Figures.h"

namespace nf::bench {
namespace {

struct Source {
    std::vector<std::string> names;
    FigureSource source;
};

// Filled by the bench files' static registrations before main runs.
std::vector<Source>& sources() {
    static std::vector<Source> list;
    return list;
}

}  // namespace

bool registerFigures(std::vector<std::string> names, FigureSource source) {
    sources().push_back({std::move(names), std::move(source)});
    return true;
}

double medianSeconds(const std::function<void()>& fn, int runs, int warmup) {
    for (int i = 0; i < warmup; ++i) fn();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace nf::bench

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nf_bench [--benchmark_filter=REGEX]   the figures whose names match (all by default)\n"
                 "       nf_bench --play ROUNDS | --idle-town SECONDS | --open-screens   (the bench's own children)\n"
                 "the figures:");
    for (const auto& s : nf::bench::sources())
        for (const auto& name : s.names) std::fprintf(out, " %s", name.c_str());
    std::fprintf(out, "\n");
}

/// Says what was wrong with the command line, shows the usage and the figures' names, and gives the exit status.
int refuse(const std::string& why) {
    std::fprintf(stderr, "nf_bench: %s\n", why.c_str());
    usage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // As in the test binary: no window quit requests are read here, so SIGINT and SIGTERM keep their meaning.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "--play") return nf::bench::playRounds(std::atoi(argv[2]));
    if (argc == 3 && first == "--idle-town") return nf::bench::idleTown(std::atof(argv[2]));
    if (argc == 2 && first == "--open-screens") return nf::bench::openScreens();
    if (argc == 2 && (first == "--help" || first == "-h")) {
        usage(stdout);
        return 0;
    }
    std::string filter = ".";
    constexpr std::string_view kFilter = "--benchmark_filter=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(kFilter)) return refuse("unknown argument \"" + std::string(arg) + "\"");
        filter = arg.substr(kFilter.size());
    }
    std::regex pattern;
    try {
        pattern = std::regex(filter.empty() ? "." : filter);
    } catch (const std::regex_error& e) {
        return refuse("the filter \"" + filter + "\" is no regular expression: " + e.what());
    }
    const auto matches = [&](const std::string& n) { return std::regex_search(n, pattern); };
    const auto& all = nf::bench::sources();
    if (std::none_of(all.begin(), all.end(),
                     [&](const auto& s) { return std::any_of(s.names.begin(), s.names.end(), matches); }))
        return refuse("no figure matches the filter \"" + filter + "\"");
    int failures = 0;
    for (const auto& s : all) {
        if (std::none_of(s.names.begin(), s.names.end(), matches)) continue;
        try {
            for (const auto& f : s.source()) {
                std::printf("%s %.4g %s\n", f.name.c_str(), f.value, f.unit.c_str());
                if (f.limit && f.value > *f.limit) {
                    std::fprintf(stderr, "bench %s is over its limit of %g\n", f.name.c_str(), *f.limit);
                    ++failures;
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench %s failed: %s\n", s.names.front().c_str(), e.what());
            ++failures;
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
