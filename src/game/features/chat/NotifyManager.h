#pragma once
// Mail and announcements: the fight and system mails with their unread counts, claims and deletions; the marquee
// and the town's two banners (server chat, big spenders) with their queues; the server's broadcast notices and the
// repeated system messages, which it turns into marquee lines and chat copies.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "messages/chat.h"

namespace nf {
class BaseLayer;
}

namespace nf::chat {

/// One marquee announcement.
struct MarqueeMessage {
    std::string content;
    /// Showings left.
    int times = 1;
    int priority = 1;
    int reapteMessageId = 0;
    int showMsgType = 0;
};

/// One line waiting for a banner.
struct BannerMessage {
    std::string content;
    int times = 1;
    int vipLevel = 0;
};

/// An operator's message shown again and again, with what the game counts of it.
struct RepeatSystemMessage {
    s2c::RepeatSystemMessage record;
    int cur_time = 0;
    bool isAdd = false;
    int add_times = 0;
};

/// A kill report of the cross-server escort race.
struct Notify31Record {
    std::string serverName, playerName;
    int _type = 0, killNum = 0, icon = 0, head = 0, serverId = 0;
};

/// The system mails' order: unread first, then waiting attachments, then the newest; true also for equal mails.
bool mailGoesFirst(const s2c::SystemNotify& a, const s2c::SystemNotify& b);

class NotifyManager final : public Manager {
public:
    static constexpr Event<> RETURN_NOTIFY_NUM{"NotifyManager.RETURN_NOTIFY_NUM"};
    static constexpr Event<> MSG_DEL_EMAIL{"NotifyManager.MSG_DEL_EMAIL"};
    static constexpr Event<> NOTIFY_22_MSG{"NotifyManager.NOTIFY_22_MSG"};
    static constexpr Event<Notify31Record> NOTIFY_31_MSG{"NotifyManager.NOTIFY_31_MSG"};
    static constexpr int maxNofifyCount = 15;
    static constexpr int kQueueBound = 10;
    static constexpr double kDeleteAfterSeconds = 43200;
    /// Mail box tabs.
    static constexpr int kFightTab = 1, kSystemTab = 2, kNoticeTab = 3;
    static constexpr const char* kMailBoxModule = "logic.notify.NotifyInfoLayer";

    NotifyManager();

    // Mail.
    void ShowNotifyInfoLayer();
    void RefreshNotifyInfoLayer();
    /// The notice popup, once a run.
    void openNoticeLayer();
    /// Asks for the fight (kFightTab) or system (kSystemTab) list when needed.
    void SendQueryMsg(int kind);
    bool needSendFightNotify() const { return fightNotifyList.empty() || fightNotifyNum > 0; }
    bool needSendSystemNotify() const { return systemNotifyList.empty() || systemNotifyNum > 0; }
    void onIntoMailLayer(int kind);
    bool isHaveUnReadMailForType(int kind) const;
    bool isHaveUnReadMail() const { return fightNotifyNum > 0 || systemNotifyNum > 0; }
    bool isUnReadMail(std::int64_t id) const;
    void delEmail(std::int64_t id);
    void delAllEmail();
    void getAllEmailReward();
    /// Claims one mail's attachments, or marks a mail without any as read.
    void getEmailItem(std::int64_t id);
    void changeEmailStatus(const std::optional<s2c::MailState>& change);
    /// Replays a fight mail's fight, seen from the defender's side.
    void replayFight(std::int64_t reportId);
    void sortSystemNotify();
    const QKArray<s2c::FightNotify>& getFightNotifyList() const { return fightNotifyList; }
    const QKArray<s2c::SystemNotify>& getSystemNotifyList() const { return systemNotifyList; }

    // The marquee.
    void addMessage(const std::string& content, std::optional<int> times = std::nullopt,
                    std::optional<int> priority = std::nullopt, int repeatId = 0, int showType = 0);
    void clearMsgByType(int showType);
    void displayMessageCompelete();
    void RemoveNotifyMessage();
    const QKArray<MarqueeMessage>& getMessageArray() const { return MessageArray; }
    /// Copies an announcement into a chat channel as the system's line.
    void sendMsgToChat(const std::string& text, int chatType = 1, bool history = false);

