#pragma once
// The one controller of every fight mode. It takes the fight description from the server (FIGHT_BEGIN) or builds
// one (the tutorial, a prologue, the skill demonstrations), owns the fight's grid and round loop, hands the
// continuation after each action to whichever player runs (round loop or replay player), ends the fight, sends the
// end report (chunked when long), waits for the result behind the loading veil with a 30 s watchdog, resends the
// report after a reconnect, and changes to the result scene. It also keeps the fight-wide settings (speed, auto,
// skip) and answers what the fight screens ask (which buttons, tips and movies to show, who the bosses are).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Log.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightPlayback.h"
#include "game/fight/rules/FightRecords.h"
#include "game/fight/rules/FightReport.h"
#include "game/fight/strategy/CustomSkillInfo.h"

namespace s2c {
struct FIGHT_BEGIN;
struct FIGHT_RESULT;
struct TONG_REN_FIGHT_RESULT;
struct FIGHT_REPLAY;
struct PLAY_REPLAY_ARENA_TOP_SUCCESS;
struct FIGHT_RERORT;
struct BATTLE_CUSTOM_SKILL;
struct BATTLE_START;
struct ROUNDS_BATTLE;
struct BATTLE_REPLAY;
struct BATTLE_RESULT;
struct BattleRound;
}  // namespace s2c

namespace nf {
class Random;
class Value;
class AutoTestManager;
}  // namespace nf
namespace nf::data {
struct RoleRow;
struct NPCRow;
}  // namespace nf::data

namespace nf::fight {

class FightRoleManager;
class FightRoundManager;
class FightReplayManager;
class FightSceneView;
class FightHud;
class BattleRoundPlayer;
class FightAI;

/// Fight speeds (EnumFightSpeed).
inline constexpr double kSpeed0 = 1.2, kSpeed1 = 1.5, kSpeed2 = 2, kSpeed3 = 2;

/// One of the player's heroes as the fight's icons and result screens show it.
struct FightOwnHero {
    long long id = 0;
    int quality = 1;
    /// The hero's face ("icon/roleicon/..."), and its row's profession mark.
    std::string icon;
    std::string outline;
};

/// A boss as a boss fight's result shows it: its picture and its line.
struct FightBossLook {
    std::string picture;
    std::string talk;
};

/// What a fight asks of the modes and the player around it. Each feature fills in its part when it starts (the
/// campaign its missions, the towers their suppression ...); a part not filled in gives the closed or empty answer.
struct FightModeQueries {
    // The player.
    std::function<int()> playerLevel, vipLevel, profession;
    /// The player's hero of a template, or none when the player has none.
    std::function<std::optional<FightOwnHero>(int templateId)> ownHero;
    /// The fight speed chosen, kept when the fight scene is left.
    std::function<void(double)> saveFightSpeed;
    // Campaign.
    std::function<int()> attackMissionId;
    std::function<bool(int mission)> missionPassed;
    std::function<bool()> isHaveBeginTip, isHaveEndTip, isHaveBeginMoive, isInTrustOnekey;
    /// The map a mode names for its fights (the attacked stage's, the north cave's or the west tower's floor), by
    /// fight type; nothing leaves the default.
    std::function<std::optional<int>(int fighttype)> modeMapId;
    /// The attacked stage's type (1 the common one; others play the boss music); nothing without a stage row.
    std::function<std::optional<int>()> attackMissionType;
    /// The attacked mission's boss indexes ("|"-separated, or one number).
    std::function<std::string()> missionBossIndex;
    /// Shows a mission's begin (or end) tips; done runs when they are closed.
    std::function<void(int tipMission, bool begin, std::function<void()> done)> showMissionTip;
    // Towers, the north cave, guild bosses: damage and bad-buff suppression between the sides.
    std::function<std::optional<double>(int fighttype, bool attackerSide, bool targetSide)> atkSuppress;
    std::function<double(int fighttype, bool attackerSide, bool targetSide)> bufRateSuppress;
    /// The server's switch that takes every fighter as level 100 in the hit and crit rolls.
    std::function<bool()> fightLevelSwitch;
    std::function<std::vector<int>()> northFloorOptions;
    // Trial modes and others.
    std::function<int()> bossAllOut;
    std::function<void()> clearBossAllOut;
    std::function<std::optional<int>()> wulinEnemyRound;
    std::function<bool(bool begin)> factionHasTip;
    /// Shows the back mountain's begin tips of the current checkpoint; done runs when they are closed.
    std::function<void(std::function<void()> done)> showFactionBeginTip;
    std::function<std::string()> guildZoneBossIndex;
    std::function<bool()> travelMissionHasStars;
    std::function<void(const FightChampionsInfo&)> updateChampionsInfo;
    /// After any result: the hero duel's pending report (cleared and asked again).
    std::function<void()> refreshHeroDuelReports;
    std::function<void()> hideKingWarSkip;
    /// A contest match is being watched that must be seen to its end (its battle offers no break).
    std::function<bool()> needShowSkip;
    /// The skills ("," ids) of a pet at a quality and star, or "" when it has no quality row.
    std::function<std::string(int quality, int petId, int star)> petQualitySkills;
    /// The tutorial's skill-icon guide step; done runs when the player has tapped it.
    std::function<void(const std::string& widgetName, std::function<void()> done)> showSkillGuide;

