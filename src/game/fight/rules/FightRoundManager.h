#pragma once
// The round loop of a computed fight: it starts the first round, picks who acts, builds the record of each normal
// action, starts each action through the host's player and, each time a player reports an action finished, decides
// in a fixed order what comes next (the end, one pending reaction, a queued manual skill, the next normal attacker
// or a new round). It also computes each action's targets and base damage. It holds the fight's action list, in the
// order of the end report.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightRecords.h"

namespace nf::data {
struct SkillRow;
struct SkillLevelRecord;
struct BuffRow;
}  // namespace nf::data

namespace nf::fight {

class FightRole;
class FightRoleManager;
class FightRows;

/// One entry of the attack-order strip.
struct FightAttackOrderEntry {
    FightRole* fightRole = nullptr;
    bool bManualAction = false;
    bool bAngerManualAction = false;
    int triggerType = 0;
};

using TargetList = std::vector<FightTargetResult>;

/// The state of one action's hit resolution, carried from target to target.
struct FightHitContext {
    /// An exclusive active effect (1, 2, 3, 31, 65) went to an earlier target.
    bool once = false;
    /// An exclusive attacker-triggered skill (types 19, 9, 22) went to an earlier target.
    bool triggerFlag = false;
    /// Rolled buffs of these types go to the first target that rolls them (true once one has).
    std::map<int, bool> onceBuffs{{505, false}};
    bool bossFight = false;
    bool blocksAllowed = true;
    bool counter = false;
    int triggerType = 0;
    int targetCount = 0;
    /// The records that passive defences and splashes add; they follow every target's own record.
    TargetList extras;
};

class FightRoundManager {
public:
    FightRoundManager(FightRoleManager& grid, FightHost& host);
    ~FightRoundManager();
    FightRoundManager(const FightRoundManager&) = delete;
    FightRoundManager& operator=(const FightRoundManager&) = delete;

    FightRoleManager& grid() const { return *grid_; }
    /// The skill and buff rows the fight reads.
    const FightRows& rows() const;
    FightHost& host() const { return *host_; }
    /// The description of the fight being computed (demonstration and script flags, suppression).
    const FightBeginInfo* beginInfo = nullptr;

    // The loop.
    void ExecuteFirstRound();
    void ExecuteNewAction();
    void ExecutePetSkillAhowAction();
    void ExecuteAction(const FightActionPtr& record, bool keepTargets = false);
    bool SummonedRoleSkill(FightRole& fighter, FightActionRecord& record);
    void OnActionEnd();
    void _OnActionEnd();
    void ExecuteNewRound();
    bool ExecuteManualAction();
    bool isHasRoleAttackSkill(const FightRole& fighter) const;
    std::vector<FightAttackOrderEntry> GetAttackOrder() const;
    void pause();
    void dispose();

    // Targets and base damage.
    std::optional<TargetList> GetActionTargetInfo(FightRole& actor, const FightSkillRef& skill, bool counter = false);
    std::optional<std::vector<FightRole*>> getTargetListBySkillInfo(int targetType, int count, FightRole& actor,
                                                                    const data::SkillRow* row);
    void ChangeActionTarget(FightActionRecord& record);
    void ChangeDefianceTarget(FightActionRecord& record);
    void XiShiInitiativeSkill(const FightSkillRef& skill, FightRole* target);
    double CaculateHurtNum(FightRole& attacker, const FightSkillRef& skill, FightRole& target, int effect,
                           int targetCount);
    static bool IsTreatmentEffect(int effect) { return effect == 4 || effect == 11 || effect == 16; }

    /// Damage after the description's power suppression of the attacker's side.
    double GetHurtPercentByIndex(int slot, double damage) const;
    static double CaculateCritHurtNum(const FightRole* attacker, const FightRole* target, double d);

