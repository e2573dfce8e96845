/*
 * Receives the server's mails and repeated messages, keeps them, and feeds the mail box, the chat
 * and the three scrolling strips. Mail handlers change the lists first and then redraw the box if
 * it stands open. Each strip has its own queue: adding starts the front entry when the strip is
 * idle, and the matching Compelete method takes a passed text down and shows the next. A timer
 * moves due repeated messages into the chat and the marquee's queue, and a flag keeps a message
 * from queueing twice.
 */
#include "game/features/chat/NotifyManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ChatText.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/ChatShared.h"
#include "game/features/chat/NoticeTables.h"
#include "game/features/chat/NotifyBanners.h"
#include "game/features/chat/NotifyInfoLayer.h"
#include "game/model/MainPlayer.h"

namespace nf::chat {

namespace {
// cur_time counts these ticks, so intervalTime is measured in seconds; another tick length would
// stretch or shorten each interval.
constexpr double kRepeatTickMs = 1000;
constexpr int kStatusRead = 1;
constexpr int kStatusDeleted = 2, kStatusClaimed = 3;

/// Lowers the front entry's showings and shows it; the showing counts only when its banner was created.
template <class Entry, class Show>
void showFront(QKArray<Entry>& queue, Show&& show) {
    // The entry stays at the front while its text scrolls, even with times down to 0; the
    // Compelete methods remove it once the text has passed. A refused showing leaves the entry
    // waiting.
    if (auto* front = queue.front())
        if (show(*front)) --front->times;
}
}  // namespace

// Orders mails by status, then by what can be claimed, then by time with the newest first. An
// unread mail of time 100 goes before a read one of time 200, because status 0 against 1 decides
// before time is looked at.
bool mailGoesFirst(const s2c::SystemNotify& a, const s2c::SystemNotify& b) {
    const int sa = a.status.value_or(kStatusRead), sb = b.status.value_or(kStatusRead);
    if (sa > sb) return false;
    if (sa == sb) {
        const bool ca = a.canGet.value_or(false), cb = b.canGet.value_or(false);
        if (!ca && cb) return false;
        if (ca == cb && a.time.value_or(0) < b.time.value_or(0)) return false;
    }
    return true;
}

NotifyManager::NotifyManager() {
    addProto(&NotifyManager::onNotifyNum);
    addProto(&NotifyManager::onFightNotify);
    addProto(&NotifyManager::onSystemNotify);
    addProto(&NotifyManager::onMailState);
    addProto(&NotifyManager::onMailStateList);
    addProto(&NotifyManager::onDeleted);
    addProto(&NotifyManager::onRewarded);
    addProto(&NotifyManager::onCardNotify);
    addProto(&NotifyManager::onEquipNotify);
    addProto(&NotifyManager::onGemNotify);
    addProto(&NotifyManager::onFirstChange);
    addProto(&NotifyManager::onArenaBalance);
    addProto(&NotifyManager::onArenaTrailer);
    addProto(&NotifyManager::onWorldBoss);
    addProto(&NotifyManager::onSystemNotice);
    addProto(&NotifyManager::onArenaTop5);
    addProto(&NotifyManager::onClimbPassed);
    addProto(&NotifyManager::onHeroTop);
    addProto(&NotifyManager::onArenaTop);
    addProto(&NotifyManager::onOnline);
    addProto(&NotifyManager::onEggFrenzy);
    addProto(&NotifyManager::onNotify);
    addProto(&NotifyManager::onRepeatMessage);
    addProto(&NotifyManager::onRepeatList);
    addProto(&NotifyManager::onDelRepeat);
    the<Director>().addTimer(scope(), kRepeatTickMs, Timers::kForever, nullptr,
                             [this](double) { tickRepeatMessages(); });
}

void NotifyManager::restart() {
    fightNotifyList.clear();
    systemNotifyList.clear();
    repeatSystemMessageArray.clear();
    MessageArray.clear();
    fightNotifyNum = systemNotifyNum = 0;
    // The next fight query is then sent with false again, like the first. bOpenNotice is left as
    // it is, so the notice popup doesn't open a second time.
    queryAllFightNotify = false;
}

// --- mail ------------------------------------------------------------------------------------------------------

void NotifyManager::ShowNotifyInfoLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(NotifyInfoLayer::kModule, LayerMode::BlockAndGray);
    alerts.show();
}

