/*
 * Requests go out through Manager::send and leave the friend lists as they are; the lists follow
 * when the server's answer reaches one of the handlers registered in the constructor, which then
 * dispatches UpdateList for the screens to redraw. Two members bridge a request and its answer:
 * applyFriendID holds the players applied to, and excuteType the kind of reply given to an
 * application, since the handlers read neither from the message. selectedPageIndex, reported by
 * the friends screen, decides whether news lights the town mark, a tab's mark, or goes straight to
 * the visible rows.
 */
#include "game/features/friends/FriendManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/ChatManager.h"
#include "messages/friends.h"

namespace nf::friends {

namespace {

// Must stay equal to FriendLayer::kPath: the screen is opened by this name, so the model does not
// include the screen's header.
constexpr std::string_view kFriendLayer = "logic.friends.FriendLayer";

// Returns a reference without copying, so the fallback has to be a static that outlives the call.
// When the list is present the reference points into the message and is good only as long as the
// message is.
template <class T>
const std::vector<T>& orEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An entry without info keeps the default summary, whose player id is 0, and absent flags count as
// false.
FriendEntry entryOf(const s2c::FriendEntry& message) {
    FriendEntry entry;
    if (message.info) entry.info = fromMessage(*message.info);
    entry.give = message.give.value_or(false);
    entry.assistantGive = message.assistantGive.value_or(false);
    return entry;
}

// The elapsed-time text: whole minutes (at least 1) under an hour, hours under a day, days under a week, then one
// or two weeks. Minutes are a fraction, so 3599.5 seconds are still 59 minutes.
std::string elapsed(double seconds, std::string_view suffix) {
    // Worked values: 20 seconds is raised to 1 minute, 7200 seconds is 120 minutes and gives 2
    // hours, 13 days gives 1 week, and 30 days still gives 2.
    const double minutes = seconds / 60;
    const auto say = [&](std::string_view unit, double number) {
        // The text key is built from the unit and the suffix, for example
        // FriendManager_login_time_hour_ex. If formatting yields nothing, the bare number is
        // shown.
        const auto key = "FriendManager_login_time_" + std::string(unit) + std::string(suffix);
        const auto whole = static_cast<long long>(std::floor(number));
        return data::stringUtils::format(data::text(key), whole).value_or(std::to_string(whole));
    };
    constexpr double kHour = 60, kDay = 24 * kHour, kWeek = 7 * kDay;
    if (minutes < kHour) return say("min", std::max(1.0, minutes));
    if (minutes < kDay) return say("hour", minutes / kHour);
    if (minutes < kWeek) return say("day", minutes / kDay);
    return say("week", minutes < 2 * kWeek ? 1 : 2);
}

}  // namespace

// Absent numbers, names and flags become 0, empty and false. headPicFrame, guildId and minePower
// stay optional, so "not sent" remains distinct from 0. The give, apply and isInvitation fields
// are not filled here.
PlayerSimpleInfo fromMessage(const s2c::PlayerSimpleInfo& m) {
    PlayerSimpleInfo info;
    info.playerId = m.playerId.value_or(0);
    info.name = m.name.value_or("");
    info.level = m.level.value_or(0);
    info.vip = m.vip.value_or(0);
    info.icon = m.icon.value_or(0);
    info.headPicFrame = m.headPicFrame;
    info.power = m.power.value_or(0);
    info.online = m.online.value_or(false);
    info.lastLoginTime = m.lastLoginTime.value_or(0);
    info.starHeroRanking = m.starHeroRanking.value_or(0);
    info.ladderGrade = m.ladderGrade.value_or(0);
    info.guildId = m.guildId;
    info.guildName = m.guildName.value_or("");
    info.minePower = m.minePower;
    return info;
}

FriendManager::FriendManager() {
    addProto(&FriendManager::onList);
    addProto(&FriendManager::onExec);
    addProto(&FriendManager::onRecommendList);
    addProto(&FriendManager::onApplyList);
    addProto(&FriendManager::onApplied);
    addProto(&FriendManager::onSearched);
    addProto(&FriendManager::onNewApply);
    addProto(&FriendManager::onNewFriend);
}

void FriendManager::restart() {
    // Nothing of one account may show in the next: the server sends the new account's friends after its login.
    friendInfoList.clear();
    givePlayers.clear();
    drawPlayers.clear();
    drawAssistantPlayers.clear();
    recommendFriendList.clear();
    friendApplyList.clear();
    applyFriendID.clear();
    excuteType = ApplyAnswer::AcceptOne;
    // Clears what is left, the asked-once flag and the three red points.
    reload();
}

// Keeps the lists, unlike restart. With the flag down, the next requestFriendApplyList sends
// again.
void FriendManager::reload() {
    isRequestFriendApplyList = false;
    showRedPoint = showNewFriendRedPoint = showNewApplyRedPoint = false;
}

// The pointer leads into friendInfoList, so do not keep it across a server message: onList
// rebuilds the list, and adding, removing or reordering friends moves its elements.
const PlayerSimpleInfo* FriendManager::getFriendInfoByID(std::int64_t playerId) const {
    const auto it = std::find_if(friendInfoList.begin(), friendInfoList.end(),
                                 [&](const FriendEntry& e) { return e.info.playerId == playerId; });
    return it == friendInfoList.end() ? nullptr : &it->info;
}

bool FriendManager::isInGivePlayers(std::int64_t playerId) const { return contains(givePlayers, playerId); }
bool FriendManager::isInDrawPlayers(std::int64_t playerId) const { return contains(drawPlayers, playerId); }

// A friend's assistantGive flag stays set after the gift is drawn; the draw is recorded apart in
// drawAssistantPlayers, so both have to be looked at.
bool FriendManager::isAssitAwardGet() const {
    return std::any_of(friendInfoList.begin(), friendInfoList.end(), [&](const FriendEntry& e) {
        return e.assistantGive && !contains(drawAssistantPlayers, e.info.playerId);
    });
}

void FriendManager::moveFriendInfoToFront(std::int64_t playerId) {
    const auto it = std::find_if(friendInfoList.begin(), friendInfoList.end(),
                                 [&](const FriendEntry& e) { return e.info.playerId == playerId; });
    // Rotating only the range up to and including the friend keeps the others in order: A B C D
    // with C chosen becomes C A B D. An unknown id changes nothing.
    if (it != friendInfoList.end()) std::rotate(friendInfoList.begin(), it, it + 1);
}

// The class's own send(playerId) hides the base's send, so messages need the Manager:: qualifier.
void FriendManager::requestFriendList() { Manager::send(c2s::GAIN_FRIEND_LIST{}); }
void FriendManager::requestRecommendFriend() { Manager::send(c2s::GAIN_RECOMMEND_FRIEND{}); }

void FriendManager::requestFriendApplyList() {
    // The flag goes up in onApplyList when the list arrives, not when the request is sent.
    if (!isRequestFriendApplyList) Manager::send(c2s::GAIN_FRIEND_APPLY_LIST{});
}

void FriendManager::queryPlayer(const std::string& name) {
    if (!name.empty()) Manager::send(c2s::QUERY_PLAYER{name});
}

void FriendManager::requestFriend(std::int64_t playerId) {
    // Remembered for onApplied, which takes no ids from the success message and marks the rows
    // listed here.
    applyFriendID = {playerId};
    Manager::send(c2s::APPLY_FRIEND{applyFriendID});
}

void FriendManager::requestAllFriend() {
    // Rebuilt from the rows not applied to yet. If none is left, a toast is shown and no request
    // goes out.
    applyFriendID.clear();
    for (const auto& entry : recommendFriendList)
        if (!entry.apply) applyFriendID.push_back(entry.info.playerId);
    if (applyFriendID.empty()) return void(toastMessage(data::text("FriendManager_list_req_all")));
    Manager::send(c2s::APPLY_FRIEND{applyFriendID});
}

void FriendManager::excuteFriendApply(ApplyAnswer type, std::int64_t playerId) {
    // Kept for onExec, which needs it to tell accepted applications from refused ones. The
    // empty-list check below concerns only id 0, the answer to all; a single id is sent whatever
    // the list holds.
    excuteType = type;
    if (playerId == 0 && friendApplyList.empty()) return void(toastMessage(data::text("FriendManager_list_empty")));
    Manager::send(c2s::EXEC_APPLY_FRIEND{static_cast<int>(type), playerId});
}

void FriendManager::deleteFriend(std::int64_t playerId) { Manager::send(c2s::DELETE_FRIEND{playerId}); }
void FriendManager::send(std::int64_t playerId) { Manager::send(c2s::GIVE_GIFI{playerId}); }
void FriendManager::get(std::int64_t playerId) { Manager::send(c2s::DRAW_GIVE_GIFI{playerId}); }
void FriendManager::friendChallenge(std::int64_t playerId) { Manager::send(c2s::FRIEND_CHALLENGE{playerId}); }

// One friend not yet given to is enough to send. With no friends at all any_of is false, so the
// toast appears then too.
void FriendManager::sendAll() {
    const bool someone = std::any_of(friendInfoList.begin(), friendInfoList.end(),
                                     [&](const FriendEntry& e) { return !isInGivePlayers(e.info.playerId); });
    if (!someone) return void(toastMessage(data::text("FriendManager_gift_all")));
    send(0);
}

void FriendManager::getAll() {
    // The friends tab copies each entry's flag into its info when it builds its rows.
    const bool someone = std::any_of(friendInfoList.begin(), friendInfoList.end(), [&](const FriendEntry& e) {
        return e.info.give && !isInDrawPlayers(e.info.playerId);
    });
    if (!someone) return void(toastMessage(data::text("FriendManager_gift_get")));
    get(0);
}

void FriendManager::openFriendMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kFriendLayer);
    alerts.show();
}

