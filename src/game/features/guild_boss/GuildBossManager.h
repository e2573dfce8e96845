#pragma once
// The guild boss: a guild activity that gathers progress, is triggered, opens a timed fight window at a stage the
// leader or a deputy chooses, and shows its result. The manager keeps the server's activity record, the four bosses
// with their hit points, the summoned helpers and the rankings; it sends the activity's requests, tells the screens
// by events and opens them. The guild's home map, the guild red point and the town's event row read its state.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/guild_boss.h"

namespace nf::guild_boss {

struct GuildBossRow;
struct GuildBossBuffRow;
struct GuildBossStageRow;

/// The activity record of the last main reply; times in seconds of the server clock.
struct GuildBossInfo {
    int status = 0, stage = 0, passStage = 0, secondlyProgress = 0;
    std::int64_t triggerTime = 0, openTime = 0, endTime = 0;
    /// 0: the main boss survived.
    int result = 0;
    std::int64_t helpBattleTime = 0;
    /// When the player last challenged a boss (the reply's own field).
    std::int64_t battleTime = 0;
};

/// A boss as the last main reply gave it, with the hit points the client sums.
struct GuildBossRecord {
    int npcId = 0;
    std::string currentBlood;
    int bossBuff = 0, dieCount = 0;
    std::int64_t dieTime = 0;
    double curHp = 0, maxHp = 0;
};

struct GuildBossHelper {
    std::int64_t playerId = 0;
    int npcId = 0;
    std::string playerName;
    std::int64_t power = 0;
    int useCoin = 0, frameId = 0;
};

/// The sum of the fighters' current hit points, and of their full ones scaled by the stage factor (thousandths).
struct BossHp {
    double curHp = 0, maxHp = 0;
};
BossHp bossHp(const std::string& currentBlood, int mainCoefficient);
/// A boss record's current hit points by fighter, "npc_hp" pieces separated by commas, in their order; a piece
/// whose two numbers do not both read is left out.
std::vector<std::pair<int, double>> currentBloodPieces(const std::string& currentBlood);

class GuildBossManager final : public Manager {
public:
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 3;
    static constexpr int BossType_1 = 1, BossType_2 = 2, BossType_3 = 3, BossType_4 = 4;
    static constexpr int RankType_1 = 1, RankType_2 = 2;
    static constexpr const char* kManualRefresh = "shuaxin";

    static constexpr Event<> RECEIVE_MAIN_INFO{"GuildBossManager.RECEIVE_MAIN_INFO"};
    static constexpr Event<> RECEIVE_CHOOSE_STAGE{"GuildBossManager.RECEIVE_CHOOSE_STAGE"};
    static constexpr Event<> RECEIVE_RANK_INFO{"GuildBossManager.RECEIVE_RANK_INFO"};
    static constexpr Event<s2c::GUILD_BOSS_PUSH_RESPONSE> RECEIVE_HURT_PUSH{"GuildBossManager.RECEIVE_HURT_PUSH"};
    static constexpr Event<> RECEIVE_BOSS_HELP_LIST{"GuildBossManager.RECEIVE_BOSS_HELP_LIST"};
    static constexpr Event<> RECEIVE_BOSS_HELP_ADD_OR_CUT{"GuildBossManager.RECEIVE_BOSS_HELP_ADD_OR_CUT"};
    static constexpr Event<> RECEIVE_BOSS_HURT_RANK{"GuildBossManager.RECEIVE_BOSS_HURT_RANK"};
    static constexpr Event<> RECEIVE_BOSS_ATTNUM_RANK{"GuildBossManager.RECEIVE_BOSS_ATTNUM_RANK"};
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"GuildBossManager.RECEIVE_ACTIVITY_STATE"};
    /// The server refused a main request (the screens' periodic refresh asks again).
    static constexpr Event<> MAIN_INFO_REFUSED{"GuildBossManager.MAIN_INFO_REFUSED"};

    GuildBossManager();
    void restart() override;