    // The result screens.
    /// The tutorial runs its guide against the top screen (once the result screen shows).
    std::function<void()> doGuide;
    /// Whether the player's owned martial arts make a dropped reward worth a red point.
    std::function<bool(const FightDropInfo& drop)> rewardRedPoint;
    /// The championship's score change of the last result.
    std::function<int()> championScoreAdd;
    /// The cross-server ladder refreshes its data without opening its screen.
    std::function<void()> refreshLadder;
    /// The boss of a weekday (0 Sunday to 6) and a public enemy by id, as their result shows them.
    std::function<std::optional<FightBossLook>(int weekday)> weekdayBoss;
    std::function<std::optional<FightBossLook>(int id)> publicEnemyBoss;
    /// The back mountain's zone and checkpoint (from 1) being fought.
    std::function<std::optional<std::pair<int, int>>()> guildCheckPoint;
};

class FightManager final : public Manager, public FightHost, public FightPlaybackHost {
public:
    static constexpr Event<> LeaveFightCommand{"FightManager.LeaveFightCommand"};
    static constexpr Event<> LeaveFightForOneKey{"FightManager.LeaveFightForOneKey"};
    static constexpr Event<> LeaveFightForKingWar{"FightManager.LeaveFightForKingWar"};
    /// The fight's scenes are gone: what waited for the fight's end may show on the scene below.
    static constexpr Event<> FightLeft{"FightManager.FightLeft"};
    /// A guild fight's result shows: with no values from a back-mountain checkpoint, with the result from the
    /// guild boss.
    static constexpr Event<std::vector<int>> FactionBossFightResult{"FightManager.FactionBossFightResult"};
    static constexpr Event<> FactionBossFightLeave{"FightManager.FactionBossFightLeave"};
    /// The player leaves a checkpoint's result: its rank (1 or 2 a win).
    static constexpr Event<int> FactionBossFightWin{"FightManager.FactionBossFightWin"};
    static constexpr int ActionReportMax = FightEndReport::ActionReportMax;
    static constexpr double kEndDelayMs = 1000, kChunkIntervalMs = 100, kResultWaitMs = 30000;
    /// The skill AI's tick, and what one action counts for it in skip mode.
    static constexpr double kAiTickMs = 1000, kAiSkipTickMs = 2000;

    /// rules: the generator of the fight's rules (the game's rules generator when null).
    explicit FightManager(Random* rules = nullptr);
    ~FightManager() override;

    FightModeQueries modes;

