#include "game/features/tournaments/MultiServerFightManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/NotBuilt.h"
#include "game/features/tournaments/KuaFuRecordLayer.h"

namespace nf::tournaments {

namespace {
constexpr int kScoreStage = 2, kFinalStage = 4;
constexpr int kGames = 3;

bool wonGame(const std::optional<int>& mask, int game) { return (mask.value_or(0) >> (game - 1) & 1) != 0; }
}  // namespace

std::vector<ChampionsGame> recordListOf(const std::vector<ChampionsWarInfo>& infos, int round, int game) {
    std::vector<ChampionsGame> out;
    for (const auto& w : infos) {
        const int r = w.round.value_or(0);
        if (r > round) continue;
        for (int g = 1; g <= kGames; ++g) {
            const bool atk = wonGame(w.atkWinRound, g), def = wonGame(w.defWinRound, g);
            if (atk == def || (r == round && g >= game)) continue;
            ChampionsGame kept{.war = w};
            kept.war.winPlayerId = atk ? w.atkPlayerId.value_or(0) : w.defPlayerId.value_or(0);
            const auto* replays = w.replayId ? &*w.replayId : nullptr;
            kept.replayId = replays && std::size_t(g) <= replays->size() ? (*replays)[std::size_t(g - 1)] : 0;
            kept.forshowIndex = g;
            kept.forSortIndex = g * 100 + w.index.value_or(0);
            out.push_back(std::move(kept));
        }
    }
    std::ranges::stable_sort(out, [](const ChampionsGame& a, const ChampionsGame& b) {
        const int ra = a.war.round.value_or(0), rb = b.war.round.value_or(0);
        return ra != rb ? ra < rb : a.forSortIndex < b.forSortIndex;
    });
    return out;
}

MultiServerFightManager::MultiServerFightManager() {
    addProto(&MultiServerFightManager::onState);
    addProto(&MultiServerFightManager::onWarInfos);
    restart();
}

void MultiServerFightManager::restart() {
    activityState_ = 0;
    lastActivityState_.reset();
    championInfosWarData_.clear();
    dispatchFightWarRound_.reset();
}

void MultiServerFightManager::openCurrLayer() { notBuiltOpener("tournaments"); }

void MultiServerFightManager::requestCrossChampionInfosWar(int round) {
    dispatchFightWarRound_ = round;
    showLoading();
    send(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{});
}

std::vector<ChampionsWarInfo> MultiServerFightManager::getFightDataByRound(int round) const {
    std::vector<ChampionsWarInfo> out;
    for (const auto& w : championInfosWarData_)
        if (w.round.value_or(0) == round) out.push_back(w);
    std::ranges::stable_sort(out,
                             [](const auto& a, const auto& b) { return a.index.value_or(0) < b.index.value_or(0); });
    return out;
}

void MultiServerFightManager::openReportLayer(int round, int game) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<KuaFuRecordLayer>(KuaFuRecordLayer::kPath).setData(round, game);
    alerts.show();
}

void MultiServerFightManager::onWarInfos(const s2c::CROSS_CHAMPIONS_WAR_INFOS& message) {
    championInfosWarData_ = message.infos.value_or(std::vector<ChampionsWarInfo>{});
    hideLoading();
    // The bracket of the remembered round, with its bet counters, comes with the bracket screens.
    notBuiltOpener("tournaments");
}

void MultiServerFightManager::onBtnReportClick(std::int64_t replayId) {
    showLoading();
    send(c2s::WATCH_CROSS_SERVER_BATTLE_REPLAY{replayId});
}

void MultiServerFightManager::onState(const s2c::CURRENT_STATE& message) {
    const int stage = message.state.value_or(0);
    if (!lastActivityState_) {
        activityState_ = stage;
    } else if (stage == *lastActivityState_) {
        if (stage == kScoreStage || stage == kFinalStage) dispatch(getGrandUpdate);
        return;
    }
    // A change: the stage before it is remembered, so the next announcement of the same stage counts once more.
    // The stage screens, which would show the new stage, come with the tournament.
    lastActivityState_ = activityState_;
    activityState_ = stage;
    dispatch(updateActivityState);
}

}  // namespace nf::tournaments
