#pragma once
// The cast acts as players would: a feature registers what a cast player can do in it (say a line, apply to a guild,
// rob a mine ...) under a name, and the cast does it when a test asks, when the debug request asks, when an answer
// falls due, or now and then on its own in ./play.
//
//     const bool speaks = world::CastActs::add("chat.say", [](Server& server, const world::Act& act) {
//         ... act.cast says act.text (or a line of its own when empty) on the public channel ...
//     }, {.life = 3});
//
//     world::CastActs::run(server, "chat.say", {.cast = id});                 // at once (a test)
//     world::CastActs::answer(server, "friends.accept", {.cast = id, .target = me});  // after the cast's delay
//
// Answers falling due are kept in the database, so a restart of the stand-in keeps them; a ticker runs them as the
// server's clock passes their time, in that order.
#include <cstdint>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace nf::server {

class Server;

namespace world {

/// One thing a cast player does: who, to whom (a player, a guild, a position: the act says), and what with.
struct Act {
    std::int64_t cast = 0;
    std::int64_t target = 0;
    std::string text{};
    /// For the act's own choices (which line, which hero): the same seed makes the same choice.
    std::uint32_t seed = 0;
};

struct ActOptions {
    /// How often the cast does it on its own when the server lives (./play), against the other acts; 0: never.
    int life = 0;
};

class CastActs {
public:
    using Run = std::function<void(Server&, const Act&)>;
    /// Registers an act under its name (feature.verb); one file, at start-up.
    static bool add(std::string name, Run run, ActOptions options = {},
                    std::source_location where = std::source_location::current());
    /// Does the act now. False when no act has that name or the cast id is no cast player.
    static bool run(Server& server, std::string_view name, const Act& act);
    /// Does the act at a time on the server's clock (seconds), kept until then.
    static void at(Server& server, double time, std::string_view name, const Act& act);
    /// Does the act after the cast player's own delay (its row's reply_delay) from now.
    static void answer(Server& server, std::string_view name, const Act& act);
    /// The names registered, in order (the debug request lists them).
    static std::vector<std::string> names();

    /// Runs the answers due by now; the ticker calls it, and a test after it moves the clock.
    static void runDue(Server& server);
    /// One step of the cast's own life: a seeded choice of act and cast player, every `lifePeriod` seconds of the
    /// server's clock when the server was started with a life seed (ServerConfig::castLife).
    static void live(Server& server);
};

}  // namespace world
}  // namespace nf::server
