#include "support/Monkey.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>

#include "Server.h"
#include "engine/Node.h"
#include "framework/core/SceneManager.h"
#include "game/App.h"
#include "game/common/BaseScene.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"

namespace nf::test {
namespace {

/// A small generator of our own, so that a seed gives the same draws with every standard library.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    float within(float n) { return static_cast<float>(below(static_cast<int>(n))); }

private:
    std::uint64_t state_;
};

/// The buttons a tap would reach now, in the order the scene draws them.
std::vector<QKButton*> tappableButtons(JourneyPlayer& player) {
    std::vector<QKButton*> out;
    engine::Node* root = player.app().currentScene();
    if (!root) return out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (!node->isVisible()) return;
        if (auto* button = dynamic_cast<QKButton*>(node); button && !player.whyNotTappable(*button))
            out.push_back(button);
        for (const auto& child : node->getChildren()) walk(child.get());
    };
    walk(root);
    return out;
}

std::string nameOf(const QKButton& button) {
    std::string screen;
    for (const engine::Node* n = &button; n; n = n->getParent())
        if (const auto* layer = dynamic_cast<const BaseLayer*>(n); layer && !layer->className().empty()) {
            screen = layer->className();
            break;
        }
    return button.getName() + (screen.empty() ? "" : " of " + screen);
}

// Out of a hundred steps: taps on buttons, taps anywhere, drags, the back key, refusals, stalls, drops; the rest wait.
constexpr int kButtonTaps = 55, kPointTaps = 15, kDrags = 8, kBacks = 5, kRefusals = 4, kStalls = 3, kDrops = 2;
constexpr int kRefusalCodes[] = {server::errors::kBadRequest, server::errors::kNotEnough};

std::string step(JourneyPlayer& player, Draws& draws) {
    const Size win = player.designSize();
    int roll = draws.below(100);
    if ((roll -= kButtonTaps) < 0) {
        const auto buttons = tappableButtons(player);
        if (!buttons.empty()) {
            QKButton& button = *buttons[static_cast<std::size_t>(draws.below(static_cast<int>(buttons.size())))];
            const std::string name = nameOf(button);
            player.tap(button);
            return "tap " + name;
        }
        roll = 0;  // nothing to tap: a tap anywhere
    }
    if ((roll -= kPointTaps) < 0) {
        const Vec2 at{draws.within(win.width), draws.within(win.height)};
        player.tapAt(at);
        return fmt::format("tap at ({:.0f}, {:.0f})", at.x, at.y);
    }
    if ((roll -= kDrags) < 0) {
        const Vec2 from{draws.within(win.width), draws.within(win.height)};
        const Vec2 to{draws.within(win.width), draws.within(win.height)};
        player.drag(from, to);
        return fmt::format("drag ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", from.x, from.y, to.x, to.y);
    }
    if ((roll -= kBacks) < 0) {
        player.back();
        return "back";
    }
    if ((roll -= kRefusals) < 0) {
        const int code = kRefusalCodes[draws.below(static_cast<int>(std::size(kRefusalCodes)))];
        player.refuseNext(server::Server::kAnyRequest, code);
        return fmt::format("the server refuses the next request with {}", code);
    }
    if ((roll -= kStalls) < 0) {
        const double seconds = 1 + draws.below(3);
        player.stallFor(seconds);
        return fmt::format("the server stalls for {:g} s", seconds);
    }
    if ((roll -= kDrops) < 0) {
        if (draws.below(2)) {
            player.dropConnection();
            return "the connection drops";
        }
        player.dropNext();
        return "the server drops the next request";
    }
    const double seconds = 0.5 + draws.below(4) * 0.5;
    player.wait(seconds);
    return fmt::format("wait {:g} s", seconds);
}

}  // namespace

MonkeyAccount accountOfSeed(std::uint64_t seed, MonkeyAccount chosen) {
    if (chosen != MonkeyAccount::BySeed) return chosen;
    return seed % 2 ? MonkeyAccount::New : MonkeyAccount::Advanced;
}

MonkeyResult runMonkey(std::uint64_t seed, int taps, std::ostream& out, MonkeyAccount account,
                       const std::function<bool()>& stop) {
    MonkeyResult result;
    JourneyOptions options;
    // The game's own start once it has its login scene; until then a plain scene.
    options.start = SceneManager::hasScene(std::string(SceneType::LOGIN)) ? JourneyOptions::Start::Game
                                                                          : JourneyOptions::Start::Blank;
    options.seed = seed;
    options.failTest = false;
    options.name = fmt::format("monkey/{}", seed);
    const bool advanced = accountOfSeed(seed, account) == MonkeyAccount::Advanced;
    if (advanced) options.prepare = [](server::Server& server) { addAdvancedCharacter(server, "monkey"); };
    Draws draws(seed);
    JourneyPlayer player(options);
    // The game begins where a player's does: logged in, in the town.
    if (options.start == JourneyOptions::Start::Game) player.loginAs("monkey");
    std::size_t reported = 0;
    out << fmt::format("seed {}: {} taps on {} account\n", seed, taps, advanced ? "an advanced" : "a new");
    for (const auto& faults = player.faults(); reported < faults.size(); ++reported)
        out << fmt::format("on the way in: {}\n", faults[reported]);
    // The steps as they are played, so that a run the sanitizer stops shows the way to its last step.
    std::filesystem::create_directories(player.tracesFolder());
    std::ofstream played(player.tracesFolder() / "steps.txt");
    for (int i = 1; i <= taps; ++i) {
        if (stop && stop()) {
            result.stopped = true;
            out << fmt::format("stopped before tap {}\n", i);
            break;
        }
        const std::string what = step(player, draws);
        player.frames(3 + draws.below(8));
        result.steps.push_back(fmt::format("{} -> {}", what, player.topName()));
        played << i << ' ' << result.steps.back() << std::endl;
        ++result.taps;
        const auto& faults = player.faults();
        for (; reported < faults.size(); ++reported) out << fmt::format("tap {} ({}): {}\n", i, what, faults[reported]);
    }
    player.checkScreen();
    for (const auto& faults = player.faults(); reported < faults.size(); ++reported)
        out << fmt::format("at the end: {}\n", faults[reported]);
    // Where the taps led, so that a run that stayed in a corner shows.
    std::map<std::string, int> reached;
    for (const auto& s : result.steps) ++reached[s.substr(s.rfind(" -> ") + 4)];
    out << reached.size() << " screens reached:";
    for (const auto& [screen, times] : reached) out << fmt::format(" {} ({})", screen, times);
    out << '\n';
    result.faults = static_cast<int>(player.faults().size());
    if (result.faults > 0) out << "traces in " << player.tracesFolder().string() << '\n';
    return result;
}

}  // namespace nf::test
