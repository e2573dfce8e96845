#include "game/features/guild/FactionJiShiTangManager.h"

#include "game/data/GameEnums.h"
#include "game/data/GuildTables.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"

namespace nf::guild {

using model::MainPlayer;

FactionJiShiTangManager::FactionJiShiTangManager() { addProto(&FactionJiShiTangManager::onAchievement); }

FactionJiShiTangManager::~FactionJiShiTangManager() = default;

void FactionJiShiTangManager::restart() {
    dailyReset();
    receiveNum_ = 0;
}

void FactionJiShiTangManager::dailyReset() {
    giveAchievementIdList = 0;
    oldAchievementId.reset();
}

bool FactionJiShiTangManager::getIsOpenJiShiTangBYServent() const {
    auto* player = Game::current().find<MainPlayer>();
    return player && player->getServerSwitchStatue(data::ServerSwitchType::JiShiTang);
}

GiveAchievementBonus FactionJiShiTangManager::getGiveAchievementAttr(int strategyType) const {
    GiveAchievementBonus bonus;
    if (!getIsOpenJiShiTangBYServent() || (strategyType != kStrategyPve && strategyType != kStrategyChampionsDef))
        return bonus;
    for (int id = 1; id <= giveAchievementIdList; ++id) {
        const auto* row = data::GiveAchievementData().objectByID(id);
        if (!row) continue;
        for (const auto& [key, value] : row->attributeTable) bonus.attributes[key] += value;
        for (const auto& [key, value] : row->activeTable) bonus.active[key] += value;
        for (const auto& [key, value] : row->passiveTable) bonus.passive[key] += value;
        bonus.power += row->power;
    }
    return bonus;
}

void FactionJiShiTangManager::onAchievement(const s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE& m) {
    hideLoading();
    giveAchievementIdList = m.templateId.value_or(0);
    if (!oldAchievementId) oldAchievementId = giveAchievementIdList;
}

}  // namespace nf::guild
