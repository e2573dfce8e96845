/*
 * Gathers the steps filed by static objects and, when the game starts, sorts them, refuses clashes
 * and runs them; it also supplies steps with a clock and the user folder.
 */
#include "game/StartSteps.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/App.h"

namespace nf::init {

namespace {

struct Step {
    int place;
    const char* name;
    StepFn run;
};

std::vector<Step>& steps() {
    // A function-local static is built on first use, so StartStep objects in other units can file
    // into it during static initialisation, whichever unit comes first.
    static std::vector<Step> all;
    return all;
}

}  // namespace

StartStep::StartStep(int place, const char* name, StepFn run) { steps().push_back(Step{place, name, run}); }

void runStartSteps(Game& game, model::ManagerRegistry& registry) {
    std::vector<Step> ordered = steps();
    std::sort(ordered.begin(), ordered.end(), [](const Step& a, const Step& b) { return a.place < b.place; });
    // Sorting puts equal places side by side, so comparing neighbours finds every clash before a
    // single step has run: places 10, 20, 20 throw at i = 2.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        if (ordered[i].place == ordered[i - 1].place)
            throw std::logic_error(std::string("start steps ") + ordered[i - 1].name + " and " + ordered[i].name +
                                   " share place " + std::to_string(ordered[i].place));
    for (const Step& step : ordered) step.run(game, registry);
}

std::function<double()> deviceClock(Game& game) {
    auto* director = game.find<Director>();
    const double epoch = static_cast<double>(std::time(nullptr));
    if (!director) return [epoch] { return epoch; };
    const double origin = director->clock().now();
    // With epoch 1000 and origin 5, a director clock at 8 gives 1003. The returned function holds
    // the director's pointer, so it must not outlive the director.
    return [director, epoch, origin] { return epoch + director->clock().now() - origin; };
}

std::string userDir() {
    const auto* app = App::current();
    return app ? app->options().userDir.string() : std::string();
}

}  // namespace nf::init
