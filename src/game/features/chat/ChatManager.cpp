/*
 * Holds the rows of each chat channel and carries lines between the server, the other game
 * features and the chat window. Outgoing text passes sendChatMessage, which picks a channel's own
 * checks before the one send to the server. Incoming lines become ChatMessage records, go through
 * addReceive into a channel by way of pushMsg, and are announced by events that tell listeners to
 * redraw or show a red point. The marks depend on shared state: whether the window is open, which
 * channel it shows, and skipMark_, which stays set from a reload until the first live batch has
 * been stored. Private chat also needs chatFriendInfo_ set before lines arrive or are replayed,
 * because the per-partner cache is keyed by it.
 */
#include "game/features/chat/ChatManager.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/chat/ChatFriendsTableView.h"
#include "game/features/chat/ChatMainLayer.h"
#include "game/features/chat/ChatShared.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/chat/SmileTable.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"

namespace nf::chat {

using data::EnumChatType;

namespace {

/// The dungeon's invitations, oldest first, as channel entries.
Channel dungeonInvitations(const trials::ShiXinTaiManager& dungeon) {
    // Builds a fresh list of copies, and null entries are passed over, so the result can be
    // shorter than the dungeon's own list.
    Channel list;
    for (const auto& entry : dungeon.getRefuseSuccessMsg())
        if (entry) list.push_back(*entry);
    return list;
}
// A packet of this type is shown as a guild notice under the system's name; fromRedPacket makes
// the choice.
constexpr int kRedPacketSystemType = 1;
constexpr int kSystemRedPacketVip = 6;
constexpr int kRedPacketQuality = 4;
/// Property bits that lift the cool-down: 1, and 2 (also the mute right).
constexpr std::int64_t kNoCoolDownBits = 1 | 2;

int type(EnumChatType t) { return static_cast<int>(t); }

// Null when no game is running or it has no player yet, so callers must test the result before
// use.
model::MainPlayer* playerIfAny() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }

// Seconds, not milliseconds. Message timestamps are in milliseconds, so callers multiply by
// kMsPerSecond before storing this.
double gameNowSeconds() {
    auto* p = playerIfAny();
    return p ? p->getNowtime() : data::GetGameTime();
}

// The key names a constant whose resource ID is the item's ID. A missing bag and a missing item
// both count as 0.
int itemCount(const char* key) {
    auto* bag = Game::current().find<model::BagManager>();
    if (!bag) return 0;
    const auto item = bag->getItemById(data::ConstantData().getResID(key));
    return item ? item->getNum() : 0;
}

// True only when both requirements are missed, so either one opens the channel. With needs of
// level 30 and VIP 3, a level 10 player with VIP 3 may speak, and one with VIP 2 may not.
bool lacksLevel(const char* levelKey, const char* vipKey, int level, int vip) {
    const double needLevel = data::ConstantData().getValue(levelKey);
    const double needVip = data::ConstantData().getValue(vipKey);
    return level < needLevel && vip < needVip;
}

// If the text cannot be formatted with the value, the unformatted text is shown, so the player
// still gets a message.
void toastFormatted(std::string_view key, double value) {
    toastMessage(data::stringUtils::format(data::text(key), value).value_or(data::text(key)));
}

}  // namespace

bool daysDiffer(std::int64_t earlierMs, std::int64_t laterMs) {
    // The year counts too: the same date a year apart is another day.
    const auto a = data::GetCorrectDateRecord(static_cast<double>(earlierMs) / data::kMsPerSecond);
    const auto b = data::GetCorrectDateRecord(static_cast<double>(laterMs) / data::kMsPerSecond);
    return a.year != b.year || a.yday != b.yday;
}

// Appends one entry, first dropping the oldest row when the channel is full and adding a date
// separator when the day has changed. Entries must come oldest first, since only the last row is
// compared with the new one.
void pushMsg(Channel& channel, ChatMessage entry) {
    if (channel.size() >= ChatManager::MessageMax) channel.erase(channel.begin());
    // An empty channel gets no separator, and neither does one whose last row already is one, so
    // two never stand side by side. A row without a timestamp counts as time 0.
    if (!channel.empty() && !channel.back().spilt) {
        const auto last = channel.back().timestamp.value_or(0);
        if (daysDiffer(last, entry.timestamp.value_or(0))) {
            ChatMessage separator;
            separator.spilt = true;
            // The separator carries the day that has ended, not the one beginning. With a last
            // line on Monday and a new one on Tuesday, the row between them shows Monday's date
            // and closes Monday's messages.
            separator.timestamp = last;
            separator.expression = data::GetCorrectDate("%Y-%m-%d", static_cast<double>(last) / data::kMsPerSecond);
            channel.push_back(std::move(separator));
        }
    }
    channel.push_back(std::move(entry));
}