    // Settings and state (see the field list of the controller).
    double fightSpeed = kSpeed0;
    bool isAutoFight = false;
    int nCurrRoundNum = 0;
    int manualActionNum = 0;
    bool ispause = false;
    bool isFighting = false;
    bool isReplayFight = false;
    bool isBattle = false;
    std::optional<FightBeginInfo> fightBeginInfo;
    std::optional<FightResultInfo> fightResultInfo;
    std::optional<FightEndReport> lastEndFightMsg;
    std::vector<FightReportChunk> lastEndFightReport;
    bool bWaitResultMsg = false;
    bool sendResultState = false;
    std::optional<BattleCustomSkillInfo> battleCustomSkill;
    std::vector<FightActionPtr> fightReportList;
    /// The scene asked for last (a module path of SceneType) and how (QKSceneChangeType_*).
    std::string lastSceneChange;

    void restart() override;
    void Reset();

    // A computed fight.
    void FightBeginMsgHandle(const s2c::FIGHT_BEGIN& message);
    /// Takes a description as FIGHT_BEGIN does (an automated driver, a mode that has one already).
    void takeFightBegin(FightBeginInfo info);
    /// Asks the server for a fight of a mode; FIGHT_BEGIN answers.
    void requestFight(int fighttype, int targetId);
    void BeginFight();
    /// Builds the fighters of the description on a fresh grid; the fight scene calls it when it enters.
    FightRoleManager& CreateAllRole();
    void OnEnterFightScene();
    void OnActionEnd() override;
    void OnAddRoleEnd() { OnActionEnd(); }
    const FightActionRecord* GetCurrAction() const;
    /// The player of the action being played: the replay player's in a replay, else the round loop's.
    const FightActionPlayer* currentPlayer() const override;
    bool HaveBackAttackAction() const;
    bool IsRoundStart() const;
    void EndFight(bool win) override;
    /// A replay's end (no win flag).
    void EndFight();
    void BreakFight() { EndFight(true); }
    void SendEndFightMsg(bool win);
    void OnReConnect();
    void LeaveFight();
    void CleanFight();

    // Controls.
    void SwitchDoubleSpeed();
    void backInitSpeed();
    void SwitchAutoFight() { isAutoFight = !isAutoFight; }
    void setAutoFight(bool on) { isAutoFight = on; }
    void setTiaoGuo() { isTiaoGuo = true; }
    /// Starts the skill AI of a computed fight (the scene calls it with the opening effect): ticked outside skip
    /// mode every 1000 ms of the scheduler at the first speed, which is 1200 ms of the fight's time at every speed;
    /// nothing in a replay or while it ticks.
    void StartFightAi();
    FightAI* fightAi() const { return ai_.get(); }
    void updateTimeOut() override;
    void CleanFightAi() override;
    void addManualActionNum() override { ++manualActionNum; }
    bool autoFight() const override { return isAutoFight; }
    void pause();

    // What the screens ask.
    bool IsPVEFight() const;
    bool NeedShowText(bool begin) const;
    bool isNeedMoive() const;
    bool isHasSecondFight() const;
    bool isNeedQuickEnd() const;
    bool isNeedPause() const;
    std::vector<int> getBossIndex() const;
    FightRoundManager* getFightRoundMgr() const { return rounds_.get(); }
    FightRoleManager* getFightRoleMgr() const { return roles_.get(); }

    // Replays of stored fights.
    void ReplayFight(bool push = false);
    void FightReplayMsgHandle(const s2c::FIGHT_REPLAY& message);
    void FightArenaReplayMsgHandle(const s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS& message);
    void FightReportMsgHandle(const s2c::FIGHT_RERORT& message);
    void EndReplayFight();
    void ReplaySkillShow();
    /// Asks for a stored fight; the defender sees it mirrored.
    void requestReplay(long long reportId, bool asDefender);

