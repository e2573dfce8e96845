#include "game/features/arena/StarHeroManager.h"

#include <cmath>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/NotBuilt.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"

namespace nf::arena {

namespace {

constexpr int kPlaceUnchanged = -1;
constexpr int kMainPlaces = 10, kFunction = 2216;
constexpr std::string_view kRankingScreen = "logic.starhero.StarHeroLayer";
constexpr double kZoneSeconds = 8 * 3600;

}  // namespace

StarHeroManager::StarHeroManager() {
    addProto(&StarHeroManager::onRanking);
    restart();
}

void StarHeroManager::restart() {
    isReward_ = false;
    isOpenMainLayer_ = false;
    rankInfo_.clear();
    myRank_ = 0;
}

void StarHeroManager::requestRankingInfo(int count) {
    showLoading();
    send(c2s::STAR_HERO_RANKING_REQUEST{count});
}

void StarHeroManager::openMainLayer() {
    isOpenMainLayer_ = true;
    rankInfo_.clear();
    requestRankingInfo(kMainPlaces);
}

bool StarHeroManager::getServerSwitchStatue() const {
    const auto* me = Game::current().find<model::MainPlayer>();
    return me && me->getServerSwitchStatue(data::ServerSwitchType::StarHero);
}

bool StarHeroManager::IsOpen() const {
    const auto* me = Game::current().find<model::MainPlayer>();
    return me && me->getLevel() >= data::FunctionOpenConfigure().getOpenLevel(kFunction).value_or(0) &&
           getServerSwitchStatue();
}

bool StarHeroManager::isOnValidTime() const {
    auto* me = Game::current().find<model::MainPlayer>();
    if (!me) return true;
    const auto secondOfDay = static_cast<long long>(std::floor(me->getNowtime() + kZoneSeconds)) % 86400;
    if (secondOfDay >= 3600) return true;
    // In hour 0 the ranking opens once the closure of the day's start has passed.
    return static_cast<double>(secondOfDay) > 60 * data::ConstantData().getValue("StarHeroMinutes");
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
    if (!std::exchange(isOpenMainLayer_, false)) return;
    if (getRankSize() == 0) {
        toastMessage(data::text("commom_no_open2"));
        return;
    }
    if (!hasScreen(kRankingScreen)) return notBuiltOpener("star-hero ranking");
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRankingScreen, LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::arena
