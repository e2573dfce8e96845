#include "game/features/tournaments/MultiServerFightManager.h"

#include "game/common/NotBuilt.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

namespace {
constexpr int kScoreStage = 2, kFinalStage = 4;
}

MultiServerFightManager::MultiServerFightManager() {
    addProto(&MultiServerFightManager::onState);
    restart();
}

void MultiServerFightManager::restart() {
    activityState_ = 0;
    lastActivityState_.reset();
}

void MultiServerFightManager::openCurrLayer() { notBuiltOpener("tournaments"); }

void MultiServerFightManager::onBtnReportClick(std::int64_t replayId) {
    showLoading();
    send(c2s::WATCH_CROSS_SERVER_BATTLE_REPLAY{replayId});
}

void MultiServerFightManager::onState(const s2c::CURRENT_STATE& message) {
    const int stage = message.state.value_or(0);
    if (!lastActivityState_) {
        activityState_ = stage;
    } else if (stage == *lastActivityState_) {
        if (stage == kScoreStage || stage == kFinalStage) dispatch(getGrandUpdate);
        return;
    }
    // A change: the stage before it is remembered, so the next announcement of the same stage counts once more.
    // The stage screens, which would show the new stage, come with the tournament.
    lastActivityState_ = activityState_;
    activityState_ = stage;
    dispatch(updateActivityState);
}

}  // namespace nf::tournaments
