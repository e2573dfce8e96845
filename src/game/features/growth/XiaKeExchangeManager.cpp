/*
 * Sends the two hero exchange requests and passes their replies on as events, keeping nothing from
 * either. Each request puts up the loading mask, and the matching reply handler takes it down
 * before listeners hear of it.
 */
#include "game/features/growth/XiaKeExchangeManager.h"

#include "game/data/FunctionOpenTable.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

XiaKeExchangeManager::XiaKeExchangeManager() {
    addProto(&XiaKeExchangeManager::onChangeEquip);
    addProto(&XiaKeExchangeManager::onChangeRole);
}

void XiaKeExchangeManager::requestChangeEquip(model::HeroGmId from, model::HeroGmId to) {
    showLoading();
    send(c2s::XIE_KE_EXCHANGE_EQUIP{from, to});
}

void XiaKeExchangeManager::requestChangeRole(std::int64_t firstInstanceId, std::int64_t secondInstanceId) {
    showLoading();
    send(c2s::XIA_KE_HEREDITARY{firstInstanceId, secondInstanceId});
}

bool XiaKeExchangeManager::IsOpenEquipChange() const {
    // Without a row for the swap's function it stays closed.
    const auto level = data::FunctionOpenConfigure().getOpenLevel(kSwapFunction);
    // The opening level itself counts: with a row of 30, a level 30 player has the swap.
    return level && the<model::MainPlayer>().getLevel() >= *level;
}

// The reply goes out whatever its result, so listeners must check it.
void XiaKeExchangeManager::onChangeEquip(const s2c::XIE_KE_EXCHANGE_EQUIP& reply) {
    hideLoading();
    dispatch(changeEquip, reply);
}

void XiaKeExchangeManager::onChangeRole(const s2c::XIA_KE_HEREDITARY& reply) {
    hideLoading();
    dispatch(changeRole, reply);
}

}  // namespace nf::growth
