#pragma once
// Chat: the channels (public, cross-server, the private conversation on show, guild, GM) with their send rules, the
// private partners with a cache of each conversation, the unread marks, the latest line for the town's strip, the
// emoticon markup, and the chat window's opening. Other features put their entries into the guild channel.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/ChatButtonSource.h"
#include "game/common/Manager.h"
#include "game/features/chat/ChatMessage.h"

namespace s2c {
struct CHAT_RECEIVE;
struct CHAT_MSG_RESULT;
struct PRIVATE_CHAT_LIST;
struct SWAP_CHAT_PLAYER;
struct NEW_PRIVATE_CHAT_MESSAGE;
struct GAG_PLAYER_RESULT;
struct REPORT_PLAYER_RESULT;
struct GAG_PLAYER;
struct GAIN_CHAT_INFO_RESP;
}  // namespace s2c

namespace nf::chat {

using Channel = std::vector<ChatMessage>;
/// Emoticon code and its markup, in table order.
using SmileConfig = std::vector<std::pair<std::string, std::string>>;

/// The current private partner: a friend's id and name, or only an id.
struct ChatPartner {
    std::int64_t playerId = 0;
    std::optional<std::string> name;
};

/// Whether a date separator goes between two lines: their days differ in UTC+8 (year and day of the year).
bool daysDiffer(std::int64_t earlierMs, std::int64_t laterMs);
/// Appends an entry with the bound and the date separator of the chat channels.
void pushMsg(Channel& channel, ChatMessage entry);
/// The mute notice's text for so many seconds left.
std::string muteNoticeText(int seconds);

class ChatManager final : public Manager, public ChatButtonSource {
public:
    static constexpr std::size_t MessageMax = 256;
    static constexpr double kCoolDownSeconds = 30;
    /// Mark indexes.
    static constexpr int kGangMark = 2, kPrivateMark = 3;
    /// Side indexes of the window.
    static constexpr int kSidePublic = 1, kSideGang = 2, kSideServer = 3, kSidePrivate = 4, kSideTeam = 5;
    static constexpr const char* kSpeakerGoodsIdKey = "Chat.Broadcast.GoodsId";
    static constexpr const char* kServerSpeakerGoodsIdKey = "Chat.ServerBroadcast.GoodsId";

    static constexpr Event<> NewMessage{"ChatManager.NewMessage"};
    /// 2 for a line, 4 for a private-message notice.
    static constexpr Event<int> ShowBubbleMsg{"ChatManager.ShowBubbleMsg"};
    static constexpr Event<int> NewMarkChange{"ChatManager.NewMarkChange"};
    static constexpr Event<> PrivateChatListUpdated{"ChatManager.PrivateChatListUpdated"};
    static constexpr Event<> PrivateChatRedPoint{"ChatManager.PrivateChatRedPoint"};
    static constexpr Event<> GangChatRedPoint{"ChatManager.GangChatRedPoint"};
    static constexpr Event<> PublicChatRedPoint{"ChatManager.PublicChatRedPoint"};

    ChatManager();

    // Sending; the text as typed.
    bool sendChatMessage(int chatType, const std::string& text);
    bool sendPublic(const std::string& text);
    bool sendServerPublic(const std::string& text);
    void sendFriend(const std::string& text);
    void sendGang(const std::string& text);
    void sendGM(const std::string& text);
    void send(int chatType, const std::string& text, std::optional<std::string> targetName, std::int64_t targetId);

    // Channels.
    const Channel& getPublicList() const { return public_; }
    const Channel& getServerPublicList() const { return server_; }
    const Channel& getFriendList() const { return friend_; }
    const Channel& getGangList() const { return gang_; }
    const Channel& getGMList() const { return gm_; }
    /// The list of a chat type (none or 0: public); null for a type without one. The team type is the dungeon's
    /// invitations while one is pending, else the contest's team chat or invitations.
    const Channel* getMessageListByType(std::optional<int> chatType) const;

    // The team channel, which the team contest and the revenge dungeon share.
    /// The team side's rows: as many as the team list holds, each the dungeon's entry of that row when it has one
    /// (its team chat in a team, else its invitations), else the contest's.
    Channel teamRows() const;
    /// Whether either team feature wants the team side: the player is in its team or holds its invitation.
    static bool teamSideNeeded();
    /// Whether the player is in a team of either feature.
    static bool inAnyTeam();
    static void clearTeamRedStates();

    // Adding.
    void addReceive(ChatMessage record, bool history = false);
    void addGang(ChatMessage record);
    void addRedPacketForGang(const RedPacketRecord* packet, bool notify);
    void addRedPacketListForGang(const std::vector<RedPacketRecord>& packets);
    void addInviteFactionData(std::int64_t playerId);
    void hideGuildInviteButtons(std::int64_t guildId);
    void clearGangChat();
    static ChatMessage fromRedPacket(const RedPacketRecord& packet);

    // Speakers.
    int getSpeakerNumber() const;
    int getServerSpeakerNumber() const;

