#pragma once
// The cross-server champions tournament: the stage the server announces, and the knock-out's matches with their
// decided games, which the record list replays. The stage screens and the bracket come with the tournament itself;
// until then its entry tells the player that the function opens later.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

#include "messages/tournaments.h"

namespace nf::tournaments {

using ChampionsWarInfo = s2c::ChampionsWarInfo;

/// One decided game of a knock-out match: the match as received, with the game's winner, its replay and its number.
struct ChampionsGame {
    ChampionsWarInfo war;  // winPlayerId here is the game's winner
    std::int64_t replayId = 0;
    int forshowIndex = 0;  // the game, 1-3
    int forSortIndex = 0;  // game x 100 + the match's slot
};

/// The decided games of every match of the rounds up to `round`, those of `round` itself only before `game`:
/// a game is decided when exactly one side's bit is set. By round, then game, then slot.
std::vector<ChampionsGame> recordListOf(const std::vector<ChampionsWarInfo>& infos, int round, int game);

class MultiServerFightManager final : public Manager {
public:
    /// The stage changed while no stage screen was open.
    static constexpr Event<> updateActivityState{"MultiServerFightManager.updateActivityState"};
    /// The score or the final stage was announced again: their screens fetch the champions again.
    static constexpr Event<> getGrandUpdate{"MultiServerFightManager.getGrandUpdate"};
    static constexpr int kFirstRunning = 1, kLastRunning = 8;

    MultiServerFightManager();
    void restart() override;

    /// The stage last announced, 0-9: 0 until the first announcement and when closed, 1 to 8 the running stages,
    /// 9 the result.
    int getActivityState() const { return activityState_; }
    void openCurrLayer();

    /// Asks for the knock-out's matches; the round is the one the bracket shows next.
    void requestCrossChampionInfosWar(int round);
    /// The matches of one round, by slot.
    std::vector<ChampionsWarInfo> getFightDataByRound(int round) const;
    std::vector<ChampionsGame> getRecordList(int round, int game) const {
        return recordListOf(championInfosWarData_, round, game);
    }
    /// Opens the list of decided games before game `game` of round `round`.
    void openReportLayer(int round, int game);
    /// Plays a game's replay (a decided game of the bracket, the cross-server guild battle's records).
    void onBtnReportClick(std::int64_t replayId);

private:
    void onState(const s2c::CURRENT_STATE& message);
    void onWarInfos(const s2c::CROSS_CHAMPIONS_WAR_INFOS& message);

    int activityState_ = 0;
    std::optional<int> lastActivityState_;
    std::vector<ChampionsWarInfo> championInfosWarData_;
    std::optional<int> dispatchFightWarRound_;
};

}  // namespace nf::tournaments