    // Hit resolution: every blow of an action against every target, before anything plays. One result per
    // target, in target order, then the records of passive defences and splashes, then the extra-buff records.
    TargetList CaculateTargetHurt(FightRole& attacker, const FightSkillRef& skill,
                                  const std::vector<FightRole*>& targets, const std::vector<FightRole*>& extra = {},
                                  bool isBackAttack = false, int triggerType = 0);
    /// The hurt effect code of one blow (hit, crit, miss, reflected, or the skill type's own code). skip (help
    /// attacks) skips the reflection and the hit roll.
    int CaculateHurtEffect(FightRole& attacker, const FightSkillRef& skill, FightRole& target, bool counter = false,
                           bool skip = false);
    /// The chance (0.3 to 1) that a blow lands, and (0 to 0.9) that it is critical.
    double HitChance(const FightRole& attacker, const FightRole& target) const;
    double CritChance(const FightRole& attacker, const FightRole& target) const;
    static bool IsActiveEffectBeheaded(std::optional<int> effect) { return effect == 26 || effect == 73; }
    /// A damage on a fighter holding 98 or 99 is 1: (-1, true); otherwise (hurt, false).
    static std::pair<double, bool> CaculateSelfTargetHurtEnd(const FightRole& fighter, double hurt);
    double CaculateSelfAttackHurtEnd(FightRole& attacker, double hurt, const FightSkillRef& skill,
                                     FightTargetResult& result, FightRole& target, FightHitContext& hit, int index);
    void CaculateTargetHurtEnd(FightRole& attacker, FightRole& target, FightTargetResult& result,
                               const FightSkillRef& skill, FightHitContext& hit, int index);
    void CaculateTarget_QianKunNuoYi(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                     const FightSkillRef& skill, int targetCount);
    void CaculateTarget_coefficient(FightRole& attacker, FightRole& target, const std::vector<FightRole*>& targets,
                                    const FightSkillRef& skill, FightTargetResult& result);
    void CaculateTarget_Correction(FightRole& attacker, FightRole& target, const FightSkillRef& skill,
                                   FightTargetResult& result);
    void CaculateTarget_Buffer(FightRole& attacker, FightRole& target, FightTargetResult& result,
                               const FightSkillRef& skill, std::map<int, bool>* onceBuffs);
    void Target_ExtraBuffer(FightRole& attacker, FightRole& target, FightTargetResult& result,
                            const FightSkillRef& skill);
    void CaculateTarget_ExtraBuff(FightRole& attacker, const std::vector<FightRole*>& extra, const FightSkillRef& skill,
                                  TargetList& results);
    void CaculateTarget_ActiveZhanShaEffect(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                            const FightSkillRef& skill);
    /// The first effect of the list that the skill has and wins its roll, applied to the result: (once, number).
    std::pair<bool, int> CaculateTarget_ActiveEffect(const std::vector<int>& effects, FightRole& attacker,
                                                     FightRole& target, FightTargetResult& result,
                                                     const FightSkillRef& skill, bool once, bool damage, bool bossFight,
                                                     int index, bool counter);
    bool CaculateTarget_ActiveBuff(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                   const FightSkillRef& skill, bool once, bool bossFight);

    // The target's reactions to a blow (passive defences, blocks, buff blocks, triggered skills, splash, its own
    // buffs, and the end pass of every target).
    void CaculateTarget_PassiveEffect(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                      const std::vector<int>& effects, const std::map<int, double>* rateAdd,
                                      const FightSkillRef* skill, FightHitContext& hit, bool noReduction);
    bool CaculateTarget_BeHurt(FightRole& attacker, FightRole& target, FightTargetResult& result,
                               const FightSkillRef& skill, FightHitContext& hit);
    void CaculateTarget_BuffHandle(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                   const FightSkillRef& skill, bool blocksAllowed);
    bool CaculateTriggerSkill(FightRole& attacker, FightRole& target, FightTargetResult& result,
                              const FightSkillRef& skill, FightHitContext& hit);
    void CaculateTarget_ActiveEffect_29(FightRole& attacker, FightRole& target, FightTargetResult& result,
                                        FightHitContext& hit);
    void CaculateTarget_Other(FightRole& attacker, FightRole& target, FightTargetResult& result,
                              std::optional<bool> counter);

