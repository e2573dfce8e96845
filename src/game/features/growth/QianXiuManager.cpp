/*
 * Sends practice rolls and replacements, and files the server's records into the heroes as either
 * current or candidate values. A roll touches only the candidates; taking a stage writes the
 * current values too, and an exchange rebuilds both sets. Each handler takes the loading display
 * down first, so a reply that is empty or names an unknown hero still releases the screen.
 */
#include "game/features/growth/QianXiuManager.h"

#include "game/features/growth/GrowthShared.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroStrength.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::growth {

namespace {

std::shared_ptr<model::CardRole> heroOf(const s2c::HeroPracticeRecord& r) {
    auto* heroes = heroList();
    // A record without a hero id is looked up as 0; callers must be ready for null.
    return heroes ? heroes->getRoleByGmid(r.roleId.value_or(0)) : nullptr;
}

}  // namespace

QianXiuManager::QianXiuManager() {
    addProto(&QianXiuManager::onReceiveQianXiu);
    addProto(&QianXiuManager::onReceiveTiHuan);
    addProto(&QianXiuManager::onReceiveHuanGong);
}

QianXiuManager::~QianXiuManager() = default;

void QianXiuManager::restart() {
    qianxiuTypeList.clear();
    break_start_cost_tip = false;
}

void QianXiuManager::requestQianXiu(model::HeroGmId hero, int position, int kind, int times, int stage) {
    showLoading();
    // The entry number runs on over the stages, with stage and position both counted from 1.
    // Position 2 of stage 3 is sent as (3 - 1) * 3 + 2 = 8.
    send(c2s::POTENTIAL_PRACTICE_REQUEST{hero, stage, (stage - 1) * kEntriesPerStage + position, kind, times});
}

void QianXiuManager::requestTiHuan(model::HeroGmId hero, int stage) {
    showLoading();
    send(c2s::POTENTIAL_PRACTICE_REPLACE_REQUEST{hero, stage});
}

int QianXiuManager::getRoleQianXiuType(int heroId) const {
    const auto it = qianxiuTypeList.find(heroId);
    // 0 stands for no chosen kind, whether none was ever set or a replacement reset it.
    return it == qianxiuTypeList.end() ? 0 : it->second;
}

void QianXiuManager::onReceiveQianXiu(const s2c::POTENTIAL_PRACTICE_RESPONSE& reply) {
    hideLoading();
    if (!reply.info) return;
    const auto hero = heroOf(*reply.info);
    if (!hero) return;
    hero->setQianXiuChangeAttri(model::potentialOf(*reply.info));
    dispatch(qianxiuResult, hero->gmId);
}

void QianXiuManager::onReceiveTiHuan(const s2c::POTENTIAL_PRACTICE_REPLACE_RESPONSE& reply) {
    hideLoading();
    for (const auto& record : reply.info.value_or(std::vector<s2c::HeroPracticeRecord>{})) {
        const auto hero = heroOf(record);
        if (!hero) continue;
        hero->setQianXiuAttri(model::potentialOf(record));
        // Candidates are set to the same values as the current ones, so no difference stays
        // pending. The chosen kind is reset under the template id, whereas the event carries the
        // instance id.
        hero->setQianXiuChangeAttri(model::potentialOf(record));
        setRoleQianXiuType(hero->id, 0);
        dispatch(tihuanResult, hero->gmId);
    }
}

void QianXiuManager::onReceiveHuanGong(const s2c::POTENTIAL_PRACTICE_EXCHANGE_RESPONSE& reply) {
    hideLoading();
    for (const auto& entry : reply.xiaKeInfo.value_or(std::vector<s2c::XiaKePotentialRecord>{})) {
        const auto current = entry.ppInfo.value_or(std::vector<s2c::HeroPracticeRecord>{});
        const auto pending = entry.changePPInfo.value_or(std::vector<s2c::HeroPracticeRecord>{});
        std::shared_ptr<model::CardRole> cleared;
        // The hero is cleared once, at the first record that resolves, and before any values are
        // written; clearing later would wipe them. Stage 0 records count here as well, so they can
        // name a hero to be emptied, but the loops below take no values from them.
        for (const auto* records : {&current, &pending})
            for (const auto& record : *records)
                if (!cleared)
                    if ((cleared = heroOf(record))) cleared->clearQianXiu();
        for (const auto& record : current)
            if (const auto hero = heroOf(record); hero && record.stage.value_or(0) != 0)
                hero->setQianXiuAttri(model::potentialOf(record));
        for (const auto& record : pending)
            if (const auto hero = heroOf(record); hero && record.stage.value_or(0) != 0)
                hero->setQianXiuChangeAttri(model::potentialOf(record));
        // The totals are recomputed once per entry, after both sets are in.
        if (cleared) cleared->updateTotalAttr();
    }
}

}  // namespace nf::growth
