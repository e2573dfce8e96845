#include "framework/core/Game.h"

#include "framework/core/EnteredGame.h"

namespace nf {
namespace {
// The single pointer to the running game; every other piece of state hangs off it.
Game* g_current = nullptr;
// Diagnostics only: how many services exist, so tests can see that a restart leaves none behind.
std::size_t g_liveServices = 0;
}  // namespace

Service::Service() { ++g_liveServices; }
Service::Service(const Service&) { ++g_liveServices; }
Service::~Service() { --g_liveServices; }
std::size_t Service::liveCount() { return g_liveServices; }

Game::Game() : previous_(g_current) { g_current = this; }

Game::~Game() {
    // Reverse order of construction; a service being destroyed can no longer be found.
    while (!services_.empty()) {
        for (const auto& type : services_.back().types) byType_.erase(type);
        services_.back().service.reset();
        services_.pop_back();
    }
    // A game kept aside (EnteredGame) is not current when it goes: the one current then stays current.
    if (g_current == this) g_current = previous_;
}

Game& Game::current() {
    if (!g_current) throw std::logic_error("Game: no game is running");
    return *g_current;
}

bool Game::exists() { return g_current != nullptr; }

EnteredGame::EnteredGame(Game* game) : previous_(g_current) { g_current = game; }

EnteredGame::~EnteredGame() { g_current = previous_; }

void Game::registerAs(std::type_index type, void* service) {
    if (!byType_.emplace(type, service).second)
        throw std::logic_error(std::string("Game: service registered twice: ") + type.name());
}

}  // namespace nf
