/*
 * Holds the city battle's state and the server's replies, and opens the screens that draw them. A
 * request puts up the loading sign and sends; the reply's handler takes the sign down, turns the
 * optional fields into a plain record, stores it and only then opens or redraws a screen, since
 * the screens read the stored record. What a handler does not take from its reply, such as the
 * city asked for, is remembered in a member when the request goes out. state_ decides where
 * openCurrLayer leads and which sign-ups are let through.
 */
#include "game/features/guild_wars/CrossGuildBattleManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/MessageLists.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/CrossFightMainLayer.h"
#include "game/features/guild_wars/CrossFightMapLayer.h"
#include "game/features/guild_wars/CrossFightMessage.h"
#include "game/features/guild_wars/CrossFightRecords.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/MainPlayer.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {
namespace {

// Adds the battle's own prefix to the key, so callers pass only the part after the dot, as in
// "ActivityState_2".
std::int64_t moment(std::string_view name) {
    return static_cast<std::int64_t>(data::ConstantData().getValue("CrossGuildBattleManager." + std::string(name)));
}

/// The text of an error code named in the catalogue; the name itself when the catalogue lacks it.
std::string errorTextOf(std::string_view name) {
    const auto code = data::errorCode(name);
    return code ? data::errorText(*code) : std::string(name);
}

/// The screen of that module path, refreshed when it is open, else opened blocking; a popup (the rankings, the
/// reports) dimmed over what it opens from, so that it stands alone there.
template <class T, class F>
T& openOrRefresh(std::string_view path, F&& draw, std::optional<LayerMode> mode = std::nullopt) {
    auto& alerts = the<AlertManager>();
    // A layer found under the path but of another type counts as not open, and a new one is added.
    if (auto* open = dynamic_cast<T*>(alerts.getLayerByName(path))) {
        draw(*open);
        return *open;
    }
    // Blocking unless told otherwise: over the screen it came from (the map, a city's fights, their reports) it stands
    // on the stacked veil and that screen's frame goes out of sight, where both showed side by side and undimmed.
    auto& screen = alerts.addLayerByFile<T>(path, mode.value_or(LayerMode::Block));
    draw(screen);
    alerts.show();
    return screen;
}

/// Score first, then the lower guild id: a strict order.
template <class G>
void sortByScore(QKArray<G>& guilds) {
    // The id settles equal scores: guilds 7 and 3 with 50 points each stand as 3, 7, so a tie does
    // not depend on the order of the reply.
    guilds.sort([](const G& a, const G& pivot) {
        return a.score != pivot.score ? a.score > pivot.score : a.guildId < pivot.guildId;
    });
}

}  // namespace

CrossGuildBattleManager::CrossGuildBattleManager() {
    addProto(&CrossGuildBattleManager::onState);
    addProto(&CrossGuildBattleManager::onQualifying);
    addProto(&CrossGuildBattleManager::onApplySimple);
    addProto(&CrossGuildBattleManager::onCitySimple);
    addProto(&CrossGuildBattleManager::onCityInfo);
    addProto(&CrossGuildBattleManager::onUpdateCity);
    addProto(&CrossGuildBattleManager::onCityBattleInfos);
    addProto(&CrossGuildBattleManager::onAllCity);
    addProto(&CrossGuildBattleManager::onWarInfos);
    addProto(&CrossGuildBattleManager::onReplayInfos);
    addProto(&CrossGuildBattleManager::onLastRank);
    addProto(&CrossGuildBattleManager::onMemberInfo);
    addProto(&CrossGuildBattleManager::onApply);
    addProto(&CrossGuildBattleManager::onUnapply);
    addProto(&CrossGuildBattleManager::onElite);
    restart();
    switchTime_ = moment("ActivityState_2");
}

// Goes back to state 0, in which openCurrLayer opens nothing; with the qualifying list unset, the
// next entry that needs it asks for it again.
void CrossGuildBattleManager::restart() {
    state_ = ActivityState_0;
    qualifying_.reset();
    applySimple_ = {};
    citySimple_ = {};
    cityInfo_ = {};
    cityBattle_ = {};
    pendingCity_.reset();
    previous_ = {};
    openMainOnResult_ = false;
    store_.clear();
}

