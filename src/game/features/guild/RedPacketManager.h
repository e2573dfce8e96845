#pragma once
// The guild's red packets. Not built yet: what other features ask of them answers "none"; callers reach them
// through askFeature, which gives the same while the game has no such manager.
#include <cstdint>
#include <optional>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::guild {

/// The bonus that a red packet sent in the guild grants while it runs: its packet's id.
struct SendAttribute {
    std::optional<int> id;
};

class RedPacketManager final : public Manager {
public:
    /// The running bonus began or ended.
    static constexpr Event<> RECEIVE_SEND_ATTRIBUTE_BRUSH{"RedPacketManager.RECEIVE_SEND_ATTRIBUTE_BRUSH"};

    /// Whether a red packet's bonus runs now (its end announced by RECEIVE_SEND_ATTRIBUTE_BRUSH).
    bool IsHaveSendAttri() {
        notBuilt("guild red packets");
        return false;
    }
    /// A red packet waits to be opened in the guild channel.
    bool checkRedPoint() const {
        notBuilt("guild red packets");
        return false;
    }
    /// The luck ranking of a packet, the red-packet screen, and grabbing a packet.
    void openLuckRankLayer(std::int64_t /*gmId*/) { notBuiltOpener("guild red packets"); }
    void openMainLayer() { notBuiltOpener("guild red packets"); }
    void requestGetRedPacket(std::int64_t /*gmId*/) { notBuiltOpener("guild red packets"); }
    /// The running bonus, none while none runs.
    std::optional<SendAttribute> curSendData;
};

}  // namespace nf::guild
