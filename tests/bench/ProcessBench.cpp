// The figures of whole processes, each against a bare window of SDL and GL alone (nf_bare_window) started in the
// same run:
// start_vs_window: the time from starting the game (the real client binary, against a stand-in started for it) to
// its first frame of the first scene drawn and the process ended, over the same for the bare window and its one GL
// frame; the fastest of five starts of each (three in a quick run), taken in turns.
// town_rss_mb: the resident memory of a new process that has played the client by taps to the town of a new account
// and drawn it for a second, above the bare window's after its frame. The client runs as the journeys run it, with
// the stand-in in the same process; the stand-in is let go, and the memory it freed given back, before the count.
// rss_growth: the resident memory of another such process after 200 rounds of the town, a fight, the bag, the chat
// window, the guild's home map and the arena (an account prepared to reach them all, in a guild of its own), over
// that after 20 (the stand-in's share counted too).
// rss_after_all_screens_mb: the memory of a process that, once in the town, opened every screen of the tour that can
// open in a game under way once from there, coming back to the town after each, and a fight before them: what the
// caches of pictures, skeletons, fights and sounds keep once a player has been everywhere. It counts the process's
// own resident memory (the heap, the renderer's pictures) above the bare window's, without the pages of program
// files, which the kernel keeps or lets go with the machine's other work: in one run they read 129 MB in the town
// and 45 MB after the screens, more than every cache together. rss_after_all_screens_with_files_mb is the whole
// resident memory above the bare window's, those pages included as far as the kernel kept them.
#include <fcntl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Figures.h"
#include "Server.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/Font.h"
#include "engine/SkeletonData.h"
#include "framework/core/ErrorTrap.h"
#include "framework/core/Game.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/view/GameResourceManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

extern char** environ;

namespace nf::bench {
namespace {

constexpr int kStarts = 5, kFewRounds = 20, kRounds = 200;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A child process with its standard input and output on pipes of ours.
struct Child {
    pid_t pid = -1;
    int in = -1, out = -1;

    /// Waits for the child's end; its exit status (-1 when it was killed).
    int wait() {
        if (in >= 0) close(in), in = -1;
        if (out >= 0) close(out), out = -1;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) < 0) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The next line of its output, without the line end; nothing once it has closed it.
    std::optional<std::string> line() {
        std::string text;
        for (char c; read(out, &c, 1) == 1;) {
            if (c == '\n') return text;
            text += c;
        }
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
};

Child spawn(const std::vector<std::string>& args, bool quiet) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipes for a child process");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    const int error = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]), close(out[1]);
    child.in = in[1], child.out = out[0];
    if (error != 0) {
        close(in[1]), close(out[0]);
        throw std::runtime_error("cannot start " + args.front());
    }
    return child;
}

/// Seconds from starting the program to its end; throws when it fails.
double runTime(const std::vector<std::string>& args) {
    const double start = wallSeconds();
    Child child = spawn(args, true);
    close(child.in), child.in = -1;
    if (child.wait() != 0) throw std::runtime_error(args.front() + " failed");
    return wallSeconds() - start;
}

/// "rss 12345 KB" -> 12345.
long kbOf(const std::string& line, std::string_view name) {
    long kb = 0;
    if (std::sscanf(line.c_str(), (std::string(name) + " %ld KB").c_str(), &kb) != 1)
        throw std::runtime_error("unexpected line \"" + line + "\"");
    return kb;
}

/// The bare window's memory after its frame, in KB: resident, and its own part of it.
struct BareKb {
    long resident = 0, own = 0;
};
BareKb bareWindowKb() {
    Child bare = spawn({NF_BARE_WINDOW_EXE, "--hold"}, true);
    const auto resident = bare.line();
    const auto own = bare.line();
    const BareKb kb{resident ? kbOf(*resident, "rss") : 0, own ? kbOf(*own, "own") : 0};
    bare.wait();
    if (kb.resident <= 0 || kb.own <= 0) throw std::runtime_error("the bare window gave no memory figure");
    return kb;
}

/// The stand-in as a process of its own, on ports it chose, until the end of the measure.
struct StandIn {
    std::filesystem::path folder;
    Child process;
    int port = 0, httpPort = 0;

