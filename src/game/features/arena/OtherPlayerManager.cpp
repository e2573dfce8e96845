#include "game/features/arena/OtherPlayerManager.h"

#include "game/features/lineup/OtherArmyVSLayer.h"
#include "messages/arena.h"

namespace nf::arena {

OtherPlayerManager::OtherPlayerManager() { addProto(&OtherPlayerManager::getAttackRoleInfoRequest); }

void OtherPlayerManager::restart() {
    type.reset();
    details_.reset();
}

void OtherPlayerManager::showOtherPlayerdetails(std::int64_t playerId, std::string viewType, bool force) {
    const int selector = viewType == "vs" || force ? kArenaLineup : kMainLineup;
    type = std::move(viewType);
    showLoading();
    send(c2s::GET_PLAYER_DETAILS{playerId, selector});
}

void OtherPlayerManager::getAttackRoleInfoRequest(const s2c::OTHER_PLAYER_DETAILS& message) {
    hideLoading();
    lineup::OtherLineup record;
    record.name = message.playerName.value_or("");
    record.power = message.power.value_or(0);
    for (const auto& hero : message.warside.value_or(std::vector<s2c::PlayerHeroDetails>{}))
        record.warside.push_back({hero.id.value_or(0), hero.warIndex.value_or(0), hero.quality.value_or(0),
                                  hero.forgingQuality.value_or(0)});
    details_ = std::move(record);
    openArmyInfo();
}

void OtherPlayerManager::openArmyInfo() {
    // The view that asked; a reply that nobody is waiting for opens nothing.
    if (type == "vs") return void(lineup::OtherArmyVSLayer::open(*details_));
    if (type == "show") return void(lineup::OtherArmyLayer::open(*details_));
}

}  // namespace nf::arena