void FriendManager::openFriendZhuzhanLayer() {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile(kFriendLayer);
    alerts.show();
    // The screen is shown first and then turned to the assist tab. The cast reaches it through the
    // FriendScreen interface, the only side of the screen known here.
    if (auto* friends = dynamic_cast<FriendScreen*>(&screen)) friends->showZhuzhanPage();
}

std::string FriendManager::formatTimeToString(double seconds) { return elapsed(seconds, ""); }
std::string FriendManager::formatTimeToStringWithOut(double seconds) { return elapsed(seconds, "_ex"); }

// Replaces all four lists at once; a list absent from the message becomes empty rather than
// keeping its old content.
void FriendManager::onList(const s2c::FRIEND_INFO_LIST& message) {
    friendInfoList.clear();
    for (const auto& f : orEmpty(message.friends)) friendInfoList.push_back(entryOf(f));
    givePlayers = orEmpty(message.givePlayers);
    drawPlayers = orEmpty(message.drawPlayers);
    drawAssistantPlayers = orEmpty(message.drawAssistantPlayers);
    dispatch(UpdateList);
}

void FriendManager::onRecommendList(const s2c::RECOMMEND_FRIEND_LIST& message) {
    recommendFriendList.clear();
    for (const auto& r : orEmpty(message.list))
        recommendFriendList.push_back({r.info ? fromMessage(*r.info) : PlayerSimpleInfo{}, r.apply.value_or(false)});
    dispatch(UpdateList);
}

