/*
 * Keeps the cached star-hero ranking in step with the server and decides when its screen may open.
 * Requests go out under the loading veil and are answered in onRanking or onReward, which lift it,
 * update the cache and dispatch an event for the screens. Two members carry context from a request
 * to its reply: isOpenMainLayer_ lets the next ranking reply open the screen, and currThumbRank_
 * tells a thumb's reward from the praise reward.
 */
#include "game/features/arena/StarHeroManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropRecord.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "tables/StarHeroRewardDataColumns.h"

namespace nf::arena {

namespace {

// A reply with this as myRank leaves both the own place and the list of praised players as they
// were.
constexpr int kPlaceUnchanged = -1;
constexpr int kMainPlaces = 10, kFunction = 2216;

struct StarHeroRewardRow : data::StarHeroRewardDataColumns {};
class StarHeroRewardTable final : public data::StaticTable<StarHeroRewardRow> {};

/// A reward text "kind_goods_count|…" as drops.
std::vector<data::DropRecord> dropsOf(const std::string& text) {
    std::vector<data::DropRecord> drops;
    for (const auto& entry : data::split(text, "|")) {
        const auto parts = data::stringToNumberTable(entry, "_");
        // An entry without three readable numbers is dropped and the rest still count:
        // "1_200_5|3_9" gives the single drop {1, 200, 5}.
        if (parts.size() < 3 || !parts[0] || !parts[1] || !parts[2]) continue;
        drops.push_back({static_cast<int>(*parts[0]), static_cast<int>(*parts[1]), static_cast<long long>(*parts[2])});
    }
    return drops;
}

}  // namespace

StarHeroManager::StarHeroManager() : constTime_(data::ConstantData().getValue("StarHeroMinutes")) {
    addProto(&StarHeroManager::onRanking);
    addProto(&StarHeroManager::onReward);
    restart();
}

void StarHeroManager::restart() {
    isReward_ = false;
    isOpenMainLayer_ = false;
    rankInfo_.clear();
    myRank_ = 0;
    praisePlayerId_.clear();  // the next account must not inherit the thumbs given
}

void StarHeroManager::reset_24() {
    auto& alerts = the<AlertManager>();
    if (auto* screen = alerts.getLayerByName(kRankingScreen)) {
        alerts.closeLayer(*screen);
        toastMessage(data::text("star_hero_invalid_time_tip"));
    }
}

void StarHeroManager::requestThumb(int place, std::int64_t target) {
    showLoading();
    // The reward reply is read only for its reward id, so the place is kept here for onReward to
    // credit the thumb.
    currThumbRank_ = place;
    send(c2s::STAR_HERO_PRAISE_REQUEST{place, target});
}

void StarHeroManager::requestGetReward() {
    showLoading();
    // Both requests are answered through onReward; a place left from an earlier thumb would make
    // this reward count as another thumb.
    currThumbRank_.reset();
    send(c2s::STAR_HERO_PRAISE_REWARD_REQUEST{});
}

bool StarHeroManager::isCanThumb(std::int64_t playerId) const {
    const auto* me = Game::current().find<model::MainPlayer>();
    const auto* thumbs = me ? me->GetChallengeTimesInfo(data::EnumRecoverableResType::STAR_HERO_THUMB) : nullptr;
    if (!thumbs || thumbs->getLeftChallengeTimes() <= 0) return false;
    return std::find(praisePlayerId_.begin(), praisePlayerId_.end(), playerId) == praisePlayerId_.end();
}

void StarHeroManager::onReward(const s2c::STAR_HERO_REWARD_REPONSE& reply) {
    hideLoading();
    const auto* row = data::db().table<StarHeroRewardTable>().objectByID(reply.id.value_or(0));
    // An unknown id or a reward text without usable entries gives no drops: setReward is then
    // skipped, but the event below still goes out.
    const auto drops = row ? dropsOf(row->reward) : std::vector<data::DropRecord>{};
    std::optional<int> place;
    if (currThumbRank_ && *currThumbRank_ > 0) {
        place = currThumbRank_;
        if (const auto it = rankInfo_.find(*currThumbRank_); it != rankInfo_.end()) {
            // The cached row and the praised list are updated here, so isCanThumb refuses this
            // player at once, without a new ranking request.
            ++it->second.praise;
            praisePlayerId_.push_back(it->second.playerId);
        }
    }
    if (!drops.empty()) the<RewardManager>().setReward(drops);
    dispatch(RECEIVE_GET_REWARD, place);
}

void StarHeroManager::requestRankingInfo(int count) {
    showLoading();
    send(c2s::STAR_HERO_RANKING_REQUEST{count});
}

void StarHeroManager::openMainLayer() {
    isOpenMainLayer_ = true;
    // onRanking merges rows by place, so without this clear old rows would stay and an empty reply
    // would not be noticed as empty.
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
    // The second of the day in the server's zone. With a constTime_ of 5 the ranking is closed
    // through second 300 and open from 301. A value of 60 or more closes no more than the first
    // hour, because second 3600 already passes the next test.
    const auto secondOfDay =
        static_cast<long long>(std::floor(me->getNowtime() + data::kServerZoneOffset)) % data::kSecondsPerDay;
    if (secondOfDay >= 3600) return true;
    // In hour 0 the ranking opens once the closure of the day's start has passed.
    return static_cast<double>(secondOfDay) > 60 * constTime_;
}

int StarHeroManager::getRankSize() const {
    // Counts up from place 1 and stops at the first gap: places 1, 2 and 4 give 2.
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
    // Read and cleared in one step, so one openMainLayer opens the screen once, while a reply to
    // the login request only fills the cache.
    if (!std::exchange(isOpenMainLayer_, false)) return;
    if (getRankSize() == 0) {
        toastMessage(data::text("commom_no_open2"));
        return;
    }
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRankingScreen, LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::arena
