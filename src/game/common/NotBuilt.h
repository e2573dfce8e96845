#pragma once
// Calls into features that are not built yet. Their manager headers declare the operations that others call, with
// bodies that say so once in the log and give the closed or empty answer; an opener also tells the player.
#include <string_view>

#include "framework/core/Game.h"

namespace nf {

/// Logs, once per feature and game, that a feature was asked for before it exists.
void notBuilt(std::string_view feature);
/// The same for an opener: the player is told that the function will open later.
void notBuiltOpener(std::string_view feature);

/// Runs an opener on a feature's manager; while the game has none, the player is told the function opens later.
template <class M, class F>
void openFeature(std::string_view feature, F&& open) {
    if (M* manager = Game::exists() ? Game::current().find<M>() : nullptr)
        open(*manager);
    else
        notBuiltOpener(feature);
}

/// Asks a feature's manager; while the game has none, the closed or empty answer.
template <class M, class R, class F>
R askFeature(R closed, F&& ask) {
    M* manager = Game::exists() ? Game::current().find<M>() : nullptr;
    return manager ? static_cast<R>(ask(*manager)) : closed;
}

}  // namespace nf
