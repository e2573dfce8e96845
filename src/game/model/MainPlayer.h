#pragma once
// The logged-in player: identity, level and experience, VIP, every currency, the head icon; the server clock with the
// daily counters, the daily reset and the heartbeat; the recoverable counters, the server switches and the output
// multipliers; and the login road on the model side (entry, player record, re-login). Nearly every screen reads it.
// Built last of the managers, it also runs the fan-outs that reset them all (restart, reload, the daily reset).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"
#include "game/data/GameEnums.h"
#include "game/data/ResourceUtil.h"
#include "game/data/TimeUtil.h"
#include "game/model/RecoverableResRecord.h"

namespace s2c {
struct ResourceAmount;
struct TEAM_LEVEL_CHANGE_NOTIFY;
struct RESOURCE_UPDATE;
struct RECHARGE_INFO;
struct VIPINFOMATION;
struct TIME_ZONE;
struct BEFORE_ENTER_GAME;
struct PLAYER_INFO;
struct ENTER_GAME;
struct BEFORE_RECONNECT;
struct SERVER_INFO;
struct PERDAY_RESET_PROPERTIES;
struct VIP_RULE_INFO_RESPONSE;
struct FIRST_ONLINE_PROMPT;
struct RESET_DAILY_NOTIFY;
struct HEART_BEAT_RESPONSE;
struct ChallengeTime;
struct CHALLENGE_TIME_LIST;
struct CHALLENGE_TIME;
struct SwitchRecord;
struct SERVER_SWITCH_INFO_RESULT;
struct SERVER_SWITCH_INFO;
struct MultipleOutput;
struct MULTIPLE_OUTPUT_LIST_NOTIFY;
struct MULTIPLE_OUTPUT_NOTIFY;
}  // namespace s2c

namespace nf {
struct PluginRole;
}

