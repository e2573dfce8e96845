#include "game/features/tournaments/WeekRaceManager.h"

#include "messages/tournaments.h"

namespace nf::tournaments {

void WeekRaceManager::requestPlayVideo(std::int64_t replayId) {
    showLoading();
    send(c2s::WATCH_SERVER_BATTLE_REPLAY{replayId});
}

}  // namespace nf::tournaments
