#include "support/Monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "Server.h"
#include "common/ServerTables.h"
#include "engine/Node.h"
#include "framework/core/SceneManager.h"
#include "game/App.h"
#include "game/common/BaseScene.h"
#include "messages/arena.h"
#include "messages/chat.h"
#include "messages/fight.h"
#include "messages/friends.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "widgets/QKButton.h"
#include "world/SharedState.h"
#include "world/World.h"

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

// --- the world around the monkey's player ---------------------------------------------------------------------------

constexpr const char* kNeighbourAccount = "neighbour";
constexpr const char* kNeighbourName = "苏晚";
/// What the other player says, in the public channel or to the player alone.
constexpr const char* kLines[] = {"初来乍到，可有同道？", "今晚戌时，后山见。", "谁去押镖？",   "明日城外再会",
                                  "这把剑不错",           "一言为定",           "擂台上见分晓", "帮里缺人，速来"};
/// Out of a hundred steps, those in which the other player does something.
constexpr int kNeighbourActs = 6;
/// Seconds of the stand-in's clock between two acts of the cast's own life while the monkey plays.
constexpr double kCastLifePeriod = 30;

/// The level from which every function of the function table is open.
int levelOpeningEveryFunction(const server::Server& server) {
    int level = 1;
    for (const auto& [id, row] : server::readTable<data::FunctionOpenConfigureColumns>(server.config().content))
        level = std::max(level, row.level);
    return level;
}

}  // namespace

void addMonkeyAccounts(server::Server& server, bool advanced) {
    // The other player: some way into the game, so that he can take the player on in the arena and lead in a guild,
    // and of a name of his own.
    addAdvancedCharacter(server, kNeighbourAccount);
    auto& db = server.db();
    const auto neighbour = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {std::string(kNeighbourAccount)});
    db.exec("UPDATE players SET name = ? WHERE account = ?", {std::string(kNeighbourName), neighbour});
    if (!advanced) return;
    addAdvancedCharacter(server, "monkey");
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'monkey'");
    db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{levelOpeningEveryFunction(server)}, id});
    const auto guildId = server::world::foundGuild(server, id, "猴王帮", "2_3_5_1");
    if (!guildId) throw std::runtime_error("monkey: the advanced account's guild was not founded");
    auto guild = *server::world::guild(db, *guildId);
    guild.level = 3, guild.prosperity = 500;
    server::world::saveGuild(db, guild);
    server::world::join(server, *guildId, neighbour, server::world::Post::Deputy);
}

namespace {

/// A second real player on the same stand-in, as a second game window would be: logged in beside the monkey's
/// player, now and then he speaks in the public channel, asks to befriend the player (or accepts his asking), says a
/// line to him alone, mails the guild they share, applies to the player's guild (or leaves it, to apply again later)
/// and challenges him in the arena; each choice drawn from the monkey's seed. A dropped connection brings him back
/// at his next act.
class Neighbour {
public:
    Neighbour(JourneyPlayer& player, std::int64_t me) : player_(player), me_(me) { other_.setPatience(kPatience); }

    /// Logs in as the game starts; false when the login did not complete.
    bool arrive() { return other_.logIn(); }

