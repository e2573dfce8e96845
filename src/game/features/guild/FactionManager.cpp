/*
 * Keeps the client's copy of the player's guild: the guild record, the members, the applications
 * and the player's own standing. Request methods send a message and, where the reply does not say
 * enough, first store what was asked in a pending field; the matching on... handler reads that
 * field, changes the cached data and dispatches an event for the screens. onPersonal starts the
 * cycle by filling personalInfo and calling guildLoad, which asks for the rest. Leaving or
 * changing guild goes through exitAndClearData, which drops the guild's data but not personalInfo.
 * Server times in the records are in milliseconds, while the server clock is read in seconds.
 */
#include "game/features/guild/FactionManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/NothingOpened.h"
#include "game/common/ToastMessage.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"

namespace nf::guild {

using model::MainPlayer;

namespace {

// Finds the table row for a level, held to the rows that exist: in a table of 10 rows, level 0
// gives row 1 and level 11 gives row 10. The empty table is answered first, because std::clamp is
// undefined when its upper bound is below its lower one. Callers for whom level 0 means "no guild"
// must test that themselves.
const data::FactionLevelUpRow* levelRow(int level) {
    const auto& table = data::FactionLevelUpData();
    if (table.length() == 0) return nullptr;
    return table.objectAt(std::clamp(level, 1, static_cast<int>(table.length())));
}

GuildInfo infoOf(const s2c::GuildInfo& w) {
    GuildInfo g;
    // Copied without a default, so a record that names no guild keeps an absent id; the other
    // fields fall back to zero, false or empty text.
    g.guildId = w.guildId;
    g.name = w.name.value_or("");
    g.level = w.level.value_or(0);
    g.exp = w.exp.value_or(0);
    g.boom = w.boom.value_or(0);
    g.memberCount = w.memberCount.value_or(0);
    g.presidentName = w.presidentName.value_or("");
    g.power = w.power.value_or(0);
    g.notice = w.notice.value_or("");
    g.declaration = w.declaration.value_or("");
    g.bannerId = w.bannerId.value_or("");
    g.state = w.state.value_or(0);
    g.operateId = w.operateId.value_or(0);
    g.operateTime = w.operateTime.value_or(0);
    g.apply = w.apply.value_or(false);
    return g;
}

GuildMemberInfo memberOf(const s2c::GuildMemberInfo& w) {
    GuildMemberInfo m;
    m.playerId = w.playerId.value_or(0);
    m.name = w.name.value_or("");
    m.level = w.level.value_or(0);
    m.vip = w.vip.value_or(0);
    m.power = w.power.value_or(0);
    // The one field here whose default is not zero or empty: competence orders the member list
    // with low numbers first, so 0 would put an unmarked member at the top.
    m.competence = w.competence.value_or(3);
    m.profession = w.profession.value_or(0);
    m.icon = w.icon.value_or(0);
    m.headPicFrame = w.headPicFrame.value_or(0);
    m.online = w.online.value_or(false);
    m.lastLoginTime = w.lastLoginTime.value_or(0);
    m.totleDedication = w.totleDedication.value_or(0);
    m.todayDedication = w.todayDedication.value_or(0);
    m.makedCoubt = w.makedCoubt.value_or(0);
    // These three are passed on as they come, without a default.
    m.starHeroRanking = w.starHeroRanking;
    m.ladderGrade = w.ladderGrade;
    m.minePower = w.minePower;
    return m;
}

GuildApplyInfo applicationOf(const s2c::GuildApplyInfo& w) {
    GuildApplyInfo a;
    a.playerId = w.playerId.value_or(0);
    a.name = w.name.value_or("");
    a.level = w.level.value_or(0);
    a.vip = w.vip.value_or(0);
    a.power = w.power.value_or(0);
    a.profession = w.profession.value_or(0);
    a.icon = w.icon.value_or(0);
    a.headPicFrame = w.headPicFrame.value_or(0);
    a.lastLoginTime = w.lastLoginTime.value_or(0);
    a.applyTime = w.applyTime.value_or(0);
    return a;
}

// Sorts by way of a QKArray, which counts from 1, then refills the vector. Clearing the vector
// invalidates pointers and references to its elements, so none may be held across a call.
template <class T, class C>
void sortInPlace(std::vector<T>& list, C before) {
    QKArray<T> array;
    for (auto& v : list) array.pushBack(v);
    array.sort(before);
    list.clear();
    for (int i = 1; i <= array.length(); ++i) list.push_back(*array.objectAt(i));
}

double serverNow() { return data::GetServerTime(); }

/// Marks guilds as applied to (or not) in the cached guild list.
void markApplied(const std::vector<std::int64_t>& guildIds, bool applied) {
    // Without a RankManager there is no cached list to mark, and the call does nothing.
    if (auto* ranks = Game::current().find<rankings::RankManager>()) ranks->applyFlagSet(guildIds, applied);
}

/// Opens a guild screen by its module path.
BaseLayer* openScreen(std::string_view path, LayerMode mode, LayerTween tween, bool cached) {
    // A path with no registered screen is reported and gives null, so callers test the result
    // before using it. Otherwise the layer is only added here; the caller passes it any data and
    // then calls show().
    if (!hasScreen(path)) {
        nothingOpened(path);
        return nullptr;
    }
    auto& alerts = the<AlertManager>();
    BaseLayer& layer =
        cached ? alerts.addLayerToQueueAndCacheByFile(path, mode, tween) : alerts.addLayerByFile(path, mode, tween);
    return &layer;
}

}  // namespace

// Each reply handler is registered here; a new one needs its own line.
FactionManager::FactionManager() {
    addProto(&FactionManager::onGuildInfo);
    addProto(&FactionManager::onMembers);
    addProto(&FactionManager::onApplications);
    addProto(&FactionManager::onAgreed);
    addProto(&FactionManager::onDeleted);
    addProto(&FactionManager::onApplied);
    addProto(&FactionManager::onCancelled);
    addProto(&FactionManager::onCreated);
    addProto(&FactionManager::onExit);
    addProto(&FactionManager::onOperated);
    addProto(&FactionManager::onStateInfo);
    addProto(&FactionManager::onInvited);
    addProto(&FactionManager::onInvitations);
    addProto(&FactionManager::onInvitationAnswered);
    addProto(&FactionManager::onNoticeChanged);
    addProto(&FactionManager::onMailSent);
    addProto(&FactionManager::onRenamed);
    addProto(&FactionManager::onBanner);
    addProto(&FactionManager::onDynamics);
    addProto(&FactionManager::onDynamic);
    addProto(&FactionManager::onZones);
    addProto(&FactionManager::onZone);
    addProto(&FactionManager::onZoneOpened);
    addProto(&FactionManager::onZoneReset);
    addProto(&FactionManager::onDpsAward);
    addProto(&FactionManager::onPassRank);
    addProto(&FactionManager::onHurtRank);
    addProto(&FactionManager::onPersonal);
    addProto(&FactionManager::onOpted);
    addProto(&FactionManager::onNewApply);
    addProto(&FactionManager::onInvitation);
    addProto(&FactionManager::onNewNotice);
    addProto(&FactionManager::onWorshipped);
    addProto(&FactionManager::onBoxOpened);
    addProto(&FactionManager::onWorshipRecords);
    addProto(&FactionManager::onMadePlayer);
    addProto(&FactionManager::onCoinDrawn);
    addProto(&FactionManager::onMakeCoin);
}

FactionManager::~FactionManager() = default;

// Returns the guild state to its starting values, pending requests included. AppointId and
// agreenJoinName are left alone because onOperated and onAgreed read them only while AppointType
// or agreenJoinId is set, and both of those are reset here.
void FactionManager::restart() {
    // What the last account's guild left must not show to the next one (the records are not resent at once).
    factionInfo.reset();
    personalInfo = {};
    zhongYiState = {};
    memberInfo.clear();
    otherListInfo.clear();
    otherListInfoNew = false;
    factionRecordTable.clear();
    isHaveRecord = false;
    spiltLastDay.reset();
    spiltLastDate.reset();
    latestSpilt.reset();
    secondlyProgress = 0;
    currWorshipCount = 0;
    myWorshipRecode.clear();
    guildZoneInfo = {};
    needOpenChapterListLayer.clear();
    layerCount = false;
    isRequestInvite = false;
    noticeRed = false;
    needOpenLayer = false;
    lookupPending = false;
    CancelJoinGuildIds.reset();
    agreenJoinId.reset();
    deleteJoinId.reset();
    AppointType.reset();
    modifyStr.reset();
    makePlayerType.reset();
    identity = "self";
    reConnect();
}

// Drops the mail draft and the notice flag but keeps the guild's data. restart() ends with it, so
// a field cleared here need not be repeated there.
void FactionManager::reConnect() {
    mailInfo = {};
    popNoticeContent = false;
}

// Zeroes the counters that run for a limited time, for the player and for each cached member. The
// guild, post, dedication and coin stay, and no event is dispatched, so an open screen is not told
// from here.
void FactionManager::resetDataInfo_24() {
    personalInfo.applyCount = 0;
    personalInfo.makePlayers.clear();
    personalInfo.worship = 0;
    personalInfo.drawTreasureChests.clear();
    currWorshipCount = 0;
    for (auto& m : memberInfo) m.makedCoubt = 0;
}

// --- queries -----------------------------------------------------------------------------------------------------

int FactionManager::getPostInFaction() const {
    // Any post other than leader or deputy is reported as Member, so callers have three cases to
    // handle.
    return personalInfo.competence == Leader || personalInfo.competence == DeputyLeader ? personalInfo.competence
                                                                                        : Member;
}

const GuildInfo& FactionManager::getFactionInfo() const {
    // One shared empty record stands in when no guild is loaded, so callers can read fields
    // without a null test. The real record's reference must not be kept, as exitAndClearData and
    // restart reset it.
    static const GuildInfo kEmpty{};
    return factionInfo ? *factionInfo : kEmpty;
}

// Unlike getFactionInfo, this creates the record when there is none, so the caller can write to
// it.
GuildInfo& FactionManager::record() {
    if (!factionInfo) factionInfo.emplace();
    return *factionInfo;
}

// Sorts the stored list on each call and returns that same list, not a copy. Lower competence
// comes first, then higher power, then the earlier last login: competence 1 with power 500 stands
// before competence 2 with power 9000. Pointers from getMemberInfoByPlayerid do not survive the
// call.
std::vector<GuildMemberInfo>& FactionManager::getMemberInfo() {
    sortInPlace(memberInfo, [](const GuildMemberInfo& a, const GuildMemberInfo& b) {
        if (a.competence != b.competence) return a.competence < b.competence;
        if (a.power != b.power) return a.power > b.power;
        return a.lastLoginTime < b.lastLoginTime;
    });
    return memberInfo;
}

// The pointer leads into memberInfo, so it is good only until the list is next sorted, reloaded or
// cleared.
GuildMemberInfo* FactionManager::getMemberInfoByPlayerid(std::int64_t playerId) {
    for (auto& m : memberInfo)
        if (m.playerId == playerId) return &m;
    return nullptr;
}

int FactionManager::getMemberPost(std::int64_t playerId) const {
    for (const auto& m : memberInfo)
        if (m.playerId == playerId) return m.competence;
    // A player who is not in the loaded list counts as a plain member, which is also the answer
    // before the list has arrived.
    return Member;
}

int FactionManager::getDeputyLeaderNum() const {
    return static_cast<int>(std::count_if(memberInfo.begin(), memberInfo.end(),
                                          [](const GuildMemberInfo& m) { return m.competence == DeputyLeader; }));
}

// Gives 0 only when the table is empty or the row itself says 0; a level outside the table takes
// the nearest row.
int FactionManager::getFactionMaxMember(int level) {
    const auto* row = levelRow(level);
    return row ? row->max_member_num : 0;
}

int FactionManager::getFactionLevelUpExp(int level) {
    const auto* row = levelRow(level);
    return row ? row->exp : 0;
}

int FactionManager::getShopOpenLevel() const {
    // The first row in table order with a non-zero treasure_level decides; 0 means that no level
    // opens the shop.
    for (const auto& row : data::FactionLevelUpData())
        if (row.treasure_level != 0) return row.id;
    return 0;
}

int FactionManager::getShopLevel() const {
    // Level 0 has to be caught here, since levelRow would raise it to 1 and report the first row's
    // shop level.
    if (!factionInfo || factionInfo->level == 0) return 0;
    const auto* row = levelRow(factionInfo->level);
    return row ? row->treasure_level : 0;
}

int FactionManager::getZhongyiLevel() const {
    // The same guard as in getShopLevel: without it a guild at level 0 would read row 1.
    if (!factionInfo || factionInfo->level == 0) return 0;
    const auto* row = levelRow(factionInfo->level);
    return row ? row->secondly_level : 0;
}

bool FactionManager::checkCanJoinFaction() const {
    // lastOutTime is brought from milliseconds to whole seconds before comparing. With a last exit
    // at 1000500 and a clock of 1500.9, the wait so far is 1500 - 1000 = 500 seconds. The test is
    // strict, so a wait of exactly kRejoinWait is still too short.
    return std::floor(serverNow()) - std::floor(personalInfo.lastOutTime / 1000.0) > kRejoinWait;
}

// Decides by the first leader found in the loaded member list, so an empty list or one without a
// leader gives false. Here an absence of exactly kImpeachAbsence seconds is enough.
bool FactionManager::isCanImpeach() {
    for (const auto& m : memberInfo)
        if (m.competence == Leader)
            return std::floor(serverNow()) - std::floor(m.lastLoginTime / 1000.0) >= kImpeachAbsence;
    return false;
}

// Shifted by the zone offset, so it must not be compared with the times in the records; the
// waiting times above use serverNow() instead.
double FactionManager::getCurrServerTime() { return serverNow() + data::kServerZoneOffset; }

// --- local changes -------------------------------------------------------------------------------------------------

void FactionManager::initPersonalInfo(std::int64_t guildId, int post) {
    personalInfo.guildId = guildId;
    personalInfo.competence = post;
}

// Changes the member list only; a player who is not in it is ignored, and the player's own post in
// personalInfo is not touched.
void FactionManager::setMemberPost(std::int64_t playerId, int post) {
    if (auto* m = getMemberInfoByPlayerid(playerId)) m->competence = post;
}

void FactionManager::deleteMember(std::int64_t playerId) {
    std::erase_if(memberInfo, [&](const GuildMemberInfo& m) { return m.playerId == playerId; });
}

void FactionManager::updateDedication(int value) { personalInfo.dedication = value; }

// Forgets the guild but leaves personalInfo as it was, so the caller sets the new guild and post
// itself. Because factionInfo is reset, a new record must be stored after this call, not before
// it.
void FactionManager::exitAndClearData(bool clearChat) {
    factionRecordTable.clear();
    // Another guild joined in the same login must have its own records asked.
    isHaveRecord = false;
    otherListInfo.clear();
    factionInfo.reset();
    memberInfo.clear();
    guildZoneInfo = {};
    mailInfo = {};
    if (clearChat)
        if (auto* chat = Game::current().find<chat::ChatManager>()) chat->clearGangChat();
}

void FactionManager::toast(std::string_view key) { toastMessage(data::text(key)); }

// --- requests ------------------------------------------------------------------------------------------------------

void FactionManager::guildLoad() {
    // guildId is dereferenced only once isJoinFaction() has passed. The handlers that leave a
    // guild store id 0, which is below 1 and so asks nothing.
    if (!isJoinFaction() || *personalInfo.guildId < 1) return;
    requestFactionInfo();
    requestMemberInfo();
    requestGuildStateInfo();
    // Applications are asked for only by a leader or deputy, so the post must be set before
    // guildLoad() is called.
    if (getPostInFaction() == Leader || getPostInFaction() == DeputyLeader) requestOtherMemberList();
}

void FactionManager::requestFactionInfo() {
    // Leaving before showLoading() matters: with no request sent, no reply would come to hide it.
    if (!personalInfo.guildId) return;
    showLoading();
    send(c2s::GAIN_GUILD_INFO{std::to_string(*personalInfo.guildId)});
}

void FactionManager::requestFactionInfoWithOpen() {
    if (!personalInfo.guildId) return;
    // Set after the id test, so that a request never sent does not leave the flag behind to open
    // the home screen on a later reply.
    needOpenLayer = true;
    requestFactionInfo();
}

void FactionManager::requestOtherFactinoInfo(const std::string& text) {
    // Both kinds of lookup are answered by GUILD_INFO. This flag tells onGuildInfo to announce the
    // result as a lookup and not as the player's own guild.
    lookupPending = true;
    showLoading();
    send(c2s::GAIN_GUILD_INFO{text});
}

void FactionManager::requestMemberInfo() {
    showLoading();
    send(c2s::GAIN_GUILD_MEMBER{});
}

void FactionManager::requestOtherMemberList() {
    showLoading();
    send(c2s::GAIN_GUILD_APPLY{});
}

void FactionManager::agreenJoin(std::int64_t playerId, const std::string& name) {
    // The handler takes nothing from the reply, so the id to remove and the name for the message
    // are kept here until it comes.
    agreenJoinId = playerId;
    agreenJoinName = name;
    showLoading();
    send(c2s::AGREED_APPLY{playerId});
}

void FactionManager::deleteJoin(std::int64_t playerId) {
    deleteJoinId = playerId;
    showLoading();
    send(c2s::DELETE_APPLY{playerId});
}

// The braces make a list holding this one id, so single and group applications share one message
// and one reply.
void FactionManager::requestJoinFaction(std::int64_t guildId) { requestJoinFactionOneKey({guildId}); }

void FactionManager::requestJoinFactionOneKey(const std::vector<std::int64_t>& guildIds) {
    showLoading();
    send(c2s::APPLY_GUILD{guildIds});
}

void FactionManager::requestCancelJoinFaction(std::int64_t guildId) {
    // onCancelled learns from this field which guild was cancelled, as it takes nothing from the
    // reply.
    CancelJoinGuildIds = guildId;
    showLoading();
    send(c2s::CANCEL_APPLY{guildId});
}

void FactionManager::sendMsgCreateFaction(const std::string& name, const std::string& bannerId) {
    showLoading();
    send(c2s::CREATE_GUILD{name, bannerId});
}

void FactionManager::requestExitFaction() {
    showLoading();
    send(c2s::EXIT_GUILD{});
}

void FactionManager::requestAppoint(OperateType type, std::int64_t playerId) {
    // Type and player are kept together for onOperated, which works out the whole local change
    // from them.
    AppointType = type;
    AppointId = playerId;
    showLoading();
    send(c2s::OPERATE_GUILD{static_cast<int>(type), playerId});
}

void FactionManager::requestGuildStateInfo() {
    showLoading();
    send(c2s::GUILD_STAT_INFO{});
}

// --- screens -------------------------------------------------------------------------------------------------------

void FactionManager::openFactionFromHomeIcon() {
    // A member's home screen waits for fresh guild info and is opened by onGuildInfo; a player
    // without a guild gets the application screen at once.
    if (isJoinFaction()) return requestFactionInfoWithOpen();
    if (openScreen("logic.faction.ApplyLayer", LayerMode::BlockAndGray, LayerTween::None, false))
        the<AlertManager>().show();
}

void FactionManager::openFactionHomeLayer() {
    if (openScreen("logic.faction.FactionHomeLayer", LayerMode::BlockAndGray, LayerTween::None, true))
        the<AlertManager>().show();
}

void FactionManager::openFactinoBaseLayer() {
    // The own guild and a looked-up one share this cached screen, so identity is set on each
    // opening; otherwise "others" would remain from the last lookup.
    identity = "self";
    if (auto* hall = openScreen("logic.faction.FactinoBaseLayer", LayerMode::BlockAndGray, LayerTween::None, true)) {
        // The data goes in before show(). This method and lookupOtherFactinoInfo pass 1,
        // openFactinoMemberLayer passes 2.
        hall->setData(1);
        the<AlertManager>().show();
    }
}

void FactionManager::openFactinoMemberLayer() {
    identity = "self";
    if (auto* hall = openScreen("logic.faction.FactinoBaseLayer", LayerMode::BlockAndGray, LayerTween::None, true)) {
        hall->setData(2);
        the<AlertManager>().show();
    }
}

void FactionManager::lookupOtherFactinoInfo() {
    identity = "others";
    if (auto* hall = openScreen("logic.faction.FactinoBaseLayer", LayerMode::BlockAndGray, LayerTween::None, true)) {
        hall->setData(1);
        the<AlertManager>().show();
    }
}

void FactionManager::openFactionRankLayer() {
    if (auto* rank = openScreen("logic.faction.RankingList", LayerMode::BlockAndGray, LayerTween::None, true)) {
        rank->setData(1);
        the<AlertManager>().show();
    }
}

void FactionManager::openCreateFaction() {
    if (openScreen("logic.faction.createFaction", LayerMode::BlockAndGray, LayerTween::None, false))
        the<AlertManager>().show();
}

void FactionManager::AppointPlayerIdSet(std::int64_t playerId) {
    if (auto* popup = openScreen("logic.faction.AppointLayer", LayerMode::BlockAndGray, LayerTween::None, false)) {
        popup->setData(playerId);
        the<AlertManager>().show();
    }
}

// --- replies -------------------------------------------------------------------------------------------------------

void FactionManager::onPersonal(const s2c::MY_GUILD_MEMBER_INFO& m) {
    // Clears the old guild's data before the new standing is read, with the guild chat left in
    // place. It must precede guildLoad(), whose replies refill what is dropped here.
    exitAndClearData(false);
    personalInfo = {};
    personalInfo.guildId = m.guildId;
    personalInfo.competence = m.competence.value_or(Member);
    personalInfo.dedication = m.dedication.value_or(0);
    personalInfo.worship = m.worship.value_or(0);
    personalInfo.coin = m.coin.value_or(0);
    personalInfo.applyCount = m.applyCount.value_or(0);
    personalInfo.makePlayers = m.makePlayers.value_or(std::vector<std::int64_t>{});
    personalInfo.drawTreasureChests = m.drawTreasureChests.value_or(std::vector<int>{});
    personalInfo.lastOutTime = m.lastOutTime.value_or(0);
    // The record's guild stays absent when it names none: the own guild is then not asked.
    if (auto* player = Game::current().find<MainPlayer>()) player->updateDedication(personalInfo.dedication);
    isHaveRecord = false;
    guildLoad();
    dispatch(updateRedPoint);
}

void FactionManager::onGuildInfo(const s2c::GUILD_INFO& m) {
    // Filled even when the message carries no info, so the dereference of factionInfo further down
    // always has a record. A looked-up guild is stored in this same field.
    factionInfo = m.info ? infoOf(*m.info) : GuildInfo{};
    hideLoading();
    if (lookupPending) {
        lookupPending = false;
        // A lookup stops here: it neither refreshes the own guild's windows nor asks for practice
        // info, and it leaves needOpenLayer as it was.
        return dispatch(lookupOtherInfo);
    }
    if (needOpenLayer)
        openFactionHomeLayer();
    else
        dispatch(refreshWindow);
    if (auto* practice = Game::current().find<guild_practice::FactionPracticeManager>())
        if (practice->getPracticeOpenLevel() <= factionInfo->level) practice->requestGuildPracticeInfo(false);
    needOpenLayer = false;
}

void FactionManager::onMembers(const s2c::GUILD_MEMBER_INFO_LIST& m) {
    memberInfo.clear();
    for (const auto& w : m.infos.value_or(std::vector<s2c::GuildMemberInfo>{})) memberInfo.push_back(memberOf(w));
    hideLoading();
    dispatch(refreshWindow);
    dispatch(updateRedPoint);
}

void FactionManager::onApplications(const s2c::APPLY_GUILD_INFO_LIST& m) {
    otherListInfo.clear();
    for (const auto& w : m.list.value_or(std::vector<s2c::GuildApplyInfo>{})) otherListInfo.push_back(applicationOf(w));
    // The full list has just arrived, so nothing in it counts as new any more.
    otherListInfoNew = false;
    hideLoading();
    dispatch(refreshWindow);
    dispatch(updateRedPoint);
}

void FactionManager::onAgreed(const s2c::AGREED_APPLY&) {
    hideLoading();
    // Without a stored id the list stays as it is and no message is shown, but the windows are
    // still refreshed.
    if (agreenJoinId) {
        const std::int64_t id = *agreenJoinId;
        std::erase_if(otherListInfo, [&](const GuildApplyInfo& a) { return a.playerId == id; });
        // The mark stays on while other applications are waiting: accepting one of two keeps it,
        // accepting the last clears it.
        otherListInfoNew = !otherListInfo.empty();
        agreenJoinId.reset();
        toastMessage(
            data::stringUtils::format(data::text("FactionManager_xx_join_fation"), agreenJoinName).value_or(""));
    }
    dispatch(refreshWindow);
    dispatch(updateRedPoint);
}

void FactionManager::onDeleted(const s2c::DELETE_APPLY& m) {
    hideLoading();
    // The player comes from the reply, not from deleteJoinId. An id of 0, or none, means that the
    // whole list was cleared.
    const std::int64_t id = m.playerId.value_or(0);
    if (id == 0) {
        otherListInfo.clear();
        otherListInfoNew = false;
        toast("FactionManager_clear_msg");
    } else {
        std::erase_if(otherListInfo, [&](const GuildApplyInfo& a) { return a.playerId == id; });
        otherListInfoNew = !otherListInfo.empty();
    }
    deleteJoinId.reset();
    dispatch(refreshWindow);
    dispatch(updateRedPoint);
}

void FactionManager::onApplied(const s2c::APPLY_GUILD_SUCESS& m) {
    hideLoading();
    if (!m.guildIds) return;
    // A player without a guild may have a looked-up guild in factionInfo; if it is among those
    // applied to, its own flag must follow the one in the guild list.
    if (factionInfo && factionInfo->guildId && !isJoinFaction())
        for (auto id : *m.guildIds)
            if (id == *factionInfo->guildId) factionInfo->apply = true;
    markApplied(*m.guildIds, true);
    // Counts each guild in the reply: with 2 applications open, a reply naming 3 more gives 5.
    personalInfo.applyCount += static_cast<int>(m.guildIds->size());
    dispatch(requestJoinFactionMsg, *m.guildIds);
}

void FactionManager::onCancelled(const s2c::CANCEL_APPLY_SUCESS&) {
    hideLoading();
    if (CancelJoinGuildIds) {
        // Both sides are optionals, and the right one is known to be set, so a record without an
        // id does not match.
        if (factionInfo && factionInfo->guildId == CancelJoinGuildIds) factionInfo->apply = false;
        markApplied({*CancelJoinGuildIds}, false);
        CancelJoinGuildIds.reset();
        // Held at 0, since the counter may already have been zeroed by resetDataInfo_24 when the
        // reply arrives.
        personalInfo.applyCount = std::max(0, personalInfo.applyCount - 1);
    }
    // An empty list tells listeners that no new application was made, while still letting them
    // refresh.
    dispatch(requestJoinFactionMsg, std::vector<std::int64_t>{});
}

void FactionManager::onCreated(const s2c::CREATE_GUILD& m) {
    // The order counts: clear the old data, store the new record, set guild and post, then load.
    // guildLoad() reads the id and the post, and as Leader it also asks for the applications.
    exitAndClearData();
    factionInfo = m.info ? infoOf(*m.info) : GuildInfo{};
    initPersonalInfo(factionInfo->guildId.value_or(0), Leader);
    guildLoad();
    toast("FactionManager_create_fation");
    // Has to run before the home screen is opened, or it would close that too.
    the<AlertManager>().closeAll();
    openFactionHomeLayer();
    hideLoading();
}

void FactionManager::onOpted(const s2c::OPTED_GUILD& m) {
    // Type 1 means the player has joined a guild; any other value, or none, is handled as having
    // left.
    if (m.type.value_or(0) == 1) {
        exitAndClearData();
        const auto* scene = currentScene();
        const bool fighting = scene && (scene->className() == "FightScene" || scene->className() == "FightResultScene");
        // During a fight or its result only the message is held back; the new guild's data is
        // still loaded.
        if (!fighting) toast("FactionManager_join_fation");
        initPersonalInfo(m.guildId.value_or(0), Member);
        // The player is now a member, so the guild no longer shows as applied to in the cached
        // list.
        markApplied({m.guildId.value_or(0)}, false);
        guildLoad();
        if (layerCount) {
            the<AlertManager>().closeAll();
            // The new guild id is already stored, so this goes by way of the guild info request
            // and the home screen opens on its reply.
            openFactionFromHomeIcon();
        }
        return;
    }
    toast("FactionManager_leave_fation");
    if (layerCount) the<AlertManager>().closeAll();
    dispatch(windowAllClose);
    initPersonalInfo(0, Member);
    exitAndClearData();
}

void FactionManager::onExit(const s2c::EXIT_GUILD&) {
    // Stored at once in milliseconds, so that checkCanJoinFaction counts from this exit. The cast
    // to 64 bits comes before the multiplication, as milliseconds would not fit in 32 bits.
    personalInfo.lastOutTime = static_cast<std::int64_t>(std::floor(serverNow())) * 1000;
    hideLoading();
    dispatch(windowAllClose);
    initPersonalInfo(0, Member);
    exitAndClearData();
}

void FactionManager::onNewApply(const s2c::NEW_GUILD_APPLY&) {
    // Only the mark is set; the application list itself is not asked for here.
    otherListInfoNew = true;
    dispatch(newGuildApply);
    dispatch(updateRedPoint);
}

void FactionManager::onOperated(const s2c::OPERATE_GUILD_SUCESS&) {
    hideLoading();
    if (!AppointType) return dispatch(refreshWindow);
    const OperateType type = *AppointType;
    // Taken before the work is done, so one request is applied once; a further reply without a new
    // request only refreshes the window.
    AppointType.reset();
    auto& g = record();
    // Marks an operation that takes effect later. operateTime is when it ends, not when it began:
    // with the clock at 1000.7 it becomes (1000 + kPendingSeconds) * 1000 milliseconds.
    const auto pending = [&](int state) {
        g.state = state;
        g.operateId = AppointId;
        g.operateTime = (static_cast<std::int64_t>(std::floor(serverNow())) + kPendingSeconds) * 1000;
    };
    const auto cleared = [&] { g.state = 0, g.operateId = 0, g.operateTime = 0; };
    // Cases that return dispatch their own event; those that break fall to the plain refresh at
    // the end. The states set here are 1 for Demise, 2 for dissolved and 3 for Impeach.
    switch (type) {
        case OperateType::Demise:
            pending(1);
            toast("FactionManager_shanrang_fation");
            return dispatch(refreshWindowAndClose);
        case OperateType::DeputyLeader:
        case OperateType::Member:
            setMemberPost(AppointId, type == OperateType::DeputyLeader ? DeputyLeader : Member);
            toast("FactionManager_rengming");
            return dispatch(refreshWindowAndClose);
        case OperateType::Leave:
            deleteMember(AppointId);
            return dispatch(refreshWindowAndClose);
        case OperateType::Impeach:
            pending(3);
            break;
        case OperateType::dissolved:
            pending(2);
            toast("FactionManager_24_jiesan");
            break;
        case OperateType::Canceldissolved:
            cleared();
            toast("FactionManager_zhongzhi_jiesan");
            break;
        case OperateType::levelup:
            // The cost is read from the row of the level being reached, so this must come before
            // the level is raised. At level 3 with 520 exp and a cost of 500 in row 4, the guild
            // ends at level 4 with 20 exp.
            g.exp -= getFactionLevelUpExp(g.level + 1);
            g.level += 1;
            return dispatch(levelUpUpdate);
        case OperateType::cancelDemise:
            cleared();
            toast("FactionManager_shanrang_qx");
            break;
        case OperateType::cancelImpeach:
            cleared();
            break;
    }
    dispatch(refreshWindow);
}

}  // namespace nf::guild
