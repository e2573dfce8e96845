#pragma once
// Chat. Not built yet: what other features call of it answers "nothing" or "closed"; callers reach it through
// askFeature and openFeature, which give the same while the game has no such manager.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::chat {

/// One chat line as received: its sender (none or 0 for the system's lines), channel, sender's name and text.
struct ChatLine {
    std::optional<std::int64_t> playerId;
    int chatType = 0;
    std::string name, content;
};

class ChatManager final : public Manager {
public:
    /// A chat line arrived.
    static constexpr Event<> ShowBubbleMsg{"ChatManager.ShowBubbleMsg"};

    /// The last line received, none after a reset.
    std::optional<ChatLine> getLatestMsg() const {
        notBuilt("chat");
        return std::nullopt;
    }
    /// Unread chat in any channel but the first.
    bool isHaveNewChat() const {
        notBuilt("chat");
        return false;
    }
    void showChatLayer() { notBuiltOpener("chat"); }
};

}  // namespace nf::chat