void FriendManager::onApplyList(const s2c::FRIEND_APPLY_LIST& message) {
    isRequestFriendApplyList = true;
    friendApplyList.clear();
    for (const auto& info : orEmpty(message.infos)) friendApplyList.push_back(fromMessage(info));
    // Pending applications light the marks only while the friends screen is closed. An open screen
    // learns of them through UpdateList.
    if (!friendApplyList.empty() && selectedPageIndex == FriendPage::None) {
        showRedPoint = showNewApplyRedPoint = true;
        dispatch(TownRedPoint);
    }
    dispatch(UpdateList);
}

void FriendManager::onApplied(const s2c::APPLY_FRIEND_SUCESS&) {
    toastMessage(data::text("FriendManager_list_req_send"));
    // A search result lives in the same list as the recommendations, so it is marked in the same
    // way.
    for (auto& entry : recommendFriendList)
        if (contains(applyFriendID, entry.info.playerId)) entry.apply = true;
    dispatch(UpdateList);
}

void FriendManager::onSearched(const s2c::RECOMMEND_FRIEND& message) {
    // The player found replaces all recommendations as the single row. An answer without a player
    // leaves the rows as they were.
    if (message.info) recommendFriendList = {{fromMessage(*message.info), message.apply.value_or(false)}};
    dispatch(UpdateList);
}

// Three cases. Screen closed: the town mark is lit and tabFlag is left alone. Screen on another
// tab: tabFlag is set and the screen, if registered, redraws its marks. Screen on this very tab:
// no mark, and true tells the caller to refresh the rows.
bool FriendManager::newsFor(FriendPage page, bool& tabFlag) {
    if (selectedPageIndex == FriendPage::None) {
        showRedPoint = true;
        dispatch(TownRedPoint);
        return false;
    }
    if (selectedPageIndex == page) return true;
    tabFlag = true;
    if (friendLayer) friendLayer->updateRedPoint();
    return false;
}

