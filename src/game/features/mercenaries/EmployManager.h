#pragma once
// Mercenaries: the own heroes dispatched one by one into hire slots and the own team offered for hire, with what they
// earned; the heroes and teams other players offer; the hero hired for each line-up type and the team hired for each
// use type; the day's hire counts. The manager keeps the server's records, sends every request of the feature,
// mirrors the own team (line-up 8) and the hire line-ups into the line-up store, and opens the feature's screens.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct MY_EMPLOY_INFO;
struct EMPLOY_ROLE_OPERATION_RESULT;
struct EMPLOY_OTHER_INFO_RESULT;
struct ALL_EMPLOY_INFO;
struct MERCENARY_TEAM_OUTLINE_LIST;
struct DISPATCH_MERCENARY_TEAM_SUCCESS;
struct MY_MERCENARY_TEAM_DETAILS;
struct MERCEANRY_TEAM_OPERATION_NOTIFY;
struct EMPLOY_TEAM_SUCCESS;
struct EMPLOY_TEAM_DETAILS;
struct MODIFY_EMPLOY_TEAM_FORMATION_SUCCESS;
struct EMPLOY_TEAM_LIST;
struct EMPLOY_TEAM_COUNT;
struct EMPLOY_TEAM_COUNT_LIST;
struct EMPLOY_SINGLE_ROLE_DETAILS;
struct EMPLOY_ROLE_COUNT_LIST;
struct EMPLOY_SINGLE_ROLE_LIST;
struct EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE;
struct EMPLOY_ROLE_COUNT;
struct EMPLOY_SINGLE_ROLE_SUCCESS;
struct EMPLOY_SINGLE_ROLE_RELEASE;
struct UPDATE_EMPLOY_FORMATION_NOTIFY;
}  // namespace s2c

namespace nf::lineup {
struct LineupRecord;
}

namespace nf::mercenaries {

using model::HeroGmId;

/// An own hero out for hire: his instance id, the slot he occupies (1 to the slots), what he earned, when he left,
/// how often he was hired.
struct MyEmployRole {
    HeroGmId roleId = 0;
    int indexId = 0;
    long long coin = 0;
    std::int64_t startTime = 0;
    int count = 0;
};

/// A hero on a grid position (0-8) or an assist slot (0-6), as server records carry them.
struct EmployPlace {
    HeroGmId instanceId = 0;
    int position = 0;
};

/// The own team; startTime 0 means none is out. The cleared record has neither list.
struct MyEmployTeam {
    std::int64_t startTime = 0;
    long long coin = 0;
    int employCount = 0;
    std::optional<std::vector<EmployPlace>> battleRole;
    std::optional<std::vector<EmployPlace>> assistant;
};

/// Bits of an owner's relation to the player.
inline constexpr int kRelationFriend = 1, kRelationGuild = 2;

/// A hero another player offers for hire. gmId is a copy of instanceId.
struct EmployRoleOffer {
    HeroGmId instanceId = 0;
    HeroGmId gmId = 0;
    std::int64_t playerId = 0;
    std::string name;
    int roleId = 0;
    int quality = 0;
    int level = 0;
    long long power = 0;
    /// Star level and martial level (the hired record names them starlevel and martialLevel).
    int start = 0;
    int martial = 0;
    int forgingQuality = 0;
    int relation = 0;
};

/// A hero hired for a use type (the line-up type he fights in). gmId is copied from instanceId for single records and
/// those of one use type, not for the entries of the full list.
struct HiredRole {
    int useType = 0;
    HeroGmId instanceId = 0;
    HeroGmId gmId = 0;
    int roleId = 0;
    std::string name;
    int quality = 0;
    int level = 0;
    long long power = 0;
    int forgingQuality = 0;
    int starlevel = 0;
    int martialLevel = 0;
    long long hp = 0;
    /// 1 while he can fight.
    int state = 0;
    /// "type_value|...": the first attribute is the maximum hit points.
    std::string attributes;
    /// The bloody battle's fields: the grid position 1-9 (0 not placed), whether he stands there, and the run's
    /// hit points, absent until the server or the bloody line-up screen sets them.
    int blood_pos = 0;
    int blood_tag = 0;
    std::optional<long long> blood_maxHp, blood_curHp;
};

struct OutlineFighter {
    HeroGmId instanceId = 0;
    int roleId = 0;
    int quality = 0;
    int level = 0;
    int martialLevel = 0;
    int forgingQuality = 0;
    /// 0-8.
    int position = 0;
};

struct OutlineAssist {
    int roleId = 0;
    int quality = 0;
    /// 0-6.
    int position = 0;
};

/// A team another player offers for hire.
struct TeamOutline {
    std::int64_t playerId = 0;
    std::string playerName;
    long long power = 0;
    int relation = 0;
    std::vector<OutlineFighter> battleRole;
    std::optional<std::vector<OutlineAssist>> assistant;
};

/// A team hired for a use type, its fighters on grid positions 0-8.
struct HiredTeam {
    int useType = 0;
    std::vector<EmployPlace> roleDetails;
};

struct RoleHireCount {
    std::int64_t playerId = 0;
    HeroGmId instanceId = 0;
    int todayCount = 0;
    int totalCount = 0;
    std::int64_t createTime = 0;
    std::int64_t lastUpdate = 0;
};

struct TeamHireCount {
    std::int64_t playerId = 0;
    int todayCount = 0;
};

struct EmployedPlayer {
    std::int64_t playerId = 0;
    std::string playerName;
    HeroGmId instanceId = 0;
    std::int64_t time = 0;
};

/// What a recall paid: the income, then what the hires brought; a missing value reads 0.
using EarningsPair = std::vector<long long>;
long long earningAt(const EarningsPair& pair, std::size_t index);

/// What the team hire's confirmation hands its opener.
struct TeamHire {
    std::int64_t playerId = 0;
    int useType = 0;
};

/// The fee of hiring a hero or a team of that power: floor(power × 0.1 + 1000).
long long hireFee(long long power);
/// A dispatch may be recalled once this many seconds have passed since it started.
inline constexpr std::int64_t kRecallWait = 1800;
bool canRecall(std::int64_t startTime, double now);

class EmployManager final : public Manager {
public:
    // Operations of EMPLOY_ROLE_OPERATION and MERCEANRY_TEAM_OPERATION.
    static constexpr int AddEmployRole = 1, RemoveEmployRole = 2, GetRewardEmployRole = 3;
    static constexpr int GetRewardEmployTeam = 1, RemoveEmployTeam = 2;
    /// The line-up types that field hired heroes: the bloody battle, the own team, the hire line-up.
    static constexpr int kBloodyType = 2, kTeamType = 8, kHireType = 9;
    static constexpr int kTeamAssistSlots = 7;