namespace nf::model {

class RoleNameStore;

/// The player record, with its values before any login.
struct PlayerRecord {
    std::int64_t playerId = 0;
    std::string name = "0";  // a number until the record arrives
    std::optional<std::string> verticalName;
    int sex = 0;
    int profession = 1;  // template id of the main hero (77 to 80 once known)
    int useIcon = 0;     // hero shown as head icon; 0 or less: the main hero
    int frameId = 0;
    int level = 0;
    std::int64_t curExp = 0, maxExp = 0;
    int vipLevel = 0;
    std::int64_t totalRecharge = 0;
    std::int64_t sycee = 0, coin = 0;
    std::int64_t genuine_qi = 100;
    std::optional<std::int64_t> errantry;
    std::int64_t huixinCoin = 0, weiwang = 0, vesselBreachValue = 0, climbStar = 0, yueliNum = 0;
    std::int64_t lowHonor = 0, seniorHonor = 0, tianxiangCoin = 0, tianjiCoin = 0;
    std::int64_t recruitIntegral = 0, qunHaoScore = 0, dedication = 0;
    std::int64_t peakScore = 0, zhuxinCoin = 0, Special_qi = 0, JINGPO = 0;
    std::optional<std::int64_t> registTime;  // seconds
    std::optional<std::int64_t> playerProperties;
    std::optional<std::string> guideList;
    std::optional<int> guideStep;
    std::string qq, tel;
    std::optional<int> timeZone;
    std::optional<bool> bIsWeixinRedPoint;
    /// Functions whose unlock notice the main town has shown during this login.
    std::optional<std::set<int>> LEVEL_OPEN_HISTORY;
    bool levelUpForTrustOneKey = false;
};

/// A cost: a resource kind, the goods id for goods, and the amount.
struct CostRecord {
    data::EnumDropType type = data::EnumDropType::GOODS;
    std::optional<int> itemid;
    std::int64_t number = 0;
};

/// A server switch: open or not, with the timers that open or close it later.
struct ServerSwitchEntry {
    bool open = false;
    std::optional<TimerId> beginTimer, endTimer;
};

/// A timed output bonus (type 1: campaign experience); multiple in hundredths, endTime in server seconds.
struct MultipleOutputEntry {
    int type = 0;
    int multiple = 0;
    std::int64_t endTime = 0;
};

/// A pending local reminder that a counter has refilled.
struct RefillReminder {
    double time = 0;
    std::string text, key;
};

/// What the platform and push layers offer the player model; absent parts are skipped.
struct PlayerPlatform {
    /// Reports the role (id, name, level, server id and name, VIP, sycee, new-character flag).
    std::function<void(const PluginRole&)> setRole;
    std::function<void(const std::string&)> setPushAccount, setPushTags;
    std::function<void(double time, const std::string&text, const std::string&key)> setLocalTimer, cancelLocalTimer;
    /// ",ios", ",android" or "" (the desktop).
    std::string pushPlatformTag;
};

/// What the game hands the player model at construction.
struct MainPlayerOptions {
    /// The device's clock in seconds since 1970; the system's when empty.
    std::function<double()> deviceClock;
    /// Whether the heartbeat runs (a setting; the desktop build leaves it off unless told).
    bool heartbeat = false;
    /// The writable folder the per-player name stores go under; empty: no store is opened.
    std::filesystem::path userDir;
};

class MainPlayer final : public Manager, public data::ServerClock, public data::TopBarSource {
public:
    // --- events ---------------------------------------------------------------------------------------------------
    static constexpr Event<int> ExpChange{"MainPlayer.ExpChange"};
    static constexpr Event<s2c::TEAM_LEVEL_CHANGE_NOTIFY> LevelChange{"MainPlayer.LevelChange"};
    static constexpr Event<int> VipLevelChange{"MainPlayer.VipLevelChange"};
    static constexpr Event<int> TotalRechargeChange{"MainPlayer.TotalRechargeChange"};
    static constexpr Event<int> SyceeChange{"MainPlayer.SyceeChange"};
    static constexpr Event<int> CoinChange{"MainPlayer.CoinChange"};
    static constexpr Event<int> GenuineQiChange{"MainPlayer.GenuineQiChange"};
    static constexpr Event<int> RoleExp{"MainPlayer.RoleExp"};  // defined; nothing dispatches it
    static constexpr Event<int> QunHaoScore{"MainPlayer.QunHaoScore"};
    static constexpr Event<int> ErrantryChange{"MainPlayer.ErrantryChange"};
    /// The resource list of the update (the north cave sends an empty one when its tokens change).
    static constexpr Event<std::vector<s2c::ResourceAmount>> ResourceUpdateNotifyBatch{
        "MainPlayer.ResourceUpdateNotifyBatch"};
    /// 0 for the full list, else the counter's type.
    static constexpr Event<int> ChallengeTimesChange{"MainPlayer.ChallengeTimesChange"};
    static constexpr Event<> RE_CONNECT_COMPLETE{"MainPlayer.RE_CONNECT_COMPLETE"};
    static constexpr Event<> GAME_RESET{"MainPlayer.GAME_RESET"};
    /// The switch type.
    static constexpr Event<int> ServerSwitchChange{"MainPlayer.ServerSwitchChange"};
    static constexpr Event<> MultipleOutputNotifyMessage{"MainPlayer.MultipleOutputNotifyMessage"};
    static constexpr Event<> SERVER_SWITCH_INFO_RESULT{"MainPlayer.SERVER_SWITCH_INFO_RESULT"};

    /// Heartbeat periods.
    static constexpr double kHeartBeatMs = 20000, kHeartBeatCheckMs = 15000, kHeartBeatDeadGap = 10;

    explicit MainPlayer(MainPlayerOptions options = {});
    ~MainPlayer() override;

    const PlayerRecord& record() const { return record_; }
    void setPlatform(PlayerPlatform platform) { platform_ = std::move(platform); }

    // --- lifecycle fan-outs ---------------------------------------------------------------------------------------
    /// Every manager back to its state before login: before entering the game and at logout.
    void restart() override;
    /// The lighter fan-out after a dropped connection was re-established.
    void reload();
    /// The player model's own per-login state.
    void reset();
    /// The daily reset the server announced: every manager's daily hook, the counters, then GAME_RESET.
    void onReceiveGameResetEvent();