    /// A live non-pet fighter of the side opposite to the given one (with ownSide: of that side) holds the type.
    bool hasBuffByType(int type, bool side, bool ownSide = false) const;
    TargetList CaculateTargetBackAttackHurt(FightRole& attacker, const FightSkillRef& skill,
                                            const std::vector<FightRole*>& targets,
                                            const std::vector<FightRole*>& extra = {});

    // Reactions that targeting arranges: help and end-add attacks, guards, soul links and fear.
    std::vector<FightRole*> IsHaveHelpAttack(FightRole& actor);
    void setHelpAttackAction(const std::vector<FightRole*>& supporters, const std::vector<FightRole*>& targets);
    std::vector<FightRole*> IsHaveEndAddSkillAttackBuffRole(FightRole& actor, const FightSkillRef& skill);
    void setBackAddAttackAction(FightRole& fighter, FightRole& actor, bool first);
    /// Lets a guard take the hits it may take; true when one did.
    bool applyGuard(FightRole& actor, TargetList& results);
    /// The fighter of the attacked side that guards this action (buff 61, or its guard skill's roll), or null.
    FightRole* IsHaveYuanHuBuffRole(FightRole& attacker, const TargetList& results);
    bool isYuanHuRoleInTarget(const FightRole& fighter, const TargetList& results) const;
    /// The guard takes its share of the weakest damaged target's hit and gets a result of its own (effect 9).
    TargetList CaculateTargetYuanHu(FightRole& guard, TargetList results);
    void applySoulLink(TargetList& results);
    void setFearBuff(FightRole& actor, TargetList& results);
    /// The actor's trigger skill of a trigger type for a skill, or nothing.
    const data::SkillLevelRecord* HasTriggerSkillBySkill(FightRole& actor, const FightSkillRef& skill, int type);