void NotifyManager::RefreshNotifyInfoLayer() {
    if (auto* box = dynamic_cast<NotifyInfoLayer*>(the<AlertManager>().getLayerByName(NotifyInfoLayer::kModule)))
        box->RefreshUI();
}

void NotifyManager::openNoticeLayer() {
    if (bOpenNotice) return;
    bOpenNotice = true;
    const auto* row = NoticeData().objectAt(1);
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<NoticeLayer>(NoticeLayer::kModule, LayerMode::BlockAndGray, LayerTween::Tween1);
    popup.setText(row ? row->text : std::string());
    alerts.show();
}

void NotifyManager::SendQueryMsg(int kind) {
    if (kind == kFightTab) {
        if (!needSendFightNotify()) return RefreshNotifyInfoLayer();
        // The message carries the flag's old value: false on the first query, true on later ones
        // until restart.
        send(c2s::QUERY_FIGHT_NOTIFY{queryAllFightNotify});
        queryAllFightNotify = true;
    } else if (kind == kSystemTab) {
        if (!needSendSystemNotify()) return RefreshNotifyInfoLayer();
        send(c2s::QUERY_SYSTEM_NOTIFY{false});
    }
}

void NotifyManager::onIntoMailLayer(int kind) {
    if (kind == kFightTab) fightNotifyNum = 0;
    if (kind == kSystemTab) systemNotifyNum = 0;
}

bool NotifyManager::isHaveUnReadMailForType(int kind) const {
    return kind == kFightTab ? fightNotifyNum > 0 : kind == kSystemTab ? systemNotifyNum > 0 : false;
}

bool NotifyManager::isUnReadMail(std::int64_t id) const {
    return std::any_of(systemNotifyList.begin(), systemNotifyList.end(),
                       [id](const auto& m) { return m.id.value_or(0) == id && m.status.value_or(kStatusRead) == 0; });
}

void NotifyManager::delEmail(std::int64_t id) {
    showLoading();
    send(c2s::REQUEST_DEL_EMAIL{id});
}

void NotifyManager::delAllEmail() {
    if (systemNotifyList.empty()) return (void)toastMessage(data::text("NotifyManager_Email_empty"));
    const double now = nowSeconds();
    // One read mail past the age limit is enough to send the request. A mail exactly
    // kDeleteAfterSeconds old doesn't count yet. Times come in milliseconds and are cut to whole
    // seconds first.
    const bool old = std::any_of(systemNotifyList.begin(), systemNotifyList.end(), [now](const auto& m) {
        return m.status.value_or(kStatusRead) == kStatusRead &&
               now - std::floor(static_cast<double>(m.time.value_or(0)) / data::kMsPerSecond) > kDeleteAfterSeconds;
    });
    // 0 names no single mail: it stands for the whole delete-read request.
    if (old) return delEmail(0);
    toastMessage(data::text("NotifyManager_Email_candel"));
}

void NotifyManager::getAllEmailReward() {
    const bool waiting = std::any_of(systemNotifyList.begin(), systemNotifyList.end(),
                                     [](const auto& m) { return m.canGet.value_or(false); });
    if (!waiting) return (void)toastMessage(data::text("NotifyManager_Email_bukeling"));
    showLoading();
    send(c2s::REQUEST_ALL_EMAIL_REWARDS{});
}

// Raises no loading veil: the claim button does that itself, while openMail sends this quietly to
// mark a mail as read.
void NotifyManager::getEmailItem(std::int64_t id) { send(c2s::QUERY_GET_SYSTEM_NOTIFY_ITEM{id}); }

void NotifyManager::replayFight(std::int64_t reportId) { send(c2s::QUERY_REPLAY_FIGHT{reportId}); }