// Gives the mute's length in whole days once it reaches a day, otherwise in whole hours, dropping
// the remainder. The added second lifts a count just under a full unit: 7199 becomes 7200 and
// reads 2 hours, 86399 becomes 86400 and reads 1 day.
std::string muteNoticeText(int seconds) {
    constexpr int kHoursPerDay = 24;
    const int t = seconds + 1;
    const int hours = t / data::kSecondsPerHour;
    const int days = hours / kHoursPerDay;
    if (days > 0)
        return data::stringUtils::format(data::text("ChatManager_jubao_1"), days)
            .value_or(data::text("ChatManager_jubao_1"));
    return data::stringUtils::format(data::text("ChatManager_jubao_2"), hours)
        .value_or(data::text("ChatManager_jubao_2"));
}

// Fields not copied here, such as spilt, sourceID and the red packet IDs, keep their defaults;
// onSwapChatPlayer fills in sourceID afterwards.
ChatMessage ChatMessage::fromWire(const s2c::ChatMessage& w) {
    ChatMessage m;
    m.chatType = w.chatType;
    m.content = w.content;
    m.playerId = w.playerId;
    m.name = w.name;
    m.roleId = w.roleId;
    m.icon = w.icon;
    m.headPicFrame = w.headPicFrame;
    m.quality = w.quality;
    m.vipLevel = w.vipLevel;
    m.level = w.level;
    m.timestamp = w.timestamp;
    m.titleType = w.titleType;
    m.starHeroRanking = w.starHeroRanking;
    m.ladderGrade = w.ladderGrade;
    m.guildId = w.guildId;
    m.guildName = w.guildName;
    m.competence = w.competence;
    m.serverId = w.serverId;
    m.serverName = w.serverName;
    m.guideType = w.guideType;
    return m;
}

// Makes a line that no player sent: player and role are 0. It is stamped with the game's present
// time so that pushMsg can place it among the days like a received line.
ChatMessage ChatMessage::system(int chatType, std::string content, std::string name) {
    ChatMessage m;
    m.chatType = chatType;
    m.content = std::move(content);
    m.name = std::move(name);
    m.roleId = 0;
    m.playerId = 0;
    m.quality = 0;
    m.level = 1;
    m.timestamp = static_cast<std::int64_t>(gameNowSeconds() * data::kMsPerSecond);
    return m;
}

// Registers the handlers for the server's chat messages. A handler added to the class has to be
// registered here too, or its message will not reach it.
ChatManager::ChatManager() {
    addProto(&ChatManager::chatReceive);
    addProto(&ChatManager::chatMsgResult);
    addProto(&ChatManager::onPrivateChatList);
    addProto(&ChatManager::onSwapChatPlayer);
    addProto(&ChatManager::onNewPrivateChatMessage);
    addProto(&ChatManager::onGagPlayerResult);
    addProto(&ChatManager::onReportPlayerResult);
    addProto(&ChatManager::onGagPlayerInSystem);
    addProto(&ChatManager::recvHistoryChat);
    smileConfig_ = buildSmileConfig(SmileData());
}

// --- sending ---------------------------------------------------------------------------------------------------

bool ChatManager::sendChatMessage(int chatType, const std::string& text) {
    // Cleared on every send, so a result that arrives after a line to another channel does not add
    // an old private line again.
    needCloneMyMsg_ = false;
    switch (static_cast<EnumChatType>(chatType)) {
        case EnumChatType::Public:
            // Only the public and cross-server sends report a refusal to the caller. The other
            // channels show their own toast and still return true here.
            return sendPublic(text);
        case EnumChatType::Gang:
            sendGang(text);
            return true;
        case EnumChatType::GM:
            sendGM(text);
            return true;
        case EnumChatType::Server:
            return sendServerPublic(text);
        case EnumChatType::PrivateChat:
            sendFriend(text);
            // Prepares the player's own copy of the line. It is not shown yet: chatMsgResult adds
            // it to the channel once the server has answered.
            fillMyMsg(text);
            needCloneMyMsg_ = true;
            return true;
        case EnumChatType::Team:
            // The window refuses the team channel to a player without a team; the contest sends the line.
            if (auto* contest = Game::current().find<tournaments::KingOfWarManager>();
                contest && contest->checkIsInTeam())
                contest->sendTeamChatMsg(contest->getMyTeamId(), text);
            return true;
        default:
            return true;
    }
}