void FriendManager::onNewApply(const s2c::NEW_APPLY& message) {
    friendApplyList.push_back(message.info ? fromMessage(*message.info) : PlayerSimpleInfo{});
    // newsFor does not touch the tab's flag while the screen is closed, so it is lit here, as
    // onApplyList does.
    if (selectedPageIndex == FriendPage::None) showNewApplyRedPoint = true;
    if (newsFor(FriendPage::applicationList, showNewApplyRedPoint)) dispatch(UpdateList);
}

void FriendManager::onNewFriend(const s2c::NEW_FRIEND& message) {
    friendInfoList.push_back(message.friend_ ? entryOf(*message.friend_) : FriendEntry{});
    if (newsFor(FriendPage::friendsList, showNewFriendRedPoint)) dispatch(UpdateList);
}

// Also drops the unread chat messages of the removed friends, and puts out the private chat mark
// once no unread message remains. Without a chat manager only the friend list changes.
void FriendManager::removeFriends(const std::vector<std::int64_t>& ids) {
    std::erase_if(friendInfoList, [&](const FriendEntry& e) { return contains(ids, e.info.playerId); });
    auto* chat = Game::current().find<chat::ChatManager>();
    if (!chat) return;
    for (const auto id : ids) chat->removeNewMessageByID(id);
    if (chat->getNewMessageList().empty()) chat->hidePrivateChatRedPoint();
}

void FriendManager::onExec(const s2c::SUCESS_FRIEND_EXEC& message) {
    const int type = message.type.value_or(0);
    // The assist gift claim waits under the loading veil for this answer.
    if (type == kAssistGiftsDrawn) hideLoading();
    // Comes after the veil is lifted, so an answer without ids does not leave the loading veil up.
    if (!message.playerIds) return dispatch(UpdateList);
    const auto& ids = *message.playerIds;
    // Ids of players who are not friends at this moment are skipped.
    const auto appendFriends = [&](std::vector<std::int64_t>& list) {
        for (const auto id : ids)
            if (isInFriendList(id)) list.push_back(id);
    };
    // Takes the flag as a member pointer, so gifts and assist gifts share the code. newsFor's
    // result can be ignored because onExec ends with UpdateList anyway.
    const auto flagFriends = [&](bool FriendEntry::*flag) {
        for (auto& entry : friendInfoList)
            if (contains(ids, entry.info.playerId)) entry.*flag = true;
        newsFor(FriendPage::friendsList, showNewFriendRedPoint);
    };
    switch (type) {
        // Splits the applications by the answered ids. With A, B and C pending and B answered, A
        // and C are kept; B becomes a friend without gift flags if the last reply was an
        // acceptance, and is just dropped if it was a refusal.
        case kApplicationsAnswered: {
            const bool accepted = excuteType == ApplyAnswer::AcceptOne || excuteType == ApplyAnswer::AcceptAll;
            std::vector<PlayerSimpleInfo> kept;
            for (auto& info : friendApplyList) {
                if (!contains(ids, info.playerId))
                    kept.push_back(std::move(info));
                else if (accepted)
                    friendInfoList.push_back({std::move(info), false, false});
            }
            // The loop moved entries out of the old list, so it must be replaced as a whole.
            friendApplyList = std::move(kept);
            break;
        }
        case kGiftsGiven:
            appendFriends(givePlayers);
            break;
        case kGiftsDrawn:
            appendFriends(drawPlayers);
            break;
        case kDeletedByPlayer:
            // The information popup from which the deletion was confirmed.
            the<AlertManager>().close();
            removeFriends(ids);
            break;
        case kGiftsReceived:
            flagFriends(&FriendEntry::give);
            break;
        // Same removal as above, but with no popup to close.
        case kFriendsRemoved:
            removeFriends(ids);
            break;
        case kAssistGiftsReceived:
            flagFriends(&FriendEntry::assistantGive);
            break;
        case kAssistGiftsDrawn:
            appendFriends(drawAssistantPlayers);
            break;
        default:
            break;
    }
    dispatch(UpdateList);
}

}  // namespace nf::friends
