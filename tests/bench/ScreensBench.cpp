// open_screen_share: the slowest screen's time to open, over one frame of 1/30 s. Every screen the tour knows is opened
// at 1136 wide in a process of its own, as the tour opens it, then closed with the screens' cache emptied and opened
// once more; the second opening is the one timed, in this thread's processor time: what the entry does outside frames
// (the call that builds the screen, the taps that lead to it), the longest frame until the screen shows, and its first
// frame drawn (into a target made beforehand; nothing is read back). Left out: the stand-in's work (it runs in the same
// process, between the client's frames), the renderer's driver time (the software rasteriser sets up and bins its
// triangles on this thread) and the player's own roads to a state (a login, the client's restart after the stand-in's
// clock moved: no player waits for them as a screen opens), and the pictures of what shows before it (drawn once,
// untimed, before each opening, as a player has seen it). The first opening also reads the screen's tables, its
// pictures and its sounds (these on other threads while the screen is built, as in the game's window):
// open_screen_first_share is the slowest of those. The slowest screens of each figure are opened twice more in the same
// way, each time in a new process, and keep their fastest time: the machine's other work only ever adds time, and a
// burst of it must not make a screen the slowest. The slowest screens are named on the error output;
// NF_BENCH_SCREENS=part opens only those whose path holds it and tells what each opening spent; NF_BENCH_NO_AHEAD=1 has
// the pictures read by the frame that first draws them and the sounds by the call that plays them, as a player without
// decoding ahead would.
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/ErrorTrap.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "support/JourneyPlayer.h"
#include "support/Tour.h"

namespace nf::bench {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr int kWidth = 1136, kFramesToShow = 90, kNamed = 5;
/// The slowest screens of each opening are opened this many times more, each time in a new process.
constexpr int kSlowest = 5, kRetries = 2;

/// The two openings' times in seconds; a negative one did not show the screen.
struct Opening {
    double first = -1, second = -1;
};

/// This thread's processor seconds for drawing the scene once, as a frame of the game's window draws it, into a
/// target made beforehand, the driver's time aside; nothing is read back, as a window shows its frame without this
/// thread reading it.
double drawnSeconds(test::JourneyPlayer& player) {
    engine::Renderer* renderer = test::JourneyPlayer::drawingContext();
    engine::Node* root = player.app().currentScene();
    if (!renderer || !root) return 0;
    const engine::Size size = player.designSize();
    engine::RenderTexture target(int(size.width), int(size.height));
    const double start = threadSeconds(), driver = renderer->driverSeconds();
    target.render(*renderer, *root, engine::Color4{0, 0, 0, 255});
    if (engine::Node* over = player.app().notificationNode()) target.render(*renderer, *over, std::nullopt);
    return threadSeconds() - start - (renderer->driverSeconds() - driver);
}

Opening openTwice(const test::TourEntry& entry) {
    test::JourneyOptions options = entry.options;
    options.width = kWidth;
    options.height = 640;
    options.failTest = false;
    options.name = "bench/screens/" + entry.path;
    test::JourneyPlayer player(options);
    engine::Renderer* renderer = test::JourneyPlayer::drawingContext();
    if (!renderer) return {};
    // As in the game's window: the pictures of a screen are read on other threads while it is built.
    engine::Assets::current()->setDecodeAhead(!std::getenv("NF_BENCH_NO_AHEAD"));
    if (auto* audio = engine::AudioPlayer::current()) audio->setLoadInBackground(!std::getenv("NF_BENCH_NO_AHEAD"));
    renderer->setDriverTiming(true);
    const auto open = [&]() -> double {
        // What the entry does outside frames (the call that opens the screen, taps), less the frames it plays...
        const double start = threadSeconds(), frames = player.frameSeconds(), roads = player.preparationSeconds();
        player.resetLongestFrame();
        ErrorTrap::guard("the screen " + entry.path, [&] { entry.open(player); });
        const double outside =
            threadSeconds() - start - (player.frameSeconds() - frames) - (player.preparationSeconds() - roads);
        for (int i = 0; i < kFramesToShow && !test::tourScreenShown(player, entry); ++i) player.frame();
        if (!test::tourScreenShown(player, entry)) return -1;
        // ...and its longest frame on the way (the stand-in's work aside), and its first frame drawn.
        const double drawn = drawnSeconds(player);
        if (std::getenv("NF_BENCH_SCREENS"))
            std::fprintf(stderr, "  %s: outside %.1f ms, longest frame %.1f ms, drawn %.1f ms\n", entry.path.c_str(),
                         outside * 1000, player.longestFrame() * 1000, drawn * 1000);
        return outside + player.longestFrame() + drawn;
    };
    // What shows before the screen opens (the town, the login) has been on the screen for a while when a player
    // opens it: its pictures are drawn already, as before the second opening.
    player.picture();
    Opening times;
    times.first = open();
    player.frames(30);  // its opening movements play out
    // Closed, and built anew the second time: its pictures and tables are what the second opening finds.
    ErrorTrap::guard("closing " + entry.path, [] {
        the<AlertManager>().closeAllAtCurrentScene();
        the<AlertManager>().clearAllCache();
    });
    player.frames(15);
    player.picture();  // what shows behind it now is drawn already, as it is on a screen left open
    if (times.first >= 0 && !test::tourScreenShown(player, entry)) times.second = open();
    player.takeFaults();
    return times;
}

/// The entry's openings in a child process, so that no screen finds what another left behind.
Opening openApart(const test::TourEntry& entry) {
    const std::string report = inChildProcess([&] {
        const Opening times = openTwice(entry);
        return fmt::format("{} {}\n", times.first, times.second);
    });
    Opening times;
    if (std::sscanf(report.c_str(), "%lf %lf", &times.first, &times.second) != 2) return {};
    return times;
}

std::vector<Figure> measureHere() {
    { test::JourneyPlayer warmUp({.failTest = false}); }  // what every player shares is made once, before the runs
    std::map<std::string, Opening> openings;
    int unopened = 0;
    // NF_BENCH_SCREENS=part opens only the screens whose module path holds it (to look into one of them).
    const char* only = std::getenv("NF_BENCH_SCREENS");
    std::map<std::string, test::TourEntry> entries;
    for (const auto& entry : test::tourEntries()) {
        if (only && entry.path.find(only) == std::string::npos) continue;
        if (entry.ownScene) continue;  // the editor's canvas is no screen of the round
        openings[entry.path] = openApart(entry);
        entries.emplace(entry.path, entry);
        if (openings[entry.path].second < 0) ++unopened;
    }
    // The slowest of each opening are opened again until the slowest of each have been opened three times: each keeps
    // its fastest time.
    std::map<std::string, int> tries;
    const auto slowestPaths = [&](double Opening::*time) {
        std::vector<std::pair<double, std::string>> times;
        for (const auto& [path, opening] : openings)
            if (opening.*time >= 0) times.emplace_back(opening.*time, path);
        std::sort(times.rbegin(), times.rend());
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < times.size() && i < std::size_t(kSlowest); ++i) paths.push_back(times[i].second);
        return paths;
    };
    for (bool retried = true; retried;) {
        retried = false;
        std::vector<std::string> again = slowestPaths(&Opening::first);
        for (const auto& path : slowestPaths(&Opening::second)) again.push_back(path);
        for (const auto& path : again) {
            if (tries[path] >= kRetries) continue;
            ++tries[path], retried = true;
            const Opening times = openApart(entries.at(path));
            Opening& kept = openings[path];
            for (double Opening::*time : {&Opening::first, &Opening::second})
                if (times.*time >= 0 && kept.*time >= 0) kept.*time = std::min(kept.*time, times.*time);
        }
    }
    std::vector<std::pair<double, std::string>> firsts, seconds;
    for (const auto& [path, opening] : openings) {
        if (opening.first >= 0) firsts.emplace_back(opening.first, path);
        if (opening.second >= 0) seconds.emplace_back(opening.second, path);
    }
    if (seconds.empty()) throw std::runtime_error("no screen opened twice");
    const auto slowest = [](auto& times, const char* what) {
        std::sort(times.rbegin(), times.rend());
        for (std::size_t i = 0; i < times.size() && i < std::size_t(kNamed); ++i)
            std::fprintf(stderr, "%s %s %.1f ms\n", what, times[i].second.c_str(), times[i].first * 1000);
        return times.front().first;
    };
    const double second = slowest(seconds, "opened again:"), first = slowest(firsts, "opened first:");
    return {{"open_screen_share", second / kFrame, "frames"},
            {"open_screen_first_share", first / kFrame, "frames"},
            {"open_screen_count", double(seconds.size()), "screens"},
            {"open_screen_not_reopened", double(unopened), "screens"}};
}

