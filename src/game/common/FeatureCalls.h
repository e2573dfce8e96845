#pragma once
// Calls from one feature into another through the other's manager.
#include <string_view>

#include "framework/core/Game.h"
#include "game/common/NothingOpened.h"

namespace nf {

/// Runs an opener on a feature's manager; a game without that manager opens nothing (`nothingOpened`).
template <class M, class F>
void openFeature(std::string_view feature, F&& open) {
    if (M* manager = Game::exists() ? Game::current().find<M>() : nullptr)
        open(*manager);
    else
        nothingOpened(feature);
}

/// Asks a feature's manager; a game without that manager gets the closed or empty answer.
template <class M, class R, class F>
R askFeature(R closed, F&& ask) {
    M* manager = Game::exists() ? Game::current().find<M>() : nullptr;
    return manager ? static_cast<R>(ask(*manager)) : closed;
}

}  // namespace nf
