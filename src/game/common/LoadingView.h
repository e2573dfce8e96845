#pragma once
// The loading veil as managers see it: counted raises and lowers. The screens implement it and register it in the
// Game under this type; until one is registered, the calls do nothing.
#include "framework/core/Game.h"

namespace nf {

class LoadingView {
public:
    virtual ~LoadingView() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    /// The long wait of connecting and logging in, counted like the short one.
    virtual void showLongLoading() = 0;
    /// Takes every count down at once.
    virtual void hideAllLoading() = 0;
};

/// The registered view, or null.
inline LoadingView* loadingView() { return Game::exists() ? Game::current().find<LoadingView>() : nullptr; }

}  // namespace nf