    // --- the login road -------------------------------------------------------------------------------------------
    void enterGame();
    double getLogintime() const { return loginTime_; }
    void setLogintime(double seconds) { loginTime_ = seconds; }
    std::optional<std::int64_t> logonTime() const { return logonTime_; }
    bool bIsEnterGame() const { return enteredGame_; }
    bool firstLoginMark() const;
    void setFirstLoginMark(bool first);
    /// Set by the character creation when the server confirms a new character; reported at the entry.
    void setNewRole(bool isNew) { newRole_ = isNew; }
    bool bIsNewRole() const { return newRole_; }
    /// The per-player store of custom hero names (open from the player record on), or null.
    RoleNameStore* roleSql() const { return roleSql_.get(); }

    // --- reading --------------------------------------------------------------------------------------------------
    std::int64_t getPlayerId() const { return record_.playerId; }
    const std::string& getPlayerName() const { return record_.name; }
    int getSex() const { return record_.sex; }
    int getProfession() const { return record_.profession; }
    int getLevel() const { return record_.level; }
    int getVipLevel() const { return record_.vipLevel; }
    std::int64_t getExpCur() const { return record_.curExp; }
    std::int64_t getExpMax() const { return record_.maxExp; }
    std::int64_t getTotalRecharge() const { return record_.totalRecharge; }
    std::int64_t getSycee() const { return record_.sycee; }
    std::int64_t getCoin() const { return record_.coin; }
    std::int64_t getZhenqi() const { return record_.genuine_qi; }
    std::int64_t getDedication() const { return record_.dedication; }
    std::int64_t getVesselBreachValue() const { return record_.vesselBreachValue; }
    std::int64_t getClimbStarValue() const { return record_.climbStar; }
    std::int64_t getYueliValue() const { return record_.yueliNum; }
    std::int64_t getTianxiangCoin() const { return record_.tianxiangCoin; }
    std::int64_t getTianjiCoin() const { return record_.tianjiCoin; }
    std::optional<std::int64_t> getPlayerProperties() const { return record_.playerProperties; }
    int getHeadIconId() const { return record_.useIcon; }
    std::optional<int> getGuideStep() const { return record_.guideStep; }
    const std::optional<std::string>& getGuideList() const { return record_.guideList; }
    void setGuideList(std::string list) { record_.guideList = std::move(list); }
    int getMaxRoleLevel() const { return record_.level; }
    int getMaxIntensifyLevel() const { return record_.level; }
    bool getWeixinStatus() const { return record_.bIsWeixinRedPoint.value_or(false); }
    const std::string& getQQ() const { return record_.qq; }
    std::set<int>& levelOpenHistory();
    bool levelUpForTrustOneKey() const { return record_.levelUpForTrustOneKey; }
    void setLevelUpForTrustOneKey(bool on) { record_.levelUpForTrustOneKey = on; }

    /// The amount of a resource kind; an unknown kind is logged and answers 0.
    std::int64_t getResValueByType(data::EnumDropType kind) const;
    /// The amount for display: above a million in ten-thousands through MainPlayer_money_desc.
    std::string getResValueExpressionByType(data::EnumDropType kind) const;
    int getLevelMax() const;
    int getRoleSkillMax() const;
    int getBattleArrayMaxLevel() const;
    bool bMaxLevel() const;
    /// The level that opens gem slot 1 to 4.
    static std::optional<int> getGemOpenLevel(int slot);
    std::optional<std::string> getHeadPath();
    std::string getIconPath();
    std::string getProfessionIconPath() const;
    std::optional<std::string> getBigImagePath() const;
    std::string getProfessionBloodIcon() const;
    int getHeadPicFrameId();
    std::optional<std::string> getHeadPicFramePath() const { return std::nullopt; }
    double getPower() const;
    std::optional<std::int64_t> getGangId() const { return std::nullopt; }
    bool hasGang() const { return false; }
    bool isOneYearBirth() const { return false; }
    bool isTwoYearBirth() const { return false; }
    bool getGoodsIsEnough(const CostRecord& cost) const;
    std::int64_t getGoodsNum(const CostRecord& cost) const;