// The checks shared by the public and cross-server channels, each passing its own last text and
// last send time. The order matters: an empty or repeated line is refused before the clock is
// touched, even for players free of the cool-down.
bool ChatManager::passesRepeatAndCoolDown(const std::string& text, const std::string& last, double& sendTime) {
    if (text.empty()) return toastMessage(data::text("ChatManager_empty_msg")), false;
    if (text == last) return toastMessage(data::text("ChatManager_same_msg")), false;
    const auto bits = playerIfAny() ? playerIfAny()->getPlayerProperties().value_or(0) : 0;
    if ((bits & kNoCoolDownBits) != 0) return true;
    const double now = gameNowSeconds();
    const double elapsed = now - sendTime;
    // A refused try leaves sendTime alone, so pressing again does not lengthen the wait. With a
    // cool-down of 10 seconds and a last send 4 seconds ago, the toast shows 6.
    if (elapsed < kCoolDownSeconds) return toastFormatted("ChatManager_cd_msg", kCoolDownSeconds - elapsed), false;
    // The time is taken here, before the caller sends, so this check has to be the last one that
    // can refuse.
    sendTime = now;
    return true;
}

// Asks for level or VIP, then for a speaker item or a free turn, then for a new text outside the
// cool-down. The last step starts the cool-down, so a player refused for level or items is not
// made to wait as well.
bool ChatManager::sendPublic(const std::string& text) {
    auto* p = playerIfAny();
    // Without a player both values are 0, and the free turns below count as 0 too.
    const int level = p ? p->getLevel() : 0, vip = p ? p->getVipLevel() : 0;
    if (lacksLevel("Chat.Public.Level", "Chat.Public.VipLevel", level, vip))
        return toastFormatted("ChatManager_level_limit", data::ConstantData().getValue("Chat.Public.Level")), false;
    if (getSpeakerNumber() < 1 && (p ? p->getChatFreeTimes() : 0) <= 0)
        return toastMessage(data::text("ChatManager_no_tool")), false;
    if (!passesRepeatAndCoolDown(text, publicSendMessage_, publicSendTime_)) return false;
    send(type(EnumChatType::Public), text, std::nullopt, 0);
    // Remembered only after the send, so a text refused by an earlier check can be tried again
    // without being called a repeat.
    publicSendMessage_ = text;
    return true;
}

// Follows sendPublic with its own limits, speaker item, last text and clock, so speaking in one
// channel does not hold up the other. It also needs a player and the server's switch for this
// channel to be on.
bool ChatManager::sendServerPublic(const std::string& text) {
    auto* p = playerIfAny();
    if (!p || !p->getServerSwitchStatue(data::ServerSwitchType::ServerChat))
        return toastMessage(data::text("chat_serverChat_closed")), false;
    if (lacksLevel("Chat.Server.Level", "Chat.Server.VipLevel", p->getLevel(), p->getVipLevel()))
        return toastFormatted("ChatManager_level_limit2", data::ConstantData().getValue("Chat.Server.Level")), false;
    // With neither a speaker item nor a free turn left, the mall is opened at that item in place
    // of a toast, and nothing is sent.
    if (getServerSpeakerNumber() < 1 && p->getServerChatFreeTimes() <= 0) {
        const int item = data::ConstantData().getResID(kServerSpeakerGoodsIdKey);
        openFeature<mall::MallManager>("mall", [item](mall::MallManager& m) { m.checkShopOneKey(item); });
        return false;
    }
    if (!passesRepeatAndCoolDown(text, serverPublicSendMessage_, serverPublicSendTime_)) return false;
    send(type(EnumChatType::Server), text, std::nullopt, 0);
    serverPublicSendMessage_ = text;
    return true;
}

// Sends to the partner in chatFriendInfo_, who must be in the friend list at the moment of
// sending; otherwise a toast explains the refusal.
void ChatManager::sendFriend(const std::string& text) {
    if (text.empty()) return (void)toastMessage(data::text("ChatManager_empty_msg"));
    auto* friends = Game::current().find<friends::FriendManager>();
    if (!chatFriendInfo_ || !friends || !friends->isInFriendList(chatFriendInfo_->playerId))
        return (void)toastMessage(data::text("ChatManager_no_friend"));
    const auto* info = friends->getFriendInfoByID(chatFriendInfo_->playerId);
    // The friend list's name comes first because the partner record may hold none:
    // onNewPrivateChatMessage stores just the ID.
    send(type(EnumChatType::PrivateChat), text, info ? info->name : chatFriendInfo_->name.value_or(""),
         chatFriendInfo_->playerId);
}

// Refuses only an empty text; the repeat check and the cool-down do not apply to the guild.
void ChatManager::sendGang(const std::string& text) {
    if (text.empty()) return (void)toastMessage(data::text("ChatManager_empty_msg"));
    send(type(EnumChatType::Gang), text, std::nullopt, 0);
}

void ChatManager::sendGM(const std::string& text) {
    if (text.empty()) return (void)toastMessage(data::text("ChatManager_empty_msg"));
    send(type(EnumChatType::GM), text, std::nullopt, 0);
}