std::int64_t CrossGuildBattleManager::getCurrSecond() const {
    return data::weekSecond(std::floor(the<model::MainPlayer>().getNowtime()));
}

// In the fight state a move is open while a fight window runs: with the first end at 100, the wait
// at 200 and the second end at 300, second 99 passes, 100 to 200 are refused, 201 passes and 300
// is refused. In other states the two sign-up windows count, both of their ends included.
bool CrossGuildBattleManager::isApplyTime() const {
    const std::int64_t now = getCurrSecond();
    const auto within = [now](std::string_view from, std::string_view to) {
        return moment(from) <= now && now <= moment(to);
    };
    if (state_ == ActivityState_3)
        return !within("ActivityState_Fight_End_1", "ActivityState_Fight_Wait") &&
               now < moment("ActivityState_Fight_End_2");
    return within("ActivityState_2", "ActivityState_Apply_End_1") ||
           within("ActivityState_Fight_Wait", "ActivityState_Apply_End_2");
}

// A list not loaded yet and a player without a guild id both give false, so false alone does not
// prove that the guild failed to qualify.
bool CrossGuildBattleManager::ownGuildQualified() const {
    if (!qualifying_) return false;
    const auto own = the<guild::FactionManager>().getPersonalInfo().guildId;
    if (!own) return false;
    return std::ranges::any_of(*qualifying_, [&](const QualifyingInfo& q) { return q.guildId == *own; });
}

// The fight state lets a guild through without looking at the list; in other states the list must
// be loaded and name the own guild.
bool CrossGuildBattleManager::isCanApply() const { return state_ == ActivityState_3 || ownGuildQualified(); }
// Here a list not loaded yet passes, while a loaded but empty one refuses.
bool CrossGuildBattleManager::isCanApplyInState3() const { return !qualifying_ || ownGuildQualified(); }

// The pointer leads into the last stored reply and holds only until the next one replaces it; null
// means that reply had no such city. The two lookups below follow the same rule.
const CityFight* CrossGuildBattleManager::getCityBattleSimpleInfoByCityId(int cityId) const {
    for (const auto& c : citySimple_.simpleInfos)
        if (c.cityId == cityId) return &c;
    return nullptr;
}

const ApplyCity* CrossGuildBattleManager::getApplySimpleInfoByCityId(int cityId) const {
    for (const auto& c : applySimple_.infos)
        if (c.cityId == cityId) return &c;
    return nullptr;
}

const CityRank* CrossGuildBattleManager::getGuildInfoInCityBattleInfoById(std::int64_t guildId) const {
    const auto it = cityBattle_.guildList.find(guildId);
    return it == cityBattle_.guildList.end() ? nullptr : &it->second;
}

// --- entry ---------------------------------------------------------------------------------------------------------

void CrossGuildBattleManager::fetchQualifyingOnce() {
    if (!qualifying_) gainQualifyingInfoList();
}

// Leads to the current state's screen, mostly by way of a request whose reply handler then opens
// it. In state 1 a missing list is fetched first, and onQualifying opens the main screen once it
// is in.
void CrossGuildBattleManager::openCurrLayer(bool closeToHub) {
    if (!the<guild::FactionManager>().isJoinFaction()) {
        toastMessage(data::text("FactionFightManager_join_before"));
        return;
    }
    auto& alerts = the<AlertManager>();
    if (closeToHub)
        if (BaseLayer* hub = alerts.getLayerByName(hubs::WulinManager::kPath)) alerts.closeAllBeforLayer(*hub);
    switch (state_) {
        case ActivityState_1:
            if (!qualifying_) return gainQualifyingInfoList();
            return showMain();
        case ActivityState_2:
            // Needed for the sign-up checks only: onQualifying stores the list without opening the
            // main screen, as the state is not 1. It is sent next to the map's request and does
            // not hold it up.
            fetchQualifyingOnce();
            return gainApplySimpleInfo();
        case ActivityState_3:
            fetchQualifyingOnce();
            return gainCityBattleSimpleInfo();
        case ActivityState_4:
            return showMain();
        default:
            return;
    }
}

