#pragma once
// The server championship's weekly race: three knock-out rounds on one day, while the championship reports status
// 5. Each round has a betting phase, a fighting phase and a phase in which its results are on view, all at seconds
// of the day in UTC+8 from the constants "Zhengba.Time.*". The manager keeps the timetable, the match records (the
// bracket completed when the server sent fewer matches than the rounds need), the player's bets and the last
// champion, and posts the chat and marquee notices that call players to bet. Its games are battles the server
// computed and keeps by id; the guild war's records replay theirs here too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

/// One round's times, seconds of the day: betting from `startTime`, fighting from `yazhuTime`, the results on view
/// from `fightTime` until `viewTime`.
struct RaceTime {
    int startTime = 0, yazhuTime = 0, fightTime = 0, viewTime = 0;
};

using RaceInfo = s2c::WeekRaceInfo;

class WeekRaceManager final : public Manager {
public:
    static constexpr Event<> refreshWindow{"WeekRaceManager.refreshWindow"};
    static constexpr Event<s2c::LAST_CHAMPION> lastChampionMsg{"WeekRaceManager.lastChampionMsg"};
    static constexpr std::string_view kHomePath = "logic.weekrace.WeekRaceHomeLayer";
    static constexpr int kRounds = 3;
    /// The phases of a round; outside them a round is in `kNoPhase`.
    static constexpr int kBetting = 1, kFighting = 2, kViewing = 3, kNoPhase = 10086;
    /// A notice every ten minutes, the first ten seconds after the status push, none in the last minute of betting.
    static constexpr double kNoticeGapMs = 600000, kNoticeDelayMs = 10000;
    static constexpr int kNoticeStop = 60;

    WeekRaceManager();
    /// Forgets the matches, reads the timetable again and stops both notice timers.
    void restart() override;

    // --- the clock (seconds of the day on the server's clock in UTC+8) ---
    int now() const;
    const std::vector<RaceTime>& timeInfo() const { return timeInfo_; }
    /// The round under way: 1 from round 1's start to round 2's, 2 to round 3's, 3 from then on; none before.
    std::optional<int> getCurrRound() const;
    /// The round's phase now: 1 betting, 2 fighting, 3 on view, else 10086 (so too for a round without times).
    int getCurrTimeState(std::optional<int> round) const;
    /// Seconds from now to the end of that phase of the round (negative once passed); 0 for another phase.
    int getCutDownByState(int round, int phase) const;
    bool checkRaceOpened() const;
    bool checkRaceClosed() const;
    /// The round's start as "HH:MM"; "00:00" for a start at or below 0; "" for a round without times.
    std::string getStartTimeStrByRound(int round) const;

    // --- the matches ---
    const std::optional<std::vector<RaceInfo>>& getRaceInfo() const { return raceInfo_; }
    /// The round's records, in list order.
    std::vector<RaceInfo> getRaceInfoByRound(int round) const;
    /// The decided games that may be shown now: every earlier round's, and the current round's decided ones while
    /// its results are on view, in the list's order.
    std::vector<RaceInfo> getRecordList() const;
    /// Whether the list has an entry at position `round` and a record of that round has the player in it.
    bool isJoin(int round) const;
    /// False as soon as a record of the round carries a bet (of any value).
    bool checkEnableYazhu(int round) const;
    /// The player's own line-up in the race, from the last record he stands in (set by each race reply).
    const std::optional<lineup::LineupRecord>& raceLineup() const { return raceLineup_; }
    std::optional<std::int64_t> getLastChampion() const { return lastChampion_; }

    // --- requests ---
    /// Asks for the matches while the championship is in its race status; the answer opens the race screen when
    /// `open` is set, else it refreshes what is shown.
    void requestRaceInfo(bool open);
    /// A bet on one player of a match; `coin` is the stake kind (1 coins, 2 sycee).
    void requestBet(int round, int index, int coin, std::int64_t playerId);
    void requestLastChampion();
    /// Plays a decided game's replay.
    void requestPlayVideo(std::int64_t replayId);
    void openHomeLayer();

    // --- the notices ---
    /// (Re)starts the betting notices: run on each status push of the race.
    void startPlayNotice();
    bool noticeRunning() const { return countDownTimer_.has_value(); }
    bool noticeWaiting() const { return delayTimer_.has_value(); }

    /// Completes a short bracket so that every round reached so far has its record.
    void checkMembers();
    void setStrategyInfo();

private:
    struct Notice {
        std::string marquee, chat;
        int yazhuTime = 0;
    };
    void onRaceInfo(const s2c::GAIN_CHAMPIONS_WAR_INFO_RESPONSE& message);
    void onBet(const s2c::CHAMPIONS_BET_SUCESS& message);
    void onLastChampion(const s2c::LAST_CHAMPION& message);
    bool raceStatus() const;
    void refuseClosed(bool opening);
    std::optional<Notice> noticeLookup() const;
    void postNotice(const Notice& notice);
    void startRepeating();
    void stopTimer(std::optional<TimerId>& timer);

    std::vector<RaceTime> timeInfo_;
    std::optional<std::vector<RaceInfo>> raceInfo_;
    std::optional<lineup::LineupRecord> raceLineup_;
    bool isOpenHomeLayer_ = false;
    std::optional<c2s::CHAMPIONS_BET> betMsg_;
    std::optional<std::int64_t> lastChampion_;
    std::optional<TimerId> countDownTimer_, delayTimer_;
};

}  // namespace nf::tournaments
