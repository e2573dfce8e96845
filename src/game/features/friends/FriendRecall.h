#pragma once
// The popup in which the player calls a lapsed friend back; the call itself is the returning-player event's.
#include <cstdint>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::friends {

class FriendRecall final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.friends.FriendRecall";
    static constexpr std::string_view kLayout = "friends/FriendRecall";

    FriendRecall();
    static FriendRecall& open(std::int64_t playerId);

    void setPlayer(std::int64_t playerId) { playerId_ = playerId; }
    void registerEvents() override;

private:
    std::int64_t playerId_ = 0;
};

}  // namespace nf::friends