void ChatManager::send(int chatType, const std::string& text, std::optional<std::string> targetName,
                       std::int64_t targetId) {
    // The qualified name is needed because this class's own send hides the base's. Channels
    // without a single receiver pass no name and the target 0.
    Manager::send(c2s::CHAT{chatType, text, std::move(targetName), targetId});
}

// Rebuilds the player's own private line from current data in the form of a received one. Without
// a player myMsg_ stays as it was.
void ChatManager::fillMyMsg(const std::string& text) {
    auto* p = playerIfAny();
    if (!p) return;
    myMsg_.chatType = type(EnumChatType::PrivateChat);
    myMsg_.content = text;
    myMsg_.playerId = p->getPlayerId();
    myMsg_.name = p->getPlayerName();
    const int head = p->getHeadIconId();
    myMsg_.roleId = head;
    myMsg_.icon = head;
    int quality = 0;
    if (const auto* row = data::RoleData().objectByID(head)) quality = row->quality;
    // For a main hero's head, the quality of the hero the player owns replaces the table's. If
    // that hero is not found, the table's value stands.
    if (data::ProtagonistData().IsMainPlayer(head))
        if (auto* heroes = Game::current().find<model::CardRoleManager>())
            if (const auto own = heroes->getRoleById(p->getProfession())) quality = own->quality;
    myMsg_.quality = quality;
    auto* settings = Game::current().find<settings::SettingManager>();
    // A player who hides the VIP level gets the hidden tag in its place, so the own copy respects
    // the setting too.
    myMsg_.vipLevel = settings && !settings->isVipShow() ? settings::SettingManager::TAG_VIP_YINCANG : p->getVipLevel();
    myMsg_.level = p->getLevel();
    myMsg_.timestamp = static_cast<std::int64_t>(gameNowSeconds() * data::kMsPerSecond);
    myMsg_.headPicFrame = p->getHeadPicFrameId();
    // myMsg_ is reused from send to send, so the old title is dropped first and cannot survive
    // when the rankings are absent.
    myMsg_.titleType.reset();
    if (auto* ranks = Game::current().find<rankings::RankManager>())
        myMsg_.titleType = ranks->isInTen(p->getPlayerId());
    if (auto* stars = Game::current().find<arena::StarHeroManager>()) myMsg_.starHeroRanking = stars->getMyRank();
    if (auto* ladder = Game::current().find<tournaments::CrossZhengBaManager>())
        if (const auto grade = ladder->getMyChallengeInfo().grade) myMsg_.ladderGrade = *grade;
}

// --- receiving -------------------------------------------------------------------------------------------------

void ChatManager::addReceive(ChatMessage record, bool history) {
    // Kept for every record, including types that no channel stores.
    latestMsg_ = record;
    switch (static_cast<EnumChatType>(record.chatType.value_or(0))) {
        case EnumChatType::Public:
            addPublic(record);
            break;
        case EnumChatType::Gang:
            addGang(record);
            break;
        case EnumChatType::GM:
            pushMsg(gm_, record);
            break;
        case EnumChatType::PrivateChat:
            addFriend(record);
            break;
        case EnumChatType::Server:
            pushMsg(server_, record);
            // Replayed history goes into the channel without a notice, so old lines are not
            // announced as if they had just been said.
            if (!history)
                if (auto* notices = Game::current().find<NotifyManager>())
                    notices->addServerChatNotify(record.name.value_or(""), record.content.value_or(""),
                                                 record.vipLevel.value_or(0));
            break;
        // These lines are stored in no channel. They exist only as a notice, so from history they
        // leave nothing but latestMsg_ and the events below.
        case EnumChatType::VipDeclaration:
            if (!history)
                if (auto* notices = Game::current().find<NotifyManager>())
                    notices->addTuhaoChat(record.content.value_or(""), 1, record.name.value_or(""),
                                          record.vipLevel.value_or(0));
            break;
        default:
            break;
    }
    dispatch(NewMessage);
    dispatch(ShowBubbleMsg, 2);
}

void ChatManager::addPublic(ChatMessage record) {
    pushMsg(public_, std::move(record));
    // The red point is raised only while the window is open on another channel; a closed window
    // gets none from here.
    if (!skipMark_ && windowOpen_ && selectedChannel_ != type(EnumChatType::Public)) dispatch(PublicChatRedPoint);
}

void ChatManager::addFriend(ChatMessage record) {
    // Cached under the current partner, not under the record's sender, so the player's own lines
    // and the partner's stay in one conversation. The cache takes a copy first, because the next
    // line moves the record away.
    if (chatFriendInfo_) pushMsg(friendMessageCache_[chatFriendInfo_->playerId], record);
    pushMsg(friend_, std::move(record));
}

