#pragma once
// The weekly in-server guild war: the stage the server announces (preselection by prosperity rise, sign-up of three
// battle lines, a sixteen-guild bracket of four rounds, the result), the countdowns and the live position of the
// matches on the week clock, the prosperity ranking, the last winner, the bracket's matches and the own guild's
// battle lines with a match's records. Sign-up changes outside the window are refused before the server is asked.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/LineSide.h"

namespace s2c {
struct GUILD_BATTLE_STATE;
struct RANK_LIST_GUILD_INC_BOOM;
struct GUILD_BATTLE_LAST_WINER_INFO;
struct GUILD_BATTLE_MEMBER_INFO;
struct APPLY_SUCESS;
struct UNAPPLY_SUCESS;
struct UPDATE_ELITE_SUCESS;
struct GUILD_BATTLE_WAR_INFOS;
struct GUILD_BATTLE_REPLAY_INFOS;
}  // namespace s2c

namespace nf {
class BaseLayer;
}

namespace nf::guild_wars {

/// A guild of the prosperity ranking.
struct GuildBoomEntry {
    std::string guildName;
    int guildBoom = 0;  // the week's rise
    std::int64_t guildId = 0;
};

/// The own guild's place in the prosperity ranking (0: not ranked) and its rise.
struct MyGuildBoom {
    int rank = 0;
    int boom = 0;
};

/// The last war's winner, and the three values the war's opening is judged on.
struct WinnerInfo {
    int maxGuildLevel = 0;
    int guildSize = 0;
    std::int64_t openTime = 0;  // milliseconds
    std::int64_t guildId = 0;   // 0: no winner yet
    std::string guildName;
    std::string bannerId = "1_1_1_1";
    std::vector<int> professions;
    std::vector<std::string> names;
    std::vector<std::optional<int>> suitNums;
    int myRank = 0;  // 0: the own guild did not take part
};

/// A match of the bracket, as the server sent it.
struct WarInfo {
    int round = 0;
    int index = 0;
    std::optional<std::int64_t> atkGuildId;
    std::string atkGuildName, atkBannerId;
    int atkPeakAddition = 0;
    std::optional<std::int64_t> defGuildId;
    std::string defGuildName, defBannerId;
    int defPeakAddition = 0;
    std::optional<std::int64_t> winGuildId;
};
using WarRounds = std::array<std::vector<WarInfo>, 4>;

/// Where the bracket stands: rounds completed, seconds until the one after the running round begins, all over.
struct FightRound {
    int completed = 5;
    int nextIn = 0;
    bool over = true;
};

class FactionFightManager final : public Manager, public LineSide {
public:
    /// Every state message, a repeated one too.
    static constexpr Event<> activityStateChange{"FactionFightManager.activityStateChange"};
    static constexpr Event<> updateRankSuccess{"FactionFightManager.updateRankSuccess"};
    static constexpr Event<> winnerInfoUpdate{"FactionFightManager.winnerInfoUpdate"};
    static constexpr Event<> guildMemberUpdate{"FactionFightManager.guildMemberUpdate"};

    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 3,
                         ActivityState_4 = 4;
    /// The countdown of a state that has none.
    static constexpr int kNoCountdown = 9999999;
    /// The rounds of the bracket and the hour the live timeline gives each.
    static constexpr int kRounds = 4, kRoundSeconds = 3600;

    FactionFightManager();
    /// Forgets the ranking, the winner, the lines and the match records; the state, the bracket and the last match
    /// message stay.
    void restart() override;

    /// The stage, none before the first state message.
    std::optional<int> getActivityState() const { return activityState_; }
    void setActivityState(int state);
    /// Opens the screen of the war's stage; without a guild only a toast.
    void openCurrLayer();
    /// Closes a screen with everything above it and opens the stage's screen again.
    void switchToFightOrMainLayer(BaseLayer& layer);
    void enterFightMessage() { requestWarInfos(); }
    void showRuleLayer();
    void showAwardLayer();
    /// The preselection ranking popup over the ranking last asked for.
    void showRankingLayer();

    /// Days, hours, minutes and seconds of a number of seconds, in the shared day-to-second text.
    static std::string getTimeString(std::int64_t seconds);

    /// Seconds to the end of a state's countdown (preselection end, first round); kNoCountdown for the others.
    int getCutDownTimeByState(int state) const;
    /// Seconds since the first round began (at least 0) in the match state; none in any other.
    std::optional<int> getFightTime() const;
    FightRound getFightRound() const;
    bool checkInReadyTime() const;
    bool CheckInSignUpTime() const;

