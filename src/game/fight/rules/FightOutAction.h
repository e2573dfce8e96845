#pragma once
// The instant player of skip mode: every step of an action applied inside Execute, in the instant order, with
// nothing shown; it ends the action there, so the rest of a skipped fight runs before Execute returns.
#include "game/fight/rules/FightPlayback.h"

namespace nf::fight {

class FightOutAction final : public FightPlayback {
public:
    FightOutAction(FightActionPtr record, FightPlaybackHost& host);
    bool Execute() override;
};

}  // namespace nf::fight
