#include "game/features/arena/StarHeroManager.h"

#include "messages/arena.h"

namespace nf::arena {

namespace {

constexpr int kPlaceUnchanged = -1;

}  // namespace

StarHeroManager::StarHeroManager() {
    addProto(&StarHeroManager::onRanking);
    restart();
}

void StarHeroManager::restart() {
    isReward_ = false;
    rankInfo_.clear();
    myRank_ = 0;
}

void StarHeroManager::requestRankingInfo(int count) {
    showLoading();
    send(c2s::STAR_HERO_RANKING_REQUEST{count});
}

int StarHeroManager::getRankSize() const {
    int n = 0;
    while (rankInfo_.count(n + 1)) ++n;
    return n;
}

std::optional<StarHeroRankInfo> StarHeroManager::getRankInfo(int rank) const {
    const auto it = rankInfo_.find(rank);
    if (it == rankInfo_.end()) return std::nullopt;
    return it->second;
}

void StarHeroManager::onRanking(const s2c::STAR_HERO_RANKING_REPONSE& reply) {
    hideLoading();
    if (reply.myRank && *reply.myRank != kPlaceUnchanged) {
        myRank_ = *reply.myRank;
        praisePlayerId_ = reply.praisePlayerId.value_or(std::vector<std::int64_t>{});
    }
    isReward_ = reply.isReward.value_or(0) == 1;
    // Each row goes to its own place; rows held at other places stay.
    for (const s2c::StarHeroRankRecord& row : reply.data.value_or(std::vector<s2c::StarHeroRankRecord>{})) {
        const int place = row.ranking.value_or(0);
        if (place < 1) continue;
        rankInfo_[place] = {place,
                            row.playerId.value_or(0),
                            row.praise.value_or(0),
                            row.serverName.value_or(""),
                            row.name.value_or(""),
                            row.power.value_or(0),
                            row.useIcon};
    }
    dispatch(RECEIVE_RANKING_INFO);
}

}  // namespace nf::arena
