/*
 * Keeps the praise counts and the list of praised players in step with the server's messages, and
 * turns a praise into a request whose confirmation goes out as an event; neither the request nor
 * the confirmation touches the counts here.
 */
#include "game/features/rankings/NiuBilityManager.h"

#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerResTable.h"
#include "game/data/Texts.h"
#include "messages/arena.h"

namespace nf::rankings {

NiuBilityManager::NiuBilityManager() {
    restart();
    addProto(&NiuBilityManager::onPraiseInfo);
    addProto(&NiuBilityManager::onPraiseSuccess);
}

void NiuBilityManager::restart() {
    totalCount = todayCount = 0;
    const auto* row = data::PlayerResConfigure().objectByID(int(data::EnumRecoverableResType::NIUBILITY));
    // The row gives the starting number of praises left; the constructor comes through here too,
    // so a missing row stops it as well.
    if (!row) throw std::logic_error("the praise counter's row is missing from the resource table");
    remaining = row->max;
    niuBilityList = {};
}

void NiuBilityManager::praisePerson(std::int64_t playerId) {
    // Refuses just a repeat; the praises left are not looked at.
    if (!isCanPraise(playerId)) {
        toastMessage(data::text("NiuBilityManager_dianzan"));
        return;
    }
    send(c2s::REQUEST_PRAISE{playerId});
    showLoading();
}

void NiuBilityManager::onPraiseInfo(const s2c::MY_PRAISE_INFO& info) {
    // An absent count is taken as 0 and does not keep its old value.
    totalCount = info.totalCount.value_or(0);
    todayCount = info.todayCount.value_or(0);
    remaining = info.remaining.value_or(0);
    // The list grows: ids already there stay, the new ones join.
    for (const std::int64_t id : info.targetId.value_or(std::vector<std::int64_t>{})) niuBilityList.pushBack(id);
}

void NiuBilityManager::onPraiseSuccess(const s2c::PRAISE_SUCCESS& reply) {
    hideAllLoading();
    dispatch(PRAISE_SUCCESS, reply.targetId.value_or(0));
}

}  // namespace nf::rankings
