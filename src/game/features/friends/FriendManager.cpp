#include "game/features/friends/FriendManager.h"

#include <algorithm>

#include "game/common/NotBuilt.h"
#include "messages/friends.h"

namespace nf::friends {

FriendManager::FriendManager() {
    addProto(&FriendManager::onList);
    addProto(&FriendManager::onExec);
}

const PlayerSimpleInfo* FriendManager::getFriendInfoByID(std::int64_t playerId) const {
    const auto it = std::find_if(friendInfoList.begin(), friendInfoList.end(),
                                 [&](const FriendEntry& e) { return e.info.playerId == playerId; });
    return it == friendInfoList.end() ? nullptr : &it->info;
}

void FriendManager::requestFriendList() { send(c2s::GAIN_FRIEND_LIST{}); }

void FriendManager::openFriendZhuzhanLayer() { notBuiltOpener("friends"); }
void FriendManager::openFriendMainLayer() { notBuiltOpener("friends"); }

void FriendManager::onList(const s2c::FRIEND_INFO_LIST& message) {
    friendInfoList.clear();
    for (const auto& f : message.friends.value_or(std::vector<s2c::FriendEntry>{})) {
        FriendEntry entry;
        if (f.info) {
            const auto& i = *f.info;
            entry.info = {i.playerId.value_or(0), i.name.value_or(""), i.level.value_or(0),
                          i.vip.value_or(0),      i.icon.value_or(0),  i.power.value_or(0)};
        }
        entry.give = f.give.value_or(false);
        entry.assistantGive = f.assistantGive.value_or(false);
        friendInfoList.push_back(std::move(entry));
    }
    givePlayers = message.givePlayers.value_or(std::vector<std::int64_t>{});
    drawPlayers = message.drawPlayers.value_or(std::vector<std::int64_t>{});
    drawAssistantPlayers = message.drawAssistantPlayers.value_or(std::vector<std::int64_t>{});
    dispatch(UpdateList);
}

void FriendManager::onExec(const s2c::SUCESS_FRIEND_EXEC& message) {
    // The assist gift claim waits under the loading veil for this answer.
    if (message.type == kAssistGiftsDrawn) {
        hideLoading();
        for (const auto id : message.playerIds.value_or(std::vector<std::int64_t>{}))
            if (isInFriendList(id)) drawAssistantPlayers.push_back(id);
    }
    dispatch(UpdateList);
}

}  // namespace nf::friends
