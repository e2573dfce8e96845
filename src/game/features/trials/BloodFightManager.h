#pragma once
// The bloody battle: a run of stages fought by a line-up of its own whose hit points carry over. What others ask of
// it is declared here; until it is built its line-up stays empty and nothing announces a change.
#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"

namespace nf::trials {

class BloodFightManager final : public Manager {
public:
    /// The bloody-battle line-up changed: a whole line-up arrived or one change was applied.
    static constexpr Event<> UPDATE_GENERRAL_LIST{"BloodFightManager.UPDATE_GENERRAL_LIST"};

    /// The bloody-battle line-up itself (position 1-9 to an own hero's or the hired hero's id).
    lineup::LineupRecord& getList() { return strategylist; }

    /// Whether the sweep screen of the bloody battle is offered; a refusal for a stage not passed closes it.
    bool showQuickPassLayer = true;

private:
    lineup::LineupRecord strategylist;
};

}  // namespace nf::trials
