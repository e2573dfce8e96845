#pragma once
// The game's start in steps. Each area of the game files the step that builds its services and managers, with its
// place in the one order of the start, from a unit of its own (a static StartStep); gameInit runs them by place. So a
// new area touches no shared list, and no one file compiles every feature's wiring. A service may use those of
// earlier steps in its constructor; all are destroyed in reverse order at a restart or at the end.
#include <functional>
#include <string>

namespace nf {
class Game;
namespace model {
class ManagerRegistry;
}
}  // namespace nf

namespace nf::init {

using StepFn = void (*)(Game& game, model::ManagerRegistry& registry);

/// Files a step at its place; lower places run first. Two steps at one place stop the start with an error.
struct StartStep {
    StartStep(int place, const char* name, StepFn run);
};

/// Runs every filed step in the order of their places.
void runStartSteps(Game& game, model::ManagerRegistry& registry);

/// The device's clock: the system's at the start, moved on by the director's clock, so that a stepped clock moves it.
std::function<double()> deviceClock(Game& game);

/// The user folder of the running application, or empty where none runs.
std::string userDir();

}  // namespace nf::init