// Applies one status change from the server. Only deleted and claimed alter the list, by removing
// the mail; another status leaves the entry untouched.
void NotifyManager::changeEmailStatus(const std::optional<s2c::MailState>& change) {
    if (!change) return;
    const auto id = change->id.value_or(0);
    for (int pos = 1; pos <= systemNotifyList.length(); ++pos) {
        if (systemNotifyList.objectAt(pos)->id.value_or(0) != id) continue;
        const int status = change->status.value_or(0);
        if (status == kStatusDeleted || status == kStatusClaimed) systemNotifyList.removeObjectAt(pos);
        return;
    }
    RefreshNotifyInfoLayer();
}

void NotifyManager::sortSystemNotify() {
    if (systemNotifyList.length() > 1) systemNotifyList.sort(mailGoesFirst);
}

void NotifyManager::onNotifyNum(const s2c::RETURN_NOTIFY_NUM& message) {
    if (message.fightNotifyNum) fightNotifyNum = *message.fightNotifyNum;
    if (message.systemNotifyNum) systemNotifyNum = *message.systemNotifyNum;
    dispatch(RETURN_NOTIFY_NUM);
}

void NotifyManager::onFightNotify(const s2c::RETURN_FIGHT_NOTIFY& message) {
    if (message.list) {
        // Walking backwards while pushing to the front keeps the message's order: A, B onto a list
        // holding C pushes B, then A, and gives A, B, C. What exceeds maxNofifyCount drops off the
        // back, so mails held before go first.
        for (auto it = message.list->rbegin(); it != message.list->rend(); ++it) fightNotifyList.pushFront(*it);
        while (fightNotifyList.length() > maxNofifyCount) fightNotifyList.popBack();
    }
    RefreshNotifyInfoLayer();
}

void NotifyManager::onSystemNotify(const s2c::RETURN_SYSTEM_NOTIFY& message) {
    if (message.notifyList) {
        for (auto it = message.notifyList->rbegin(); it != message.notifyList->rend(); ++it) {
            auto known = std::find_if(systemNotifyList.begin(), systemNotifyList.end(),
                                      [&](const auto& m) { return m.id == it->id; });
            // A mail already held is overwritten in place, so a repeated delivery makes no
            // duplicate. Others go to the back, and the sort below places them.
            if (known != systemNotifyList.end())
                *known = *it;
            else
                systemNotifyList.pushBack(*it);
        }
        sortSystemNotify();
    }
    RefreshNotifyInfoLayer();
}

void NotifyManager::onMailState(const s2c::MAIL_STATE_CHANGED& message) {
    hideLoading();
    changeEmailStatus(s2c::MailState{message.id, message.status});
    // The detail popup listens for this and closes. The list is changed first, so a listener
    // already finds it up to date.
    dispatch(MSG_DEL_EMAIL);
    RefreshNotifyInfoLayer();
}

void NotifyManager::onMailStateList(const s2c::MAIL_STATE_CHANGED_LIST& message) {
    hideLoading();
    if (!message.mail) return;
    for (const auto& change : *message.mail) changeEmailStatus(change);
    RefreshNotifyInfoLayer();
}

// Removes nothing from the list; the state messages do that.
void NotifyManager::onDeleted(const s2c::DELETE_MAIL_SUCCESS&) {
    hideLoading();
    toastMessage(data::text("NotifyManager_Email_shanchuchenggong"));
}

void NotifyManager::onRewarded(const s2c::GET_MAIL_REWARD_SUCCESS&) { hideLoading(); }

// --- the marquee -----------------------------------------------------------------------------------------------

void NotifyManager::addMessage(const std::string& content, std::optional<int> times, std::optional<int> priority,
                               int repeatId, int showType) {
    // With no priority given the entry queues past the bound; priority 1 passed drops it once ten wait.
    if (MessageArray.length() >= kQueueBound && priority && *priority == 1) {
        // The tick set isAdd before it queued this entry. A dropped one must clear it here, or the
        // tick would pass the message over from then on.
        if (repeatId != 0)
            if (auto* repeated = getRepeatSystemMessageById(repeatId)) repeated->isAdd = false;
        return;
    }
    // A missing priority is stored as 1 and sorts like it; it differs only in getting past the
    // bound above.
    MessageArray.pushBack(MarqueeMessage{content, times.value_or(1), priority.value_or(1), repeatId, showType});
    // The text now on the strip still has its entry here, so a newcomer of priority 5 can move
    // ahead of a showing entry of priority 1. That one, if its times are at 0, is popped when it
    // reaches the front again.
    if (MessageArray.length() > 1)
        MessageArray.sort([](const MarqueeMessage& a, const MarqueeMessage& b) { return a.priority > b.priority; });
    if (!showing(notifyLayer)) showFront(MessageArray, [this](const auto& e) { return displayMessage(e.content); });
}