void ChatManager::addGang(ChatMessage record) {
    pushMsg(gang_, std::move(record));
    // The row is stored in any case; only the marks are held back while skipMark_ is set.
    if (skipMark_) return;
    if (!windowOpen_) {
        // With the window closed the mark is only recorded, for isHaveNewChat to find. On another
        // channel it is recorded and announced, and on the guild channel itself a redraw is
        // enough.
        newMark_[kGangMark] = true;
    } else if (selectedChannel_ != type(EnumChatType::Gang)) {
        newMark_[kGangMark] = true;
        dispatch(GangChatRedPoint);
    } else {
        dispatch(NewMessage);
    }
}

void ChatManager::chatReceive(const s2c::CHAT_RECEIVE& message) {
    for (const auto& line : message.chat.value_or(std::vector<s2c::ChatMessage>{}))
        addReceive(ChatMessage::fromWire(line));
    // Cleared after the loop, so the first batch following a reload fills the channels without
    // marking them new. Later lines do raise marks.
    skipMark_ = false;
}

void ChatManager::chatMsgResult(const s2c::CHAT_MSG_RESULT& message) {
    // Only a result that names a player, and only while a private line is waiting, adds the own
    // copy.
    if (!message.playerId || !needCloneMyMsg_) return;
    // Cleared before the line is added, so a second result cannot add it twice.
    needCloneMyMsg_ = false;
    addReceive(myMsg_);
}

// --- guild channel ---------------------------------------------------------------------------------------------

ChatMessage ChatManager::fromRedPacket(const RedPacketRecord& packet) {
    ChatMessage m;
    const bool system = packet.type == kRedPacketSystemType;
    // A system packet keeps the notice type although addRedPacketForGang puts it in the guild
    // channel like the rest.
    m.chatType = type(system ? EnumChatType::FactionNotice : EnumChatType::Gang);
    m.content = packet.desc;
    m.playerId = packet.sendPlayer.playerId;
    m.roleId = packet.sendPlayer.icon;
    m.icon = packet.sendPlayer.icon;
    m.quality = kRedPacketQuality;
    m.name = packet.sendPlayer.name;
    m.vipLevel = packet.sendPlayer.vipLevel;
    m.level = packet.sendPlayer.level;
    m.competence = packet.sendPlayer.competence;
    m.headPicFrame = packet.sendPlayer.frame;
    // The start time serves as the message time, and addRedPacketListForGang merges by it.
    m.timestamp = packet.startTime;
    m.guildId = packet.guildId;
    m.guildName = packet.guildName;
    m.starHeroRanking = packet.starHeroRanking;
    m.ladderGrade = packet.ladderGrade;
    m.redPacketGmId = packet.id;
    m.redPacketId = packet.redPacketId;
    // Runs after the sender's fields are filled, replacing name, level, VIP and frame with the
    // system's. Icon and role stay those the packet brought.
    if (system) {
        m.name = data::text("common_sys_notice");
        m.level = kSystemRedPacketLevel;
        m.vipLevel = kSystemRedPacketVip;
        m.headPicFrame.reset();
    }
    return m;
}

void ChatManager::addRedPacketForGang(const RedPacketRecord* packet, bool notify) {
    // A null packet adds no row, but the caller can still ask for the redraw events.
    if (packet) addGang(fromRedPacket(*packet));
    if (!notify) return;
    dispatch(NewMessage);
    dispatch(ShowBubbleMsg, 2);
}

// Merges the packets into the guild channel by time. Both lists must already be oldest first, and
// an empty packet list changes nothing and sends no event. The rows are taken as they are: this
// path does not go through pushMsg, so it neither trims nor adds separators.
void ChatManager::addRedPacketListForGang(const std::vector<RedPacketRecord>& packets) {
    if (packets.empty()) return;
    Channel merged;
    merged.reserve(packets.size() + gang_.size());
    std::size_t p = 0, g = 0;
    while (p < packets.size() || g < gang_.size()) {
        // On equal times the packet goes first. Packets at 10 and 30 with messages at 10 and 20
        // give packet 10, message 10, message 20, packet 30. A message without a time counts as 0.
        // Once one list is used up, the rest of the other follows.
        const bool takePacket =
            g >= gang_.size() || (p < packets.size() && packets[p].startTime <= gang_[g].timestamp.value_or(0));
        if (takePacket)
            merged.push_back(fromRedPacket(packets[p++]));
        else
            merged.push_back(gang_[g++]);
    }
    gang_ = std::move(merged);
    dispatch(NewMessage);
    dispatch(ShowBubbleMsg, 2);
}

void ChatManager::addInviteFactionData(std::int64_t playerId) {
    const auto guild = askFeature<guild::FactionManager>(std::optional<std::int64_t>{},
                                                         [](auto& g) { return g.getPersonalGuildId(); });
    if (!guild) return;
    // Adds the player's own guild to every public row that person wrote. Calling it twice adds the
    // guild twice, since nothing looks for an earlier entry.
    for (auto& entry : public_)
        if (entry.playerId && *entry.playerId == playerId) entry.invitationGuilds.push_back(*guild);
}