    // Emoticons.
    const SmileConfig& getSmileConfig() const { return smileConfig_; }
    /// The paragraph of a chat line around one "%s".
    static const std::string& getPublicStr();

    // Private chat.
    void requestPrivateChatList();
    const std::vector<std::int64_t>& getPrivateChatList() const { return privateChatList_; }
    void swapCurrentChatPlayer(std::int64_t playerId);
    void setChatFriendInfo(std::optional<ChatPartner> partner) { chatFriendInfo_ = std::move(partner); }
    const std::optional<ChatPartner>& getChatFriendInfo() const { return chatFriendInfo_; }
    void clearFriendChat();
    void switchFriendMessagesByID(std::int64_t playerId);
    void showPrivateChatRedPoint();
    void hidePrivateChatRedPoint() { newMark_.erase(kPrivateMark); }
    const std::vector<std::int64_t>& getNewMessageList() const { return newMessageList_; }
    void removeNewMessageByID(std::int64_t playerId);
    /// Forgets a partner: its unread marks and its place in the partner list (a deleted friend).
    void removePartner(std::int64_t playerId);

    // Marks.
    bool isHaveNewChat() const;
    bool hasNewChat() const override { return isHaveNewChat(); }
    void openChat() override { showChatLayer(); }
    bool isHaveNewChatForIndex(int index) const { return newMark_.contains(index); }
    void onIntoChatLayer(int index);

    // The window.
    void openMainLayer(int side);
    void showChatLayer();
    /// The window on the private side with that friend chosen (the information popup's private chat).
    void openPrivateChat(std::int64_t playerId);
    bool checkInChatLayer() const { return windowOpen_; }
    /// The window tells which channel it shows while open; closed, it calls windowClosed. A window that goes after
    /// another has opened leaves the newer one registered.
    void windowOpened(int selectedChannel, const void* window = nullptr) {
        windowOpen_ = true;
        window_ = window;
        selectedChannel_ = selectedChannel;
    }
    void setSelectedChannel(int channel) { selectedChannel_ = channel; }
    int selectedChannel() const { return selectedChannel_; }
    void windowClosed(const void* window = nullptr) {
        if (window && window != window_) return;
        windowOpen_ = false;
        window_ = nullptr;
    }
    /// The window's state that every window shares: the selected side and whether the private panel is out.
    int windowSide = kSidePublic;
    bool privatePanelOut = false;

    std::optional<ChatMessage> getLatestMsg() const { return latestMsg_; }
    void requestHistoryChat(int chatType);
    /// Logout and a fresh login: nothing of the account stays.
    void restart() override;
    /// A re-login to the same account: the channels refill, marks, partners and the conversations' cache stay.
    void reload();

    /// Desktop builds keep history replies; a phone build of one platform drops them.
    bool dropHistoryReplies = false;

private:
    void chatReceive(const s2c::CHAT_RECEIVE& message);
    void chatMsgResult(const s2c::CHAT_MSG_RESULT& message);
    void onPrivateChatList(const s2c::PRIVATE_CHAT_LIST& message);
    void onSwapChatPlayer(const s2c::SWAP_CHAT_PLAYER& message);
    void onNewPrivateChatMessage(const s2c::NEW_PRIVATE_CHAT_MESSAGE& message);
    void onGagPlayerResult(const s2c::GAG_PLAYER_RESULT& message);
    void onReportPlayerResult(const s2c::REPORT_PLAYER_RESULT& message);
    void onGagPlayerInSystem(const s2c::GAG_PLAYER& message);
    void recvHistoryChat(const s2c::GAIN_CHAT_INFO_RESP& message);

    void addPublic(ChatMessage record);
    void addFriend(ChatMessage record);
    /// A public or cross-server send's shared rules from the empty text on; false refused.
    bool passesRepeatAndCoolDown(const std::string& text, const std::string& last, double& sendTime);
    void fillMyMsg(const std::string& text);
    bool windowShows(int channel) const { return windowOpen_ && selectedChannel_ == channel; }

    Channel public_, server_, friend_, gang_, gm_;
    /// The dungeon's invitations as a channel, redrawn on each ask.
    mutable Channel dungeonInvitations_;
    std::map<int, bool> newMark_;
    std::vector<std::int64_t> privateChatList_, newMessageList_;
    std::map<std::int64_t, Channel> friendMessageCache_;
    std::optional<ChatPartner> chatFriendInfo_;
    bool isRequestPrivateChatList_ = false;
    std::map<int, bool> chatHistoryStatus_;
    std::optional<ChatMessage> latestMsg_;
    bool skipMark_ = true;
    std::string publicSendMessage_, serverPublicSendMessage_;
    double publicSendTime_ = 0, serverPublicSendTime_ = 0;
    ChatMessage myMsg_;
    bool needCloneMyMsg_ = false;
    SmileConfig smileConfig_;
    bool windowOpen_ = false;
    const void* window_ = nullptr;
    int selectedChannel_ = 1;
};

}  // namespace nf::chat
