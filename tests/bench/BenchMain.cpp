// The bench binary: runs every registered figure source whose figure names match --benchmark_filter (a regular
// expression, "." for all) and prints its figures as "name value unit" lines. Each source runs in a process of its
// own (the binary again, with --figures NAME), so that none finds what another left behind: windows, drawing threads,
// caches. --quick measures each figure once, for a check that the whole bench runs and keeps its limits.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
// GCC 12 warns of an uninitialised member deep inside the standard regular expressions when sanitisers are on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <string_view>
#include <utility>

#include "Figures.h"

extern char** environ;

namespace nf::bench {
namespace {

/// Set in the environment, so that the children of a quick run are quick too.
constexpr const char* kQuick = "NF_BENCH_QUICK";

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

bool quick() {
    const char* value = std::getenv(kQuick);
    return value && *value && std::string_view(value) != "0";
}

int runs(int full) { return quick() ? 1 : full; }

double medianSeconds(const std::function<void()>& fn, int runs, int warmup) {
    if (quick()) runs = 1, warmup = std::min(warmup, 1);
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

std::vector<double> fastestInTurns(const std::vector<std::function<double()>>& sides, int rounds, bool warmUp) {
    if (warmUp)
        for (const auto& side : sides) side();
    std::vector<double> fastest(sides.size(), std::numeric_limits<double>::infinity());
    for (int round = 0; round < std::max(rounds, 1); ++round)
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const std::size_t side = round % 2 == 0 ? i : sides.size() - 1 - i;
            fastest[side] = std::min(fastest[side], sides[side]());
        }
    return fastest;
}

double secondsOf(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double medianOf(const std::function<double()>& sample, int n) {
    std::vector<double> times;
    for (int i = 0; i < std::max(n, 1); ++i) times.push_back(sample());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace nf::bench

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nf_bench [--quick] [--benchmark_filter=REGEX]   the figures whose names match (all by "
                 "default);\n"
                 "       --quick measures each figure once\n"
                 "       nf_bench --figures NAME | --play ROUNDS | --idle-town SECONDS | --idle-town-window SECONDS |\n"
                 "                --open-screens | --all-screens   (the bench's own children)\n"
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

/// Runs the source here and prints its figures; 0 when it gave them all within their limits.
int runHere(const nf::bench::Source& s) {
    int failures = 0;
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
    return failures == 0 ? 0 : 1;
}

/// Runs the source in a new process of this binary, its output on ours; 0 when it passed.
int runApart(const nf::bench::Source& s) {
    std::fflush(nullptr);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self, "--figures", s.names.front()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench %s failed: its process did not start\n", s.names.front().c_str());
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? 0 : 1;
    std::fprintf(stderr, "bench %s failed: its process ended by signal %d\n", s.names.front().c_str(),
                 WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // As in the test binary: no window quit requests are read here, so SIGINT and SIGTERM keep their meaning.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::string_view first = argc > 1 ? argv[1] : "";
    const auto& all = nf::bench::sources();
    if (argc == 3 && first == "--figures") {
        for (const auto& s : all)
            if (s.names.front() == argv[2]) return runHere(s);
        return refuse("no figures are named \"" + std::string(argv[2]) + "\"");
    }
    if (argc == 3 && first == "--play") return nf::bench::playRounds(std::atoi(argv[2]));
    if (argc == 3 && first == "--idle-town") return nf::bench::idleTown(std::atof(argv[2]));
    if (argc == 3 && first == "--idle-town-window") return nf::bench::idleTown(std::atof(argv[2]), true);
    if (argc == 2 && first == "--open-screens") return nf::bench::openScreens();
    if (argc == 2 && first == "--all-screens") return nf::bench::openEveryScreen();
    if (argc == 2 && (first == "--help" || first == "-h")) {
        usage(stdout);
        return 0;
    }
    std::string filter = ".";
    constexpr std::string_view kFilter = "--benchmark_filter=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quick") {
            setenv(nf::bench::kQuick, "1", 1);
            continue;
        }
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
    if (std::none_of(all.begin(), all.end(),
                     [&](const auto& s) { return std::any_of(s.names.begin(), s.names.end(), matches); }))
        return refuse("no figure matches the filter \"" + filter + "\"");
    int failures = 0;
    for (const auto& s : all)
        if (std::any_of(s.names.begin(), s.names.end(), matches)) failures += runApart(s);
    return failures == 0 ? 0 : 1;
}