// A guildId of 0 hides the buttons on every guild row; any other value hides only those of that
// guild. The redraw event is sent even if no row changed.
void ChatManager::hideGuildInviteButtons(std::int64_t guildId) {
    for (auto& entry : gang_)
        if (entry.showInviteBtns && (guildId == 0 || entry.guildId.value_or(0) == guildId))
            entry.showInviteBtns = false;
    dispatch(NewMessage);
}

void ChatManager::clearGangChat() {
    gang_.clear();
    dispatch(NewMessage);
}

const Channel* ChatManager::getMessageListByType(std::optional<int> chatType) const {
    // No type and type 0 both mean the public channel. The pointers lead into live lists, so
    // callers must expect their rows to change with the next message.
    if (chatType.value_or(0) == 0) return &public_;
    switch (static_cast<EnumChatType>(*chatType)) {
        case EnumChatType::Public:
            return &public_;
        case EnumChatType::Gang:
            return &gang_;
        case EnumChatType::GM:
            return &gm_;
        case EnumChatType::PrivateChat:
            return &friend_;
        case EnumChatType::Server:
            return &server_;
        case EnumChatType::Team: {
            if (const auto* dungeon = Game::current().find<trials::ShiXinTaiManager>();
                dungeon && dungeon->isInvited()) {
                // The invitations are gathered into a member, so the returned pointer stays valid
                // after the call. The next such call overwrites them.
                dungeonInvitations_ = dungeonInvitations(*dungeon);
                return &dungeonInvitations_;
            }
            const auto* contest = Game::current().find<tournaments::KingOfWarManager>();
            return contest ? &contest->teamChannel() : nullptr;
        }
        default:
            return nullptr;
    }
}

// Returns its own copy of the rows. The list from getMessageListByType sets how many there are;
// each position is then filled from the dungeon's list, or from the contest's where the dungeon's
// is too short. With 3 rows, 1 dungeon line and 3 contest lines, row 0 is the dungeon's and rows 1
// and 2 are the contest's.
Channel ChatManager::teamRows() const {
    const auto* list = getMessageListByType(static_cast<int>(EnumChatType::Team));
    Channel rows = list ? *list : Channel{};
    const auto* contest = Game::current().find<tournaments::KingOfWarManager>();
    const auto* dungeon = Game::current().find<trials::ShiXinTaiManager>();
    const Channel contestList = contest ? contest->teamChannel() : Channel{};
    const Channel dungeonList = !dungeon                   ? Channel{}
                                : dungeon->checkIsInTeam() ? dungeon->getTeamChatMsg()
                                                           : dungeonInvitations(*dungeon);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < dungeonList.size())
            rows[i] = dungeonList[i];
        else if (i < contestList.size())
            rows[i] = contestList[i];
    }
    return rows;
}

bool ChatManager::teamSideNeeded() {
    return askFeature<tournaments::KingOfWarManager>(false, [](auto& k) { return k.checkNeedViewTeamBtn(); }) ||
           askFeature<trials::ShiXinTaiManager>(false, [](auto& d) { return d.checkNeedViewTeamBtn(); });
}

bool ChatManager::inAnyTeam() {
    return askFeature<tournaments::KingOfWarManager>(false, [](auto& k) { return k.checkIsInTeam(); }) ||
           askFeature<trials::ShiXinTaiManager>(false, [](auto& d) { return d.checkIsInTeam(); });
}

// Either feature may have raised its own flag, so both are lowered together.
void ChatManager::clearTeamRedStates() {
    if (auto* contest = Game::current().find<tournaments::KingOfWarManager>()) contest->setTeamChatRedState(false);
    if (auto* dungeon = Game::current().find<trials::ShiXinTaiManager>()) dungeon->setTeamChatRedState(false);
}

int ChatManager::getSpeakerNumber() const { return itemCount(kSpeakerGoodsIdKey); }
int ChatManager::getServerSpeakerNumber() const { return itemCount(kServerSpeakerGoodsIdKey); }

const std::string& ChatManager::getPublicStr() {
    // Static because a reference to it is returned; the %s is the place for the message text.
    static const std::string kParagraph =
        "<p style=\"text-align:left margin:5px\"><font face=\"simhei\" color=\"#000000\">%s</font></p>";
    return kParagraph;
}

// --- private chat ----------------------------------------------------------------------------------------------

void ChatManager::requestPrivateChatList() {
    // The server is asked until its list has arrived; after that the stored list is simply
    // announced again. The flag is set by the reply, not by the request, and reload clears it.
    if (!isRequestPrivateChatList_)
        Manager::send(c2s::GAIN_PRIVATE_CHAT_LIST_REQUSTER{});
    else
        dispatch(PrivateChatListUpdated);
}