void NotifyManager::clearMsgByType(int showType) {
    std::vector<int> positions;
    for (int pos = 1; pos <= MessageArray.length(); ++pos)
        if (MessageArray.objectAt(pos)->showMsgType == showType) positions.push_back(pos);
    // From the back, so that the positions still to be removed stay right: with 2 and 4 found,
    // removing 2 first would move the fourth entry to 3. A text already on the strip scrolls on.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) MessageArray.removeObjectAt(*it);
}

// False means that the text wasn't shown, for lack of a scene, in a fight or because another is
// still passing; the caller must then not count a showing.
bool NotifyManager::displayMessage(const std::string& content) {
    auto* scene = currentScene();
    if (!scene || scene->className() == "FightResultScene" || scene->className() == "FightScene") return false;
    if (showing(notifyLayer)) return false;
    notifyLayer = NotifyMessageLayer::show(*scene, content);
    return true;
}

// An entry with times 2 goes to 1 when addMessage shows it and to 0 at the first call here; the
// second call pops it and tries the entry behind it. The strip is taken down first, because
// displayMessage refuses while one is showing.
void NotifyManager::displayMessageCompelete() {
    while (true) {
        RemoveNotifyMessage();
        if (MessageArray.empty()) return;
        auto* front = MessageArray.front();
        if (front->times > 0) {
            if (displayMessage(front->content)) --front->times;
            return;
        }
        if (front->reapteMessageId != 0)
            if (auto* repeated = getRepeatSystemMessageById(front->reapteMessageId)) {
                // Lets the tick count the next interval, and counts this pass towards repeatTime.
                // The message may have been deleted while its text waited, hence the null check.
                repeated->isAdd = false;
                ++repeated->add_times;
            }
        MessageArray.popFront();
    }
}

void NotifyManager::RemoveNotifyMessage() {
    if (auto banner = notifyLayer.lock()) {
        // One of its scene's screens: it leaves the scene's list of them too.
        if (auto* screens = dynamic_cast<BaseLayer*>(banner->getParent()))
            screens->removeLayer(*banner);
        else
            banner->removeFromParent();
    }
    notifyLayer.reset();
}

void NotifyManager::sendMsgToChat(const std::string& text, int chatType, bool history) {
    auto* chat = Game::current().find<ChatManager>();
    if (!chat) return;
    auto record = ChatMessage::system(chatType, text, data::text("NotifyManager_notice_sender"));
    record.quality.reset();
    record.level.reset();
    record.playerId.reset();
    chat->addReceive(std::move(record), history);
}