    static constexpr Event<> MyEmployInfoMessage{"EmployManager.MyEmployInfoMessage"};
    static constexpr Event<> AllEmployInfoMessage{"EmployManager.AllEmployInfoMessage"};
    static constexpr Event<> MyEmployTeamMessage{"EmployManager.MyEmployTeamMessage"};
    static constexpr Event<> AllEmployTeamMessage{"EmployManager.AllEmployTeamMessage"};
    static constexpr Event<> UPDATEFORMATIONSUCESS{"EmployManager.UPDATEFORMATIONSUCESS"};
    /// Data: the owner whose team was hired.
    static constexpr Event<std::int64_t> EmployTeamSuccessNotice{"EmployManager.EmployTeamSuccessNotice"};
    static constexpr Event<> EmployTeamFormationSuccessNotice{"EmployManager.EmployTeamFormationSuccessNotice"};
    static constexpr Event<> EmploySingleRoleSuccessNotice{"EmployManager.EmploySingleRoleSuccessNotice"};
    static constexpr Event<> EmploySingleRoleErrorNotice{"EmployManager.EmploySingleRoleErrorNotice"};
    static constexpr Event<> UpdateEmployFormationMessage{"EmployManager.UpdateEmployFormationMessage"};

    EmployManager();
    ~EmployManager() override;

    /// Logout and every login: every list and both hire maps empty, the own team cleared.
    void restart() override;
    /// The server's day: the hire counts start again.
    void dailyReset() override { resetByDay(); }
    void resetByDay();
    /// The player record arrived: the hire counts and the hired heroes and teams.
    void requestAtLogin() override;