    // The banners.
    void addServerChatNotify(const std::string& name, const std::string& text, int vipLevel);
    void addServerChat(const std::string& content, int times, int vipLevel);
    void addTuhaoChat(const std::string& text, int times, const std::string& name, int vipLevel);
    void addTuhaoChatNotify(const std::string& name, const std::string& text, int vipLevel);
    void displayServerChatCompelete();
    void displayTuhaoChatCompelete();
    void RemoveServerChat();
    void RemoveTuhaoChat();
    const QKArray<BannerMessage>& getServerChatArray() const { return serverChatArray; }
    const QKArray<BannerMessage>& getTuhaoChatArray() const { return tuhaoChatArray; }
    /// The banner's paragraph: the sender's name and the cleaned text.
    static std::string chatBannerText(const std::string& name, const std::string& text);
    static std::string announcementText(const std::string& text);

    // Repeated system messages.
    RepeatSystemMessage* getRepeatSystemMessageById(int id);
    const std::vector<RepeatSystemMessage>& getRepeatSystemMessages() const { return repeatSystemMessageArray; }
    /// One tick of the repeat timer (every second).
    void tickRepeatMessages();

    /// Logout and re-login: mail and the marquee's queue start again; banners, the tab and the notice flag stay.
    void restart() override;

    /// The mail box's tab, kept across openings.
    int selectBtnIndex = kFightTab;
    bool bOpenNotice = false;

private:
    void onNotifyNum(const s2c::RETURN_NOTIFY_NUM& message);
    void onFightNotify(const s2c::RETURN_FIGHT_NOTIFY& message);
    void onSystemNotify(const s2c::RETURN_SYSTEM_NOTIFY& message);
    void onMailState(const s2c::MAIL_STATE_CHANGED& message);
    void onMailStateList(const s2c::MAIL_STATE_CHANGED_LIST& message);
    void onDeleted(const s2c::DELETE_MAIL_SUCCESS& message);
    void onRewarded(const s2c::GET_MAIL_REWARD_SUCCESS& message);

    void onCardNotify(const s2c::GET_CARD_NOTIFY& message);
    void onEquipNotify(const s2c::GET_EQUIP_NOTIFY& message);
    void onGemNotify(const s2c::OBTAIN_GEM_NOTIFY& message);
    void onFirstChange(const s2c::FIRST_CHANGE_NOTIFY& message);
    void onArenaBalance(const s2c::ARENA_BALANCE_NOTIFY& message);
    void onArenaTrailer(const s2c::ARENA_BALANCE_TRAILER_NOTIFY& message);
    void onWorldBoss(const s2c::WORLD_BOSS_BALANCE_NOTIFY& message);
    void onSystemNotice(const s2c::SYSTEM_NOTICE_MESSAGE& message);
    void onArenaTop5(const s2c::ARENA_TOP5_CHANGED_NOTIFY& message);
    void onClimbPassed(const s2c::CLIMB_PASSED_NOTIFY& message);
    void onHeroTop(const s2c::HERO_RANK_TOP1_ONLINE_NOTIFY& message);
    void onArenaTop(const s2c::ARENA_RANK_TOP1_ONLINE_NOTIFY& message);
    void onOnline(const s2c::ONLINE_TO_SERVER_NOTIFY& message);
    void onEggFrenzy(const s2c::EGG_FRENZY_NOTICE_MESSAGE& message);
    void onNotify(const s2c::NOTIFY& message);
    void onRepeatMessage(const s2c::REPEAT_SYSTEM_MESSAGE& message);
    void onRepeatList(const s2c::REPEAT_SYSTEM_MESSAGE_LIST& message);
    void onDelRepeat(const s2c::DEL_REPEAT_SYSTEM_MESSAGE& message);
    /// Marquee and chat copies of a notice whose wording a random pick of two parallel lists chooses.
    void announce(const std::string& marquee, const std::optional<std::string>& chatText);

    /// Shows the marquee with a text unless the scene forbids it; true when the banner was created.
    bool displayMessage(const std::string& content);
    bool displayServerChat(const std::string& content, int vipLevel);
    bool displayTuhaoChat(const std::string& content, int vipLevel);
    /// Whether a banner is on screen: created and not yet removed, nor gone with its scene.
    static bool showing(const std::weak_ptr<BaseLayer>& banner);
    void nextBanner(QKArray<BannerMessage>& queue, std::weak_ptr<BaseLayer>& banner, bool tuhao);

    QKArray<s2c::FightNotify> fightNotifyList;
    QKArray<s2c::SystemNotify> systemNotifyList;
    int fightNotifyNum = 0, systemNotifyNum = 0;
    bool queryAllFightNotify = false;

    QKArray<MarqueeMessage> MessageArray;
    QKArray<BannerMessage> serverChatArray, tuhaoChatArray;
    std::weak_ptr<BaseLayer> notifyLayer, serverChatLayer, tuhaoChatLayer;
    std::vector<RepeatSystemMessage> repeatSystemMessageArray;
};

}  // namespace nf::chat