    /// Does what the draws choose, or nothing; what was done, or empty.
    std::string act(Draws& draws) {
        other_.poll();
        if (draws.below(100) >= kNeighbourActs) return {};
        if (other_.playerId() == 0 || !server::world::online(player_.server(), other_.playerId())) {
            other_.quit();  // what is left of the dropped connection
            return other_.logIn() ? "the other player logs in again" : "the other player's login fails";
        }
        const std::string line = kLines[draws.below(static_cast<int>(std::size(kLines)))];
        switch (draws.below(5)) {
            case 0:
                break;  // a line in the public channel, below
            case 1:
                if (askedByPlayer()) {
                    other_.send(c2s::EXEC_APPLY_FRIEND{1, me_});
                    return "the other player accepts the player's friendship";
                }
                other_.send(c2s::APPLY_FRIEND{std::vector<std::int64_t>{me_}});
                return "the other player asks to befriend the player";
            case 2:
                other_.send(c2s::CHAT{4, line, std::nullopt, me_});
                return "the other player says \"" + line + "\" to the player alone";
            case 3: {
                // The guilds: he mails the one they share while his post lets him (or, now and then, leaves it),
                // and applies to the player's while he is in none.
                auto& db = player_.server().db();
                const auto mine = server::world::guildOf(db, me_), his = server::world::guildOf(db, other_.playerId());
                if (mine == 0) break;
                if (his == mine && draws.below(4) > 0 && mayMail(mine)) {
                    other_.send(c2s::SEND_GUILD_MAIL{"帮中要事", line});
                    return "the other player mails the guild";
                }
                if (his != 0) {
                    other_.send(c2s::EXIT_GUILD{});
                    return "the other player leaves his guild";
                }
                other_.send(c2s::APPLY_GUILD{std::vector<std::int64_t>{mine}});
                return "the other player applies to the player's guild";
            }
            default: {
                c2s::FIGHT_END_REQUEST end;
                end.fighttype = 3;
                end.win = draws.below(2) == 1;
                other_.send(c2s::ARENA_GET_PLAYER_LIST{});
                other_.send(c2s::ARENA_CHALLENGE_PLAYER{me_});
                other_.send(end);
                return std::string("the other player challenges the player in the arena and ") +
                       (*end.win ? "wins" : "loses");
            }
        }
        other_.send(c2s::CHAT{1, line, std::nullopt, 0});
        return "the other player says \"" + line + "\" in the public channel";
    }

private:
    /// Whether his post in the guild lets him mail it (a deputy's or the leader's).
    bool mayMail(std::int64_t guildId) {
        for (const auto& m : server::world::membersOf(player_.server().db(), guildId))
            if (m.playerId == other_.playerId())
                return m.post == server::world::Post::Leader || m.post == server::world::Post::Deputy;
        return false;
    }
    /// Whether the player's asking to befriend him has come since he last answered one.
    bool askedByPlayer() {
        const auto asked = other_.received<s2c::NEW_APPLY>(answered_);
        answered_ = other_.mark();
        return std::any_of(asked.begin(), asked.end(),
                           [&](const s2c::NEW_APPLY& m) { return m.info && m.info->playerId == me_; });
    }

    /// Polls (frames of the player's game) a login or a wait takes at most: five seconds of game time.
    static constexpr int kPatience = 150;
    JourneyPlayer& player_;
    std::int64_t me_;
    OtherPlayer other_{player_.server(), kNeighbourAccount, [this] { player_.frame(); }};
    std::size_t answered_ = 0;
};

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
    Draws draws(seed);
    // The cast lives on its own meanwhile, its choices seeded too.
    const auto castLife = static_cast<std::uint32_t>(draws.next());
    options.prepare = [advanced, castLife](server::Server& server) {
        addMonkeyAccounts(server, advanced);
        server.world().live(castLife, kCastLifePeriod);
    };
    JourneyPlayer player(options);
    // The game begins where a player's does: logged in, in the town, at an hour of the week the seed draws, so that
    // over many seeds the timetable's every stage comes round.
    player.moveServerClock(3600.0 * draws.below(7 * 24));
    if (options.start == JourneyOptions::Start::Game) player.loginAs("monkey");
    std::unique_ptr<Neighbour> neighbour;
    if (const auto me = player.account("monkey")) neighbour = std::make_unique<Neighbour>(player, me->id);
    int ownFaults = 0;
    if (neighbour && !neighbour->arrive()) {
        out << "on the way in: the other player's login did not complete\n";
        ++ownFaults;
    }
    std::size_t reported = 0;
    out << fmt::format("seed {}: {} taps on {} account\n", seed, taps, advanced ? "an advanced" : "a new");
    for (const auto& faults = player.faults(); reported < faults.size(); ++reported)
        out << fmt::format("on the way in: {}\n", faults[reported]);
    // The steps as they are played, so that a run the sanitizer stops shows the way to its last step.
    std::filesystem::create_directories(player.tracesFolder());
    std::ofstream played(player.tracesFolder() / "steps.txt");
    bool tracedFirst = false;
    for (int i = 1; i <= taps; ++i) {
        if (stop && stop()) {
            result.stopped = true;
            out << fmt::format("stopped before tap {}\n", i);
            break;
        }
        std::string what = step(player, draws);
        if (neighbour)
            if (const auto done = neighbour->act(draws); !done.empty()) what += "; " + done;
        player.frames(3 + draws.below(8));
        result.steps.push_back(fmt::format("{} -> {}", what, player.topName()));
        played << i << ' ' << result.steps.back() << std::endl;
        ++result.taps;
        const auto& faults = player.faults();
        // The traces keep only the last messages and lines: those of the first fault are written as it is met, before
        // the steps after it push them out.
        if (!tracedFirst && reported < faults.size()) {
            player.writeTraces(player.tracesFolder() / "first-fault");
            tracedFirst = true;
        }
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
    result.faults = static_cast<int>(player.faults().size()) + ownFaults;
    if (result.faults > 0) out << "traces in " << player.tracesFolder().string() << '\n';
    return result;
}

}  // namespace nf::test