// --- requests and replies ------------------------------------------------------------------------------------------

void CrossGuildBattleManager::gainQualifyingInfoList() {
    showLoading();
    send(c2s::GAIN_QUALIFYING_INFO_LIST{});
}

void CrossGuildBattleManager::gainApplySimpleInfo() {
    showLoading();
    send(c2s::GAIN_APPLY_SIMPLE_INFO{});
}

void CrossGuildBattleManager::gainCityBattleSimpleInfo() {
    showLoading();
    send(c2s::GAIN_CITY_BATTLE_SIMPLE_INFO{});
}

// A message without a state falls back to state 0. state_ is set before the notice because
// listeners read it back through getActivityState().
void CrossGuildBattleManager::onState(const s2c::GUILD_BATTLE_CURRENT_STATE& message) {
    state_ = message.state.value_or(ActivityState_0);
    dispatch(GuildBattleCurrentStateNotice);
}

void CrossGuildBattleManager::onQualifying(const s2c::QUALIFYING_INFO_LIST& message) {
    hideLoading();
    std::vector<QualifyingInfo> list;
    for (const auto& q : listOf(message.infos)) {
        QualifyingInfo info;
        if (q.guildInfo) {
            info.guildId = q.guildInfo->guildId.value_or(0);
            info.guildName = q.guildInfo->guildName.value_or("");
            info.bannerId = q.guildInfo->bannerId.value_or("");
        }
        for (const auto& m : listOf(q.members))
            info.members.push_back({m.name.value_or(""), m.useIcon.value_or(0), m.headPicFrame.value_or(0)});
        list.push_back(std::move(info));
    }
    // The list is replaced as a whole, even by an empty one, which from then on counts as loaded
    // and is not fetched again by openCurrLayer.
    qualifying_ = std::move(list);
    if (state_ == ActivityState_1) showMain();
}

void CrossGuildBattleManager::onApplySimple(const s2c::APPLY_SIMPLE_INFO& message) {
    hideLoading();
    ApplySimpleInfo info;
    info.cityId = message.cityId;
    for (const auto& c : listOf(message.infos)) {
        ApplyCity city;
        city.count = c.count.value_or(0);
        if (c.infos) {
            city.cityId = c.infos->cityId.value_or(0);
            city.guildName = c.infos->guildName.value_or("");
            city.bannerId = c.infos->bannerId.value_or("");
        }
        info.infos.push_back(std::move(city));
    }
    applySimple_ = std::move(info);
    openOrRefresh<CrossFightMapLayer>(kCrossMapPath, [](CrossFightMapLayer& map) { map.showCrossFightInfo(); });
}

void CrossGuildBattleManager::onCitySimple(const s2c::CITY_BATTLE_SIMPLE_INFO& message) {
    hideLoading();
    CityBattleSimpleInfo info;
    info.cityId = message.cityId;
    for (const auto& c : listOf(message.simpleInfos)) {
        CityFight city;
        city.cityId = c.cityId.value_or(0);
        for (const auto& g : listOf(c.infos))
            city.infos.push_back({g.guildName.value_or(""), g.bannerId.value_or(""), g.winCount.value_or(0)});
        info.simpleInfos.push_back(std::move(city));
    }
    citySimple_ = std::move(info);
    auto& alerts = the<AlertManager>();
    // An open map and a new one are treated differently, which openOrRefresh could not do: a
    // refresh ends with the redraw, while a new map goes on to ask for the own city's fight.
    // Without the return, each refresh would bring that screen up again.
    if (auto* map = dynamic_cast<CrossFightMapLayer*>(alerts.getLayerByName(kCrossMapPath))) {
        map->showCrossFightInfo();
        return;
    }
    auto& map = alerts.addLayerByFile<CrossFightMapLayer>(kCrossMapPath);
    map.showCrossFightInfo();
    alerts.show();
    // The own city's fight opens over the map that has just opened.
    if (citySimple_.cityId) gainCityBattleInfos(*citySimple_.cityId);
}

