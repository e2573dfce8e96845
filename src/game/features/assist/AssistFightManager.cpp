#include "game/features/assist/AssistFightManager.h"

#include <algorithm>

#include "game/common/NotBuilt.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRole.h"

namespace nf::assist {

namespace {

heroes::CardRoleManager* heroList() { return Game::current().find<heroes::CardRoleManager>(); }

std::shared_ptr<model::CardRole> ownHero(HeroGmId gmId) {
    auto* heroes = heroList();
    return heroes && gmId > 0 ? heroes->getRoleByGmid(gmId) : nullptr;
}

bool validType(int type) { return type >= 1 && type < lineup::StrategyType_Max; }

}  // namespace

void AssistFightManager::restart() {
    for (int type = 1; type < lineup::StrategyType_Max; ++type) slots_[std::size_t(type)] = std::vector<HeroGmId>{};
}

std::vector<HeroGmId>* AssistFightManager::getAssistRoleList(int type) {
    if (!validType(type)) return nullptr;
    auto& slot = slots_[std::size_t(type)];
    return slot ? &*slot : nullptr;
}

bool AssistFightManager::isInAssist(int type, HeroGmId gmId) const {
    if (!validType(type) || gmId == 0) return false;
    const auto& slot = slots_[std::size_t(type)];
    return slot && std::find(slot->begin(), slot->end(), gmId) != slot->end();
}

void AssistFightManager::updateRoleOff(int type, HeroGmId gmId) {
    if (!isInAssist(type, gmId)) return;
    notBuilt("assist");  // changing a slot is the assist screens' request
}

LineupRecord* AssistFightManager::getStrategyList(int type) {
    LineupRecord* list = nullptr;
    if (type == lineup::StrategyType_PVE) {
        if (auto* main = Game::current().find<lineup::StrategyManager>()) list = &main->getList();
    } else if (auto* store = Game::current().find<lineup::ZhengbaManager>()) {
        list = &store->getFightList(type);
    }
    if (!list) return nullptr;
    // Ids that name no hero of the player's leave the store (hired heroes stay, once hiring exists).
    for (auto& id : list->ids)
        if (id != 0 && !ownHero(id) && !lineup::ZhengbaManager::isHired(id, type)) id = 0;
    return list;
}

std::vector<int> AssistFightManager::linkStrategyAndAssist(const LineupRecord& list, const std::vector<HeroGmId>& slots,
                                                           int type) const {
    std::vector<int> ids(kCombinedLength, 0);
    const auto templateOf = [](HeroGmId id) {
        const auto hero = ownHero(id);
        return hero ? hero->id : 0;
    };
    for (int p = 1; p <= lineup::kGridCells; ++p) ids[std::size_t(p - 1)] = templateOf(list.at(p));
    for (std::size_t k = 0; k < slots.size() && k < std::size_t(kSlots); ++k)
        ids[10 + k] = templateOf(slots[k]);  // slot k + 1 at position 11 + k
    if (type != lineup::StrategyType_MERCENARY_TEAM) ids[friendAssistIndex - 1] = friendRoleId().value_or(0);
    return ids;
}

std::vector<int> AssistFightManager::combinedIds(int type) {
    auto* list = getStrategyList(type);
    auto* slots = getAssistRoleList(type);
    if (!list || !slots) return {};
    return linkStrategyAndAssist(*list, *slots, type);
}

long long AssistFightManager::getStrategyPower(int type, bool ownPower) {
    auto* list = getStrategyList(type);
    if (!list || !getAssistRoleList(type)) return 0;
    const auto ids = combinedIds(type);
    auto* heroes = heroList();
    const bool selfOnly = ownPower && heroes && heroes->isOnlySelfPower;
    long long power = 0;
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const auto hero = ownHero(list->at(p));
        if (!hero) continue;  // hired heroes add their own power once hiring exists
        power += selfOnly ? hero->getNotTeamPowerByIdList(ids, type) : hero->getPowerByIdList(ids, type);
    }
    return power;
}

bool AssistFightManager::freshRoleInStrategyPower(int type, HeroGmId gmId) {
    auto* list = getStrategyList(type);
    auto* slots = getAssistRoleList(type);
    if (!list || !slots || gmId == 0) return false;
    const auto ids = linkStrategyAndAssist(*list, *slots, type);
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (list->at(p) == gmId)
            if (auto hero = ownHero(gmId)) {
                hero->getPowerByIdList(ids, type);
                return true;
            }
    if (std::find(slots->begin(), slots->end(), gmId) != slots->end() && ownHero(gmId)) {
        getStrategyPower(type);
        return true;
    }
    return false;
}

void AssistFightManager::openAssistWithType(int type) {
    auto* store = Game::current().find<lineup::ZhengbaManager>();
    if (!store || store->getFightRoleNum(type) == 0) {
        toastMessage(data::text("AssistFightManager_NoRole"));
        return;
    }
    notBuiltOpener("assist");
}

}  // namespace nf::assist
