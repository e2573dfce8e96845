#include "support/Tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Assets.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "framework/core/ErrorTrap.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "host/Image.h"
#include "support/PopupLayout.h"

namespace nf::test {
namespace {

std::map<std::string, TourEntry>& registry() {
    static std::map<std::string, TourEntry> entries;  // filled at start-up by each feature's tour file
    return entries;
}

/// "logic.common.ReconnectLayer" -> "ReconnectLayer"; a second look of a screen is "logic.common.LoadingLayer#dark".
std::string_view leafOf(std::string_view path) {
    path = path.substr(0, path.find('#'));
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// Frames for an opened screen to lay itself out and come up, before the tour looks.
constexpr int kFramesToShow = 3;
/// The tour's own look at the loading veil: the one screen whose picture is the veil itself.
bool showsTheVeil(std::string_view path) { return leafOf(path) == "LoadingLayer"; }

// Game time a shown screen is given to have its answers in and the loading veil lifted: past the journeys' budget
// for the veil (10 s), after which the player has reported it.
constexpr double kSecondsForTheVeil = 11;
// Frames at most that a shown screen is given to end its opening fades and tweens; a screen that moves for ever
// (a pulsing light on the screen itself) is photographed after these.
constexpr int kFramesToSettle = 45;

// The contact sheet: thumbnails at a quarter of their size, four to a row, each over its name.
constexpr float kThumbScale = 0.25f;
constexpr int kColumns = 4;
constexpr float kGap = 12, kCaption = 22, kMinCellWidth = 320;
constexpr Color4 kSheetGround{38, 33, 28, 255};
constexpr Color4 kCaptionInk{236, 226, 204, 255};

}  // namespace

bool tourScreenShown(JourneyPlayer& player, const TourEntry& entry) {
    const auto* running = player.app().currentScene();
    if (entry.ownScene) return running && running->className() == leafOf(entry.path);
    auto* scene = player.scene();
    auto* base = scene ? scene->getBaseLayer() : nullptr;
    if (!base) return false;
    // A scene change under way draws both scenes half-faded: the screen is shown once it has ended.
    if (running != static_cast<engine::Node*>(scene)) return false;
    for (const auto& layer : base->childLayers())
        if (layer->layerName() == entry.path || layer->className() == leafOf(entry.path)) return true;
    return false;
}

bool registerTourEntry(TourEntry entry, std::string_view file) {
    entry.feature = std::filesystem::path(file).parent_path().filename().string();
    auto path = entry.path;
    registry().insert_or_assign(std::move(path), std::move(entry));
    return true;
}

std::vector<TourEntry> tourEntries() {
    std::vector<TourEntry> out;
    for (const auto& [path, entry] : registry()) out.push_back(entry);
    return out;
}

JourneyOptions tourOptions(const TourEntry& entry, int width) {
    JourneyOptions options = entry.options;
    options.width = width;
    options.height = 640;
    options.failTest = false;
    // The tour asks for the stack once its screen is shown (below), not on the way there.
    options.stackedPopups = false;
    options.name = fmt::format("tour/{}@{}", entry.path, width);
    return options;
}

bool openTourEntry(JourneyPlayer& player, const TourEntry& entry) {
    ErrorTrap::guard("the tour entry " + entry.path, [&] { entry.open(player); });
    player.frames(kFramesToShow);
    if (!player.waitFor([&] { return tourScreenShown(player, entry); }, "the screen " + entry.path, 90)) return false;
    // A screen still waiting for the server is drawn once its answers are in; a veil that never lifts is the
    // player's fault of a veil up too long, and the picture then shows it.
    if (!showsTheVeil(entry.path)) {
        const double start = player.now();
        while (player.veilUp() && player.now() - start <= kSecondsForTheVeil) player.frame();
    }
    player.settle(kFramesToSettle);
    return true;
}

TourShot tourOne(const TourEntry& entry, int width, const std::filesystem::path& folder) {
    TourShot shot{entry.path, width, {}, {}};
    JourneyPlayer player(tourOptions(entry, width));
    if (openTourEntry(player, entry)) {
        // A popup over another stands alone over it, dimmed.
        for (const auto& f : stackFaults(player)) player.fault(f);
        const auto png = folder / fmt::format("{}@{}.png", entry.path, width);
        if (player.savePicture(png)) shot.picture = png;
    }
    shot.faults = player.takeFaults();
    if (!shot.faults.empty()) {
        // The faults are the tour's to report; the traces stay for a person to look at.
        for (const auto& f : shot.faults) player.fault(f);
        player.writeTraces(player.tracesFolder());
        player.takeFaults();
    }
    return shot;
}

bool saveContactSheet(const std::vector<TourShot>& shots, const std::filesystem::path& png) {
    std::vector<std::pair<const TourShot*, host::Image>> pictures;
    for (const auto& shot : shots) {
        if (shot.picture.empty()) continue;
        if (auto image = host::loadImage(shot.picture.string())) pictures.emplace_back(&shot, std::move(*image));
    }
    if (pictures.empty()) return false;
    // Cells as wide as the widest shot; the sheet is drawn by the engine so that the captions are real text.
    float cellW = kMinCellWidth, cellH = 0;
    for (const auto& [shot, image] : pictures) {
        cellW = std::max(cellW, static_cast<float>(image.width) * kThumbScale);
        cellH = std::max(cellH, static_cast<float>(image.height) * kThumbScale);
    }
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int columns = std::min<int>(kColumns, static_cast<int>(pictures.size()));
    const float sheetW = kGap + static_cast<float>(columns) * (cellW + kGap);
    const float sheetH = kGap + static_cast<float>(rows) * (cellH + kCaption + kGap);

    engine::Assets assets;  // the sheet's own pictures and font, gone with it
    auto root = engine::LayerColor::create(kSheetGround, {sheetW, sheetH});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto& [shot, image] = pictures[i];
        const float x = kGap + static_cast<float>(i % kColumns) * (cellW + kGap);
        const float top = sheetH - kGap - static_cast<float>(i / kColumns) * (cellH + kCaption + kGap);
        auto texture = std::make_shared<engine::Texture>(image.width, image.height, std::move(image.rgba));
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 1});
        sprite->setScale(kThumbScale);
        sprite->setPosition({x, top - kCaption});
        root->addChild(sprite);
        // The module path without its common start, in a size that keeps it within its cell.
        std::string_view name = shot->path;
        if (name.starts_with("logic.")) name.remove_prefix(6);
        auto caption = engine::Label::create(fmt::format("{} @{}", name, shot->width), {}, 13);
        if (caption->getTextSize().width > cellW) caption->setScale(cellW / caption->getTextSize().width);
        caption->setTextColor(kCaptionInk);
        caption->setAnchorPoint({0, 1});
        caption->setPosition({x, top - 3});
        root->addChild(caption);
    }
    auto* context = JourneyPlayer::drawingContext();
    if (!context) return false;
    engine::RenderTexture target(static_cast<int>(sheetW), static_cast<int>(sheetH));
    target.render(*context, *root, kSheetGround);
    const bool saved = target.saveToFile(*context, png.string());
    root.reset();
    engine::Graveyard::flush();
    return saved;
}

