#include "game/features/arena/OtherPlayerManager.h"

#include <algorithm>

#include "game/data/RoleTable.h"
#include "game/features/lineup/OtherArmyVSLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/arena.h"

namespace nf::arena {

OtherPlayerManager::OtherPlayerManager() { addProto(&OtherPlayerManager::getAttackRoleInfoRequest); }

void OtherPlayerManager::restart() {
    type.reset();
    details_.reset();
    cardRoleDic.clear();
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
    cardRoleDic.clear();
    for (const auto& hero : message.warside.value_or(std::vector<s2c::PlayerHeroDetails>{})) {
        record.warside.push_back({hero.id.value_or(0), hero.warIndex.value_or(0), hero.quality.value_or(0),
                                  hero.forgingQuality.value_or(0)});
        if (auto copy = rebuild(hero)) cardRoleDic.emplace(copy->id, std::move(copy));
    }
    details_ = std::move(record);
    openArmyInfo();
}

std::shared_ptr<model::CardRole> OtherPlayerManager::rebuild(const s2c::PlayerHeroDetails& hero) {
    const int templateId = hero.id.value_or(0);
    if (!data::RoleData().objectByID(templateId)) return nullptr;  // a hero this client does not know
    auto copy = std::make_shared<model::CardRole>(templateId);
    copy->setLevel(std::max(1, hero.level.value_or(1)));
    copy->starlevel = std::max(0, hero.starlevel.value_or(0));
    if (hero.quality.value_or(0) > 0) copy->setQuality(*hero.quality);
    copy->updateTotalAttr();
    return copy;
}

void OtherPlayerManager::openRoleInfo(const lineup::OtherLineup& record, int templateId) {
    const auto it = cardRoleDic.find(templateId);
    if (it == cardRoleDic.end()) return;
    // The pages follow the record's line-up in grid order.
    std::vector<const lineup::OtherLineup::Member*> members;
    for (const auto& member : record.warside) members.push_back(&member);
    std::stable_sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->warIndex < b->warIndex; });
    std::vector<std::shared_ptr<model::CardRole>> pages;
    for (const auto* member : members)
        if (const auto found = cardRoleDic.find(member->id);
            found != cardRoleDic.end() && std::find(pages.begin(), pages.end(), found->second) == pages.end())
            pages.push_back(found->second);
    the<model::CardRoleManager>().openOtherRoleInfo(it->second, record.name, std::move(pages));
}

void OtherPlayerManager::openArmyInfo() {
    // The view that asked; a reply that nobody is waiting for opens nothing.
    if (type == "vs") return void(lineup::OtherArmyVSLayer::open(*details_));
    if (type == "show") return void(lineup::OtherArmyLayer::open(*details_));
}

}  // namespace nf::arena
