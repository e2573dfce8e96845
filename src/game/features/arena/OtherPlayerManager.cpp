#include "game/features/arena/OtherPlayerManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/RoleTable.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendInfoNewLayer.h"
#include "game/features/lineup/OtherArmyVSLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/arena.h"
#include "messages/friends.h"

namespace nf::arena {

OtherPlayerManager::OtherPlayerManager() {
    addProto(&OtherPlayerManager::getAttackRoleInfoRequest);
    addProto(&OtherPlayerManager::showOtherPlayerInfo);
}

void OtherPlayerManager::restart() {
    type.reset();
    showType_.reset();
    details_.reset();
    firstHero_.reset();
    cardRoleDic.clear();
}

void OtherPlayerManager::requestPlayerInfo(int showType, std::int64_t playerId, std::optional<int> serverId) {
    showType_ = showType;
    showLoading();
    if (!serverId) return void(send(c2s::GAIN_SIMPLE_INFO{playerId}));
    type = "serverchat";
    if (showType == kCrossOpponent) return void(send(c2s::GAIN_CROSS_PLAYER_DEF_REQUEST{playerId, *serverId}));
    if (showType >= kLadderRow && showType <= kLadderFetch) {
        type = "crosszhengba";
        return void(send(c2s::GAIN_CROSS_PLAYER_BY_ASSISTANT_TYPE{playerId, *serverId, kLadderStrategy}));
    }
    send(c2s::GAIN_CROSS_OTHER_INFO{playerId, *serverId, kAttackStrategy});
}

void OtherPlayerManager::showOtherPlayerInfo(const s2c::PLAYER_SIMPLE_INFO& message) {
    hideLoading();
    if (!showType_ || !message.info) return;
    friends::FriendInfoLayer::openByType(friends::fromMessage(*message.info), *showType_);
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
    record.playerId = message.playerId.value_or(0);
    record.name = message.playerName.value_or("");
    record.level = message.level.value_or(0);
    record.power = message.power.value_or(0);
    record.icon = message.icon.value_or(0);
    record.vipLevel = message.vipLevel;
    record.headPicFrame = message.headPicFrame;
    record.starHeroRanking = message.starHeroRanking.value_or(0);
    record.ladderGrade = message.ladderGrade.value_or(0);
    cardRoleDic.clear();
    firstHero_.reset();
    for (const auto& hero : message.warside.value_or(std::vector<s2c::PlayerHeroDetails>{})) {
        record.warside.push_back({hero.id.value_or(0), hero.warIndex.value_or(0), hero.quality.value_or(0),
                                  hero.forgingQuality.value_or(0)});
        if (auto copy = rebuild(hero)) {
            if (!firstHero_) firstHero_ = copy->id;
            cardRoleDic.emplace(copy->id, std::move(copy));
        }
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
    const auto& record = *details_;
    if (type == "vs") return void(lineup::OtherArmyVSLayer::open(record));
    if (type == "show") return void(lineup::OtherArmyLayer::open(record));
    if (type == "overview") return dispatch(OVERVIEW, record);
    if (type == "friendsFight") return dispatch(FriendFight, record);
    if (type == "serverchat") return showOtherServerPlayerInfo();
    if (type != "crosszhengba") return;
    switch (showType_.value_or(0)) {
        case kLadderRow:
            return dispatch(CrossZhengBaOutRankSHowDetail, record);
        case kLadderPopup:
            return void(friends::FriendInfoNewLayer::open(record));
        case kLadderOtherServer:
            return showOtherServerPlayerInfo();
        case kLadderHero:
            return dispatch(OPENRANKINFO, record);
        default:
            return;  // fetched only: the heroes are rebuilt
    }
}

void OtherPlayerManager::showOtherServerPlayerInfo() {
    if (!firstHero_) return;
    friends::FriendInfoLayer::openByServerType(*details_, *firstHero_, showType_.value_or(0));
}

}  // namespace nf::arena
