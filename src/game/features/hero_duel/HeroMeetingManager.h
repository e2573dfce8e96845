#pragma once
// The hero duel, a timed tournament of four groups across servers: the tournament's status as the server pushes it
// (0 not started, 1 running, 2 over), the two flags behind its red point (a box to open, a settlement reward to
// claim), the player's group, rank, score and the end time, and the report being avenged. It sends every request of
// the duel and hands each answer to the screens that asked through its events; opponent lists, reports, rankings and
// reward states live in those screens. The flags belong to the account: a logout clears them, a re-login after a
// dropped connection keeps them.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct NOTIVE_HERO_DUEL_STATUS;
struct GET_HERO_DUEL_MY_REPORT_RESPONSE;
struct GET_HERO_DUEL_LAST_RESPONSE;
struct GET_HERO_DUEL_INFO_RESPONSE;
struct REFRESH_HERO_DUEL_PLAYERS_RESPONSE;
struct GET_HERODUEL_DETAILS_RESPONSE;
struct RECEIVE_BOX_REWARD_RESPONSE;
struct GET_HERO_DUEL_RANK_RESPONSE;
struct GET_HERO_DUEL_GUILD_RANK_RESPONSE;
struct GET_SETTLEMENT_REWARD_INFO_RESPONSE;
struct RECEIVE_SETTLEMENT_REWARD_RESPONSE;
struct GET_REBATE_CONVERT_INFO_RESPONSE;
struct REBATE_CONVERT_REWARD_RESPONSE;
struct GET_HERO_DUEL_REPORT_RESPONSE;
struct HERO_DUEL_POWER_UPDATE;
struct HeroDuelMasterReport;
}  // namespace s2c

namespace nf::hero_duel {

/// One of the player's own duel fights.
struct HeroDuelMyReport {
    std::string reportId, serverName;
    std::int64_t targetId = 0;
    std::string targetName;
    long long targetPower = 0;
    std::string targetGuildName;
    bool win = false;
    int oldRank = 0, fromRank = 0;  // the player's rank before and after
    bool back = false;              // may be avenged
    double time = 0;                // ms
};

class HeroMeetingManager final : public Manager {
public:
    static constexpr Event<s2c::GET_HERO_DUEL_LAST_RESPONSE> lastChampionMsg{"HeroMeetingManager.lastChampionMsg"};
    static constexpr Event<s2c::GET_HERO_DUEL_INFO_RESPONSE> HeroDuelInfo{"HeroMeetingManager.HeroDuelInfo"};
    /// From the information answer and from a refresh: the standing of the answer and its opponents.
    static constexpr Event<s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE> REFRESH_HERO_DUEL_PLAYERS_RESPONSE{
        "HeroMeetingManager.REFRESH_HERO_DUEL_PLAYERS_RESPONSE"};
    static constexpr Event<std::vector<HeroDuelMyReport>> MyReport{"HeroMeetingManager.MyReport"};
    static constexpr Event<std::vector<s2c::HeroDuelMasterReport>> MasterReport{"HeroMeetingManager.MasterReport"};
    static constexpr Event<s2c::GET_HERO_DUEL_RANK_RESPONSE> GET_HERO_DUEL_RANK_RESPONSE{
        "HeroMeetingManager.GET_HERO_DUEL_RANK_RESPONSE"};
    static constexpr Event<s2c::GET_HERO_DUEL_GUILD_RANK_RESPONSE> GET_HERO_DUEL_GUILD_RANK_RESPONSE{
        "HeroMeetingManager.GET_HERO_DUEL_GUILD_RANK_RESPONSE"};
    static constexpr Event<s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE> GET_HERO_REWARD_INFO{
        "HeroMeetingManager.GET_HERO_REWARD_INFO"};
    static constexpr Event<s2c::RECEIVE_SETTLEMENT_REWARD_RESPONSE> RECEIVE_REWARD{"HeroMeetingManager.RECEIVE_REWARD"};
    static constexpr Event<s2c::RECEIVE_BOX_REWARD_RESPONSE> OpenBox{"HeroMeetingManager.OpenBox"};
    static constexpr Event<s2c::GET_REBATE_CONVERT_INFO_RESPONSE> GET_REBATE_CONVERT_INFO_RESPONSE{
        "HeroMeetingManager.GET_REBATE_CONVERT_INFO_RESPONSE"};
    static constexpr Event<s2c::REBATE_CONVERT_REWARD_RESPONSE> REBATE_CONVERT_REWARD_RESPONSE{
        "HeroMeetingManager.REBATE_CONVERT_REWARD_RESPONSE"};
    static constexpr Event<s2c::HERO_DUEL_POWER_UPDATE> HERO_DUEL_POWER_UPDATE{
        "HeroMeetingManager.HERO_DUEL_POWER_UPDATE"};

