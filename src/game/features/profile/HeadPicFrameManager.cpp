/*
 * Keeps the player's unlocked and locked head frames in step with the server. A full list replaces
 * both vectors, while a refresh goes entry by entry through storeUnlocked and storeLocked, which
 * also move a frame between the vectors. Expiry is worked out locally from the server clock, and
 * the checks that find an expired frame use storeLocked too, so looking a frame up can change the
 * lists. Each request raises the loading veil and each message handler lowers it. Two flags steer
 * the rest: listArrived holds back the check of the worn frame, and clearRed tells the screen that
 * the new marks may go.
 */
#include "game/features/profile/HeadPicFrameManager.h"

#include <algorithm>
#include <sstream>

#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "messages/profile.h"

namespace nf::profile {

namespace {

constexpr double kFrameMsPerSecond = 1000;

const data::HeadPicFrameRow* rowOf(int id) { return data::HeadPicFrameData().objectByID(id); }

// Fields the server left out become 0 or false. The weights are not in the message, so weigh must
// follow before the entry can be sorted properly.
HeadPicFrame entryOf(const s2c::HeadPicFrameEntry& e) {
    HeadPicFrame frame;
    frame.id = e.id.value_or(0);
    frame.firstGet = e.firstGet.value_or(false);
    frame.expireTime = static_cast<double>(e.expireTime.value_or(0));
    frame.currentNum = e.currentNum.value_or(0);
    return frame;
}

void weigh(HeadPicFrame& frame) {
    if (const auto* row = rowOf(frame.id)) {
        frame.weight_1 = row->weight_1;
        frame.weight_2 = row->weight_2;
    }
}

template <class List>
auto findId(List& list, int id) {
    // The iterator is good only until the list next grows or loses an element; storeLocked does
    // both kinds of change.
    return std::find_if(list.begin(), list.end(), [id](const HeadPicFrame& f) { return f.id == id; });
}

double now() {
    auto* me = Game::current().find<model::MainPlayer>();
    // With no player there is no clock, and 0 makes a timed frame with a positive end count as
    // still running.
    return me ? me->getNowtime() : 0;
}

}  // namespace

HeadPicFrameManager::HeadPicFrameManager() {
    addProto(&HeadPicFrameManager::onList);
    addProto(&HeadPicFrameManager::onRefresh);
    addProto(&HeadPicFrameManager::onOpened);
    addProto(&HeadPicFrameManager::onSet);
}

bool HeadPicFrameManager::isExpired(const HeadPicFrame& frame) const {
    const auto* row = rowOf(frame.id);
    // validity_hour only tells whether the frame is timed; the end itself comes from expireTime.
    // An end of 5000500 ms still runs at second 5000 with 0.5 left, and has expired at 5001.
    return row && row->validity_hour > 0 && frame.expireTime / kFrameMsPerSecond - now() <= 0;
}

bool HeadPicFrameManager::isUnlocked(int frameId) {
    const auto it = findId(unlockedlist, frameId);
    if (it == unlockedlist.end()) return false;
    if (!rowOf(frameId)) return true;
    if (!isExpired(*it)) return true;
    // This erases the element that the iterator points to, so it must not be used afterwards. For
    // the same reason this method must not be called while looping over unlockedlist.
    storeLocked({frameId});
    return false;
}

bool HeadPicFrameManager::checkFrameTime(int frameId, bool reset) {
    // Before this login's lists nothing is known: the frame the player record names stays.
    if (!listArrived) return true;
    // Only the expiry branch below sends a request. A frame that is not in the list, or has no
    // table row, just answers false whatever reset says.
    const auto it = findId(unlockedlist, frameId);
    if (it == unlockedlist.end() || !rowOf(frameId)) return false;
    if (!isExpired(*it)) return true;
    storeLocked({frameId});
    if (reset) requestChangeHeadPicFrame(kDefaultFrame);
    return false;
}

void HeadPicFrameManager::checkValidity() {
    // The ids are gathered first, because storeLocked erases from unlockedlist and would upset a
    // loop still running over it.
    std::vector<int> expired;
    for (const auto& frame : unlockedlist)
        if (rowOf(frame.id) && isExpired(frame)) expired.push_back(frame.id);
    // The entry is built from the id alone, so the locked frame starts with no progress, no end
    // time and no new mark.
    for (const int id : expired) storeLocked({id});
}

bool HeadPicFrameManager::haveFirstGetFrame() const {
    return std::any_of(unlockedlist.begin(), unlockedlist.end(), [](const auto& f) { return f.firstGet; });
}

void HeadPicFrameManager::ClearRed() {
    clearRed = false;
    for (auto& frame : unlockedlist) frame.firstGet = false;
}

// The bonus is written as pairs split by "|", with type and value split by "_": "1_50|4_120" gives
// 1 -> 50 and 4 -> 120. Pieces without "_" are skipped, and a repeated type keeps its last value.
// Without a player, a table row or a text the map is empty.
std::map<int, double> HeadPicFrameManager::getAttribute() {
    std::map<int, double> bonus;
    auto* me = Game::current().find<model::MainPlayer>();
    const auto* row = me ? rowOf(me->getHeadPicFrameId()) : nullptr;
    if (!row || row->attribute.empty()) return bonus;
    std::stringstream items(row->attribute);
    std::string item;
    while (std::getline(items, item, '|')) {
        const auto cut = item.find('_');
        if (cut == std::string::npos) continue;
        bonus[std::atoi(item.substr(0, cut).c_str())] = std::atof(item.substr(cut + 1).c_str());
    }
    return bonus;
}

bool HeadPicFrameManager::isEnough(int frameId) const {
    const auto* row = rowOf(frameId);
    const auto* bag = Game::current().find<model::BagManager>();
    return row && bag && bag->getItemNumById(row->gain_way_id) >= row->gain_way_num;
}

void HeadPicFrameManager::requestHeadPicFrameData() {
    showLoading();
    send(c2s::HEAD_PIC_FRAME_REQUEST{});
}

// Only asks. The player's record stays as it is until onSet receives a positive code.
void HeadPicFrameManager::requestChangeHeadPicFrame(int frameId) {
    showLoading();
    send(c2s::HEAD_PIC_FRAME_SET{frameId});
}

void HeadPicFrameManager::requestOpenLayer() {
    showLoading();
    send(c2s::HEAD_PIC_FRAME_OPEN{});
}

void HeadPicFrameManager::restart() {
    unlockedlist.clear();
    lockedList.clear();
    reload();
}

// The lists themselves are kept, but with listArrived false checkFrameTime accepts whichever frame
// the player record names until onList has run.
void HeadPicFrameManager::reload() {
    clearRed = false;
    listArrived = false;
}

void HeadPicFrameManager::storeUnlocked(const HeadPicFrame& entry) {
    HeadPicFrame frame = entry;
    weigh(frame);
    // An entry already owned is replaced whole, its end time and new mark included, so a renewed
    // frame does not appear twice.
    if (auto it = findId(unlockedlist, frame.id); it != unlockedlist.end())
        *it = frame;
    else
        unlockedlist.push_back(frame);
    const auto* row = rowOf(frame.id);
    const auto locked = findId(lockedList, frame.id);
    // The success message is only for a visible frame that was in the locked list; renewing an
    // owned frame ends here in silence.
    if (!row || row->visible != 1 || locked == lockedList.end()) return;
    toastMessage(data::stringUtils::format(data::text("HeadPicFrameManager_jiesuo_success"), row->name).value_or(""));
    lockedList.erase(locked);
}

void HeadPicFrameManager::storeLocked(const HeadPicFrame& entry) {
    const auto* row = rowOf(entry.id);
    // A frame whose row is missing or forbids showing it locked is not added, yet it is still
    // taken out of the unlocked list below and so leaves both.
    if (row && row->lock_visible != 0) {
        HeadPicFrame frame = entry;
        weigh(frame);
        if (auto it = findId(lockedList, frame.id); it != lockedList.end())
            *it = frame;
        else
            lockedList.push_back(frame);
    }
    if (auto it = findId(unlockedlist, entry.id); it != unlockedlist.end()) unlockedlist.erase(it);
}

void HeadPicFrameManager::onList(const s2c::HEAD_PIC_FRAME_RESULT& message) {
    hideLoading();
    unlockedlist.clear();
    lockedList.clear();
    for (const auto& e : message.unlockedlist.value_or(std::vector<s2c::HeadPicFrameEntry>{})) {
        // Fills the vectors directly instead of through storeUnlocked, so the list received at
        // login brings up no unlock messages.
        unlockedlist.push_back(entryOf(e));
        weigh(unlockedlist.back());
    }
    for (const auto& e : message.lockedList.value_or(std::vector<s2c::HeadPicFrameEntry>{})) {
        const auto* row = rowOf(e.id.value_or(0));
        if (!row || row->lock_visible == 0) continue;
        lockedList.push_back(entryOf(e));
        weigh(lockedList.back());
    }
    // Set before the event, so that a listener calling checkFrameTime already gets an answer based
    // on the new lists.
    listArrived = true;
    dispatch(Init_Data);
}

void HeadPicFrameManager::onRefresh(const s2c::HEAD_PIC_FRAME_REFRESH_RESULT& message) {
    hideLoading();
    for (const auto& e : message.unlockedlist.value_or(std::vector<s2c::HeadPicFrameEntry>{}))
        storeUnlocked(entryOf(e));
    // Locked entries come second, so a frame named in both parts of one message ends up locked.
    // The event follows once, after both parts are stored.
    for (const auto& e : message.lockedList.value_or(std::vector<s2c::HeadPicFrameEntry>{})) storeLocked(entryOf(e));
    dispatch(Brush_Frame);
}

void HeadPicFrameManager::onOpened(const s2c::HEAD_PIC_FRAME_OPEN_RESULT&) {
    hideLoading();
    // Only permits the clearing. The marks stay visible until the frame screen closes and calls
    // ClearRed.
    clearRed = true;
}

void HeadPicFrameManager::onSet(const s2c::HEAD_PIC_FRAME_SET_RESULT& message) {
    hideLoading();
    // On success the code is the id of the frame now worn. Zero, a negative number or a missing
    // code is a refusal: the player sees a message and the worn frame stays.
    const int code = message.code_.value_or(0);
    if (code <= 0) return void(toastMessage(data::text("HeadPicFrameManager_wuxiao")));
    // The record is updated before the event, so listeners that ask the player for the frame get
    // the new one.
    if (auto* player = Game::current().find<model::MainPlayer>()) player->setHeadPicFrameId(code);
    dispatch(Change_Frame, code);
}

}  // namespace nf::profile
