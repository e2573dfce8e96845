#include "game/features/guild_wars/CrossGuildBattleManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/MessageLists.h"
#include "game/common/NotBuilt.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/model/MainPlayer.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {
namespace {

std::int64_t moment(std::string_view name) {
    return static_cast<std::int64_t>(data::ConstantData().getValue("CrossGuildBattleManager." + std::string(name)));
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
    restart();
    switchTime_ = moment("ActivityState_2");
}

void CrossGuildBattleManager::restart() {
    state_ = ActivityState_0;
    qualifying_.reset();
    applySimple_ = {};
    citySimple_ = {};
    cityInfo_ = {};
    cityBattle_ = {};
    pendingCity_.reset();
    store_.clear();
}

std::int64_t CrossGuildBattleManager::getCurrSecond() const {
    return data::weekSecond(std::floor(the<model::MainPlayer>().getNowtime()));
}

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

bool CrossGuildBattleManager::ownGuildQualified() const {
    if (!qualifying_) return false;
    const auto own = the<guild::FactionManager>().getPersonalInfo().guildId;
    if (!own) return false;
    return std::ranges::any_of(*qualifying_, [&](const QualifyingInfo& q) { return q.guildId == *own; });
}

bool CrossGuildBattleManager::isCanApply() const { return state_ == ActivityState_3 || ownGuildQualified(); }
bool CrossGuildBattleManager::isCanApplyInState3() const { return !qualifying_ || ownGuildQualified(); }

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
            return notBuiltOpener("city battle main screen");
        case ActivityState_2:
            fetchQualifyingOnce();
            return gainApplySimpleInfo();
        case ActivityState_3:
            fetchQualifyingOnce();
            return gainCityBattleSimpleInfo();
        case ActivityState_4:
            return notBuiltOpener("city battle main screen");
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
    qualifying_ = std::move(list);
    if (state_ == ActivityState_1) notBuiltOpener("city battle main screen");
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
    notBuiltOpener("city battle map");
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
    notBuiltOpener("city battle map");
}

// --- the guild's city --------------------------------------------------------------------------------------------

void CrossGuildBattleManager::updateCity(int cityId) {
    const auto refuse = [](std::string_view key) { toastMessage(data::text(key)); };
    if (!isCanApply()) return refuse("faction_no_levelup");
    if (!isApplyTime()) return refuse("CrossFightBattle_ApplyOutTime");
    if (applySimple_.cityId == cityId) return refuse("CrossFightBattle_HasApply");
    const auto own = the<guild::FactionManager>().getPersonalInfo().guildId;
    if (state_ == ActivityState_3 && own)
        if (const CityRank* mine = getGuildInfoInCityBattleInfoById(*own); mine && mine->cityId == cityId)
            return refuse("CrossFightBattle_HasApply");
    if (the<guild::FactionManager>().getPostInFaction() == guild::FactionManager::Member)
        return refuse("common_no_power");
    showLoading();
    pendingCity_ = cityId;
    send(c2s::UPDATE_CITY{cityId});
}

void CrossGuildBattleManager::onUpdateCity(const s2c::UPDATE_CITY_SUCESS&) {
    hideLoading();
    if (!pendingCity_) return;
    const int city = *pendingCity_;
    const auto* row = data::CrossGuildBattleCityData().objectByID(city);
    toastMessage(
        data::stringUtils::format(data::text("CrossFightBattle_ApplySuccess"), row ? row->name : "").value_or(""));
    if (state_ == ActivityState_2) {
        gainCityInfo(city);
        gainApplySimpleInfo();
    } else if (state_ == ActivityState_3) {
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
    notBuiltOpener("city sign-up popup");
}

void CrossGuildBattleManager::gainCityBattleInfos(int cityId) {
    showLoading();
    battleCityAsked_ = cityId;
    send(c2s::GAIN_CITY_BATTLE_INFOS{cityId});
}

void CrossGuildBattleManager::onCityBattleInfos(const s2c::CITY_BATTLE_INFOS& message) {
    hideLoading();
    CityBattleInfos info;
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
    // Score first, then the lower guild id: a strict order.
    city.sort([](const CityRank& a, const CityRank& pivot) {
        return a.score != pivot.score ? a.score > pivot.score : a.guildId < pivot.guildId;
    });
    info.rankInfos.assign(city.begin(), city.end());
    info.battleQueue = listOf(message.battleQueue);
    info.updateCount = message.updateCount.value_or(1);
    cityBattle_ = std::move(info);
    notBuiltOpener("city battle info");
}

}  // namespace nf::guild_wars