    StandIn() {
        folder = std::filesystem::temp_directory_path() / fmt::format("nf-bench-{}", getpid());
        std::filesystem::create_directories(folder);
        const auto ports = folder / "ports";
        process = spawn({NF_SERVER_EXE, "--data", (folder / "server").string(), "--content", NF_CONTENT_DIR, "--port",
                         "0", "--http-port", "0", "--port-file", ports.string()},
                        true);
        for (int i = 0; i < 400 && !(std::ifstream(ports) >> port >> httpPort); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (port == 0) throw std::runtime_error("the stand-in did not start");
    }
    ~StandIn() {
        kill(process.pid, SIGTERM);
        process.wait();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

std::vector<Figure> measureStart() {
    StandIn standIn;
    const std::vector<std::string> game = {NF_CLIENT_EXE,
                                           "--data-dir",
                                           NF_CONTENT_DIR,
                                           "--user-dir",
                                           (standIn.folder / "user").string(),
                                           "--server-port",
                                           std::to_string(standIn.port),
                                           "--resource-url",
                                           fmt::format("http://127.0.0.1:{}/", standIn.httpPort),
                                           "--frames",
                                           "1"};
    runTime(game);  // the first start writes the user folder and brings the files into the page cache
    runTime({NF_BARE_WINDOW_EXE});
    // In turns, the fastest of each.
    const auto times = fastestInTurns({[] { return runTime({NF_BARE_WINDOW_EXE}); }, [&] { return runTime(game); }},
                                      quick() ? 3 : kStarts, false);
    const double window = times[0], start = times[1];
    return {{"start_vs_window", start / window, "ratio", 4},
            {"start_ms", start * 1000, "ms"},
            {"bare_window_ms", window * 1000, "ms"}};
}

/// Runs the bench again as a process of its own with these arguments (--play ROUNDS, --all-screens) and reads the
/// "name N KB" figures it prints.
std::map<std::string, long> playedKb(const std::vector<std::string>& args) {
    std::vector<std::string> command = {std::filesystem::read_symlink("/proc/self/exe").string()};
    command.insert(command.end(), args.begin(), args.end());
    Child child = spawn(command, false);
    std::map<std::string, long> kb;
    while (const auto line = child.line()) {
        char name[32];
        long value = 0;
        if (std::sscanf(line->c_str(), "%31s %ld KB", name, &value) == 2) kb[name] = value;
    }
    if (child.wait() != 0) throw std::runtime_error("the played " + args.front().substr(2) + " did not finish");
    return kb;
}

std::map<std::string, long> play(int rounds) { return playedKb({"--play", std::to_string(rounds)}); }

std::vector<Figure> measureMemory() {
    const long bare = bareWindowKb().resident;
    auto town = play(0), rounds = play(kRounds);
    const std::string few = fmt::format("round{}", kFewRounds), many = fmt::format("round{}", kRounds);
    if (!town.contains("town") || !rounds.contains(few) || !rounds.contains(many))
        throw std::runtime_error("the played rounds gave no memory figures");
    return {{"town_rss_mb", double(town["town"] - bare) / 1024, "MB", 150},
            {"rss_growth", double(rounds[many]) / double(rounds[few]), "ratio", 1.05},
            {"bare_window_rss_mb", double(bare) / 1024, "MB"}};
}

std::vector<Figure> measureAllScreens() {
    const BareKb bare = bareWindowKb();
    auto kb = playedKb({"--all-screens"});
    if (!kb.contains("screens") || !kb.contains("screens_own"))
        throw std::runtime_error("the screens' round gave no memory figures");
    return {{"rss_after_all_screens_mb", double(kb["screens_own"] - bare.own) / 1024, "MB", 200},
            {"rss_after_all_screens_with_files_mb", double(kb["screens"] - bare.resident) / 1024, "MB", 200}};
}

/// A "Name: N kB" line of the kernel's status of this process, in KB.
long statusKb(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name)) return std::stol(line.substr(name.size()));
    return 0;
}

long residentKb() { return statusKb("VmRSS:"); }

/// The "name share" lines of the idle town run as a process of its own with this argument (--idle-town,
/// --idle-town-window); throws when one of these names is missing.
std::map<std::string, double> idleShares(const std::string& argument, std::initializer_list<const char*> names) {
    Child child = spawn({std::filesystem::read_symlink("/proc/self/exe").string(), argument, "2"}, true);
    std::map<std::string, double> share;
    while (const auto line = child.line()) {
        char name[32];
        double value = 0;
        if (std::sscanf(line->c_str(), "%31s %lf", name, &value) == 2) share[name] = value;
    }
    if (child.wait() != 0) throw std::runtime_error("the idle town gave no figures (" + argument + ")");
    for (const char* name : names)
        if (!share.contains(name)) throw std::runtime_error(std::string("the idle town gave no figure ") + name);
    return share;
}

/// town_idle_cpu_share: the processor time of the main town left alone in the game's frame loop once its opening is
/// over, over the time passed (all the process's threads, the software rasteriser's too), town_idle_frame_rate the
/// frames the loop ran in each of its seconds (the client's desktop rate), and town_idle_frames_drawn those of them
/// drawn (its effects loop, so most are); town_still_cpu_share and town_still_frames_drawn: the same once its effects
/// are held, when nothing on screen changes and no frame needs drawing; town_minimised_cpu_share: the window minimised.
/// All in a process of their own.
std::vector<Figure> measureIdle() {
    auto share = idleShares("--idle-town", {"idle", "idle_drawn", "idle_frames", "still", "still_drawn", "minimised"});
    // The aim is 0.3 core on a developer's machine. With the changed tiles of 8 pixels drawn onto the window in one
    // walk of the tree, and the heap kept from giving the GL driver's memory back every frame, it reads 0.15-0.22 on
    // a loaded one (0.19-0.34 with a walk for each box, 1.6-1.9 when every frame was copied whole); the machine that
    // checks the bench has read up to 1.7 times that, hence the limit of 0.4.
    return {{"town_idle_cpu_share", share["idle"], "cores", 0.4},
            {"town_idle_frame_rate", share["idle_frames"], "per s"},
            {"town_idle_frames_drawn", share["idle_drawn"], "per s"},
            {"town_still_cpu_share", share["still"], "cores", 0.1},
            {"town_still_frames_drawn", share["still_drawn"], "per s", 1},
            {"town_minimised_cpu_share", share["minimised"], "cores"}};
}

/// town_window_idle_cpu_share and town_window_still_cpu_share: the idle and the still town above in a window on the
/// display, where what a frame drew again is also shown (a software GL on a plain X server copies it onto the screen
/// through the display server, and each copy waits for it). Only where the bench runs with a display; none else.
std::vector<Figure> measureWindowIdle() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ||
        (driver && std::string_view(driver) == "offscreen")) {
        std::fprintf(stderr,
                     "bench town_window_idle_cpu_share: no display here (or the off-screen driver forced), "
                     "not measured\n");
        return {};
    }
    auto share = idleShares("--idle-town-window", {"idle", "still"});
    // The same aim and limits as the town off screen: the window adds what showing the drawn parts costs.
    return {{"town_window_idle_cpu_share", share["idle"], "cores", 0.4},
            {"town_window_still_cpu_share", share["still"], "cores", 0.1}};
}

