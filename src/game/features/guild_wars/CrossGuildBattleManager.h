#pragma once
// The cross-server guild city battle: the stage the server announces (qualifying, city sign-up, the city fights with
// a second sign-up window between its two fight windows, the result), the qualifying guilds, the sign-up and fight
// overviews of the cities, each city's fights, the rankings and war reports, the last battle's result, the city-change
// time rule of the week clock, and the entry that asks for what the stage shows. The cross-server screens are looked
// up on the screen stack and refreshed when open. The battle lines of the city battle are the shared battle-line
// store's cross-server form; their changes are refused here outside the city sign-up.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/LineSide.h"

namespace s2c {
struct GUILD_BATTLE_CURRENT_STATE;
struct QUALIFYING_INFO_LIST;
struct APPLY_SIMPLE_INFO;
struct CITY_BATTLE_SIMPLE_INFO;
struct CITY_INFO;
struct UPDATE_CITY_SUCESS;
struct CITY_BATTLE_INFOS;
struct ALL_CITY_INFO;
struct CROSS_GUILD_BATTLE_WAR_INFOS;
struct CROSS_GUILD_BATTLE_REPLAY_INFOS;
struct LAST_RANK_INFO;
struct CROSS_GUILD_BATTLE_MEMBER_INFO;
struct APPLY_CROSS_SUCESS;
struct UNAPPLY_CROSS_SUCESS;
struct UPDATE_CROSS_ELITE_SUCESS;
}  // namespace s2c

namespace nf::guild_wars {

/// A guild taking part, with up to three of its members shown.
struct QualifyingInfo {
    std::int64_t guildId = 0;
    std::string guildName, bannerId;
    struct Member {
        std::string name;
        int useIcon = 0, headPicFrame = 0;
    };
    std::vector<Member> members;
};

/// A city with applicants: how many guilds chose it and the guild shown for it.
struct ApplyCity {
    int count = 0;
    int cityId = 0;
    std::string guildName, bannerId;
};
/// The city sign-up overview: the own guild's city (none) and the cities with applicants.
struct ApplySimpleInfo {
    std::optional<int> cityId;
    std::vector<ApplyCity> infos;
};

/// A city in the fight phase: its holder first, then the guild fighting it now.
struct CityFight {
    int cityId = 0;
    struct Guild {
        std::string guildName, bannerId;
        int winCount = 0;
    };
    std::vector<Guild> infos;
};
struct CityBattleSimpleInfo {
    std::optional<int> cityId;
    std::vector<CityFight> simpleInfos;
};

/// The guilds signed up for a city, and when the own guild last chose its city (milliseconds).
struct CityInfo {
    struct Guild {
        std::string guildName, serverName, bannerId;
    };
    std::vector<Guild> infos;
    std::optional<std::int64_t> lastUpdateTime;
};

/// A guild of the city battle.
struct CityRank {
    int cityId = 0;
    std::int64_t guildId = 0;
    int score = 0;
    std::string guildName, serverName, bannerId;
    int winCount = 0, lostCount = 0;
};
/// Every city's guilds by id; the requested city's guilds by score (then id); its fighting order; the own guild's
/// city changes in the fight phase (1 when the server did not say).
struct CityBattleInfos {
    std::map<std::int64_t, CityRank> guildList;
    std::vector<CityRank> rankInfos;
    std::vector<std::int64_t> battleQueue;
    int updateCount = 1;
};

/// The guilds of every city by score (then guild id), and the own guild's place in that list (0: not in it).
struct AllCityInfo {
    struct Guild {
        std::int64_t guildId = 0;
        int score = 0;
        std::string guildName, serverName;
    };
    std::vector<Guild> guildList;
    int myRank = 0;
};

/// A finished match of a city: when it was fought (milliseconds), the two guilds, the winner and their summit
/// bonuses (hundredths of a percent).
struct WarReport {
    std::int64_t warId = 0;
    std::int64_t createTime = 0;
    std::int64_t atkGuildId = 0, defGuildId = 0, winGuildId = 0;
    int atkPeakAddition = 0, defPeakAddition = 0;
};
/// The reports older than a minute, and those of them the own guild fought.
struct GuildBattleWarInfos {
    std::vector<WarReport> all, own;
};

/// The last battle: its best guilds in order, the champion's shown members, the own server's best guild and its
/// place, the own guild's place and when the battle began (milliseconds).
struct PreviousCrossInfo {
    struct Guild {
        std::string guildName, serverName, bannerId;
    };
    struct Member {
        std::string playerName;
        int useCoin = 0, frameId = 0;
    };
    std::vector<Guild> infos;
    std::vector<Member> members;
    std::optional<Guild> serverInfo;
    int serverRank = 0;  // 0: not ranked
    int myRank = 0;      // 0: none
    std::int64_t lastOpenTime = 0;
};

class CrossGuildBattleManager final : public Manager, public LineSide {
public:
    static constexpr Event<> GuildBattleCurrentStateNotice{"CrossGuildBattleManager.GuildBattleCurrentStateNotice"};
    static constexpr Event<> guildMemberUpdate{"CrossGuildBattleManager.guildMemberUpdate"};
    static constexpr Event<> PreviousCrossInfoNotice{"CrossGuildBattleManager.PreviousCrossInfoNotice"};
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 3,
                         ActivityState_4 = 4;

    CrossGuildBattleManager();
    void restart() override;

    /// 0 closed, 1 qualifying, 2 city sign-up, 3 city fights, 4 the last battle's result.
    int getActivityState() const { return state_; }
    /// Opens the screen of the battle's stage; with true (the battle's own screens, when the stage changes under
    /// them) the screens above the martial-world hub close first.
    void openCurrLayer(bool closeToHub);

