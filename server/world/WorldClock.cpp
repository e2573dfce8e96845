// The server's clock moved ahead by hand, and where the move is kept: "clock_ahead" in the data folder, the seconds
// as text.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Server.h"
#include "world/World.h"

namespace nf::server::world {
namespace {

std::filesystem::path clockFile(const Server& server) { return server.config().data / "clock_ahead"; }

}  // namespace

void World::moveClock(double seconds) {
    if (!(seconds > 0)) return;
    const double ahead = clockAhead_.load() + seconds;
    clockAhead_.store(ahead);
    const auto path = clockFile(server_);
    const auto tmp = path.string() + ".tmp";
    std::ofstream(tmp) << fmt::format("{:.3f}\n", ahead);
    std::error_code error;
    std::filesystem::rename(tmp, path, error);
    if (error) std::fprintf(stderr, "[server] the moved clock is not kept: %s\n", error.message().c_str());
}

void World::readClock() {
    double ahead = 0;
    if (std::ifstream kept(clockFile(server_)); kept >> ahead && ahead > 0) clockAhead_.store(ahead);
}

}  // namespace nf::server::world