const bool idle = registerFigures({"town_idle_cpu_share", "town_idle_frame_rate", "town_idle_frames_drawn",
                                   "town_still_cpu_share", "town_still_frames_drawn", "town_minimised_cpu_share"},
                                  measureIdle);
const bool windowIdle =
    registerFigures({"town_window_idle_cpu_share", "town_window_still_cpu_share"}, measureWindowIdle);
const bool start = registerFigures({"start_vs_window", "start_ms", "bare_window_ms"}, measureStart);
const bool memory = registerFigures({"town_rss_mb", "rss_growth", "bare_window_rss_mb"}, measureMemory);
const bool everywhere =
    registerFigures({"rss_after_all_screens_mb", "rss_after_all_screens_with_files_mb"}, measureAllScreens);

}  // namespace

namespace {

/// Reports why a played run stopped, with its faults and traces; the exit status.
int stopped(test::JourneyPlayer& player, std::string_view what) {
    std::fprintf(stderr, "the run stopped: %.*s (top: %s)\n", int(what.size()), what.data(), player.topName().c_str());
    for (const auto& f : player.takeFaults()) std::fprintf(stderr, "  %s\n", f.c_str()), player.fault(f);
    player.writeTraces(player.tracesFolder());
    std::fprintf(stderr, "  traces in %s\n", player.tracesFolder().c_str());
    player.takeFaults();
    return 1;
}

/// Frames of the scene as the window shows them, every frame drawn.
void show(test::JourneyPlayer& player, int frames) {
    for (int i = 0; i < frames; ++i) {
        player.frame();
        player.picture();
    }
}

bool backToTown(test::JourneyPlayer& player);

/// The stand-in goes, the heap it held is handed back, and the client's resident memory is printed under the name.
void printClientKb(test::JourneyPlayer& player, const char* name) {
    player.stopServer();
    malloc_trim(0);
    std::printf("%s %ld KB\n%s_own %ld KB\n", name, residentKb(), name, statusKb("RssAnon:"));
    std::fflush(stdout);
}

/// Each round's chat window, guild home map and arena list, opened by taps from the town and closed again.
bool visitScreens(test::JourneyPlayer& player, std::string& failed) {
    const auto visit = [&](const char* name, const std::function<bool()>& open) {
        if (!open()) {
            failed = std::string("no ") + name;
            return false;
        }
        show(player, 2);
        if (!backToTown(player)) {
            failed = std::string("not back in the town from the ") + name;
            return false;
        }
        show(player, 2);
        return true;
    };
    return visit("chat", [&] { return player.tap("btn_chat") && player.waitFor("ChatMainLayer"); }) &&
           visit("guild",
                 [&] {
                     the<guild::FactionManager>().openFactionFromHomeIcon();
                     return player.waitFor("FactionHomeLayer");
                 }) &&
           visit("arena", [&] {
               if (!player.tap("pvpBtn") || !player.waitFor("ActivityLayer")) return false;
               player.settle();
               return player.tap("btn_go") && player.waitFor("ArenaPlayerListLayer");
           });
}

}  // namespace