// --- the guild's city --------------------------------------------------------------------------------------------

void CrossGuildBattleManager::updateCity(int cityId) {
    // Each refusal shows its text and sends nothing, and the order decides which text appears when
    // several apply: an unqualified guild outside the sign-up time gets the first refusal, not the
    // one about time.
    const auto refuse = [](std::string_view key) { toastMessage(data::text(key)); };
    if (!isCanApply()) return refuse("faction_no_levelup");
    if (!isApplyTime()) return refuse("CrossFightBattle_ApplyOutTime");
    if (applySimple_.cityId == cityId) return refuse("CrossFightBattle_HasApply");
    const auto own = the<guild::FactionManager>().getPersonalInfo().guildId;
    // During the fights the guild's present city comes from the last city battle info. If that
    // lacks the own guild, this check is passed over and the request can still go out.
    if (state_ == ActivityState_3 && own)
        if (const CityRank* mine = getGuildInfoInCityBattleInfoById(*own); mine && mine->cityId == cityId)
            return refuse("CrossFightBattle_HasApply");
    if (the<guild::FactionManager>().getPostInFaction() == guild::FactionManager::Member)
        return refuse("common_no_power");
    showLoading();
    // Tells onUpdateCity which city the success is for. It is set only after the checks, so a
    // refused try leaves an earlier pending city alone.
    pendingCity_ = cityId;
    send(c2s::UPDATE_CITY{cityId});
}

void CrossGuildBattleManager::onUpdateCity(const s2c::UPDATE_CITY_SUCESS&) {
    hideLoading();
    // A success with no pending city is dropped: there is no city to name or to redraw.
    if (!pendingCity_) return;
    const int city = *pendingCity_;
    const auto* row = data::CrossGuildBattleCityData().objectByID(city);
    toastMessage(
        data::stringUtils::format(data::text("CrossFightBattle_ApplySuccess"), row ? row->name : "").value_or(""));
    if (state_ == ActivityState_2) {
        gainCityInfo(city);
        gainApplySimpleInfo();
    } else if (state_ == ActivityState_3) {
        // Returns before the sign-up record below is touched; in the fight state it is the battle
        // info asked for here that brings the guild's new city.
        gainCityBattleInfos(city);
        pendingCity_.reset();
        return;
    }
    // The overview shows the new city at once; its reply replaces the record later.
    applySimple_.cityId = city;
    pendingCity_.reset();
}

void CrossGuildBattleManager::gainCityInfo(int cityId) {
    showLoading();
    // Remembered for onCityInfo, which takes the city from here and not from the reply.
    cityAsked_ = cityId;
    send(c2s::GAIN_CITY_INFO{cityId});
}

void CrossGuildBattleManager::onCityInfo(const s2c::CITY_INFO& message) {
    hideLoading();
    CityInfo info;
    for (const auto& g : listOf(message.infos))
        info.infos.push_back({g.guildName.value_or(""), g.serverName.value_or(""), g.bannerId.value_or("")});
    info.lastUpdateTime = message.lastUpdateTime;
    cityInfo_ = std::move(info);
    const int city = cityAsked_;
    openOrRefresh<CrossFightGuildSignUp>(kCrossCityPath,
                                         [city](CrossFightGuildSignUp& popup) { popup.setCityId(city); });
}

void CrossGuildBattleManager::gainCityBattleInfos(int cityId) {
    showLoading();
    battleCityAsked_ = cityId;
    send(c2s::GAIN_CITY_BATTLE_INFOS{cityId});
}