    void requestUpdateRank();
    const std::vector<GuildBoomEntry>& getGuildBoomList() const { return boomList_; }
    const MyGuildBoom& getMyGuildBoomRank() const { return myBoom_; }
    void requestWinnerResult();
    const WinnerInfo& getWinnerInfo() const { return winner_; }
    int getMyGuildFightRank() const { return winner_.myRank; }

    void requestGuildMember();
    /// The player joins line k (from 0); refused here outside the window or when the line is full.
    void requestSignUp(int k);
    void requestCancelSignUp();
    /// The leader's save of all three lines, each its ids in slot order; the answer is the member info.
    void requestUpdateApply(const std::array<std::vector<std::int64_t>, kLineCount>& lines);
    /// Names line k's (from 0) elite.
    void requestUpdateLeader(int k, std::int64_t playerId);

    void requestWarInfos();
    const std::optional<WarRounds>& getWarInfos() const { return warInfos_; }
    /// Asks for one match's records: its round (1 to 4) and its place in that round's list (from 1).
    void requireRePlayeInfos(int round, int position);

    // The battle lines and the match on show.
    const BattleLineStore& lines() const override { return store_; }
    void requestLines() override { requestGuildMember(); }
    void joinLine(int k) override { requestSignUp(k); }
    void leaveLine() override { requestCancelSignUp(); }
    void changeElite(int k, std::int64_t playerId) override { requestUpdateLeader(k, playerId); }
    void saveLines(const LineIds& lines) override { requestUpdateApply(lines); }
    const std::vector<LineMember>* getMemberDataByIndex(int line) const { return store_.getMemberDataByIndex(line); }
    std::optional<std::optional<LineMember>> getLeaderDataByIndex(int line) const {
        return store_.getLeaderDataByIndex(line);
    }
    std::vector<LineMember> getUnSignupMemberData() const { return store_.getUnSignupMemberData(); }
    const std::vector<LineFight>& getTeamInfoByIndex(int line) const { return store_.getTeamInfoByIndex(line); }
    const std::vector<MatchMember>& getAtkMemberInfo(int line) const { return store_.getAtkMemberInfo(line); }
    const std::vector<MatchMember>& getDefMemberInfo(int line) const { return store_.getDefMemberInfo(line); }
    void setGuildDataInfo(GuildHeader attacker, GuildHeader defender) {
        store_.setGuildDataInfo(std::move(attacker), std::move(defender));
    }
    std::pair<const GuildHeader&, const GuildHeader&> getGuildDataInfo() const {
        return {store_.attackerHeader(), store_.defenderHeader()};
    }
    /// The round on show began at the first round's start plus an hour a round before it.
    void setCurrFightStartTime(int round);
    /// The fight of the match running at a week second (0 or less before the round) and its seconds left (1 to P).
    std::pair<int, int> getCurrScene(std::int64_t weekSecond) const;
    LineProgress getStateByTeamIndex(int line) const;

    /// The war's times from the constant table, in week seconds.
    std::int64_t qualifierStart() const;
    std::int64_t qualifierOver() const;
    std::int64_t signUpClose() const;
    std::int64_t warStart() const;
    std::int64_t nowWeekSecond() const;

private:
    void onState(const s2c::GUILD_BATTLE_STATE& message);
    void onRank(const s2c::RANK_LIST_GUILD_INC_BOOM& message);
    void onWinner(const s2c::GUILD_BATTLE_LAST_WINER_INFO& message);
    void onGuildMemberReceive(const s2c::GUILD_BATTLE_MEMBER_INFO& message);
    void onApply(const s2c::APPLY_SUCESS& message);
    void onUnapply(const s2c::UNAPPLY_SUCESS& message);
    void onElite(const s2c::UPDATE_ELITE_SUCESS& message);
    void onWarInfos(const s2c::GUILD_BATTLE_WAR_INFOS& message);
    void onReplayInfos(const s2c::GUILD_BATTLE_REPLAY_INFOS& message);
    void openMainLayer(int panel);
    bool lineFull(int line) const;

    std::optional<int> activityState_;
    std::vector<GuildBoomEntry> boomList_;
    MyGuildBoom myBoom_;
    WinnerInfo winner_;
    std::optional<WarRounds> warInfos_;
    BattleLineStore store_{BattleLineStore::FightOrder::Scene};
    std::int64_t roundStart_ = 0;
    int joinLine_ = 0;     // 1 to 3, the line of the last join
    int replayRound_ = 0;  // the round of the last match request, 0 none
};

/// The running game's guild war, as its screens reach it.
inline FactionFightManager& war() { return the<FactionFightManager>(); }

}  // namespace nf::guild_wars