int playRounds(int rounds) {
    using test::JourneyOptions;
    // The town of a new account; the rounds are played by one who reaches the chat, a guild of its own and the arena.
    JourneyOptions options{.start = JourneyOptions::Start::Game, .name = "bench/rounds", .failTest = false};
    if (rounds > 0)
        options.prepare = [](server::Server& s) {
            test::addAdvancedCharacter(s, "bench");
            foundGuildWithCast(s, "bench");
        };
    test::JourneyPlayer player(options);
    if (!(rounds > 0 ? test::enterTownAs(player, "bench") : player.loginAs("bench")))
        return stopped(player, "no login");
    show(player, 30);
    if (rounds == 0) {
        printClientKb(player, "town");
        return 0;
    }
    for (int round = 1; round <= rounds; ++round) {
        player.game().get<fight::FightManager>().requestFight(2, 1);
        if (!test::skipFightToResult(player)) return stopped(player, "no fight result");
        show(player, 2);
        if (!player.tap("leaveBtn") || !player.waitFor("HomeScene")) return stopped(player, "not back in the town");
        show(player, 2);
        if (!player.tap("bagBtn") || !player.waitFor("BagLayer")) return stopped(player, "no bag");
        show(player, 2);
        player.back();
        if (!player.waitFor([&] { return !the<AlertManager>().getLayerByName(bag::BagLayer::kPath); },
                            "the bag closed"))
            return stopped(player, "the bag stays");
        show(player, 2);
        if (std::string failed; !visitScreens(player, failed)) return stopped(player, failed);
        if (round == kFewRounds || round == rounds) {
            std::printf("round%d %ld KB\n", round, residentKb());
            std::fflush(stdout);
        }
    }
    return 0;
}

