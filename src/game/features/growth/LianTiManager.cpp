/*
 * Sends forging requests, writes the forging records that come back into the heroes and answers
 * questions about the forging table from two caches. One flag, set by a request and cleared by the
 * next record message or a refusal, tells an answer from an unasked push. Both kinds update the
 * heroes first and are announced afterwards, so listeners read the new state.
 */
#include "game/features/growth/LianTiManager.h"

#include <algorithm>

#include "game/connection/ErrorCodeManager.h"
#include "game/data/BodyGrowthTables.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/growth.h"

namespace nf::growth {

LianTiManager::LianTiManager() {
    addProto(&LianTiManager::onRoleLianTiInfo);
    // A refused forging leaves nothing in flight: the next push is no answer to it.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(c2s::FORGING_THE_BODY_REQUEST::code, scope(), [this](std::uint16_t, int) {
            onRefused();
            return false;
        });
}

LianTiManager::~LianTiManager() = default;

void LianTiManager::requestLianti(model::HeroGmId hero, int acupoint) {
    showLoading();
    // The flag is set before sending, so it is already up when the answer is handled.
    isLianTi_ = true;
    send(c2s::FORGING_THE_BODY_REQUEST{hero, acupoint});
}

void LianTiManager::onRefused() { isLianTi_ = false; }

void LianTiManager::onRoleLianTiInfo(const s2c::XIA_KE_FORGING& reply) {
    hideLoading();
    const ForgingRecords records = reply.xiake.value_or(ForgingRecords{});
    auto* heroes = Game::current().find<model::CardRoleManager>();
    for (const auto& entry : records) {
        const auto hero = heroes ? heroes->getRoleByGmid(entry.roleId.value_or(0)) : nullptr;
        if (!hero) continue;
        std::vector<model::LianTiRecord> points;
        for (const auto& point : entry.data.value_or(std::vector<s2c::AcupointLevel>{}))
            points.push_back({point.acupoint, point.level});
        // The points of the record replace the hero's forging data as a whole, and the total
        // attributes are recomputed from them afterwards.
        hero->setLianTiData(points);
        hero->updateTotalAttr();
    }
    if (isLianTi_) {
        // Clearing the flag before the dispatch lets a listener start another forging without
        // having its flag wiped here. An answer raises lianTiResult and then roleLianTiInfo; a
        // plain push raises only the latter.
        isLianTi_ = false;
        dispatch(lianTiResult, records);
    }
    dispatch(roleLianTiInfo, records);
}

int LianTiManager::getMaxPointLvl(int acupoint) {
    if (const auto it = maxPointLvl.find(acupoint); it != maxPointLvl.end()) return it->second;
    int top = 0;
    for (const data::LianTiRow& row : data::LianTiData())
        if (row.acupoint == acupoint) top = std::max(top, row.level);
    // A result of 0 for an acupoint without rows is cached too, so the table is scanned once per
    // acupoint.
    maxPointLvl[acupoint] = top;
    return top;
}

std::optional<int> LianTiManager::getPointAttriType(int acupoint, int quality) {
    if (const auto it = pointAttriType.find({acupoint, quality}); it != pointAttriType.end()) return it->second;
    for (const data::LianTiRow& row : data::LianTiData())
        if (row.acupoint == acupoint)
            if (const auto gain = row.getAttributeValue(quality)) {
                // The first row of the acupoint with a gain for this quality decides, and only
                // such a hit is cached; a miss scans the table again next time.
                pointAttriType[{acupoint, quality}] = gain->index;
                return gain->index;
            }
    return std::nullopt;
}

}  // namespace nf::growth