void ChatManager::onPrivateChatList(const s2c::PRIVATE_CHAT_LIST& message) {
    isRequestPrivateChatList_ = true;
    if (message.playerId) {
        privateChatList_ = *message.playerId;
        // Every partner the server lists starts out with a new message. A reply without a list
        // leaves both lists alone but still sends the event.
        newMessageList_ = *message.playerId;
        showPrivateChatRedPoint();
    }
    dispatch(PrivateChatListUpdated);
}

void ChatManager::onNewPrivateChatMessage(const s2c::NEW_PRIVATE_CHAT_MESSAGE& message) {
    if (!message.playerId) return;
    const auto id = *message.playerId;
    // Taken out and put back at the front, so the latest partner heads the list and appears there
    // once.
    if (const auto it = std::find(privateChatList_.begin(), privateChatList_.end(), id); it != privateChatList_.end())
        privateChatList_.erase(it);
    privateChatList_.insert(privateChatList_.begin(), id);
    // One entry per message, so the same partner can stand here several times;
    // removeNewMessageByID takes away one entry at a time.
    newMessageList_.push_back(id);
    if (windowShows(type(EnumChatType::PrivateChat))) {
        dispatch(PrivateChatListUpdated);
    } else {
        // The partner is set before the server is asked to swap, because addFriend files the lines
        // that come back under chatFriendInfo_. While the private channel is on show the open
        // conversation is left alone and only the list is updated.
        chatFriendInfo_ = ChatPartner{id, std::nullopt};
        swapCurrentChatPlayer(id);
        dispatch(ShowBubbleMsg, 4);
    }
    showPrivateChatRedPoint();
}

void ChatManager::swapCurrentChatPlayer(std::int64_t playerId) {
    Manager::send(c2s::SWAP_CURRENT_CHAT_PLAYER{playerId});
}

void ChatManager::onSwapChatPlayer(const s2c::SWAP_CHAT_PLAYER& message) {
    for (const auto& line : message.chat.value_or(std::vector<s2c::ChatMessage>{})) {
        auto record = ChatMessage::fromWire(line);
        // Set before the record is handed on, since addReceive stores copies and a later change
        // would not reach them.
        record.sourceID = record.playerId;
        addReceive(std::move(record));
    }
}

void ChatManager::clearFriendChat() {
    friend_.clear();
    dispatch(NewMessage);
}

// Rebuilds the private channel from the cache of the partner in chatFriendInfo_; the argument is
// not used, so the partner must be set before the call. With no partner the channel ends up empty
// and no event is sent.
void ChatManager::switchFriendMessagesByID(std::int64_t /*playerId*/) {
    friend_.clear();
    if (!chatFriendInfo_) return;
    // A copy: a listener redrawing inside the walk may change the cache.
    const Channel cached = friendMessageCache_[chatFriendInfo_->playerId];
    for (const auto& record : cached) {
        // Cached separators are replayed as rows. Each carries the day of the line before it, so
        // pushMsg sees no change of day there and adds no second one.
        pushMsg(friend_, record);
        dispatch(NewMessage);
    }
}

void ChatManager::showPrivateChatRedPoint() {
    if (skipMark_) return;
    // No new mark is set while the private channel is on show, but one left from before is still
    // announced by the next line.
    if (!windowShows(type(EnumChatType::PrivateChat))) newMark_[kPrivateMark] = true;
    if (newMark_.contains(kPrivateMark)) dispatch(PrivateChatRedPoint);
}

void ChatManager::removeNewMessageByID(std::int64_t playerId) {
    if (const auto it = std::find(newMessageList_.begin(), newMessageList_.end(), playerId);
        it != newMessageList_.end())
        newMessageList_.erase(it);
}

void ChatManager::removePartner(std::int64_t playerId) {
    // All of the partner's entries go, unlike in removeNewMessageByID, along with the cached
    // conversation. The red point is hidden only when no other partner has anything new.
    std::erase(newMessageList_, playerId);
    std::erase(privateChatList_, playerId);
    friendMessageCache_.erase(playerId);
    if (std::find(newMessageList_.begin(), newMessageList_.end(), playerId) == newMessageList_.end() &&
        newMessageList_.empty())
        hidePrivateChatRedPoint();
    dispatch(PrivateChatListUpdated);
}

// --- marks, window, history, lifecycle ------------------------------------------------------------------------

bool ChatManager::isHaveNewChat() const {
    if (askFeature<guild::RedPacketManager>(false, [](auto& r) { return r.checkRedPoint(); })) return true;
    if (askFeature<tournaments::KingOfWarManager>(false, [](auto& k) { return k.getTeamChatRedState(); })) return true;
    // Marks under key 1 do not count here, nor do marks whose value is false. The red packets and
    // the contest's team flag are asked first, because they live in other managers.
    return std::any_of(newMark_.begin(), newMark_.end(), [](const auto& m) { return m.first != 1 && m.second; });
}

