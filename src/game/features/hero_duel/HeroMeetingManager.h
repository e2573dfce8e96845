#pragma once
// The hero duel as the town, the Wulin hall and the fight controller see it: the tournament's status as the server
// pushes it (0 not started, 1 running, 2 over), the two flags behind its red point (a box to open, a settlement
// reward to claim), the player's group, rank, score and the end time, and the report being avenged. The flags
// belong to the account: a logout clears them, a re-login after a dropped connection keeps them.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct NOTIVE_HERO_DUEL_STATUS;
struct GET_HERO_DUEL_MY_REPORT_RESPONSE;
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
    static constexpr Event<std::vector<HeroDuelMyReport>> MyReport{"HeroMeetingManager.MyReport"};
    static constexpr int kNotStarted = 0, kRunning = 1, kOver = 2;
    /// The hours (UTC+8) in which the red point may show: from 10:00 to 21:59.
    static constexpr int kRedFromHour = 10, kRedToHour = 21;
    static constexpr int kStartScore = 1000;

    HeroMeetingManager();
    /// Logout and fresh login: the player's standing, the revenge and the account's flags go.
    void restart() override;
    /// A re-login after a dropped connection: the standing and the revenge go, the flags stay.
    void reload();

    void GetHeroDuelMyReportRequest();

    /// Running, within the red hours, and a box, a settlement or a challenge waits.
    bool getRedPointState() const;
    int GetMyGroup() const { return myGroup; }
    int GetMyRank() const { return myRank; }
    int GetMyScore() const { return myScore; }

    int HeroActivityType = kNotStarted;
    int myGroup = 0, myRank = 0, myScore = kStartScore;
    double endTime = 0;  // seconds of server time
    /// The own report being avenged; "" for an ordinary challenge.
    std::string reportId;
    bool boxreward = false, settlement = false;

private:
    void onStatus(const s2c::NOTIVE_HERO_DUEL_STATUS& message);
    void onMyReports(const s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE& message);
};

}  // namespace nf::hero_duel