void CrossGuildBattleManager::onCityBattleInfos(const s2c::CITY_BATTLE_INFOS& message) {
    hideLoading();
    CityBattleInfos info;
    // The ranks go two ways: guildList takes the guilds of all cities in the reply by id, for the
    // duel, queue and report lookups, while this array keeps only the asked city's for the
    // ranking. When city 2 was asked for, a guild of city 5 can be looked up but gets no ranking
    // cell.
    QKArray<CityRank> city;
    for (const auto& r : listOf(message.rankInfos)) {
        const CityRank rank{.cityId = r.cityId.value_or(0),
                            .guildId = r.guildId.value_or(0),
                            .score = r.score.value_or(0),
                            .guildName = r.guildName.value_or(""),
                            .serverName = r.serverName.value_or(""),
                            .bannerId = r.bannerId.value_or(""),
                            .winCount = r.winCount.value_or(0),
                            .lostCount = r.lostCount.value_or(0)};
        info.guildList[rank.guildId] = rank;
        if (rank.cityId == battleCityAsked_) city.pushBack(rank);
    }
    sortByScore(city);
    info.rankInfos.assign(city.begin(), city.end());
    info.battleQueue = listOf(message.battleQueue);
    // A missing count becomes 1, not 0, because the city screen refuses the guild's move for a
    // count above zero.
    info.updateCount = message.updateCount.value_or(1);
    cityBattle_ = std::move(info);
    const int asked = battleCityAsked_;
    openOrRefresh<CrossFightMessage>(kCrossMessagePath,
                                     [asked](CrossFightMessage& screen) { screen.setCityId(asked); });
}

// --- rankings, reports and the last result -------------------------------------------------------------------------

void CrossGuildBattleManager::gainAllCityInfo() {
    showLoading();
    send(c2s::GAIN_ALL_CITY_INFO{});
}

void CrossGuildBattleManager::onAllCity(const s2c::ALL_CITY_INFO& message) {
    hideLoading();
    QKArray<AllCityInfo::Guild> guilds;
    for (const auto& g : listOf(message.infos))
        guilds.pushBack(
            {g.guildId.value_or(0), g.score.value_or(0), g.guildName.value_or(""), g.serverName.value_or("")});
    // Sorting has to come before the search for the own guild, whose rank is its place in the
    // sorted list counted from 1: index 2 gives rank 3. A guild not in the list leaves myRank at
    // its default.
    sortByScore(guilds);
    AllCityInfo info;
    info.guildList.assign(guilds.begin(), guilds.end());
    if (const auto own = the<guild::FactionManager>().getPersonalInfo().guildId)
        for (std::size_t i = 0; i < info.guildList.size(); ++i)
            if (info.guildList[i].guildId == *own) {
                info.myRank = int(i) + 1;
                break;
            }
    allCity_ = std::move(info);
    openOrRefresh<CrossFightList>(
        kCrossListPath, [](CrossFightList& list) { list.freshUI(); }, LayerMode::BlockAndGray);
}

void CrossGuildBattleManager::gainGuildBattleWarInfos(int cityId) {
    showLoading();
    send(c2s::GAIN_GUILD_BATTLE_WAR_INFOS{cityId});
}

void CrossGuildBattleManager::onWarInfos(const s2c::CROSS_GUILD_BATTLE_WAR_INFOS& message) {
    hideLoading();
    const auto now = static_cast<std::int64_t>(std::floor(the<model::MainPlayer>().getNowtime()));
    const auto own = the<guild::FactionManager>().getPersonalInfo().guildId;
    GuildBattleWarInfos infos;
    for (const auto& w : listOf(message.battleInfos)) {
        const WarReport report{.warId = w.warId.value_or(0),
                               .createTime = w.createTime.value_or(0),
                               .atkGuildId = w.atkGuildId.value_or(0),
                               .defGuildId = w.defGuildId.value_or(0),
                               .winGuildId = w.winGuildId.value_or(0),
                               .atkPeakAddition = w.atkPeakAddition.value_or(0),
                               .defPeakAddition = w.defPeakAddition.value_or(0)};
        // Floored to whole seconds first: a report is listed only once it is more than a minute old.
        const std::int64_t created = static_cast<std::int64_t>(std::floor(double(report.createTime) / 1000));
        // With now at 1000, a report made at 940500 ms floors to 940, is 60 seconds old and is
        // left out; one made at 939999 ms floors to 939 and is listed.
        if (now - created <= 60) continue;
        infos.all.push_back(report);
        if (own && (report.atkGuildId == *own || report.defGuildId == *own)) infos.own.push_back(report);
    }
    warInfos_ = std::move(infos);
    openOrRefresh<CrossFightRecords>(
        kCrossRecordsPath, [](CrossFightRecords& list) { list.freshUI(); }, LayerMode::BlockAndGray);
}

