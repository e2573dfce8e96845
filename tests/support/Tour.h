#pragma once
// The tour: every screen, opened with real data at both ends of the window width, checked for the journey faults and
// drawn. A feature gives one short entry per screen, in tests/<feature>/<Feature>Tour.cpp, saying how to open it:
//
//     TOUR_ENTRY("logic.common.ReconnectLayer") { ReconnectLayer::open(); }
//
// The body runs on a fresh journey player (`player`, see JourneyPlayer.h) just after the start; the tour then waits
// until a screen of that module path, or of the class its last part names, is shown and has settled (a second look of
// one screen is a second entry, "logic.common.LoadingLayer#dark"). A screen in the
// screen stack's registry without an entry, or one the tour cannot open, is a fault. What shows a scene of its own in
// place of the game's (the editor's canvas) is a TOUR_SCENE entry: the tour waits for a scene of the class the path's
// last part names.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "support/JourneyPlayer.h"

namespace nf::test {

struct TourEntry {
    std::string path{};
    /// The folder of the file that gives the entry: one contact sheet each.
    std::string feature{};
    std::function<void(JourneyPlayer&)> open{};
    /// How the player starts (a prepared account, the game's own start).
    JourneyOptions options{};
    /// The entry shows a scene of its own, not a screen of the stack: no screen of the round, and nothing to go back
    /// to the town from.
    bool ownScene = false;
};

bool registerTourEntry(TourEntry entry, std::string_view file);
/// Every entry, by module path.
std::vector<TourEntry> tourEntries();

/// What one screen at one width gave.
struct TourShot {
    std::string path;
    int width = 0;
    std::filesystem::path picture;  // empty when none was drawn
    std::vector<std::string> faults;
};

/// The window widths every screen must hold at.
inline constexpr int kTourWidths[] = {960, 1136};

/// Whether the entry's screen (or its own scene) is shown, a scene change that brings it having ended.
bool tourScreenShown(JourneyPlayer& player, const TourEntry& entry);
/// How the tour starts a player for the entry in a window this wide.
JourneyOptions tourOptions(const TourEntry& entry, int width);
/// Runs the entry on the player and waits until its screen is shown and has settled; false when it does not come.
bool openTourEntry(JourneyPlayer& player, const TourEntry& entry);
/// Opens the entry's screen in a window this wide and saves folder/<module path>@<width>.png.
TourShot tourOne(const TourEntry& entry, int width, const std::filesystem::path& folder);
/// The same in a process of its own, so that a crash or a sanitizer report is a fault of that screen alone.
TourShot tourApart(const TourEntry& entry, int width, const std::filesystem::path& folder);
/// Puts the shots' pictures side by side, each with its name, in one picture.
bool saveContactSheet(const std::vector<TourShot>& shots, const std::filesystem::path& png);

struct TourResult {
    int screens = 0, faults = 0;
};
/// The tour of the entries (and registered screens) whose module path contains the filter: a line per screen and
/// fault on out, pictures and contact sheets in the folder.
TourResult runTour(std::string_view filter, const std::filesystem::path& folder, std::ostream& out);

}  // namespace nf::test

#define NF_TOUR_JOIN2(a, b) a##b
#define NF_TOUR_JOIN(a, b) NF_TOUR_JOIN2(a, b)
/// One tour entry; the braces that follow are its body, with `player` in scope.
#define TOUR_ENTRY(path) TOUR_ENTRY_WITH(path, {})
/// The same, the player started with these options ({.start = ...} or a prepare function).
#define TOUR_ENTRY_WITH(path, ...) NF_TOUR_REGISTER(path, false, __VA_ARGS__)
/// An entry that shows a scene of its own, of the class the path's last part names ("editor.EditScene").
#define TOUR_SCENE(path) NF_TOUR_REGISTER(path, true, {})
// The entry's names are numbered by __COUNTER__, not __LINE__: files compiled in one batch share one counter, and two
// entries of different files may stand on the same line.
#define NF_TOUR_REGISTER(path, ownScene, ...) NF_TOUR_REGISTER_AS(__COUNTER__, path, ownScene, __VA_ARGS__)
#define NF_TOUR_REGISTER_AS(id, path, ownScene, ...)                                                   \
    static void NF_TOUR_JOIN(tourOpen_, id)(::nf::test::JourneyPlayer & player);                       \
    [[maybe_unused]] static const bool NF_TOUR_JOIN(tourEntry_, id) = ::nf::test::registerTourEntry(   \
        ::nf::test::TourEntry{                                                                         \
            path, {}, &NF_TOUR_JOIN(tourOpen_, id), ::nf::test::JourneyOptions __VA_ARGS__, ownScene}, \
        __FILE__);                                                                                     \
    static void NF_TOUR_JOIN(tourOpen_, id)([[maybe_unused]] ::nf::test::JourneyPlayer & player)
