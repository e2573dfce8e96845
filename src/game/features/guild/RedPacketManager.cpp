/*
 * Keeps the guild's packets, rankings, score and bonuses, and stands between the server messages
 * and the screens. A request method sends a message, usually under the loading overlay; the
 * handler registered for the reply stores the data and, in most cases, dispatches an event the
 * screens can listen for. Packet replies also feed the guild channel through ChatManager. A sent
 * packet's timed bonus is watched by a one-second timer, while the achievement bonus is worked out
 * from the score on demand and cached until the next score reply.
 */
#include "game/features/guild/RedPacketManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/ChatText.h"
#include "game/data/BonusTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"

namespace nf::guild {

using model::MainPlayer;

namespace {

// Indexed by kind - 1, so kind 1 gives 30167; getItemIdByType does the bounds check.
constexpr int kItemOfKind[] = {30167, 30168, 30169};

// Turns the wire form, where fields may be absent, into plain values: absent numbers become 0 and
// texts empty, but the sender's competence becomes 3 and the sender's frame stays optional. myNum
// and luckysorted keep their defaults here, none and false.
RedPacketInfo packetOf(const s2c::RedPacketInfo& w) {
    RedPacketInfo p;
    p.id = w.id.value_or(0);
    p.redPacketId = w.redPacketId.value_or(0);
    p.type = w.type.value_or(0);
    p.desc = w.desc.value_or("");
    if (w.sendPlayer) {
        const auto& s = *w.sendPlayer;
        p.sendPlayer = {s.playerId.value_or(0),
                        s.name.value_or(""),
                        s.icon.value_or(0),
                        s.level.value_or(0),
                        s.vipLevel.value_or(0),
                        s.competence.value_or(3),
                        s.frame};
    }
    p.startTime = w.startTime.value_or(0);
    p.personNum = w.personNum.value_or(0);
    p.totalSycee = w.totalSycee.value_or(0);
    p.surplusSycee = w.surplusSycee.value_or(0);
    if (w.receiver) {
        // Created even for an empty list, so "no list sent" stays distinct from "nobody has
        // grabbed yet"; stateOf counts 0 grabs for both.
        p.receiver.emplace();
        for (const auto& g : *w.receiver)
            p.receiver->push_back({g.playerId.value_or(0), g.name.value_or(""), g.sycee.value_or(0), g.icon.value_or(0),
                                   g.frame.value_or(0)});
    }
    return p;
}

// Gives the sycee of the player's own grab, or none when there is no list or the player is not in
// it.
std::optional<int> grabOf(const RedPacketInfo& p, std::int64_t me) {
    if (!p.receiver) return std::nullopt;
    for (const auto& g : *p.receiver)
        if (g.playerId == me) return g.sycee;
    return std::nullopt;
}

/// What the guild channel shows of a packet. A member's blessing is typed text: it is cleaned before it becomes
/// rich text; the activity packets' texts are the server's own.
chat::RedPacketRecord recordOf(const RedPacketInfo& p) {
    chat::RedPacketRecord r;
    r.type = p.type;
    r.desc = p.type == kActivityType ? p.desc : kit::cleanPlayerText(p.desc);
    r.sendPlayer = {p.sendPlayer.playerId, p.sendPlayer.icon,  kit::cleanPlayerText(p.sendPlayer.name),
                    p.sendPlayer.vipLevel, p.sendPlayer.level, p.sendPlayer.competence,
                    p.sendPlayer.frame};
    r.startTime = p.startTime;
    r.id = p.id;
    r.redPacketId = p.redPacketId;
    return r;
}

// For screens that take no data. The others add their layer themselves, so that setData can come
// between adding and showing.
void opened(std::string_view path, LayerMode mode, LayerTween tween) {
    the<AlertManager>().addLayerByFile(path, mode, tween);
    the<AlertManager>().show();
}

}  // namespace

RedPacketManager::RedPacketManager() {
    addProto(&RedPacketManager::onList);
    addProto(&RedPacketManager::onSingle);
    addProto(&RedPacketManager::onMine);
    addProto(&RedPacketManager::onRank);
    addProto(&RedPacketManager::onAttribute);
    addProto(&RedPacketManager::onActivityInfo);
    addProto(&RedPacketManager::onBeforeActivitySend);
    addProto(&RedPacketManager::onActivitySent);
    addProto(&RedPacketManager::onActivityOver);
    addProto(&RedPacketManager::onActivePoint);
}

RedPacketManager::~RedPacketManager() = default;

// menuRedPoint is set to 0 rather than emptied, so checkMenuRedPoint answers false afterwards and
// not "unknown". Clearing isFirstLoaded makes the next score reply count as a first load again,
// which keeps achievements reached earlier from being marked as new.
void RedPacketManager::restart() {
    redPacketList.clear();
    rankList.clear();
    myRank = {};
    integral = currency = currenzy = 0;
    menuRedPoint = 0;
    curSendData.reset();
    SendAttribute_.clear();
    achievement.reset();
    achievementList.clear();
    isFirstLoaded = false;
}

std::int64_t RedPacketManager::ownId() const {
    auto* player = Game::current().find<MainPlayer>();
    return player ? player->getPlayerId() : 0;
}

// --- requests ------------------------------------------------------------------------------------------------------

void RedPacketManager::requestBuyRedPacket(int kind, bool overlay) {
    // endBonus turns the overlay off, since its request comes from a timer or a query and not from
    // a click.
    if (overlay) showLoading();
    send(c2s::BUY_RED_PACKET_REQUEST{kind});
}

void RedPacketManager::requestSendRedPacket(int kind, int shares, const std::string& blessing) {
    showLoading();
    send(c2s::SEND_RED_PACKET_REQUEST{kind, shares, blessing});
}

void RedPacketManager::requestOpenSendActiveRedPacket(int kind) {
    showLoading();
    send(c2s::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET{kind});
}

void RedPacketManager::requestActivitySendRedPacket(int kind, int shares, const std::string& blessing) {
    showLoading();
    // This message takes the blessing before the shares, the other way round from
    // SEND_RED_PACKET_REQUEST.
    send(c2s::SEND_GUILD_ACTIVE_RED_PACKET{kind, blessing, shares});
}

void RedPacketManager::requestGetRedPacket(std::int64_t id) {
    showLoading();
    send(c2s::RECEIVE_RED_PACKET_REQUEST{id});
}

void RedPacketManager::requestGetRankInfo(int type, bool open) {
    // Read by onRank when the reply arrives. A second request before that overwrites it, so the
    // latest caller decides whether the screen opens.
    openRankOnReply = open;
    showLoading();
    send(c2s::RED_PACKET_RANKING_REQUEST{type});
}

void RedPacketManager::requestGetActivityRedPacket() {
    showLoading();
    send(c2s::GAIN_GUILD_ACTIVE_RED_PACKET_INFO{});
}

// --- replies -------------------------------------------------------------------------------------------------------

void RedPacketManager::onList(const s2c::RED_PACKET_REPONSE& m) {
    hideLoading();
    redPacketList.clear();
    for (const auto& w : m.info.value_or(std::vector<s2c::RedPacketInfo>{})) redPacketList.push_back(packetOf(w));
    // Oldest first. The sort is stable, so packets with the same start time stay in the order the
    // server sent them.
    std::stable_sort(redPacketList.begin(), redPacketList.end(),
                     [](const RedPacketInfo& a, const RedPacketInfo& b) { return a.startTime < b.startTime; });
    const std::int64_t me = ownId();
    std::vector<chat::RedPacketRecord> records;
    for (auto& p : redPacketList) {
        p.myNum = grabOf(p, me);
        p.luckysorted = false;
        records.push_back(recordOf(p));
    }
    // The channel gets its records before the event goes out, so listeners run after that
    // hand-over.
    if (auto* chat = Game::current().find<chat::ChatManager>()) chat->addRedPacketListForGang(records);
    dispatch(RECEIVE_All_RED_PACKET);
}

void RedPacketManager::onSingle(const s2c::SINGLE_RED_PACKET_REPONSE& m) {
    // Comes before the check below, so a reply without a packet still takes the overlay away.
    hideLoading();
    if (!m.info || !m.info->id) return;
    RedPacketInfo packet = packetOf(*m.info);
    for (auto& known : redPacketList)
        if (known.id == packet.id) {
            // A known packet is replaced in place and keeps its position in the list. The player's
            // grab is worked out anew from the incoming grabs, and luckysorted is false again, so
            // the next sortRedPacketLucky call sorts them. The guild channel is not told, as it is
            // only for packets new to the list.
            packet.myNum = grabOf(packet, ownId());
            known = std::move(packet);
            dispatch(RECEIVE_ONE_RED_PACKET);
            return;
        }
    redPacketList.push_back(packet);
    // Only the sender's own client gets the success event, and only when the packet is first seen;
    // later updates of it take the branch above.
    if (packet.sendPlayer.playerId == ownId()) dispatch(RECEIVE_SEND_RED_PACKET_SUCCESS, packet.id);
    if (auto* chat = Game::current().find<chat::ChatManager>()) {
        const auto record = recordOf(packet);
        chat->addRedPacketForGang(&record, true);
    }
}

void RedPacketManager::onMine(const s2c::MY_RED_PACKET_REPONSE& m) {
    hideLoading();
    integral = m.integral.value_or(0);
    currency = m.currency.value_or(0);
    // The cached bonus depends on the score just stored, so it is dropped with each reply.
    achievement.reset();
    if (!isFirstLoaded) {
        // Must run while isFirstLoaded is still false: getAcheivAttri enters that flag as the
        // "new" mark, so setting it first would mark every achievement already reached as new.
        getAcheivAttri();
        isFirstLoaded = true;
    }
    dispatch(RECEIVE_MY_RED_PACKET_INFO);
}

void RedPacketManager::onRank(const s2c::RED_PACKET_RANKING_REPONSE& m) {
    hideLoading();
    rankList.clear();
    for (const auto& r : m.info.value_or(std::vector<s2c::RedPacketRankRow>{}))
        rankList.push_back({r.rank.value_or(0), r.playerId.value_or(0), r.name.value_or(""), r.icon.value_or(0),
                            r.frame.value_or(0), r.value.value_or(0)});
    myRank = {m.ranking.value_or(0), m.lessIntegral.value_or(0)};
    dispatch(RECEIVE_RANK_INFO);
    if (openRankOnReply) {
        // Cleared before opening, so one request opens the screen at most once and a later plain
        // refresh does not.
        openRankOnReply = false;
        openRankLayer();
    }
}

void RedPacketManager::onAttribute(const s2c::RED_PACKET_ATTRIBUTE_REPONSE& m) {
    // Cleared up front, so a reply without an id leaves neither a bonus nor its attributes behind.
    curSendData.reset();
    SendAttribute_.clear();
    if (!m.id) return;
    curSendData = SendAttribute{m.id, m.startTime.value_or(0)};
    const auto* row = data::RedPacketData().objectByID(*m.id);
    if (row) SendAttribute_ = row->getAttribute();
    // Only a kind with a positive time needs watching. A running timer is kept for the new bonus,
    // as tick reads curSendData afresh each time; for a kind without a time limit the attributes
    // stay and the timer goes.
    if (row && row->time > 0) {
        if (!timer_) timer_ = the<Director>().addTimer(scope(), 1000, Timers::kForever, {}, [this](double) { tick(); });
    } else {
        stopTimer();
    }
    dispatch(RECEIVE_SEND_ATTRIBUTE_BRUSH);
}

void RedPacketManager::stopTimer() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void RedPacketManager::tick() {
    if (!curSendData) return SendAttribute_.clear();
    // Called for its side effect: the check itself ends a bonus that has run out, and the answer
    // is dropped.
    IsHaveSendAttri();
}

// curSendData goes first, so a listener that calls IsHaveSendAttri during the steps below gets
// false instead of ending the bonus again. Kind 0 is none of the packet kinds. Through tick this
// can run inside the timer's own callback, which then removes that timer.
void RedPacketManager::endBonus() {
    curSendData.reset();
    SendAttribute_.clear();
    requestBuyRedPacket(0, false);
    stopTimer();
    dispatch(RECEIVE_SEND_ATTRIBUTE_BRUSH);
}

bool RedPacketManager::IsHaveSendAttri() {
    if (!curSendData || !curSendData->id) return false;
    const auto* row = data::RedPacketData().objectByID(*curSendData->id);
    if (!row || row->time <= 0) return false;
    // The start is in milliseconds, the time in seconds. A start of 1000500 with a time of 3600
    // gives 1000 + 3600 = 4600: server time 4600.9 is floored to 4600 and still counts, 4601 ends
    // the bonus.
    const double end = row->time + std::floor(curSendData->startTime / 1000.0);
    if (std::floor(data::GetServerTime()) <= end) return true;
    endBonus();  // clears curSendData: a second call sends nothing
    return false;
}

void RedPacketManager::onActivityInfo(const s2c::GAIN_GUILD_ACTIVE_RED_PACKET_INFO& m) {
    hideLoading();
    currenzy = m.secondlyProgress.value_or(0);
    dispatch(RECEIVE_MY_ACTIVITY_RED_PACKET_INFO);
}

void RedPacketManager::onBeforeActivitySend(const s2c::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET& m) {
    hideLoading();
    // The send screen opens on the server's answer, not on the click that asked for it; a reply
    // without a type falls back to kind 1.
    openSendLayer(m.type.value_or(RedPacket_1), true);
}

void RedPacketManager::onActivitySent(const s2c::SEND_GUILD_ACTIVE_RED_PACKET&) {
    hideLoading();
    dispatch(SEND_GUILD_ACTIVE_RED_PACKET);
}

void RedPacketManager::onActivityOver(const s2c::UPDATE_GUILD_ACTIVE_RED_PACKET&) {
    dispatch(RECEIVE_ACTIVE_RED_PACKET_OVER);
}

// Copied as an optional, so an absent value stays absent and checkMenuRedPoint can tell it from 0.
void RedPacketManager::onActivePoint(const s2c::SEND_GUILD_ACTIVE_POINT& m) { menuRedPoint = m.redPoint; }

// --- queries -------------------------------------------------------------------------------------------------------

const RedPacketInfo* RedPacketManager::getRedPacketByGmId(std::int64_t id) const {
    // The result points into redPacketList and is valid only until a reply changes that list, so
    // keep the id and look it up again.
    for (const auto& p : redPacketList)
        if (p.id == id) return &p;
    return nullptr;
}

double RedPacketManager::lifetimeOf(const RedPacketInfo& packet) {
    return data::ConstantData().getValue(packet.type == kActivityType ? "ActivityRedpacketLastTime"
                                                                      : "RedpacketLastTime");
}

int RedPacketManager::stateOf(const RedPacketInfo& p) const {
    // The order of the tests decides: the player's own grab wins over the rest. With 5 of 5 shares
    // taken, a player who got 12 sees state 1 and one who got nothing sees 2, even after the
    // packet has expired.
    if (p.myNum && *p.myNum > 0) return 1;
    const int grabs = p.receiver ? static_cast<int>(p.receiver->size()) : 0;
    if (grabs >= p.personNum || p.surplusSycee <= 0) return 2;
    // The last second still counts: a start of 10500 ms and a lifetime of 60 give 10 + 60 = 70, so
    // 70.9 is grabbable and 71 is expired.
    if (std::floor(data::GetServerTime()) > std::floor(p.startTime / 1000.0) + lifetimeOf(p)) return 3;
    return 4;
}

bool RedPacketManager::activitySentToday(int kind) const {
    // Compares day numbers, not a span of 24 hours, so a packet sent just before the day changes
    // no longer counts just after. Only packets in the current list are seen.
    const std::int64_t today = data::calculateDayNumber(data::GetServerTime());
    return std::ranges::any_of(redPacketList, [&](const RedPacketInfo& p) {
        return p.type == kActivityType && p.redPacketId == kind &&
               data::calculateDayNumber(double(p.startTime) / 1000) == today;
    });
}

std::optional<bool> RedPacketManager::isRedPacketCanReceiveByObject(const RedPacketInfo* packet) const {
    if (!packet) return std::nullopt;
    return stateOf(*packet) == 4;
}

std::optional<bool> RedPacketManager::isRedPacketCanReceive(std::optional<std::int64_t> id) const {
    // No id at all is a plain false, while an id that matches no packet gives nullopt.
    if (!id) return false;
    const auto* packet = getRedPacketByGmId(*id);
    if (!packet) return std::nullopt;
    return isRedPacketCanReceiveByObject(packet);
}

bool RedPacketManager::checkRedPoint() const {
    const auto* guild = Game::current().find<FactionManager>();
    if (!guild || guild->getFactionInfo().guildId.value_or(0) == 0 || redPacketList.empty()) return false;
    const double now = data::GetServerTime();
    for (const auto& p : redPacketList) {
        const int grabs = p.receiver ? static_cast<int>(p.receiver->size()) : 0;
        // Activity packets count as well, each type with its own lifetime. The end is exclusive
        // here: with a start at 10 s and a lifetime of 60, the packet stops counting at 70.
        if (grabs < p.personNum && p.surplusSycee > 0 && now < std::floor(p.startTime / 1000.0) + lifetimeOf(p) &&
            (!p.myNum || *p.myNum <= 0))
            return true;
    }
    return false;
}

std::optional<bool> RedPacketManager::checkMenuRedPoint() const {
    if (menuRedPoint == 1) return true;
    if (menuRedPoint == 0) return false;
    // Reached when the server sent no value, or one other than 0 and 1.
    return std::nullopt;
}

int RedPacketManager::getItemIdByType(int kind) { return kind >= 1 && kind <= 3 ? kItemOfKind[kind - 1] : 0; }

int RedPacketManager::getRedPacketNumByType(int kind) {
    const int item = getItemIdByType(kind);
    auto* bag = Game::current().find<model::BagManager>();
    // A kind outside 1 to 3 has item 0 and counts as none held, as does a bag that does not exist
    // yet.
    return item && bag ? bag->getItemNumById(item) : 0;
}

// Works out the bonus once per score and returns the cached one until onMine or restart drops it.
// It also records newly reached achievements in achievementList, so it is more than a getter.
const RedPacketAchievementBonus& RedPacketManager::getAcheivAttri() {
    if (achievement) return *achievement;
    achievement.emplace();
    int highest = 0;
    for (const auto& row : data::RedPacketAchievementData()) {
        // Skips rather than stops, so the rows need not be ordered by score.
        if (integral < row.integral) continue;
        highest = std::max(highest, row.id);
        // Adds only ids not yet listed, so a mark cleared by clearRed is not set again. If the
        // first load reaches ids 1 and 2, both enter as false; a later score that also reaches 3
        // adds it as true.
        achievementList.try_emplace(row.id, isFirstLoaded);
        achievement->power[row.id] = row.power;
    }
    if (highest > 0) {
        // These three come from one lookup by the highest id reached, whereas power above has an
        // entry for each reached id.
        const auto sums = data::RedPacketAchievementData().getAttributeByid(highest);
        achievement->attributes = sums.attributes;
        achievement->active = sums.active;
        achievement->passive = sums.passive;
    }
    return *achievement;
}

std::pair<AttrMap, AttrMap> RedPacketManager::getAcheivExtAttri() {
    const auto& bonus = getAcheivAttri();
    return {bonus.active, bonus.passive};
}

void RedPacketManager::clearRed() {
    // The entries are kept and only unmarked: an erased id would be added again by getAcheivAttri,
    // marked as new.
    for (auto& [id, isNew] : achievementList) isNew = false;
}

void RedPacketManager::sortRedPacketLucky(std::int64_t id) {
    for (auto& p : redPacketList)
        if (p.id == id && !p.luckysorted && p.receiver) {
            // Sorts the stored grabs in place, so every reader of the packet sees the new order.
            // Equal shares keep their order: 5, 8, 8 becomes 8, 8, 5 with the two eights as they
            // were. The flag spares repeated calls the work until the packet is replaced.
            std::stable_sort(p.receiver->begin(), p.receiver->end(),
                             [](const RedPacketGrab& a, const RedPacketGrab& b) { return a.sycee > b.sycee; });
            p.luckysorted = true;
        }
}

// --- screens -------------------------------------------------------------------------------------------------------

void RedPacketManager::openMainLayer() {
    opened("logic.redpacket.RedPacketMainLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void RedPacketManager::openHuoYueMainLayer() {
    opened("logic.redpacket.RedPacketHuoyueMainLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void RedPacketManager::openRankLayer() {
    opened("logic.redpacket.RedPacketRankLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void RedPacketManager::openSendLayer(int kind, bool activity) {
    auto& layer = the<AlertManager>().addLayerByFile("logic.redpacket.RedPacketSendLayer", LayerMode::BlockAndGray,
                                                     LayerTween::Tween1);
    // Kind first, then whether it is an activity packet; set before show, so the data is in place
    // when the layer appears.
    layer.setData(std::pair{kind, activity});
    the<AlertManager>().show();
}

void RedPacketManager::openSendSuccessLayer(std::int64_t id) {
    auto& layer = the<AlertManager>().addLayerByFile("logic.redpacket.RedPacketSendSuccessLayer",
                                                     LayerMode::BlockAndGrayClose, LayerTween::None);
    layer.setData(id);
    the<AlertManager>().show();
}

void RedPacketManager::openAchievementLayer() {
    opened("logic.redpacket.RedPacketAcheivLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void RedPacketManager::openLuckRankLayer(std::int64_t id) {
    auto& layer = the<AlertManager>().addLayerByFile("logic.redpacket.RedPacketLuckRankLayer",
                                                     LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // RedPacketLuckRankLayer reads this with any_cast to std::int64_t, which needs exactly that
    // type; a plain int would be ignored and the screen left unfilled.
    layer.setData(id);
    the<AlertManager>().show();
}

}  // namespace nf::guild