void CrossGuildBattleManager::sendGainCrossGuildBattleReplayInfos(std::int64_t warId) {
    // Only a match among the stored reports can be opened, because the headers are built from its
    // report; for another id nothing is sent.
    if (!warInfos_) return;
    const auto it = std::ranges::find(warInfos_->all, warId, &WarReport::warId);
    if (it == warInfos_->all.end()) return;
    const auto header = [this](std::int64_t guildId, int peak) {
        const CityRank* guild = getGuildInfoInCityBattleInfoById(guildId);
        return guild ? GuildHeader{guild->guildName, guild->bannerId, peak} : GuildHeader{};
    };
    // Stored before the request, since onReplayInfos passes on only teams and replays, not guild
    // names. A guild missing from the last city info gets an empty header, without its peak value
    // too.
    store_.setGuildDataInfo(header(it->atkGuildId, it->atkPeakAddition), header(it->defGuildId, it->defPeakAddition));
    showLoading();
    send(c2s::GAIN_CROSS_GUILD_BATTLE_REPLAY_INFOS{warId});
}

void CrossGuildBattleManager::onReplayInfos(const s2c::CROSS_GUILD_BATTLE_REPLAY_INFOS& message) {
    hideLoading();
    // The store is filled before the record screen is added and set to round 1, so that the screen
    // finds this match's data and not the last one's.
    store_.resetFightRecordInfo(listOf(message.atkGuildTeamInfos), listOf(message.replays));
    auto& alerts = the<AlertManager>();
    auto& record =
        alerts.addLayerByFile<CrossFightRecordNew>(kCrossRecordPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    record.setFightRound(1);
    alerts.show();
}

// The lines here belong to a match already fought, so each one is reported as ended with no time
// left, and only the count depends on the line.
LineProgress CrossGuildBattleManager::getStateByTeamIndex(int line) const {
    return {.ended = true, .count = int(store_.getTeamInfoByIndex(line).size()), .secondsLeft = 0};
}

// The flag chooses what the reply does: open the main screen or just send the notice. Each call
// writes it, so the latest call decides for a reply still on its way.
void CrossGuildBattleManager::gainLastRankInfo(bool open) {
    openMainOnResult_ = open;
    showLoading();
    send(c2s::GAIN_LAST_RANK_INFO{});
}

void CrossGuildBattleManager::onLastRank(const s2c::LAST_RANK_INFO& message) {
    hideLoading();
    const auto guildOf = [](const s2c::LastRankGuild& g) {
        return PreviousCrossInfo::Guild{g.guildName.value_or(""), g.serverName.value_or(""), g.bannerId.value_or("")};
    };
    PreviousCrossInfo info;
    for (const auto& g : listOf(message.infos)) info.infos.push_back(guildOf(g));
    for (const auto& m : listOf(message.members))
        info.members.push_back({m.playerName.value_or(""), m.useCoin.value_or(0), m.frameId.value_or(0)});
    if (message.serverInfo) info.serverInfo = guildOf(*message.serverInfo);
    info.serverRank = message.serverRank.value_or(0);
    info.myRank = message.myRank.value_or(0);
    info.lastOpenTime = message.lastOpenTime.value_or(0);
    previous_ = std::move(info);
    if (openMainOnResult_) {
        // Cleared before opening so that it serves one reply only. This path sends no notice; the
        // main screen is drawn through showMain instead.
        openMainOnResult_ = false;
        return showMain();
    }
    dispatch(PreviousCrossInfoNotice);
}

void CrossGuildBattleManager::showMain() {
    openOrRefresh<CrossFightMainLayer>(kCrossMainPath, [](CrossFightMainLayer& main) { main.showCrossFightInfo(); });
}

// --- the battle lines ----------------------------------------------------------------------------------------------

bool CrossGuildBattleManager::refuseOutsideSignUp() const {
    // True means refused with the text already shown, so callers just return. The lines can be
    // changed in state 2 alone.
    if (state_ == ActivityState_2) return false;
    toastMessage(data::text("CrossFightBattle_Not_Apply_Time"));
    return true;
}

void CrossGuildBattleManager::queryCrossGuildBattleMemberInfo() {
    showLoading();
    send(c2s::QUERY_CROSS_GUILD_BATTLE_MEMBER_INFO{});
}

void CrossGuildBattleManager::onMemberInfo(const s2c::CROSS_GUILD_BATTLE_MEMBER_INFO& message) {
    store_.storeLines(listOf(message.infos));
    hideLoading();
    dispatch(guildMemberUpdate);
}

void CrossGuildBattleManager::applyCrossGuildBattle(int k) {
    if (k < 0 || k >= kLineCount || refuseOutsideSignUp()) return;
    // A line never loaded counts as full here.
    const auto* members = store_.getMemberDataByIndex(k + 1);
    if (!members || members->size() >= std::size_t(kLineCapacity)) {
        toastMessage(errorTextOf("Guild_War_No_Position"));
        return;
    }
    showLoading();
    send(c2s::APPLY_CROSS_GUILD_BATTLE{k});
}

void CrossGuildBattleManager::onApply(const s2c::APPLY_CROSS_SUCESS&) {
    hideLoading();
    // The stored line is not patched here; the whole line-up is asked for again, and its reply
    // sends the update notice.
    queryCrossGuildBattleMemberInfo();
}

void CrossGuildBattleManager::unapplyCrossGuildBattle() {
    if (refuseOutsideSignUp()) return;
    showLoading();
    send(c2s::UNAPPLY_CROSS_GUILD_BATTLE{});
}

void CrossGuildBattleManager::onUnapply(const s2c::UNAPPLY_CROSS_SUCESS&) {
    hideLoading();
    queryCrossGuildBattleMemberInfo();
}

void CrossGuildBattleManager::updateEliteCrossGuildBattle(int k, std::int64_t playerId) {
    if (refuseOutsideSignUp()) return;
    showLoading();
    send(c2s::UPDATE_ELITE_CROSS_GUILD_BATTLE{k, playerId});
}

void CrossGuildBattleManager::onElite(const s2c::UPDATE_CROSS_ELITE_SUCESS& message) {
    // A missing result counts as failure. The text goes by the state when the reply arrives: if
    // the sign-up has closed since the request, that is the reason given, otherwise the elite
    // error.
    if (!message.sucess.value_or(false))
        toastMessage(state_ != ActivityState_2 ? data::text("CrossFightBattle_Not_Apply_Time")
                                               : errorTextOf("Guild_War_No_Elite"));
    hideLoading();
    // Asked for after a failure as well, so that the lines go back to what the server holds.
    queryCrossGuildBattleMemberInfo();
}

void CrossGuildBattleManager::requestUpdateApply(const LineIds& lines) {
    showLoading();
    std::vector<c2s::ApplyTeam> teams;
    // One team for each line in line order, empty lines included, so a team's place in the message
    // still matches its line.
    for (const auto& ids : lines) teams.push_back({ids, 0});
    send(c2s::UPDATE_CROSS_APPLY{teams});
}

// --- the battle's other screens ------------------------------------------------------------------------------------

void CrossGuildBattleManager::btnArmyClick() {
    the<lineup::ZhengbaManager>().openArmyLayer(int(data::EnumFightStrategyType::StrategyType_CHAMPIONS_DEF), false);
}

void CrossGuildBattleManager::openRuleLayer() {
    the<connection::CommonManager>().showRuleLyaer("kuafubangpaizhenfeng");
}

void CrossGuildBattleManager::openRewardLayer() {
    // No type is given here, so the screen goes by its path alone, the one under which
    // CrossFightRewardLayer is registered.
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kCrossRewardPath);
    alerts.show();
}

}  // namespace nf::guild_wars
