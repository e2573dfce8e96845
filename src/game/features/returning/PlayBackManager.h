#pragma once
// The returning-player event as the rest of the game sees it. What others ask of it is declared here; until it is
// built it answers closed.
#include <cstdint>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::returning {

class PlayBackManager final : public Manager {
public:
    /// A lapsed friend was called back.
    static constexpr Event<> ZHAOHUISUCCESS{"PlayBackManager.ZHAOHUISUCCESS"};

    /// Within seven days of the player's return.
    bool playerBackOpenSatus() const {
        notBuilt("returning players");
        return false;
    }
    /// The return gift or a recall task's reward waits.
    bool checkRedPoint() const {
        notBuilt("returning players");
        return false;
    }
    /// A lapsed friend that the player may call back (level, last login in milliseconds).
    bool playerNeedBeCallBack(std::int64_t /*playerId*/, int /*level*/, std::int64_t /*lastLoginTime*/) const {
        notBuilt("returning players");
        return false;
    }
    /// Calls a lapsed friend back.
    void requestRecallPlayer(std::int64_t /*playerId*/) { notBuilt("returning players"); }
    /// Opens the event's main screen, queued.
    void showPlayerBackMainLayer() { notBuiltOpener("returning players"); }
};

}  // namespace nf::returning