/// In a process of its own: the screens are opened in children of it, which must not inherit the drawing threads
/// of the benches that ran before.
std::vector<Figure> measure() {
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --open-screens";
    FILE* child = popen(command.c_str(), "r");
    if (!child) throw std::runtime_error("cannot start the screens' run");
    std::vector<Figure> figures;
    char name[64], unit[32];
    double value = 0;
    while (std::fscanf(child, "%63s %lf %31s", name, &value, unit) == 3) figures.push_back({name, value, unit});
    if (pclose(child) != 0 || figures.empty()) throw std::runtime_error("the screens' run failed");
    // Half a frame for a screen opened again, two for the first opening in a process: on a developer's machine
    // they read 0.14 to 0.22 and 0.51 to 0.92 over every screen (the first opening read up to 1.31 before its text
    // was made cheaper; its highest now is a picture read on the frame's thread when the decoders lag behind), and
    // the machine that checks the bench has read up to 1.7 times this one.
    for (auto& f : figures) {
        if (f.name == "open_screen_share") f.limit = 0.5;
        if (f.name == "open_screen_first_share") f.limit = 2;
    }
    return figures;
}

const bool registered = registerFigures(
    {"open_screen_share", "open_screen_first_share", "open_screen_count", "open_screen_not_reopened"}, measure);

}  // namespace

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string inChildProcess(const std::function<std::string()>& work) {
    std::fflush(nullptr);
    int channel[2];
    if (pipe(channel) != 0) return work();
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]), close(channel[1]);
        return work();
    }
    if (child == 0) {
        close(channel[0]);
        const std::string report = work();
        [[maybe_unused]] const auto written = write(channel[1], report.data(), report.size());
        close(channel[1]);
        std::_Exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[128];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(n));
    close(channel[0]);
    int status = 0;
    // A child that died gave no report: the caller can only say that nothing was measured, so the signal is told here.
    if (waitpid(child, &status, 0) == child && WIFSIGNALED(status))
        std::fprintf(stderr, "a measuring process ended by signal %d\n", WTERMSIG(status));
    return report;
}

int openScreens() {
    try {
        for (const auto& f : measureHere()) std::printf("%s %.4g %s\n", f.name.c_str(), f.value, f.unit.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the screens' run failed: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace nf::bench
