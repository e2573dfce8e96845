// rest_redrawn_share_<screen>: how much of the window a main screen left alone has drawn again, frame after frame,
// as the frame loop would: each frame's digests are taken as the loop takes them, and a frame whose picture is the
// one already shown costs nothing, one whose layout changed costs the whole window, and another the tiles that
// changed, and none where what changed lies under an opaque picture. The mean share of the window over two seconds,
// at 1136 wide, the screen reached from the town of an advanced account and settled first; rest_frames_drawn_<screen>
// is the frames in each second that had anything to draw. What moves on a screen at rest (figures, glints) is drawn
// where it moves; what moves beneath a full-screen page is not: the tower's floors stay under its limit, and the
// guild's home map (the account's own guild, with three members of the server's cast) under the same.
// NF_BENCH_REST=part measures only the screens whose path holds it and prints, for each, how many frames redrew each
// tile, as a map of the window (top row first), to find what keeps changing.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "Server.h"
#include "engine/Renderer.h"
#include "framework/core/ErrorTrap.h"
#include "game/common/BaseScene.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/tower/ClimbManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::bench {
namespace {

constexpr int kWidth = 1136, kHeight = 640, kNet = 3000;
constexpr double kSettle = 4, kMeasured = 2;

/// The main screens, by the name of their figures: each reached from the town of an advanced account, as a player
/// reaches it, so that what lies below it is what lies below it in play.
struct RestScreen {
    const char* name;
    std::function<bool(test::JourneyPlayer&)> open;
    std::optional<double> limit{};
    /// The account has founded a guild, with three of the server's cast as members.
    bool inGuild = false;
};

/// The tower's floors stay within this; the guild's home map, a map of buildings as it is, redraws no more.
constexpr double kTowerLimit = 0.15;

bool byTap(test::JourneyPlayer& player, const char* button, const char* screen) {
    return player.tap(button) && player.waitFor(screen, kNet);
}

const std::vector<RestScreen>& screens() {
    using test::JourneyPlayer;
    static const std::vector<RestScreen> all = {
        {"town", [](JourneyPlayer&) { return true; }},
        {"tower",
         [](JourneyPlayer& player) {
             // Through the hub, which stays below it as in play; its tile may lie out of view.
             if (!byTap(player, "pvpBtn", "ActivityLayer")) return false;
             player.settle();
             the<tower::ClimbManager>().showMountainLayer();
             return player.waitFor("ClimbMountainListLayer", kNet);
         },
         kTowerLimit},
        {"guild_home",
         [](JourneyPlayer& player) {
             // As the town's guild icon opens it (its button sits in a folded row).
             the<guild::FactionManager>().openFactionFromHomeIcon();
             return player.waitFor("FactionHomeLayer", kNet);
         },
         kTowerLimit, true},
        {"stage_map", [](JourneyPlayer& player) { return byTap(player, "pveBtn", "MissionLayer"); }},
        {"heroes", [](JourneyPlayer& player) { return byTap(player, "roleBtn", "ArmyLayer"); }},
        {"lineup",
         [](JourneyPlayer& player) {
             lineup::ArmyNewLayer::open(1, true);
             return player.waitFor("ArmyNewLayer", kNet);
         }},
        {"bag", [](JourneyPlayer& player) { return byTap(player, "bagBtn", "BagLayer"); }},
        {"shop", [](JourneyPlayer& player) { return byTap(player, "mallBtn", "MallLayer"); }},
        {"tasks", [](JourneyPlayer& player) { return byTap(player, "openBtn", "DailyTaskLayer"); }},
        {"recruit", [](JourneyPlayer& player) { return byTap(player, "zhaomuBtn", "RecruitLayer"); }},
    };
    return all;
}

struct Rest {
    double share = -1, drawn = 0;
};

Rest measureOne(const RestScreen& screen, bool map) {
    using test::JourneyOptions;
    test::JourneyPlayer player({.width = kWidth,
                                .height = kHeight,
                                .start = JourneyOptions::Start::Game,
                                .prepare =
                                    [&screen](server::Server& s) {
                                        test::addAdvancedCharacter(s, "resting");
                                        if (screen.inGuild) foundGuildWithCast(s, "resting");
                                    },
                                .name = std::string("bench/rest/") + screen.name,
                                .failTest = false});
    // What stopped the screen before it was measured, on the error output: the town not reached is not the screen.
    const auto stopped = [&](const char* why) {
        std::fprintf(stderr, "%s: %s (top: %s)\n", screen.name, why, player.topName().c_str());
        for (const auto& f : player.takeFaults()) std::fprintf(stderr, "  %s\n", f.c_str());
        return Rest{};
    };
    engine::Renderer* renderer = test::JourneyPlayer::drawingContext();
    if (!renderer) return stopped("no drawing context");
    if (!test::enterTownAs(player, "resting")) return stopped("the town was not entered");
    bool opened = false;
    ErrorTrap::guard(std::string("the screen ") + screen.name, [&] { opened = screen.open(player); });
    if (!opened) return stopped("did not open");
    player.wait(kSettle);

    const engine::Size design = player.designSize();
    const auto digest = [&] {
        renderer->beginFrame(design, {{0, 0}, design}, design, {0, 0, 0, 255}, engine::Renderer::Pass::Digest);
        if (auto* root = player.scene()) root->visit(*renderer, engine::Affine{}, 1.0f);
        renderer->endFrame();
    };
    digest();
    std::uint64_t shown = renderer->frameDigest(), shownLayout = renderer->layoutDigest();
    std::vector<std::uint64_t> shownTiles = renderer->tileDigests();
    std::vector<int> redrawn(shownTiles.size(), 0);
    double area = 0;
    int frames = 0, drawn = 0;
    const double until = player.serverTime() + kMeasured;
    double frameTime = 0, digestTime = 0;
    while (player.serverTime() < until) {
        const double start = threadSeconds();
        player.frame();
        const double framed = threadSeconds();
        digest();
        frameTime += framed - start;
        digestTime += threadSeconds() - framed;
        ++frames;
        const auto& tiles = renderer->tileDigests();
        if (renderer->frameDigest() == shown) continue;
        const bool whole = renderer->layoutDigest() != shownLayout || tiles.size() != shownTiles.size();
        int changed = 0;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (whole || tiles[i] != shownTiles[i]) ++changed, ++redrawn[i];
        shown = renderer->frameDigest();
        shownLayout = renderer->layoutDigest();
        shownTiles = tiles;
        if (changed == 0) continue;  // what changed is hidden: nothing is drawn
        ++drawn;
        area += double(changed) / double(tiles.empty() ? 1 : tiles.size());
    }
    if (map) {
        const int columns = renderer->tileColumns(), rows = renderer->tileRows();
        std::fprintf(stderr,
                     "%s: %d of %d frames drawn, %.2f ms a frame's work and %.2f ms its digest; tiles redrawn (. none, "
                     "1-9 tenths of the frames, # all)\n",
                     screen.name, drawn, frames, frameTime * 1000 / frames, digestTime * 1000 / frames);
        for (int y = rows - 1; y >= 0; --y) {
            std::string line;
            for (int x = 0; x < columns; ++x) {
                const int n = redrawn[std::size_t(y * columns + x)];
                line += n == 0 ? '.' : n >= frames ? '#' : char('0' + std::max(1, n * 10 / frames));
            }
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }
    player.takeFaults();
    return {frames ? area / frames : 0, double(drawn) / kMeasured};
}

/// The screen's figures in a child process, so that no screen finds what another left behind.
Rest measureApart(const RestScreen& screen, bool map) {
    const std::string report = inChildProcess([&] {
        const Rest rest = measureOne(screen, map);
        return fmt::format("{} {}\n", rest.share, rest.drawn);
    });
    Rest rest;
    if (std::sscanf(report.c_str(), "%lf %lf", &rest.share, &rest.drawn) != 2) return {};
    return rest;
}

std::vector<Figure> measure() {
    { test::JourneyPlayer warmUp({.failTest = false}); }  // what every player shares is made once, before the runs
    const char* only = std::getenv("NF_BENCH_REST");
    std::vector<Figure> figures;
    for (const RestScreen& screen : screens()) {
        if (only && std::string_view(screen.name).find(only) == std::string_view::npos) continue;
        const Rest rest = measureApart(screen, only != nullptr);
        if (rest.share < 0) throw std::runtime_error(std::string("the screen was not measured: ") + screen.name);
        figures.push_back({fmt::format("rest_redrawn_share_{}", screen.name), rest.share, "windows", screen.limit});
        figures.push_back({fmt::format("rest_frames_drawn_{}", screen.name), rest.drawn, "per s"});
    }
    return figures;
}

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const RestScreen& screen : screens()) {
        all.push_back(fmt::format("rest_redrawn_share_{}", screen.name));
        all.push_back(fmt::format("rest_frames_drawn_{}", screen.name));
    }
    return all;
}

const bool registered = registerFigures(names(), measure);

}  // namespace

void foundGuildWithCast(server::Server& s, const std::string& account) {
    const auto founder = s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
    const auto guild = server::world::foundGuild(s, founder, "铁衣门", "2_3_5_1");
    if (!guild) throw std::runtime_error("no guild for " + account);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto member = server::world::cast(s).players().at(i).playerId;
        server::world::leave(s.db(), member);
        server::world::join(s, *guild, member);
    }
}

}  // namespace nf::bench
