#include "game/features/arena/ArenaManager.h"

#include "game/features/arena/ArenaScreens.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "messages/arena.h"

namespace nf::arena {

ArenaManager::ArenaManager() { addProto(&ArenaManager::onReceivePlayerList); }

void ArenaManager::restart() { playerList_.clear(); }

void ArenaManager::updatePlayerList() {
    showLoading();
    send(c2s::ARENA_GET_PLAYER_LIST{});
}

void ArenaManager::showDetail(std::int64_t playerId, std::string kind) {
    the<OtherPlayerManager>().showOtherPlayerdetails(playerId, std::move(kind));
}

void ArenaManager::openArenaLayer() {
    ArenaLayer::open();
    updatePlayerList();
}

const ArenaEntry* ArenaManager::entryOf(std::int64_t playerId) const {
    for (const ArenaEntry& entry : playerList_)
        if (entry.playerId == playerId) return &entry;
    return nullptr;
}

std::string ArenaManager::winRate(const ArenaEntry& entry) {
    if (entry.challengeCount <= 0) return "0%";
    return std::to_string(static_cast<long long>(entry.winCount) * 100 / entry.challengeCount) + "%";
}

void ArenaManager::onReceivePlayerList(const s2c::ARENA_PLAYER_LIST& message) {
    hideLoading();
    playerList_.clear();
    for (const auto& e : message.playerList.value_or(std::vector<s2c::ArenaPlayerEntry>{}))
        playerList_.push_back({e.playerId.value_or(0), e.name.value_or(""), e.level.value_or(0), e.power.value_or(0),
                               e.rank.value_or(0), e.icon.value_or(0), e.challengeCount.value_or(0),
                               e.winCount.value_or(0)});
    dispatch(UPDATE_PLAYER_LIST);
}

}  // namespace nf::arena