namespace {

/// Closes every screen and leaves every scene a screen brought up, as a player going home would; true once the
/// town shows again.
bool backToTown(test::JourneyPlayer& player) {
    ErrorTrap::guard("going back to the town", [&] {
        the<LoadingService>().hideAllLoading();
        auto& alerts = the<AlertManager>();
        alerts.closeAllAtCurrentScene();
        // What a screen put on the scene itself, beside the screen stack, goes with it.
        if (auto* scene = player.scene(); scene && scene->getBaseLayer()) {
            const auto layers = scene->getBaseLayer()->childLayers();
            for (const auto& layer : layers)
                if (layer.get() != scene->getButtomLayer() && !BaseScene::isOverlayClass(layer->className()))
                    scene->removeLayer(*layer);
        }
        if (the<SceneManager>().coveredCount() > 0)
            alerts.changeScene(std::string(SceneType::HOME), {}, QKSceneChangeType_PopBack);
        else if (!player.scene() || player.scene()->className() != "HomeScene")
            alerts.changeSceneForce(std::string(SceneType::HOME));
    });
    return player.waitFor([&] { return player.topName() == "MenuLayer"; }, "the town again");
}

/// The resident memory by mapping, on the error output, largest first: the heap, anonymous mappings (the
/// renderer's, large blocks) and each file (code, the font).
void describeMappings() {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> kbOf;
    std::string name;
    for (std::string line; std::getline(smaps, line);) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            // "start-end perms offset dev inode [path]"
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, path);
            name = (path.empty() ? "[anonymous]" : path) + " " + perms;
        } else if (line.starts_with("Rss:")) {
            kbOf[name] += std::stol(line.substr(4));
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [mapping, kb] : kbOf)
        if (kb >= 1024) sorted.emplace_back(kb, mapping);
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [kb, mapping] : sorted) std::fprintf(stderr, "  %8ld KB %s\n", kb, mapping.c_str());
}

/// The heap in use, less the pictures of the picture cache (the software renderer keeps their pixels there), in KB.
double heapInUseKb() {
    const auto* assets = engine::Assets::current();
    return double(mallinfo2().uordblks) / 1024 - (assets ? assets->countTextures().allKb : 0);
}

/// What the caches of pictures and skeletons hold, on the error output: where the memory of the screens went.
void describeCaches(const char* when) {
    const auto* assets = engine::Assets::current();
    const auto* armatures = engine::ArmatureDataCache::current();
    if (!assets || !armatures) return;
    const auto textures = assets->countTextures();
    std::fprintf(stderr, "%s: %ld KB resident; textures %d of %d in use, %.1f of %.1f MB; %zu frames; %zu armatures\n",
                 when, residentKb(), textures.inUse, textures.all, textures.inUseKb / 1024, textures.allKb / 1024,
                 assets->frameCount(), armatures->names().size());
    const auto heap = mallinfo2();
    std::fprintf(stderr, "  heap: %.1f MB in use, %.1f MB free in it, %.1f MB mapped apart\n",
                 double(heap.uordblks) / (1 << 20), double(heap.fordblks) / (1 << 20), double(heap.hblkhd) / (1 << 20));
    if (auto* font = const_cast<engine::Assets*>(assets)->font(""))
        std::fprintf(stderr, "  glyph pages: %zu\n", font->pageCount());
    if (const auto* audio = engine::AudioPlayer::current())
        std::fprintf(stderr, "  sound effects kept: %.1f MB\n", double(audio->effectsKeptBytes()) / (1 << 20));
    std::fprintf(stderr, "  resident: %ld KB of the process's own, %ld KB of files\n", statusKb("RssAnon:"),
                 statusKb("RssFile:"));
    if (std::getenv("NF_BENCH_TEXTURES"))
        for (const auto& line : assets->describeTextures()) std::fprintf(stderr, "  %s\n", line.c_str());
    if (std::getenv("NF_BENCH_MAPPINGS")) describeMappings();
}

}  // namespace