std::string NotifyManager::announcementText(const std::string& text) {
    return data::stringUtils::format(
               R"(<p style="text-align:left margin:5px"><font color="#FF4444" fontSize="26">{p1}</font></p>)", text)
        .value_or(text);
}

std::string NotifyManager::chatBannerText(const std::string& name, const std::string& text) {
    return data::stringUtils::format(
               "<p style=\"text-align:left margin:5px\"><font face = \"simhei\" color=\"#fffa7f\" fontSize=\"22\"> "
               "{p1} </font>\n\t\t<font face = \"simhei\" color=\"#ffffff\" fontSize=\"22\">：{p2}</font></p>",
               kit::cleanPlayerText(name), kit::cleanChatText(text))
        .value_or(text);
}

// --- the banners -----------------------------------------------------------------------------------------------

bool NotifyManager::showing(const std::weak_ptr<BaseLayer>& banner) {
    // Being alive isn't enough: a banner taken off its parent may still be held elsewhere, and
    // doesn't count as showing.
    const auto layer = banner.lock();
    return layer && layer->getParent();
}

void NotifyManager::addServerChatNotify(const std::string& name, const std::string& text, int vipLevel) {
    addServerChat(chatBannerText(name, text), 1, vipLevel);
}

void NotifyManager::addServerChat(const std::string& content, int times, int vipLevel) {
    // A full queue drops the newcomer. Unlike the marquee, this queue knows no priority and runs
    // in order of arrival.
    if (serverChatArray.length() >= kQueueBound) return;
    serverChatArray.pushBack(BannerMessage{content, times, vipLevel});
    if (!showing(serverChatLayer))
        showFront(serverChatArray, [this](const auto& e) { return displayServerChat(e.content, e.vipLevel); });
}

void NotifyManager::addTuhaoChat(const std::string& text, int times, const std::string& name, int vipLevel) {
    if (tuhaoChatArray.length() >= kQueueBound) return;
    tuhaoChatArray.pushBack(BannerMessage{chatBannerText(name, text), times, vipLevel});
    if (!showing(tuhaoChatLayer))
        showFront(tuhaoChatArray, [this](const auto& e) { return displayTuhaoChat(e.content, e.vipLevel); });
}

bool NotifyManager::displayServerChat(const std::string& content, int vipLevel) {
    if (showing(serverChatLayer)) return false;
    auto layer = TownBanner::show(TownBanner::Kind::ServerChat, content, vipLevel);
    if (!layer) return false;
    serverChatLayer = layer;
    return true;
}

bool NotifyManager::displayTuhaoChat(const std::string& content, int vipLevel) {
    if (showing(tuhaoChatLayer)) return false;
    auto layer = TownBanner::show(TownBanner::Kind::Tuhao, content, vipLevel);
    if (!layer) return false;
    tuhaoChatLayer = layer;
    return true;
}

// Serves both town banners. The old banner goes first, since the display methods refuse while it
// has a parent. A used-up entry is popped and the next one tried; when a showing fails, as it does
// off the town, the loop ends and the entry keeps its place and count.
void NotifyManager::nextBanner(QKArray<BannerMessage>& queue, std::weak_ptr<BaseLayer>& banner, bool tuhao) {
    while (true) {
        if (auto layer = banner.lock()) layer->removeFromParent();
        banner.reset();
        if (queue.empty()) return;
        auto* front = queue.front();
        if (front->times > 0) {
            const bool shown = tuhao ? displayTuhaoChat(front->content, front->vipLevel)
                                     : displayServerChat(front->content, front->vipLevel);
            if (shown) --front->times;
            return;
        }
        queue.popFront();
    }
}

void NotifyManager::displayServerChatCompelete() { nextBanner(serverChatArray, serverChatLayer, false); }
void NotifyManager::displayTuhaoChatCompelete() { nextBanner(tuhaoChatArray, tuhaoChatLayer, true); }

void NotifyManager::RemoveServerChat() {
    if (auto layer = serverChatLayer.lock()) layer->removeFromParent();
    serverChatLayer.reset();
}

void NotifyManager::RemoveTuhaoChat() {
    if (auto layer = tuhaoChatLayer.lock()) layer->removeFromParent();
    tuhaoChatLayer.reset();
}

// Posts the text to the chat as a VipDeclaration, if the player qualifies and has a free turn or
// an item left. It queues no banner; addTuhaoChat does that.
void NotifyManager::addTuhaoChatNotify(const std::string& /*name*/, const std::string& text, int /*vipLevel*/) {
    auto& common = the<connection::CommonManager>();
    if (!common.isTuhao()) return (void)toastMessage(data::text("common_vip_not_tuhao1"));
    if (common.getTuhaoFreeTimes() > 0 || common.getTuhaoItemNum() > 0) {
        if (auto* chat = Game::current().find<ChatManager>())
            chat->send(static_cast<int>(data::EnumChatType::VipDeclaration), kit::stripEmoji(text), std::nullopt, 0);
        return;
    }
    const auto* item = data::ItemData().objectByID(common.getTuhaoItemId().value_or(0));
    const auto& tmpl = data::text("common_vip_tuhao_not_enough");
    toastMessage(data::stringUtils::format(tmpl, item ? item->name : std::string()).value_or(tmpl));
}

// --- repeated system messages ----------------------------------------------------------------------------------

RepeatSystemMessage* NotifyManager::getRepeatSystemMessageById(int id) {
    // Points into the array, so the result must not be kept across an insertion or removal. A
    // message without an id is found as 0, the value that marks marquee entries belonging to no
    // repeated message.
    const auto it = std::find_if(repeatSystemMessageArray.begin(), repeatSystemMessageArray.end(),
                                 [id](const auto& m) { return m.record.messageId.value_or(0) == id; });
    return it == repeatSystemMessageArray.end() ? nullptr : &*it;
}

void NotifyManager::onRepeatMessage(const s2c::REPEAT_SYSTEM_MESSAGE& message) {
    if (!message.msg) return;
    if (auto* known = getRepeatSystemMessageById(message.msg->messageId.value_or(0))) {
        // Only the record is replaced: the interval count, the queued flag and the number of
        // passes go on.
        known->record = *message.msg;
        return;
    }
    // cur_time starts full, so the message is due at the first tick once it has begun. With
    // intervalTime 30 that tick makes it 31, which is not below 30; after that it counts from 0.
    repeatSystemMessageArray.push_back({*message.msg, message.msg->intervalTime.value_or(0), false, 0});
}

void NotifyManager::onRepeatList(const s2c::REPEAT_SYSTEM_MESSAGE_LIST& message) {
    // The new list replaces what is held, counters included, so each message in it starts over.
    repeatSystemMessageArray.clear();
    for (const auto& record : message.msg.value_or(std::vector<s2c::RepeatSystemMessage>{}))
        repeatSystemMessageArray.push_back({record, record.intervalTime.value_or(0), false, 0});
}

void NotifyManager::onDelRepeat(const s2c::DEL_REPEAT_SYSTEM_MESSAGE& message) {
    // A missing id reads as -1 in the request but as 0 in a held message, so a request without an
    // id doesn't remove messages that have none.
    std::erase_if(repeatSystemMessageArray,
                  [&](const auto& m) { return m.record.messageId.value_or(0) == message.messageId.value_or(-1); });
}

void NotifyManager::tickRepeatMessages() {
    if (repeatSystemMessageArray.empty()) return;
    const double now = nowSeconds();
    std::vector<int> finished, due;
    for (auto& m : repeatSystemMessageArray) {
        const auto& r = m.record;
        if (r.beginTime && static_cast<double>(*r.beginTime) > now) continue;
        // Over when its end has gone by, or when it has passed the strip often enough: with
        // repeatTime 3, add_times 3 ends it.
        if ((r.endTime && static_cast<double>(*r.endTime) < now) || (r.repeatTime && *r.repeatTime <= m.add_times)) {
            finished.push_back(r.messageId.value_or(0));
            continue;
        }
        // Still queued or on the strip: the interval runs only from the end of that showing.
        if (m.isAdd) continue;
        // With intervalTime 30 and a count of 0, ticks 1 to 29 stop here and the 30th goes on.
        if (++m.cur_time < r.intervalTime.value_or(0)) continue;
        m.cur_time = 0;
        m.isAdd = true;
        due.push_back(r.messageId.value_or(0));
    }
    // Shown after the walk: the marquee may change the list's flags while it queues.
    for (const int id : due) {
        const auto* m = getRepeatSystemMessageById(id);
        if (!m) continue;
        const auto text = announcementText(m->record.content.value_or(""));
        const int priority = m->record.priority.value_or(1);
        sendMsgToChat(text);
        // One showing for each turn; the id lets displayMessageCompelete, or a drop at the full
        // queue, clear isAdd again.
        addMessage(text, 1, priority, id);
    }
    // Erased only now, because removing entries during the walk would invalidate its iterators.
    std::erase_if(repeatSystemMessageArray, [&](const auto& m) {
        return std::find(finished.begin(), finished.end(), m.record.messageId.value_or(0)) != finished.end();
    });
}

}  // namespace nf::chat
