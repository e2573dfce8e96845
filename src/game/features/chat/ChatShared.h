#pragma once
// What the chat's and the notices' managers and cells share: the clock, the VIP levels whose badge is animated, and
// the level that marks the system's red packet message.
#include "framework/core/Game.h"
#include "game/data/TimeUtil.h"
#include "game/model/MainPlayer.h"

namespace nf::chat {

/// The server's time in seconds, the device's before the player is loaded.
inline double nowSeconds() {
    auto* p = Game::current().find<model::MainPlayer>();
    return p ? p->getNowtime() : data::GetGameTime();
}

/// The VIP levels shown with an animated badge, first to last.
inline constexpr int kFirstAnimatedVip = 16, kLastAnimatedVip = 18;

/// The sender level of the system's red packet message.
inline constexpr int kSystemRedPacketLevel = 10086;

}  // namespace nf::chat