    // --- requests ---------------------------------------------------------------------------------------------
    /// The own dispatched heroes, and the own team once one was received since the last restart.
    void getMyEmployInfo();
    /// Dispatches (into the first free open slot), recalls or collects an own hero; refused locally with a toast when
    /// no slot is free, and nothing is sent for a recall or collect of a hero not out.
    void EmployRoleOperation(HeroGmId instanceId, int operation);
    void getEmployOtherInfo();
    void requestAllEmployInfo();
    void requestMercenaryTeamListOutline(int first = 0, int second = 0);
    /// Fighters on grid positions 1-9 and assists on slots 1-7.
    void dispatchMercenaryTeam(std::vector<std::pair<HeroGmId, int>> fighters,
                               std::vector<std::pair<HeroGmId, int>> assists);
    void queryMyMercenaryTeam();
    void merceanryTeamOperation(int operation);
    void queryEmployTeamList();
    /// The hired team's fighters on grid positions 0-8.
    void modifyEmployTeamFormation(std::int64_t playerId, int useType, const std::vector<EmployPlace>& list);
    void employTeamDetailsQuery(int useType);
    void employTeamRequest(std::int64_t first, int second);
    void queryEmployTeamCount();
    void QueryEmployRoleCount();
    void QueryEmployRoleList();
    void QueryEmployRoleByUse(int useType);
    void employSingleRoleRequest(std::int64_t playerId, HeroGmId instanceId, int fightType);
    /// Sends the line-up of the fight type as it stands on the client, with its assists, without the veil.
    void updateEmployFormation(int fightType);
    void updateEmployFormationSend(int fightType, std::vector<std::pair<HeroGmId, int>> fighters,
                                   std::vector<std::pair<HeroGmId, int>> assists);

    // --- the own team's line-up (8), edited on the client; each edit raises UPDATEFORMATIONSUCESS --------------
    /// Puts an own hero on a grid position 1-9, replacing whoever stands there; refused for a hero not owned.
    void OnBattle(HeroGmId instanceId, int position);
    void OutBattle(HeroGmId instanceId);
    void ChangePos(int a, int b);
    /// Dispatches line-up 8 as it stands, with its assists.
    void sendTeamInfo();
    /// Line-up 8 and its assists become zeros.
    void clearTeamInfo();
    /// The cleared own team record, line-up 8 zeroed and the recall's pause ended; no event.
    void clearMyEmployTeamDetalis();

    // --- look-ups -------------------------------------------------------------------------------------------------
    /// Open hire slots: the slot rows whose VIP level the player has.
    int getRoleHoleNum() const;
    /// The n-th free open slot number, -1 when fewer are free.
    int getIndexMin(int n = 1) const;
    const MyEmployRole* getEmployRoleByIndex(int slot) const;
    const MyEmployRole* getEmployRoleByGmid(HeroGmId instanceId) const;
    /// Template ids of own heroes out for hire: kind 1 those dispatched one by one, 2 the team's, 0 both.
    QKArray<int> getFilterList(int kind = 0) const;
    /// Template ids of the own heroes that may join the team: all but those dispatched one by one.
    QKArray<int> getTeamRoleList() const;
    /// The offered hero with that instance id; none for the id 0.
    const EmployRoleOffer* getMercenaryInAllEmployRole(HeroGmId id) const;
    bool isExistInAllEmployRole(HeroGmId id) const;
    HiredRole* getMyHireRoleDetailsByType(int useType);
    const HiredRole* getMyHireRoleDetailsByType(int useType) const;
    /// The hero hired for the use type when he is that id.
    const HiredRole* getEmploySingleRoleByGmId(HeroGmId id, int useType) const;
    /// The hired hero with that id in any use type, with the use type.
    std::optional<std::pair<const HiredRole*, int>> _getEmploySingleRoleByGmId(HeroGmId id) const;
    const HiredTeam* getMyHireTeamDetailsByType(int useType) const;
    HiredTeam* getMyHireTeamDetailsByType(int useType);
    /// No hero hired yet today (team hires do not count).
    bool isFirstHire() const;
    bool isEmployRoleByPlayerId(std::int64_t playerId) const;
    bool isTeamHasFired(std::int64_t playerId) const;
    const RoleHireCount* findRoleHireInfo(std::int64_t playerId, HeroGmId instanceId) const;
    const RoleHireCount* getEmployRoleByInstanceId(HeroGmId instanceId) const;
    /// A hero of that level may be hired: at most the player's level plus the level gap.
    bool isPlayerCanFiredByLevel(int level) const;
    bool isRoleCanHire(HeroGmId instanceId) const;
    /// The hire line-up (9), seeded from the main line-up and its assists when none was ever stored.
    lineup::LineupRecord& getHireRoleList();
    void initHireRoleList();
    /// The template id of a hired hero or an offer with that id, for the bonds.
    std::optional<int> hiredRoleId(HeroGmId id, int fightType) const;

