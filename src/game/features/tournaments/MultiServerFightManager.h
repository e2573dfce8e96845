#pragma once
// The cross-server champions tournament: the stage the server announces, the timetable in seconds of the week, the
// qualification list, the score fights and their rankings, the knock-out's four rounds of three games with bets, the
// bet box and the feed of fight reports, and the previous tournament's result. Each stage's data opens its screen
// once it arrives; the bracket screens follow the clock between two stage pushes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/tournaments/TournamentFeeds.h"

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

/// A stage's times, in week seconds; a score fight's record has no `nextFightTime`, a round's no `preFightTime`.
struct StageTimes {
    std::int64_t preFightTime = 0, fightTime = 0, endTime = 0, delayTime = 0, nextFightTime = 0;
};

/// Where a round's three games stand at a moment: the game, 1 while it is fought and 2 once it is told, the game's
/// end and the end of its fought part.
struct RoundStatus {
    int game = 1;
    int status = 1;
    std::int64_t gameEnd = 0, fightEnd = 0;
    bool operator==(const RoundStatus&) const = default;
};

/// The game of a round whose fighting starts at `fightStart`, at `now`; with H one game's length and T its fought
/// part. Past the third game it answers game 1, being fought.
RoundStatus roundAndStatus(std::int64_t fightStart, std::int64_t now, std::int64_t H, std::int64_t T);

/// What a stage screen is given as it opens: the stage or round it shows, or the previous result.
class ChampionsStageScreen {
public:
    virtual ~ChampionsStageScreen() = default;
    virtual void setData(int /*stageOrRound*/) {}
    virtual void setInfo(const s2c::PREVIOUS_CROSS_INFO_RESP& /*record*/) {}
};

class MultiServerFightManager final : public Manager {
public:
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 3,
                         ActivityState_4 = 4, ActivityState_5 = 5, ActivityState_6 = 6, ActivityState_7 = 7,
                         ActivityState_8 = 8, ActivityState_9 = 9;
    /// The stages the town's tournament button shows in; the result (9) is reached from the entrance pane.
    static constexpr int kFirstRunning = 1, kLastRunning = 8;
    /// The bet box's kind in the tournaments' box table; a feed's length.
    static constexpr int kBetBox = 4, kFeedLength = 20;
    /// Seven days less one minute: the previous result is shown from this age of it on.
    static constexpr std::int64_t kResultAge = 604740;

    static constexpr std::string_view kScoreFightPath = "logic.multiServerFight.ScoreFightLayer",
                                      kFightMainPath = "logic.multiServerFight.FightMainLayer",
                                      kFirstRoundPath = "logic.multiServerFight.KuaFuFirstRoundLayer",
                                      kSecondRoundPath = "logic.multiServerFight.KuaFuSecondRoundLayer",
                                      kResultPath = "logic.multiServerFight.KuaFuResultLayer";
    /// The stage screens, in the order they are closed.
    static constexpr std::array<std::string_view, 5> layerBuffer{kScoreFightPath, kFightMainPath, kFirstRoundPath,
                                                                 kSecondRoundPath, kResultPath};

    /// The stage changed while no stage screen was open.
    static constexpr Event<> updateActivityState{"MultiServerFightManager.updateActivityState"};
    /// The score stage was announced again: its screen fetches the score record again after a short delay.
    static constexpr Event<> getGrandUpdate{"MultiServerFightManager.getGrandUpdate"};
    /// Passed to `requestCrossChampionsInfos` to be told of the record without a screen change.
    static constexpr Event<> updateChampoinMsg{"MultiServerFightManager.updateChampoinMsg"};
    static constexpr Event<> qualificationInfoBrush{"MultiServerFightManager.qualificationInfoBrush"};
    static constexpr Event<> buyQualification{"MultiServerFightManager.buyQualification"};
    static constexpr Event<> updatePreviousCrossInfo{"MultiServerFightManager.updatePreviousCrossInfo"};
    static constexpr Event<s2c::REPONSE_CROSS_BET_RADIO_INFO> BETRATE{"MultiServerFightManager.betrate"};
    static constexpr Event<> REPONSEBetWinCount{"MultiServerFightManager.REPONSEBetWinCount"};
    static constexpr Event<> CrossBetUpdate{"MultiServerFightManager.CrossBetUpdate"};

    MultiServerFightManager();
    void restart() override;

    // --- stages and the clock -------------------------------------------------------------------------------------
    /// The stage last announced, 0-9: 0 until the first announcement and when closed, 9 the result.
    int getActivityState() const { return activityState_; }
    std::int64_t getCurrSecond() const;
    /// Record 1 for stages 1 and 2, record 2 for 3 and 4, the round's record for 5-8; none for another stage.
    std::optional<StageTimes> getFightTimeByState(int stage) const;
    std::int64_t getSwitchLayerTime() const { return switchLayerTime_; }
    /// Asks for the current stage's data, whose answer opens its screen; the not-running toast outside 1-9.
    void openCurrLayer();
    /// Closes every open stage screen.
    void clossAllLayer();
    void openRuleLayer();
    void openRewardLayer();
    void btnAtkClick();
    void btnDefClick();