    static constexpr int kNotStarted = 0, kRunning = 1, kOver = 2;
    /// The reward kinds of the duel's reward table.
    static constexpr int HeroBoxReward = 1, HeroEveryRankingReward = 2, HeroJieSuanReward = 3,
                         HeroPersonalRankingReward = 4, HeroFactionRankingReward = 5;
    /// The hours (UTC+8) in which the red point may show: from 10:00 to 21:59.
    static constexpr int kRedFromHour = 10, kRedToHour = 21;
    static constexpr int kStartScore = 1000;
    static constexpr int kGroups = 4;

    HeroMeetingManager();
    /// Logout and fresh login: the player's standing, the revenge and the account's flags go.
    void restart() override;
    /// A re-login after a dropped connection: the standing and the revenge go, the flags stay.
    void reload();

    /// Opens the main screen, then asks for the information that it draws.
    void showHeroMeetingLayer();
    void GetHeroDuelInfoRequest();
    /// The last tournament's champions (the entrance draws them).
    void sendHeroDuelLastResponse();
    /// A new set of opponents.
    void sendHeroPlayer();
    /// The opponent's line-up; its answer opens the line-up screen.
    void showDetail(std::int64_t playerId);
    /// A challenge, the revenge of reportId when that is set; the fight controller takes the answer.
    void challengePlayer(std::int64_t targetId);
    void sendOpenBox(int box);
    void sendPersonalRanking(int group);
    void sendFactionRanking();
    /// Opens the ranking screen (whose first list the caller asked for).
    void OpenHeroListLayer();
    void GetSettlementRewardInfoRequest();
    /// Claims a settlement reward row.
    void sendSettlementClaim(int rewardId);
    void sendHeroDuihuanInformation();
    void sendHeroDuihuan(int convertId);
    void GetHeroDuelMyReportRequest();
    void GetHeroDuelReportRequest(int group);
    /// The replay of a report, which the fight controller plays.
    void GetHeroDuelVideoRequest(const std::string& reportId);

    /// Running, within the red hours, and a box, a settlement or a challenge waits.
    bool getRedPointState() const;
    int GetMyGroup() const { return myGroup; }
    int GetMyRank() const { return myRank; }
    int GetMyScore() const { return myScore; }

    int HeroActivityType = kNotStarted;
    int myGroup = 0, myRank = 0, myScore = kStartScore;
    double endTime = 0;  // seconds of server time, fraction kept
    /// The own report being avenged; "" for an ordinary challenge.
    std::string reportId;
    bool boxreward = false, settlement = false;

private:
    void onStatus(const s2c::NOTIVE_HERO_DUEL_STATUS& message);
    void onMyReports(const s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE& message);
    void onLast(const s2c::GET_HERO_DUEL_LAST_RESPONSE& message);
    void onInfo(const s2c::GET_HERO_DUEL_INFO_RESPONSE& message);
    void onRefresh(const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE& message);
    void onDetails(const s2c::GET_HERODUEL_DETAILS_RESPONSE& message);
    void onBox(const s2c::RECEIVE_BOX_REWARD_RESPONSE& message);
    void onRank(const s2c::GET_HERO_DUEL_RANK_RESPONSE& message);
    void onGuildRank(const s2c::GET_HERO_DUEL_GUILD_RANK_RESPONSE& message);
    void onSettlementInfo(const s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE& message);
    void onSettlementClaim(const s2c::RECEIVE_SETTLEMENT_REWARD_RESPONSE& message);
    void onRebateInfo(const s2c::GET_REBATE_CONVERT_INFO_RESPONSE& message);
    void onRebate(const s2c::REBATE_CONVERT_REWARD_RESPONSE& message);
    void onMasterReports(const s2c::GET_HERO_DUEL_REPORT_RESPONSE& message);
    void onPowerUpdate(const s2c::HERO_DUEL_POWER_UPDATE& message);
};

}  // namespace nf::hero_duel
