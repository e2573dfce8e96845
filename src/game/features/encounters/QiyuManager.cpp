#include "game/features/encounters/QiyuManager.h"

#include "game/data/GameEnums.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"

namespace nf::encounters {
namespace {

constexpr int kFirstActivitySwitch = 11, kLastActivitySwitch = 20;

}  // namespace

QiyuManager::QiyuManager() { addProto(&QiyuManager::FunctionSwitchMsgHandle); }

void QiyuManager::FunctionSwitchMsgHandle(const s2c::FACTION_SWITH_LIST& message) {
    if (!message.swithList) return;
    for (const auto& entry : *message.swithList) {
        const int id = entry.factionId.value_or(0);
        switches_[id] = {id, entry.isOpen.value_or(false)};
    }
}

bool QiyuManager::ActivityFuctionIsOpen() const {
    for (int id = kFirstActivitySwitch; id <= kLastActivitySwitch; ++id)
        if (const auto it = switches_.find(id); it != switches_.end() && it->second.isOpen) return true;
    return false;
}

bool QiyuManager::MonthCardIsOpen() const {
    const auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    return player && player->getServerSwitchStatue(data::ServerSwitchType::MonthCard);
}

}  // namespace nf::encounters
