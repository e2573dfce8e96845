#pragma once
// The game's input: the engine's router, owned by the Game so that every handler a screen registers goes with the
// game at a restart. The frame loop hands it the platform's events.
#include "engine/InputRouter.h"
#include "framework/core/Game.h"

namespace nf {

class InputService final : public Service {
public:
    engine::InputRouter& router() { return router_; }

private:
    engine::InputRouter router_;
};

}  // namespace nf