    // Pending reactions and the manual queue: each Execute starts at most one action and answers whether it did.
    /// Whether a record, the skill-trigger slot or a queue holds a follow-up of the fighter at a slot.
    static bool hasRoleSkill(const FightActionRecord* record, int slot);
    bool hasRoleSkillTrigerSkill(int slot) const;
    bool hasRoleHurtAddBloodSkill(int slot) const;
    bool hasRoleBackAttackSkill(int slot) const;
    bool hasRoleHelpAttackSkill(int slot) const;
    bool HaveSkillTrigerAttackAction() const { return skillTrigerAttackAction != nullptr; }
    bool HaveHurtAddBloodAction() const { return !hurtAddBloodActionList.empty(); }
    bool ExecuteSkillTrigerAttackAction(const FightActionRecord* finished);
    bool ExecuteHurtAddBloodAction(const FightActionRecord* finished);
    bool SetBeHurtNumTriggerSkillAction();
    // Counter attacks, first in, first out.
    /// The first queued counter keeps its actor in place (its bBackAttack flag).
    bool HaveBackAttackAction() const;
    bool _HaveBackAttackAction() const { return !backAttackActionList.empty(); }
    /// Starts the first queued counter that can still run; the others before it are dropped.
    bool ExecuteBackAttackAction(const FightActionRecord* finished = nullptr);
    /// Computes an ordinary counter's results at its turn; false when it must be dropped.
    bool _caculateTargetBackAttackHurt(FightActionRecord& entry);
    /// The passive defences and own buffs of the target of a dodge-and-counter.
    void CaculateDZXYBuff(FightTargetResult& result, FightRole& target);
    bool ExecuteHelpAttackAction(const FightActionRecord* finished);
    bool ExecuteFuhuoAction();
    bool ExecuteEndKillRoleAction();
    bool ExecuteEndAction();
    bool setTeamAttackSkill();
    std::optional<TargetList> GetPetActionTargetInfo(FightRole& pet, const FightSkillRef& skill, bool show);
    // The manual queue: queued skills wait in actionList, not started, in the order they will be played.
    /// Queues the active (or own-anger) skill of a fighter, paid at once; false when the fighter may not release
    /// it. noPrompt keeps the controls from marking it as cast by the AI; free is a release that costs nothing.
    bool AddManualAction(FightRole& fighter, bool noPrompt = false, bool free = false);
    bool AddAngerManualAction(FightRole& fighter, bool noPrompt = false, bool free = false);
    /// Whether a new skill of the fighter goes before a record: only before a waiting manual skill of a slower
    /// fighter or a record that is no skill at all, never before a started one, and only while an action plays.
    bool canInsertInManualAction(const FightRole& fighter, const FightActionRecord& record) const;
    /// The first queued skill that may still run (of a side, when given); those that may not are dropped.
    FightActionPtr GetManualAction(std::optional<bool> side = std::nullopt);
    void RemoveManualAction(int attackerpos);
    void RemoveAngerManualAction(int attackerpos);
    bool IsRoleHaveManualAction(const FightRole& role) const;
    bool IsRoleHaveAngerManualAction(const FightRole& role) const;
    /// A break skill of the other side that takes over a queued skill of the fighter: the breaker and its skill.
    std::optional<std::pair<FightRole*, FightSkillRef>> getBreakSkillRole(FightRole& fighter);
    std::optional<TargetList> GetBreakSkillActionTargetInfo(FightRole& breaker, const FightSkillRef& skill,
                                                            FightRole& fighter);
    /// Queues the revive of a fighter that just died by an ally's saving passive, if one may; true when queued.
    bool SaveByAlly(FightRole& fallen);
    /// The allies that may revive a fallen fighter: those with a revive skill, and those whose row revive covers it.
    std::pair<std::vector<FightRole*>, std::vector<FightRole*>> IsHaveSaveOtherSkillRole(FightRole& fallen);
    /// Queues one revive of a fallen fighter, its results computed at once.
    bool SetFuhuoAction(FightRole& reviver, const data::SkillLevelRecord* row, FightRole& fallen);
    bool HaveFuhuoActionAction() const { return !fuhuoActionList.empty(); }
    std::optional<TargetList> GetFuhuoActionTargetInfo(FightRole& reviver, const FightSkillRef& skill,
                                                       FightRole& fallen);
    TargetList CaculateFuhuoTargetHurt(FightRole& reviver, const FightSkillRef& skill,
                                       const std::vector<FightRole*>& fallen);
    // Linked hits.
    /// The first blow of a list that the soul link shares, or null.
    const FightTargetResult* hasLingHunLianJie(const TargetList& results) const;
    /// Appends the share of the first soul-link holder of the other side; false when there is none.
    bool setLingHunLianJie(const FightTargetResult& record, TargetList& results);
    /// Starts a skill of a passive that counts hits taken; false when it has no target.
    bool ExecuteBeHurtNumTriggerSkillAction(FightRole& fighter, const FightSkillRef& passive, int triggerType);
    /// Starts a team attack of a fighter or a pet; false when it has no target.
    bool SetTeamAttackTrgerSkillAction(FightRole& fighter, const FightSkillRef& skill, int triggerType);
    // Help actions.
    bool HaveHelpAttackAction() const { return !helpAttackActionList.empty(); }
    /// The results of a help, pet or team attack: never dodged, no counters, only active effects 10, 71 and 73.
    TargetList CaculateTargetHelpAttackHurt(FightRole& attacker, const FightSkillRef& skill,
                                            const std::vector<FightRole*>& targets);
    /// Gives a spreading buff to the fighters of one side unless one of them holds its type already.
    void hasOrGiveBuff(int heldBuffId, const data::BuffRow* given, FightRole& giver, bool ownSide);
    // Follow-up requests of the playback; none is queued in a replay.
    /// Makes the single pending skill-triggered action (a later one replaces it); nothing without a target.
    void SetSkillTrgerSkillAction(FightRole& fighter, const FightSkillRef& skill, int triggerType);
    /// Queues a counter or follow-up of the actor against the target, played after the current action.
    void SetBackAttackAction(FightRole& actor, FightRole& target, const FightSkillRef& skill, int triggerType);
    /// Queues the deflect counter of a fighter holding buff 27 against its attacker.
    void SetDzxyAttackAction(FightRole& fighter, FightRole& attacker, double hurt);
    /// Turns one help-attack request into a queued help attack.
    void setHelpAttackAction_New(const FightActionPtr& request);
    /// The same for an end-add request, when it was made for the buff type.
    void setHelpAttackActionByBuff_New(const FightActionPtr& request, int buffType);
    /// Queues a heal-after-hurt action of the healer for the fighters, its results computed at once.
    void setHurtAddSkill(FightRole& healer, const FightSkillRef& skill, const std::vector<FightRole*>& fighters);
    /// The live fighters of a fighter's side that hold a heal-after-hurt skill, with that skill's row.
    std::vector<std::pair<FightRole*, const data::SkillLevelRecord*>> IsHaveHurtAddHpRole(FightRole& fighter);
    /// Queues an end action (attacker, skill, targets in _targetlist, the buff type in helpBuffTypeId).
    void AddEndAction(int level, const FightActionPtr& action);
    /// Records a buff gained between actions for the next action that starts.
    void AddPermanentBuf(const FightBuffEntry& entry) { permanentBufList.push_back(entry); }
    void AddPermanentBuf(const FightRole& source, const FightRole& holder, const FightSkillRef& skill, int buffId,
                         int stateId);