    // --- changing -------------------------------------------------------------------------------------------------
    void setPlayerName(const std::string& name);
    void setProfession(int heroId) { record_.profession = heroId; }
    void setHeadIconId(int heroId) { record_.useIcon = heroId; }
    void setHeadPicFrameId(int frameId) { record_.frameId = frameId; }
    /// Prestige just rewarded: the reward notices add it themselves, no resource update follows.
    void addPrestige(std::int64_t amount) { record_.weiwang += amount; }
    void updateDedication(std::int64_t amount) { record_.dedication = amount; }
    void setExpCur(std::int64_t exp);
    void setLevel(int level, std::int64_t exp);
    /// Item 5000 shows the main hero's own picture.
    void resetFushebaoxueIcon();
    void WeixinBePressed() { record_.bIsWeixinRedPoint = false; }

    // --- affordability (true when held; with show, the remedy for a shortage) -------------------------------------
    bool isEnoughCoin(std::int64_t amount, bool show);
    bool isEnoughZhuxin(std::int64_t amount, bool show);
    bool isEnoughHuixin(std::int64_t amount, bool show);
    bool isEnoughWeiWang(std::int64_t amount, bool show);
    bool isEnoughSycee(std::int64_t amount, bool show);
    bool isEnoughVip(int level, bool show);
    bool isEnoughLevel(int level, bool show);
    bool isEnoughGenuineQi(std::int64_t amount, bool show);
    bool isEnoughYueLi(std::int64_t amount, bool show);
    bool isEnough(data::EnumDropType kind, std::int64_t amount);

    // --- the server clock and the daily counters ------------------------------------------------------------------
    /// The device clock in whole seconds plus the offset the server gave (0 before the player record).
    double getNowtime();
    double serverNow() const override;
    std::optional<std::int64_t> ServerOpenTime() const { return serverOpenTime_; }
    std::optional<std::int64_t> getRegisterTime() const { return record_.registTime; }
    /// The player's day within the opening period (1 on the opening day), at most the seven-day event's count; 0
    /// before the opening day is known.
    int getRegisterDay();
    int getChatFreeTimes();
    int getServerChatFreeTimes();
    int getChatUsedTimes() const { return chatUsed_; }
    int getServerChatUsedTimes() const { return serverChatUsed_; }
    int getChapterSweepTimes() const { return chapterSweepFree_; }
    int getVipDeclarationFreeTimes() const;
    int getVipRuleTimesByCode(int code);
    void addVipRuleTimeByCode(int code, int count = 1);
    void setFirstLogin(bool flag) { firstLogin_ = flag; }
    bool getFirstLogin() const { return firstLogin_; }
    void startHeartBeat();
    void stopHeartBeat();
    bool heartBeatRunning() const { return heartBeatTimer_.has_value(); }

    // --- recoverable counters, switches, multipliers --------------------------------------------------------------
    const RecoverableResRecord* GetChallengeTimesInfo(data::EnumRecoverableResType type) const;
    /// Whether the counter has count units left (and the force-fail flag is not set); with show, the buy-back.
    bool isEnoughTimes(data::EnumRecoverableResType type, int count, bool show, bool forceFail = false);
    bool isChallengeTimesFull(data::EnumRecoverableResType type) const;
    bool isSkillPointTimesFull() const;
    bool getServerSwitchStatue(std::optional<data::ServerSwitchType> type) const;
    bool getServerSwitchStatue(int type) const;
    bool isPayOpen() const;
    void setPayOpen(bool) {}
    const std::map<int, MultipleOutputEntry>& multipleOutputList() const { return multipleOutputList_; }
    void showMultipleOutputInfo(int type);
    const std::map<int, RefillReminder>& pushTime() const { return pushTime_; }

