#pragma once
// The codex of heroes: which heroes the player has met and at what star level. What others ask of it is declared
// here; until it is built the codex records nothing.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::codex {

class IllustrationManager final : public Manager {
public:
    /// Records a hero template at a star level.
    void updateZhuanJiByRoleId(int /*heroId*/, int /*starLevel*/) { notBuilt("codex"); }
};

}  // namespace nf::codex