    // Battles that the server computed.
    void BattleStartMsg(const s2c::BATTLE_START& message);
    void RoundsBattleMsg(const s2c::ROUNDS_BATTLE& message);
    void BattleReplayMsg(const s2c::BATTLE_REPLAY& message);
    void BattleResultMsgHandle(const s2c::BATTLE_RESULT& message);
    void EndReplayBattle();
    void ReplayBattle(bool push = false);
    void CleanBattle();
    int getBattleRoundIndex() const;
    /// The battle player's next actors, at most five, by position.
    std::vector<int> GetAttackOrder() const;
    /// The damage each position dealt over the rounds, periodic damage credited to the state's source.
    static std::map<int, long long> battleHurtCount(const FightBeginInfo& begin,
                                                    const std::vector<s2c::BattleRound>& rounds);
    /// The rounds collected so far of the battle being received, and the packets counted.
    const std::vector<s2c::BattleRound>& battleRounds() const;
    int battlePackNum() const { return battlePackNum_; }
    /// The last battle result as the server sent it.
    std::shared_ptr<const s2c::BATTLE_RESULT> battleResult;
    void setBattlePlayer(BattleRoundPlayer* player) { battlePlayer_ = player; }
    void openHurtCount();
    void openBattleHurtCount();
    /// Asks for a battle against a target of the stand-in's cast, and for a stored battle again.
    void requestBattle(int targetId);
    void requestBattleReplay(long long battleId);

    // Fights built here.
    void BeginGuideFight(int guideRowId = 10001);
    void OnGuideFightEnd(bool win);
    bool BeginPrologueFight();
    void BeginSkillShowFight(int heroId);
    void BeginRedSkillShowFight(int heroId);
    void BeginPetSkillShowFight(int petId, int quality);
    FightRole* addNewRole(int roleId, int slot, FightRole* copyFrom, std::optional<double> percent) override;
    FightRole* addNewNpc(int npcId, int index);
    static int GetRoleAttr(int id, const std::string& attribute);

    // Skill strategies of the coming fight.
    void BattleCustomSkillMsgHandle(const s2c::BATTLE_CUSTOM_SKILL& message);
    void checkBattleCustomSkill(const std::vector<std::shared_ptr<FightRoleInfo>>& rolelist);
    static bool _checkBattleCustomSkill(const std::optional<CustomSkillInfo>& info, const std::vector<int>& heroes);

    // The display.
    void setView(FightSceneView* view) { view_ = view; }
    FightSceneView* sceneView() override { return view_; }
    /// The controls register themselves while they are shown; the rules' word for them goes there.
    void setControls(FightHud* hud) { controls_ = hud; }
    FightHud* controls() const { return controls_; }
    void ForbidSkill(FightRole& role, bool forbidden) override;
    void ReleaseSkillByAI(FightRole& role, bool angerSkill) override;
    void OnExecuteManualAction(int slot) override;
    void OnExecuteAngerManualAction(int slot) override;
    void RefreshAngerBar() override;
    void OnFightRoleDie(FightRole& role) override;
    void OnFightRoleReLive(FightRole& role) override;

    // FightHost and FightPlaybackHost.
    std::unique_ptr<FightActionPlayer> newPlayer(FightActionPtr record, bool instant) override;
    void PlayOverTimeEffect() override;
    void OnSkillShowEnd() override;
    void ChangeDark(bool dark) override;
    void SetCurrRoundNum(int round) override;
    bool guideStep(int step) override;
    bool prologueStep(int step) override;
    /// A script entry's mission tips, then the guide that points at skill icon `icon`; the loop resumes after it.
    void tipsThenSkillGuide(int missionId, int icon);
    std::optional<double> atkSuppress(bool attackerSide, bool targetSide) override;
    FightRoleManager& roleManager() override { return *roles_; }
    FightRoundManager& roundManager() override { return *rounds_; }
    bool isReplay() const override { return isReplayFight; }
    double speed() const override { return fightSpeed; }
    const FightBeginInfo* description() const override { return fightBeginInfo ? &*fightBeginInfo : nullptr; }
    double bufRateSuppress(bool attackerSide, bool targetSide) override;
    bool fightLevelSwitch() const override { return modes.fightLevelSwitch && modes.fightLevelSwitch(); }
    void toast(const std::string& text) override;

