#pragma once
// The server championship's weekly race: three knock-out rounds on one day, with bets, while the championship reports
// status 5. Its games are battles the server computed and keeps by id; the guild war's records replay theirs here too.
#include <cstdint>

#include "game/common/Manager.h"

namespace nf::tournaments {

class WeekRaceManager final : public Manager {
public:
    void restart() override {}

    /// Plays a decided game's replay.
    void requestPlayVideo(std::int64_t replayId);
};

}  // namespace nf::tournaments