void ChatManager::onIntoChatLayer(int index) {
    if (!newMark_.contains(index)) return;
    // The mark is erased, not set to false, because showPrivateChatRedPoint tests only whether the
    // key is there. The event goes out only when a mark was really removed.
    newMark_.erase(index);
    dispatch(NewMarkChange, 0);
}

void ChatManager::showChatLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(ChatMainLayer::kModule, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void ChatManager::openMainLayer(int side) {
    auto& alerts = the<AlertManager>();
    // A window that is already there is brought up again, so a second one is not stacked over it.
    if (alerts.getLayerByName(ChatMainLayer::kModule)) {
        alerts.showLayerByName(ChatMainLayer::kModule);
    } else {
        // The popups' usual mode, as the town's chat button opens it: over the guild's home it dims the home, and it
        // is out of sight under a red packet opened from it, where the home showed through undimmed and the chat's
        // frame and close stood beside the packet's.
        alerts.addLayerByFile(ChatMainLayer::kModule, LayerMode::BlockAndGray);
        alerts.show();
    }
    // The side is chosen only after the window exists; if it could not be created, the call ends
    // here without effect.
    if (auto* window = dynamic_cast<ChatMainLayer*>(alerts.getLayerByName(ChatMainLayer::kModule)))
        window->changeGroupChoice(side);
}

void ChatManager::openPrivateChat(std::int64_t playerId) {
    showChatLayer();
    auto* window = dynamic_cast<ChatMainLayer*>(the<AlertManager>().getLayerByName(ChatMainLayer::kModule));
    if (!window) return;
    // The private side comes first, then the partner list is refreshed, and only then is the
    // partner selected, so the selection works on an up-to-date list.
    window->changeGroupChoice(kSidePrivate);
    window->friendTableView().refreshUI();
    window->friendTableView().selectCell(playerId);
}

void ChatManager::requestHistoryChat(int chatType) {
    // Each channel's history is asked for once until reload clears the table. The status is set
    // with the request, so asking again before the answer comes sends nothing.
    if (chatHistoryStatus_[chatType]) return;
    chatHistoryStatus_[chatType] = true;
    showLoading();
    Manager::send(c2s::GAIN_CHAT_INFO{chatType});
}

void ChatManager::recvHistoryChat(const s2c::GAIN_CHAT_INFO_RESP& message) {
    // Comes before the early return, so an answer without lines or one that is dropped still takes
    // the loading sign down.
    hideLoading();
    if (!message.infos || dropHistoryReplies) return;
    for (const auto& line : *message.infos) addReceive(ChatMessage::fromWire(line), true);
}

void ChatManager::onGagPlayerInSystem(const s2c::GAG_PLAYER& message) {
    // The player's own mute is told as a system line in the public channel; a missing time counts
    // as 0 seconds.
    addReceive(ChatMessage::system(type(EnumChatType::Public), muteNoticeText(message.time.value_or(0)),
                                   data::text("common_sys_notice")));
}

void ChatManager::onGagPlayerResult(const s2c::GAG_PLAYER_RESULT&) {
    toastMessage(data::text("ChatManager_forb_chat"));
    hideLoading();
    the<AlertManager>().close();
}

void ChatManager::onReportPlayerResult(const s2c::REPORT_PLAYER_RESULT&) {
    toastMessage(data::text("ChatManager_jubao"));
    hideLoading();
    the<AlertManager>().close();
}

// Empties the channels for a fresh load, after which the private list and the histories can be
// requested again. Marks, partner list, current partner and cached conversations are kept; restart
// clears those as well.
void ChatManager::reload() {
    public_.clear();
    server_.clear();
    friend_.clear();
    gang_.clear();
    gm_.clear();
    // Holds back red points until chatReceive has stored the next batch, so the reloaded lines are
    // not marked as new.
    skipMark_ = true;
    isRequestPrivateChatList_ = false;
    newMessageList_.clear();
    chatHistoryStatus_.clear();
    latestMsg_.reset();
}

// Goes further than reload and drops everything tied to the player. Without clearing the last
// texts and times, the first line of a new session could be refused as a repeat or for the
// cool-down.
void ChatManager::restart() {
    reload();
    newMark_.clear();
    privateChatList_.clear();
    friendMessageCache_.clear();
    chatFriendInfo_.reset();
    publicSendMessage_.clear();
    serverPublicSendMessage_.clear();
    publicSendTime_ = serverPublicSendTime_ = 0;
    myMsg_ = {};
    needCloneMyMsg_ = false;
    // The window's side and the private panel's flag live here and outlast a window, so they need
    // resetting too.
    windowSide = kSidePublic;
    privatePanelOut = false;
}

}  // namespace nf::chat