    // --- TopBarSource ---------------------------------------------------------------------------------------------
    std::optional<double> playerField(data::PlayerField field) const override;
    std::pair<int, int> counter(data::EnumRecoverableResType type) const override;
    int bagCount(int itemId) const override;
    double northDiamond() const override;
    long long playerId() const override { return record_.playerId; }
    std::optional<std::vector<data::TrialTeam>> trialTeams() const override { return std::nullopt; }

private:
    // record and resources
    void onResourceUpdate(const s2c::RESOURCE_UPDATE& message);
    void onLevelChange(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& message);
    void onRechargeInfo(const s2c::RECHARGE_INFO& message);
    void onVipInfo(const s2c::VIPINFOMATION& message);
    void onTimeZone(const s2c::TIME_ZONE& message);
    bool storeResource(data::EnumDropType kind, std::int64_t amount);
    void reportRole();
    void computeVerticalName();
    /// The main hero carries the player's name.
    void nameMainHero();
    void applyRoleNames();
    // login
    void onBeforeEnterGame(const s2c::BEFORE_ENTER_GAME& message);
    void onPlayerInfo(const s2c::PLAYER_INFO& message);
    void onEnterGame(const s2c::ENTER_GAME& message);
    void onBeforeReconnect(const s2c::BEFORE_RECONNECT& message);
    // clock
    void onServerInfo(const s2c::SERVER_INFO& message);
    void onPerDayReset(const s2c::PERDAY_RESET_PROPERTIES& message);
    void onVipRuleInfo(const s2c::VIP_RULE_INFO_RESPONSE& message);
    void onFirstOnlinePrompt(const s2c::FIRST_ONLINE_PROMPT& message);
    void onResetDaily(const s2c::RESET_DAILY_NOTIFY& message);
    void onHeartBeat(const s2c::HEART_BEAT_RESPONSE& message);
    void beat();
    void checkHeartBeat();
    double deviceSeconds() const;
    // counters and switches
    void onChallengeTimeList(const s2c::CHALLENGE_TIME_LIST& message);
    void onChallengeTime(const s2c::CHALLENGE_TIME& message);
    void onSwitchList(const s2c::SERVER_SWITCH_INFO_RESULT& message);
    void onSwitch(const s2c::SERVER_SWITCH_INFO& message);
    void onMultipleOutputList(const s2c::MULTIPLE_OUTPUT_LIST_NOTIFY& message);
    void onMultipleOutput(const s2c::MULTIPLE_OUTPUT_NOTIFY& message);
    void storeCounter(const s2c::ChallengeTime& sent);
    void setRefillReminder(int type, std::optional<double> delay);
    void applySwitch(const s2c::SwitchRecord& record);
    void clearSwitches();
    void rebuildWulinHub();

    PlayerRecord record_;
    PlayerPlatform platform_;
    MainPlayerOptions options_;
    // login
    std::optional<std::int64_t> logonTime_;
    double loginTime_ = 0;
    bool enteredGame_ = false;
    bool newRole_ = false;
    std::unique_ptr<RoleNameStore> roleSql_;
    // clock and daily counters
    std::optional<double> timeDifference_;
    std::optional<std::int64_t> serverOpenTime_;
    int chatUsed_ = 0, serverChatUsed_ = 0, chatFree_ = 0, serverChatFree_ = 0, chapterSweepFree_ = 0;
    std::optional<int> vipDeclarationFree_;
    std::map<int, int> vipruleTimes_;
    bool firstLogin_ = false;
    std::optional<double> sendHeartBeatTime_, recvHeartBeatTime_;
    std::optional<TimerId> heartBeatTimer_, checkHeartBeatTimer_;
    // counters, switches, multipliers
    std::optional<std::map<int, RecoverableResRecord>> challengeTimesInfo_;
    std::map<int, RefillReminder> pushTime_;
    std::map<int, ServerSwitchEntry> serverSwitch_;
    std::map<int, MultipleOutputEntry> multipleOutputList_;
};

}  // namespace nf::model