    const QKArray<MyEmployRole>& getMyEmployRoleList() const { return myEmployRoleList; }
    const QKArray<EmployRoleOffer>& getEmployRoleList() const { return employRoleList; }
    const QKArray<TeamOutline>& getEmployTeamList() const { return employTeamList; }
    const MyEmployTeam& getMyEmployTeam() const { return myEmployTeamDetalis; }
    const std::map<int, HiredRole>& getMyHireRoles() const { return myHireRoleDetalis; }
    const std::map<int, HiredTeam>& getMyHireTeams() const { return myHireTeamDetalis; }
    const QKArray<RoleHireCount>& getAllHireRoles() const { return allHireRoleDetalis; }
    const QKArray<TeamHireCount>& getAllHireTeams() const { return allHireTeamDetalis; }
    const QKArray<EmployedPlayer>& getEmployedPlayerList() const { return employedPlayerList; }
    bool hasTeamInfo() const { return hasGetTeamInfo; }
    bool clearing() const { return isClear; }

    // --- screens ------------------------------------------------------------------------------------------------
    /// The mercenary hall.
    void openEmployLayer();
    /// The hire line-up; its attack calls onAttack once the server has the line-up.
    void openRoleList(std::function<void()> onAttack);
    /// The team hire for a use type; the confirmation hands onHired the owner and the use type.
    void openHireTeamLayer(int useType, std::function<void(const TeamHire&)> onHired);
    void openEmployTeamInfo(const TeamOutline& team);
    void EmployTeamSureLayer(const TeamOutline& team, int useType, std::function<void(const TeamHire&)> onHired);
    void openArmyLayer();
    void openEmployReward(const EarningsPair& pair);
    void openEmployTeamReward(const EarningsPair& pair);

private:
    void onMyEmployInfo(const s2c::MY_EMPLOY_INFO& message);
    void onRoleOperation(const s2c::EMPLOY_ROLE_OPERATION_RESULT& message);
    void onOtherInfo(const s2c::EMPLOY_OTHER_INFO_RESULT& message);
    void onAllEmployInfo(const s2c::ALL_EMPLOY_INFO& message);
    void onTeamOutlines(const s2c::MERCENARY_TEAM_OUTLINE_LIST& message);
    void onDispatched(const s2c::DISPATCH_MERCENARY_TEAM_SUCCESS& message);
    void onMyTeam(const s2c::MY_MERCENARY_TEAM_DETAILS& message);
    void onTeamOperation(const s2c::MERCEANRY_TEAM_OPERATION_NOTIFY& message);
    void onTeamHired(const s2c::EMPLOY_TEAM_SUCCESS& message);
    void onHiredTeam(const s2c::EMPLOY_TEAM_DETAILS& message);
    void onTeamFormation(const s2c::MODIFY_EMPLOY_TEAM_FORMATION_SUCCESS& message);
    void onHiredTeams(const s2c::EMPLOY_TEAM_LIST& message);
    void onTeamCount(const s2c::EMPLOY_TEAM_COUNT& message);
    void onTeamCounts(const s2c::EMPLOY_TEAM_COUNT_LIST& message);
    void onHiredRole(const s2c::EMPLOY_SINGLE_ROLE_DETAILS& message);
    void onRoleCounts(const s2c::EMPLOY_ROLE_COUNT_LIST& message);
    void onHiredRoles(const s2c::EMPLOY_SINGLE_ROLE_LIST& message);
    void onHiredRoleOfType(const s2c::EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE& message);
    void onRoleCount(const s2c::EMPLOY_ROLE_COUNT& message);
    void onRoleHired(const s2c::EMPLOY_SINGLE_ROLE_SUCCESS& message);
    void onRoleReleased(const s2c::EMPLOY_SINGLE_ROLE_RELEASE& message);
    void onFormation(const s2c::UPDATE_EMPLOY_FORMATION_NOTIFY& message);

    /// Stores a line-up of type 8 or 9 on the client, with the heroes' positions.
    static void storeLineup(int type, const lineup::LineupRecord& record);
    void storeTeamEdit(const lineup::LineupRecord& record);

    QKArray<MyEmployRole> myEmployRoleList;
    QKArray<EmployRoleOffer> employRoleList;
    QKArray<TeamOutline> employTeamList;
    MyEmployTeam myEmployTeamDetalis;
    std::map<int, HiredRole> myHireRoleDetalis;
    std::map<int, HiredTeam> myHireTeamDetalis;
    QKArray<RoleHireCount> allHireRoleDetalis;
    QKArray<TeamHireCount> allHireTeamDetalis;
    QKArray<EmployedPlayer> employedPlayerList;
    bool hasGetTeamInfo = false;
    bool isClear = false;
};

/// The running game's mercenaries, as their screens reach them.
EmployManager& employ();

}  // namespace nf::mercenaries