    /// The current week second, Monday 00:00 UTC+8 being 0.
    std::int64_t getCurrSecond() const;
    /// When the city sign-up opens, read once at creation.
    std::int64_t getSwitchLayerTime() const { return switchTime_; }
    /// Whether the guild may change its city now.
    bool isApplyTime() const;
    /// The own guild may sign up: always in the fight phase, else when it qualified (never when not yet asked).
    bool isCanApply() const;
    /// The own guild qualified, or the list was never asked for.
    bool isCanApplyInState3() const;

    void gainQualifyingInfoList();
    void gainApplySimpleInfo();
    void gainCityBattleSimpleInfo();
    const std::optional<std::vector<QualifyingInfo>>& qualifyingInfoList() const { return qualifying_; }
    const ApplySimpleInfo& applySimpleInfo() const { return applySimple_; }
    const CityBattleSimpleInfo& cityBattleSimpleInfo() const { return citySimple_; }
    const CityFight* getCityBattleSimpleInfoByCityId(int cityId) const;
    const ApplyCity* getApplySimpleInfoByCityId(int cityId) const;
    const CityRank* getGuildInfoInCityBattleInfoById(std::int64_t guildId) const;

    /// Signs the guild up for a city or moves it there; refused here (a toast) outside the rules.
    void updateCity(int cityId);
    void gainCityInfo(int cityId);
    void gainCityBattleInfos(int cityId);
    const CityInfo& cityInfo() const { return cityInfo_; }
    const CityBattleInfos& cityBattleInfos() const { return cityBattle_; }

    void gainAllCityInfo();
    const std::optional<AllCityInfo>& allCityInfo() const { return allCity_; }
    void gainGuildBattleWarInfos(int cityId);
    const std::optional<GuildBattleWarInfos>& guildBattleWarInfos() const { return warInfos_; }
    /// Asks for a listed report's lines and fights, which open a new record screen.
    void sendGainCrossGuildBattleReplayInfos(std::int64_t warId);
    /// Asks for the last battle's result; with true its answer opens the main screen, else it is only told.
    void gainLastRankInfo(bool open);
    const PreviousCrossInfo& getPreviousCrossInfo() const { return previous_; }

    void applyCrossGuildBattle(int k);
    void unapplyCrossGuildBattle();
    void updateEliteCrossGuildBattle(int k, std::int64_t playerId);
    void queryCrossGuildBattleMemberInfo();
    void requestUpdateApply(const LineIds& lines);
    /// Every line of a city match has ended: all its fights show.
    LineProgress getStateByTeamIndex(int line) const;

    /// The defence line-up that fights in the battle.
    void btnArmyClick();
    void openRuleLayer();
    void openRewardLayer();

    const BattleLineStore& lines() const override { return store_; }
    void requestLines() override { queryCrossGuildBattleMemberInfo(); }
    void joinLine(int k) override { applyCrossGuildBattle(k); }
    void leaveLine() override { unapplyCrossGuildBattle(); }
    void changeElite(int k, std::int64_t playerId) override { updateEliteCrossGuildBattle(k, playerId); }
    void saveLines(const LineIds& lines) override { requestUpdateApply(lines); }

private:
    void onState(const s2c::GUILD_BATTLE_CURRENT_STATE& message);
    void onQualifying(const s2c::QUALIFYING_INFO_LIST& message);
    void onApplySimple(const s2c::APPLY_SIMPLE_INFO& message);
    void onCitySimple(const s2c::CITY_BATTLE_SIMPLE_INFO& message);
    void onCityInfo(const s2c::CITY_INFO& message);
    void onUpdateCity(const s2c::UPDATE_CITY_SUCESS& message);
    void onCityBattleInfos(const s2c::CITY_BATTLE_INFOS& message);
    void onAllCity(const s2c::ALL_CITY_INFO& message);
    void onWarInfos(const s2c::CROSS_GUILD_BATTLE_WAR_INFOS& message);
    void onReplayInfos(const s2c::CROSS_GUILD_BATTLE_REPLAY_INFOS& message);
    void onLastRank(const s2c::LAST_RANK_INFO& message);
    void onMemberInfo(const s2c::CROSS_GUILD_BATTLE_MEMBER_INFO& message);
    void onApply(const s2c::APPLY_CROSS_SUCESS& message);
    void onUnapply(const s2c::UNAPPLY_CROSS_SUCESS& message);
    void onElite(const s2c::UPDATE_CROSS_ELITE_SUCESS& message);
    void showMain();
    /// Outside the city sign-up a line change is refused with a toast.
    bool refuseOutsideSignUp() const;
    bool ownGuildQualified() const;
    void fetchQualifyingOnce();

    int state_ = ActivityState_0;
    std::int64_t switchTime_ = 0;
    std::optional<std::vector<QualifyingInfo>> qualifying_;
    ApplySimpleInfo applySimple_;
    CityBattleSimpleInfo citySimple_;
    CityInfo cityInfo_;
    CityBattleInfos cityBattle_;
    int cityAsked_ = 0, battleCityAsked_ = 0;
    std::optional<int> pendingCity_;
    std::optional<AllCityInfo> allCity_;
    std::optional<GuildBattleWarInfos> warInfos_;
    PreviousCrossInfo previous_;
    bool openMainOnResult_ = false;
    BattleLineStore store_{BattleLineStore::FightOrder::Index};
};

/// The running game's city battle, as its screens reach it.
inline CrossGuildBattleManager& battle() { return the<CrossGuildBattleManager>(); }

}  // namespace nf::guild_wars
