#pragma once
// What the server keeps of its world besides the database: the cast, read once from the content, and where the
// cast's own life stands.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "world/Cast.h"
#include "world/CastActs.h"

namespace nf::server {

class Server;

namespace world {

/// Cast acts asked for by the debug request, handed from the HTTP services' thread to the server's own, which runs
/// them at its next poll.
class DebugActs {
public:
    /// Queues an act; the future says whether it was done.
    std::future<bool> ask(std::string name, Act act);
    /// Runs what was asked, in order (the server's thread).
    void serve(const std::function<bool(const std::string&, const Act&)>& run);

private:
    struct Asked {
        std::string name;
        Act act;
        std::promise<bool> done;
    };
    std::mutex lock_;
    std::deque<std::unique_ptr<Asked>> asked_;
};

class World {
public:
    explicit World(Server& server) : server_(server) {}
    /// The cast, read at the first use.
    const Cast& cast();
    /// A cast player's power, weighed by weigh at the first ask and kept (weighing a line-up takes the hero model's
    /// whole count, too slow to do for the whole cast at each start).
    std::int64_t castPower(std::int64_t playerId, const std::function<std::int64_t()>& weigh);
    /// The generator of the cast's own life, seeded by the server's life seed.
    std::mt19937& lifeChoices() { return life_; }
    /// Lets the cast live on its own from now on, an act every period seconds of the server's clock, its choices
    /// seeded: the server does it at its start when its configuration has a life seed; a test that plays beside the
    /// cast may do it later.
    void live(std::uint32_t seed, double period) {
        life_.seed(seed);
        lifePeriod = period;
        lastLived.reset();
    }
    /// The seconds between two acts of the cast's own life; absent while the cast acts only when asked.
    std::optional<double> lifePeriod;
    /// When the cast last acted on its own, on the server's clock; absent before the first act.
    std::optional<double> lastLived;
    DebugActs& debugActs() { return debug_; }
    /// Seconds the server's clock was moved ahead by hand (the debug request POST /debug/clock); Server::now adds
    /// them.
    double clockAhead() const { return clockAhead_.load(); }
    /// Moves the clock ahead (never back: days, resets and timetables are counted from it) and keeps the move in the
    /// data folder, so that a restart keeps the moved date. Any thread may call it.
    void moveClock(double seconds);
    /// Reads the kept move, as the server starts.
    void readClock();

private:
    Server& server_;
    std::atomic<double> clockAhead_ = 0;
    std::optional<Cast> cast_;
    std::map<std::int64_t, std::int64_t> castPowers_;
    std::mt19937 life_;
    DebugActs debug_;
    friend class nf::server::Server;
};

}  // namespace world
}  // namespace nf::server