namespace {

/// A screen's run in a child process: its id and the pipe its report comes back through.
struct Apart {
    pid_t child = -1;
    int channel = -1;
    TourShot shot;
};

/// Starts the run; a process that cannot be made runs the screen here instead (shot filled, child -1).
Apart startApart(const TourEntry& entry, int width, const std::filesystem::path& folder) {
    std::fflush(nullptr);
    Apart run;
    run.shot = {entry.path, width, {}, {}};
    int channel[2];
    if (pipe(channel) != 0) return run.shot = tourOne(entry, width, folder), run;
    run.child = fork();
    if (run.child < 0) {
        close(channel[0]), close(channel[1]);
        return run.shot = tourOne(entry, width, folder), run;
    }
    if (run.child == 0) {
        close(channel[0]);
        const TourShot shot = tourOne(entry, width, folder);
        std::string report = shot.picture.string() + '\n';
        for (const auto& f : shot.faults) report += f + '\n';
        for (std::size_t at = 0; at < report.size();) {
            const ssize_t n = write(channel[1], report.data() + at, report.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(channel[1]);
        std::_Exit(0);  // the child's process ends here: no test runner, no exit handlers of the parent
    }
    close(channel[1]);
    run.channel = channel[0];
    return run;
}

/// Reads the report of a run that has ended with this status.
void finishApart(Apart& run, int status) {
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(run.channel, buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(run.channel);
    std::istringstream lines(report);
    std::string line;
    if (std::getline(lines, line)) run.shot.picture = line;
    while (std::getline(lines, line)) run.shot.faults.push_back(line);
    if (WIFSIGNALED(status))
        run.shot.faults.push_back(
            fmt::format("the screen's run was killed by signal {} (see the report above)", WTERMSIG(status)));
    else if (WEXITSTATUS(status) != 0)
        run.shot.faults.push_back(fmt::format(
            "the screen's run ended with status {}: a sanitizer report or a crash (see above)", WEXITSTATUS(status)));
}

/// Screens toured side by side: the machine's share (NF_JOBS, as ./check builds).
int sideBySide() {
    const char* jobs = std::getenv("NF_JOBS");
    const int n = jobs ? std::atoi(jobs) : 3;
    return std::clamp(n, 1, 16);
}

}  // namespace

TourShot tourApart(const TourEntry& entry, int width, const std::filesystem::path& folder) {
    Apart run = startApart(entry, width, folder);
    if (run.child < 0) return run.shot;
    int status = 0;
    waitpid(run.child, &status, 0);
    finishApart(run, status);
    return run.shot;
}

TourResult runTour(std::string_view filter, const std::filesystem::path& folder, std::ostream& out) {
    TourResult result;
    std::map<std::string, std::vector<TourShot>> sheets;
    const auto entries = tourEntries();
    { JourneyPlayer warmUp({.failTest = false}); }  // what every journey shares is made once, before the runs part
    // Every screen at every width, a few side by side; reported in order.
    struct Job {
        const TourEntry* entry;
        int width;
    };
    std::vector<Job> jobs;
    for (const auto& entry : entries) {
        if (entry.path.find(filter) == std::string::npos) continue;
        ++result.screens;
        for (const int width : kTourWidths) jobs.push_back({&entry, width});
    }
    std::vector<Apart> runs(jobs.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    const auto reap = [&] {
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) return;
        finishApart(runs[it->second], status);
        running.erase(it);
    };
    while (next < jobs.size() || !running.empty()) {
        if (next < jobs.size() && static_cast<int>(running.size()) < sideBySide()) {
            runs[next] = startApart(*jobs[next].entry, jobs[next].width, folder);
            if (runs[next].child > 0) running[runs[next].child] = next;
            ++next;
        } else {
            reap();
        }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        auto& shot = runs[i].shot;
        out << fmt::format("{}@{}: {}\n", shot.path, shot.width,
                           shot.faults.empty() ? std::string("ok") : fmt::format("{} fault(s)", shot.faults.size()));
        for (const auto& f : shot.faults) out << "  " << f << '\n';
        result.faults += static_cast<int>(shot.faults.size());
        sheets[jobs[i].entry->feature].push_back(std::move(shot));
    }
    // Screens the stack can build that no entry opens; test fixtures register theirs under "test.".
    for (const auto& path : registeredScreens()) {
        if (path.find(filter) == std::string::npos || path.starts_with("test.")) continue;
        const bool covered =
            std::any_of(entries.begin(), entries.end(), [&](const TourEntry& e) { return e.path == path; });
        if (covered) continue;
        ++result.screens;
        ++result.faults;
        out << path << ": no tour entry opens this registered screen\n";
    }
    for (const auto& [feature, shots] : sheets) saveContactSheet(shots, folder / (feature + ".png"));
    return result;
}

}  // namespace nf::test