int openEveryScreen() {
    using test::JourneyOptions;
    test::JourneyPlayer player({.start = JourneyOptions::Start::Game, .name = "bench/all-screens", .failTest = false});
    if (!player.loginAs("bench")) return stopped(player, "no login");
    show(player, 30);
    describeCaches("the town");
    // The entries left out are mostly the fights' screens: a fight of the first stage, played first while the
    // account's data is as the stand-in gave it, stands for them.
    player.game().get<fight::FightManager>().requestFight(2, 1);
    if (!test::skipFightToResult(player)) return stopped(player, "no fight result");
    show(player, 2);
    if (!player.tap("leaveBtn") || !player.waitFor("HomeScene")) return stopped(player, "not back in the town");
    show(player, 2);
    int shown = 0, unshown = 0, apart = 0;
    // NF_BENCH_SCREENS=part opens only the screens whose module path holds it, and names those that did not show.
    const char* only = std::getenv("NF_BENCH_SCREENS");
    // NF_BENCH_SCREEN_HEAP=1 tells what each screen left on the heap once the town shows again, pictures left out.
    const bool heapByScreen = std::getenv("NF_BENCH_SCREEN_HEAP");
    for (const auto& entry : test::tourEntries()) {
        if (only && entry.path.find(only) == std::string::npos) continue;
        // An entry that needs a start of its own (a prepared account, the login road) cannot open in this game, and
        // one that replaces the game's scene has no town to go back to.
        if (entry.options.start != JourneyOptions::Start::Blank || entry.options.prepare || entry.ownScene) {
            ++apart;
            continue;
        }
        const double heapBefore = heapInUseKb();
        ErrorTrap::guard("the screen " + entry.path, [&] { entry.open(player); });
        for (int i = 0; i < 90 && !test::tourScreenShown(player, entry); ++i) player.frame();
        if (test::tourScreenShown(player, entry)) {
            ++shown;
            show(player, 2);
        } else {
            ++unshown;
            if (only) std::fprintf(stderr, "  not shown: %s\n", entry.path.c_str());
        }
        if (!backToTown(player)) return stopped(player, "not back in the town after " + entry.path);
        player.takeFaults();  // the screens were opened on this account's data, not on the data each entry expects
        if (heapByScreen)
            std::fprintf(stderr, "  heap %+8.0f KB after %s\n", heapInUseKb() - heapBefore, entry.path.c_str());
    }
    std::fprintf(stderr, "%d screens shown, %d not shown, %d left to starts of their own\n", shown, unshown, apart);
    show(player, 30);
    printClientKb(player, "screens");
    describeCaches("the town after the screens, the stand-in gone");
    // NF_BENCH_EXIT_NOW=1 ends the process here, its caches full: a heap profiler then counts what they hold as
    // never freed, by the calls that made it.
    if (std::getenv("NF_BENCH_EXIT_NOW")) std::_Exit(0);
    // NF_BENCH_DROP=1 then empties one cache after another and tells what each gave back.
    if (std::getenv("NF_BENCH_DROP")) {
        const auto drop = [&](const char* what, const std::function<void()>& empty) {
            const double heap = double(mallinfo2().uordblks) / 1024;
            const long resident = residentKb();
            empty();
            show(player, 2);
            malloc_trim(0);
            std::fprintf(stderr, "  %s: heap %+.0f KB, resident %+ld KB\n", what,
                         double(mallinfo2().uordblks) / 1024 - heap, residentKb() - resident);
        };
        drop("screen cache", [] { the<AlertManager>().clearAllCache(); });
        drop("unused skeletons", [] { engine::ArmatureDataCache::current()->removeUnusedArmatures(); });
        drop("fights' skeletons", [] { the<fight::GameResourceManager>().clearAll(); });
        drop("glyphs", [] { engine::Assets::current()->font("")->forgetGlyphs(); });
        drop("layout documents", [] { the<QKUIBase>().forgetReadDocuments(); });
        describeCaches("the town with its caches emptied");
    }
    return 0;
}

}  // namespace nf::bench