    // State (see the loop for when each changes).
    int nCurrRoundIndex = 0;
    /// The player of the action being played; shared, since a player ends its own action from inside Execute.
    std::shared_ptr<FightActionPlayer> currAction;
    QKArray<FightActionPtr> actionList;
    bool bOverTime = false;
    std::vector<FightBuffEntry> permanentBufList;
    FightActionPtr skillTrigerAttackAction;
    QKArray<FightActionPtr> hurtAddBloodActionList;
    QKArray<FightActionPtr> backAttackActionList;
    QKArray<FightActionPtr> helpAttackList, backAddAttackList;
    QKArray<FightActionPtr> helpAttackActionList;
    std::vector<FightActionPtr> fuhuoActionList;
    std::map<int, QKArray<FightActionPtr>> endActionList;
    int actionCount = 1;
    int tagInsertIndex = 0;
    int endActionCount = 0;
    std::optional<double> coefficientOne, coefficientTwo;
    /// Set once the fight has ended; no pass follows.
    bool ended = false;
    /// A counter attack is being played, or its results are being computed: passive counters and hit-triggered
    /// skills hold back during it.
    bool counterInProgress() const;
    bool computingCounter = false;

private:
    /// The levels and level factors of the hit and crit scores.
    struct HitLevels {
        double Lt = 0, La = 0, Ft = 1, Fa = 1;
    };
    HitLevels hitLevels(const FightRole& attacker, const FightRole& target) const;
    void insertStarted(const FightActionPtr& record);
    /// Starts a triggered action at once, before the records not yet started.
    void startTriggered(const FightActionPtr& record);
    /// Every soul-link holder takes a share of the last linked blow of a help action.
    void helpSoulLink(TargetList& results);
    /// Help actions go right after the last record that has started.
    void insertAfterLastStarted(const FightActionPtr& record);
    /// Starts a follow-up: marked started, put before the first record not yet started, and played.
    void startFollowUp(const FightActionPtr& record, bool retarget);
    /// The skill-trigger action's results: the counter variant, once more after thawing one opponent.
    std::optional<TargetList> skillTriggerTargets(FightRole& fighter, const FightSkillRef& skill);
    /// Places a new queued skill by agility and the speed-up passive (spell effect 65).
    void placeManualAction(const FightRole& fighter, const FightActionPtr& record, bool redSkill);
    void endFight(bool win);
    void overTime();

    FightRoleManager* grid_;
    FightHost* host_;
};

}  // namespace nf::fight