    // --- stage records -----------------------------------------------------------------------------------------
    /// The switch flag opens the score screen on the answer, the refresh flag only tells of it.
    void requestQualificationInfos(bool switchFlag = false, bool refreshFlag = false);
    void requestBuyQualification();
    void requestScoreRankInfos(int stage);
    /// With an event the answer only dispatches it; without, the score screen of `stage` opens.
    void requestCrossChampionsInfos(int stage, std::optional<Event<>> event = std::nullopt);
    /// With the show flag the answer opens the result screen; without, it only tells of the record.
    void requestPreviousCrossInfo(bool show = false);
    /// The qualification record for stage 1, the score ranking for any other; empty until it arrives.
    s2c::QUALIFICATION_INFOS getQualificationInfos() const;
    s2c::SCORE_RANK_INFOS getScoreRankInfos() const;
    s2c::CROSS_CHAMPIONS_INFOS getRankInfosForChampions() const;
    const std::optional<s2c::PREVIOUS_CROSS_INFO_RESP>& getPreviousCrossInfo() const { return previousCrossInfo_; }

    // --- the knock-out -----------------------------------------------------------------------------------------
    RoundStatus getRoundAndStatus(std::int64_t fightStart, std::int64_t now) const;
    /// In stages 6-8, the bracket of the round now due, unless it is the round shown; elsewhere nothing.
    void switchFightLayer(std::optional<int> shownRound = std::nullopt);
    /// Asks for the knock-out's matches; the answer opens the bracket of `round`.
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
    void requestBetRate(int round);
    void BetRateInfo(int round, int index, std::int64_t playerId);
    /// Closes the popup that placed it (the top one), then bets on `playerId` with a stake kind (1 coins, 2 sycee).
    void requestCrossBet(int round, int index, int coin, std::int64_t playerId);
    /// The next bet box: the all-taken toast, its condition popup, or its opening.
    void openBox(int kind);
    /// 1 the player's own reports, any other the public ones.
    const std::vector<GrandEntry>& getReport(int kind) const { return kind == 1 ? personGrandList_ : publicGrandList_; }

    /// The bet boxes opened and the bets won, as the server last sent them.
    std::optional<int> boxes;
    std::optional<int> betWinCount;

private:
    void onState(const s2c::CURRENT_STATE& message);
    void onQualification(const s2c::QUALIFICATION_INFOS& message);
    void onScoreRank(const s2c::SCORE_RANK_INFOS& message);
    void onChampionsInfos(const s2c::CROSS_CHAMPIONS_INFOS& message);
    void onBought(const s2c::APPLY_CROSS_CHAMPIONS_SUCESS& message);
    void onPrevious(const s2c::PREVIOUS_CROSS_INFO_RESP& message);
    void onWarInfos(const s2c::CROSS_CHAMPIONS_WAR_INFOS& message);
    void onBetWinCount(const s2c::REPONSE_BET_WIN_COUNT& message);
    void onBetRate(const s2c::REPONSE_CROSS_BET_RADIO_INFO& message);
    void onBet(const s2c::CROSS_CHAMPIONS_BET_SUCESS& message);
    void onGrand(const s2c::CROSS_GRAND& message);
    /// Whether a screen of one of the stage paths is open.
    bool stageScreenOpen() const;
    /// Closes the stage screens, then opens one and gives it what it shows.
    void openStage(std::string_view path, const std::function<void(ChampionsStageScreen&)>& fill);
    /// The bracket screen of a round.
    void openBracket(int round);
    void readTimetable();

    int activityState_ = 0;
    std::optional<int> lastActivityState_;
    std::array<std::optional<StageTimes>, 9> timeDataManager_{};
    std::int64_t switchLayerTime_ = 0;
    std::optional<s2c::QUALIFICATION_INFOS> qualificationInfos_;
    std::optional<s2c::SCORE_RANK_INFOS> scoreRankInfos_;
    std::optional<s2c::CROSS_CHAMPIONS_INFOS> crossChampionsInfos_;
    std::optional<s2c::PREVIOUS_CROSS_INFO_RESP> previousCrossInfo_;
    std::vector<ChampionsWarInfo> championInfosWarData_;
    std::vector<GrandEntry> personGrandList_, publicGrandList_;
    // The pending slots, each overwritten by the next request of its kind.
    bool qualificationSwitch_ = false, qualificationRefresh_ = false;
    int scoreRankStage_ = 0, championsStage_ = 0;
    std::optional<Event<>> championsEvent_;
    bool previousShow_ = false;
    std::optional<int> dispatchFightWarRound_;
    std::optional<c2s::CROSS_CHAMPIONS_BET> crossBetMsg_;
};

/// The running game's cross-server tournament, as its screens reach it.
inline MultiServerFightManager& tournament() { return the<MultiServerFightManager>(); }

}  // namespace nf::tournaments