    // --- requests -----------------------------------------------------------------------------------------------
    /// show: open the main screen when the reply arrives.
    void requestMainInfo(bool show);
    void requestChooseStage(int stage);
    void requestRank(int rankType);
    void requestHurtRank();
    void requestAttNumRank();
    void requireAttackBoss(int npcId);
    void requireHelpAttack();
    void requireBossHelpList();
    /// {member's player id, boss npc id, 1 add or 2 remove}, sent unchanged.
    void addOrCutBossHelp(const std::array<std::int64_t, 3>& fields);

    // --- queries ------------------------------------------------------------------------------------------------
    static const GuildBossRow* getBossDataByNpcid(int npcId);
    static std::optional<int> getBossNpcIdByType(int bossType);
    const GuildBossRecord* getBossInfoByType(int bossType) const;
    static const GuildBossBuffRow* getBuffDataByid(int buffId);
    static const GuildBossStageRow* getStageData(int stage);
    static int getStageSize();
    const GuildBossInfo& getMianInfo() const { return mainInfo_; }
    std::vector<GuildBossRecord>& getBossInfo() { return bossInfo_; }
    const std::vector<GuildBossRecord>& getBossInfo() const { return bossInfo_; }
    const s2c::GuildBossRankInfo* getRankInfo(int rankType) const;
    s2c::GuildBossRankInfo* getRankInfo(int rankType);
    int getRankSize(int rankType) const;
    const s2c::GUILD_BOSS_DAMAGE_RANK_RESPONSE& getHurtRank() const { return hurtRank_; }
    const std::optional<s2c::GUILD_BOSS_ATTACK_RANK_RESPONSE>& getAttNumRank() const { return attNumRank_; }
    int getActivityState() const { return activityState_; }
    void setActivityState(int state) { activityState_ = state; }
    void setHurtRankType(std::optional<std::string> mark) { requireHurtRankType_ = std::move(mark); }
    /// The helpers by boss type: index 1 to 4 (0 unused).
    const std::array<std::vector<GuildBossHelper>, 5>& getBossHelpList() const { return bossHelpList_; }
    const std::array<std::vector<GuildBossHelper>, 5>& getBossHelpInfo() const { return bossHelpList_; }
    /// The guild boss's server switch.
    bool getServerSwitch() const;
    /// A leader or deputy has a stage to choose.
    bool checkRedPoint() const;

    // --- screens ------------------------------------------------------------------------------------------------
    void openMainLayer();
    void showMainLayer();
    void openChooseStageLayer();
    void openRewardLayer();
    void openRankLayer(int rankType);
    void openVSLayer(int bossType);
    void openYanWuZhaoJiLayer();
    void openYanWuEditorLayer(int bossType);

private:
    void onMainInfo(const s2c::GUILD_BOSS_RESPONSE& reply);
    void onChooseStage(const s2c::GUILD_BOSS_STAGE_RESPONSE& reply);
    void onRank(const s2c::GUILD_BOSS_RANK_RESPONSE& reply);
    void onHurtPush(const s2c::GUILD_BOSS_PUSH_RESPONSE& push);
    void onHelpList(const s2c::GUILD_BOSS_HELP_LIST_RESPONSE& reply);
    void onHelpChange(const s2c::GUILD_BOSS_HELP_RESPONSE& reply);
    void onHurtRank(const s2c::GUILD_BOSS_DAMAGE_RANK_RESPONSE& reply);
    void onAttNumRank(const s2c::GUILD_BOSS_ATTACK_RANK_RESPONSE& reply);
    void onStatus(const s2c::GUILD_BOSS_STATUS& push);
    void manualRefreshToast();
    void appendHelper(const s2c::GuildBossHelper& record);

    int activityState_ = ActivityState_0;
    GuildBossInfo mainInfo_;
    std::vector<GuildBossRecord> bossInfo_;
    std::array<std::vector<GuildBossHelper>, 5> bossHelpList_;
    s2c::GUILD_BOSS_DAMAGE_RANK_RESPONSE hurtRank_;
    std::optional<s2c::GUILD_BOSS_ATTACK_RANK_RESPONSE> attNumRank_;
    std::map<int, s2c::GuildBossRankInfo> rankList_;
    bool isShow_ = false;
    /// The boss types of the helper changes sent and not yet answered, in sending order.
    std::deque<int> addOrCutBossHelpType_;
    std::optional<std::string> requireHurtRankType_;
};

}  // namespace nf::guild_boss
