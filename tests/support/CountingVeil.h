#pragma once
// The loading veil as a count of raises not yet lowered, for tests that ask whether a request's answer lifted it.
#include <algorithm>

#include "framework/core/Game.h"
#include "game/common/LoadingView.h"

namespace nf::test {

struct CountingVeil final : Service, LoadingView {
    void showLoading() override { ++up; }
    void hideLoading() override { up = std::max(0, up - 1); }
    void showLongLoading() override { ++up; }
    void hideAllLoading() override { up = 0; }
    int up = 0;
};

}  // namespace nf::test