    // The desktop build's debug logs (FightManagerLogs.cpp). They never change a fight.
    /// The log files' common name (the user folder, "FightReport" and the time), set while a fight log is open on
    /// the desktop development build; empty otherwise.
    std::string log_fileName;
    bool fightLogOpen() const override;
    void addFightLog(std::string_view kind, std::span<const Value> values, bool testOnly) override;
    /// Opens the fight log at a fight's start (and a battle's end): the test driver's log is emptied, and on the
    /// desktop development build the log files get their name and the log is also written to "_print.log".
    void openFightLog();
    /// Puts the log back as it was before the fight log took it.
    void closeFightLog();

private:
    void FightResultMsgHandle(const FightResultInfo& result);
    void onFightResult(const s2c::FIGHT_RESULT& message);
    void onTongRenResult(const s2c::TONG_REN_FIGHT_RESULT& message);
    void FightErrorHandle();
    /// Sends the stored report: its chunks 100 ms apart and then the end request, or the request at once; the
    /// watchdog is armed when the request has gone.
    void sendStoredReport();
    void setSendState();
    void changeScene(std::string_view scene, std::optional<int> change = std::nullopt);
    void pushOrReplaceFightScene();
    void loadReplay(const FightBeginInfo& begin, bool mirrored, bool win, std::vector<FightActionPtr> actions,
                    std::vector<FightFinalState> finalState, std::vector<FightDamageEntry> damage, double angerSelf,
                    double angerEnemy, int fighttype);
    std::shared_ptr<FightRoleInfo> heroRecord(int roleId, int slot) const;
    std::shared_ptr<FightRoleInfo> npcRecord(int npcId, int slot, bool passives) const;
    void beginShowFight(FightBeginInfo info);
    void removeTimer(TimerId& id);

    /// The report's actions, written to the fight log and collected for the test driver, and the fighters' last
    /// hit points; the report goes to the test driver.
    void logEndReport();
    /// A battle's rounds to the battle log (a battle's end opens the fight log), a replay's actions to the replay log.
    void logBattleRounds();
    void logReplayActions();
    /// A result that contradicts the reported win: the developer's toast and the logs to the test driver.
    void checkReportedWin(const FightResultInfo& result);
    AutoTestManager* autoTester() const;

    Random* rules_;
    std::unique_ptr<Random> ownRules_;
    /// The action records collected for the test driver while the last report was built.
    std::vector<Value> reportedActions_;
    /// The log sink before the fight log took it over, while it has.
    std::optional<LogSink> printSink_;
    std::unique_ptr<FightRoleManager> roles_;
    std::unique_ptr<FightRoundManager> rounds_;
    std::unique_ptr<FightReplayManager> replay_;
    std::unique_ptr<FightAI> ai_;
    /// The AI ticks on the fight's time: from the first round the scheduler's frames times the fight speed, the
    /// clock in which every duration of the fight's display and every cooldown is counted. What a frame leaves over
    /// the tick is carried.
    bool aiTicking_ = false;
    double aiClockMs_ = 0;
    FightSceneView* view_ = nullptr;
    FightHud* controls_ = nullptr;
    BattleRoundPlayer* battlePlayer_ = nullptr;
    std::shared_ptr<std::vector<s2c::BattleRound>> battleRounds_;
    int battlePackNum_ = 0;
    TimerId endTimer_ = 0, reportTimer_ = 0, watchdogTimer_ = 0;
    /// The script entry that waits for its tips or guide step (tutorial and prologue).
    bool scriptWaiting_ = false;
    /// The scene built the grid for the fight it enters (else entering builds one).
    bool gridBuilt_ = false;
};

}  // namespace nf::fight
