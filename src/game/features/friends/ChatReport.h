#pragma once
// The dialogs that act on another player met in chat: the report with one of three reasons, the mute with one of
// three durations (for a player who has the right), and the sender-actions panel that leads to them and offers
// friendship and a guild invitation. The answers are the chat model's.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::friends {

class ChatReport final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.chat.ChatReport";
    static constexpr std::string_view kLayout = "friends/ChatReport";
    enum Reason { Cheat = 1, Advertising = 2, Chat = 3 };

    ChatReport();
    void setPlayer(std::int64_t playerId) { playerId_ = playerId; }
    void registerEvents() override;

private:
    void report(Reason reason);
    std::int64_t playerId_ = 0;
};

class ChatBanned final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.chat.ChatBanned";
    static constexpr std::string_view kLayout = "friends/ChatBanned";
    enum Duration { None = 0, Hour = 1, Day = 2, Forever = 3 };

    ChatBanned();
    void setData(std::int64_t playerId, std::string playerName);
    void registerEvents() override;
    Duration selected() const { return selectIdx; }

private:
    void choose(Duration duration);
    void onOk();

    std::int64_t playerId_ = 0;
    std::string playerName_;
    Duration selectIdx = None;
};

class ChatOperatePanel final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.chat.ChatOperatePanel";
    static constexpr std::string_view kLayout = "friends/OperationPanel";
    /// The property bit of the right to mute.
    static constexpr int kMuteRight = 2;

    ChatOperatePanel();
    /// With the mute right the panel offers mute in place of report.
    void setModelType(int properties, std::int64_t playerId, std::string playerName);
    void setFriendID(std::int64_t playerId, int level);
    void setCanInvite(bool can);
    void setIsHasFaction(bool hasGuild);
    void registerEvents() override;

private:
    std::int64_t friendID = 0, playerId_ = 0;
    int friendLevel = 0;
    std::string playerName_;
};

}  // namespace nf::friends
