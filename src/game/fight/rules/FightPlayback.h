#pragma once
// Applying one action's record to the fighters: the steps of the playback that change the fight (hit points, buffs,
// anger, the shared generator's draws, and the follow-up actions queued on the round loop), written once. Two thin
// drivers run them: the instant player (FightOutAction, skip mode) runs every step inside Execute; the animated one
// (the fight view's) runs the same steps on its timers and animation ends and shows them through the display hooks
// below, which do nothing here. The few rules that differ between the two roads test `instant`.
//
// A driver calls, in its own order: canStart(), AddAttackBuff() (or giveAttackBuff per entry), skillTrigerAttack(),
// GetHitNumber(hitCount), ShowHit(n) for each hit, ShowSpecilEffect / ShowQianKunDaNuoYi, AddRoleHitNumber(),
// addSkillAngel(), and at the end of the hits ShowActiveEffectHitEnd(), setHelpAttack(), addAttackNum(),
// setAttackSkill(); last host().OnActionEnd().
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightRecords.h"

namespace nf::data {
struct BuffLevelRecord;
struct SkillRow;
struct SkillLevelRecord;
}  // namespace nf::data

namespace nf::fight {

class FightRole;
class FightRoleManager;
class FightRoundManager;
class FightSceneView;

/// What a player needs of the fight around it: the controller's side of the playback.
class FightPlaybackHost {
public:
    virtual ~FightPlaybackHost() = default;
    virtual FightRoleManager& roleManager() = 0;
    virtual FightRoundManager& roundManager() = 0;
    /// The display, when one is shown.
    virtual FightSceneView* sceneView() { return nullptr; }
    /// A replay plays stored records: it queues no follow-ups and takes counter buffs from the record.
    virtual bool isReplay() const { return false; }
    virtual double speed() const { return 1.2; }
    virtual const FightBeginInfo* description() const { return nullptr; }
    /// The action has been applied; the fight goes on.
    virtual void OnActionEnd() = 0;
    /// A fighter joins the fight (a summon copies copyFrom at percent of its attributes).
    virtual FightRole* addNewRole(int roleId, int slot, FightRole* copyFrom, std::optional<double> percent) = 0;
    /// The extra chance of a bad buff from a fighter of one side on one of the other (towers), in 1/10000.
    virtual double bufRateSuppress(bool /*attackerSide*/, bool /*targetSide*/) { return 0; }
};

/// A target result as the playback works it: the record's entry with the playback's own marks.
struct FightHitState {
    std::vector<double> hurtList;
    bool bHaveAddBuff = false;
};

class FightPlayback : public FightActionPlayer {
public:
    FightPlayback(FightActionPtr record, FightPlaybackHost& host, bool instant);
    ~FightPlayback() override;

    FightPlaybackHost& host() const { return *host_; }
    FightRoleManager& roles() const;
    FightRoundManager& rounds() const;
    FightSceneView* view() const;
    bool isInstant() const { return instant_; }
    bool isReplay() const;

    /// The fighter of the target at a position counted from 1, or null.
    FightRole* GetTargetRole(int index) const;
    bool isSkillAction() const { return actionInfo->skillid.skillId != 0; }
    bool isNormalAttack() const { return !isSkillAction(); }
    /// This action of the player's side leaves no enemy alive (worked out once, into bEnemyAllDie).
    bool IsEnemyAllDie() const;

    // The attack: Execute's checks and counting, the attack buffs, the follow-up requests.
    /// False, applying nothing, when the actor is missing or dead (a pet counts), or there is no first target;
    /// otherwise counts down the actor's per-attack (and, for help and break-in actions, per-help) buffs.
    bool canStart();
    /// The entries whose good trigger buff goes to the attacker instead, in list order; each is marked.
    std::vector<int> attackBuffEntries();
    void giveAttackBuff(int entry);
    void AddAttackBuff();
    void removeThawingFreeze();
    void skillTrigerAttack();
    void AddRoleHitNumber();
    void setHelpAttack();
    void addAttackNum();
    void setAttackSkill();
    void setHurtAddBloodAction() override;

    // The hits.
    /// Splits every entry's total over the hits (draws for more than one).
    void GetHitNumber(int hitCount);
    int hitCount() const { return hitCount_; }
    /// Applies hit n (from 1) to every entry; on the last hit also the anger and the end actions.
    void ShowHit(int n);
    /// The share of hit n of an entry (its whole hurt before the split).
    double share(int entry, int n) const;

    // Effects.
    void ShowPassiveEffect(FightTargetResult& entry);
    void ShowActiveEffect(FightTargetResult& entry);
    void showTriggerSkill(FightTargetResult& entry);
    void ShowActiveEffectHitEnd();
    void addSkillAngel();
    void ShowSpecilEffect();
    /// Whether the self buff of skill effect 22 (or 23) is given by this action: the skill has the effect and an
    /// entry carries it with a trigger buff.
    bool selfBuffDue(int effect) const;
    void ShowXiXinDaFaEffect();
    void ShowXiXinDaFaInstantEffect();
    void ShowQianKunDaNuoYi();
    double CalculateInBufferTriggerRate(FightRole& attacker, FightRole& hit, const data::BuffLevelRecord& counter);

    // Buffs and their report records.
    bool AddBuffToTarget(FightRole* from, FightRole* to, int buffId, int buffLevel, double hurt);
    void AddBuffInfoToServer(FightRole& from, FightRole& to, int buffId, int stateId);
    void AddBuffInfoToServerByFanTan(FightRole& from, FightRole& to, int buffId, int stateId);
    void AddBuSiBuffInfoToServer(FightRole& from, FightRole& to, int buffId, int stateId);
    void __AddBuffInfoToServer(FightRole& from, FightRole& to, int skillId, int skillLevel, int buffId, int stateId);
    void ShowBuffPassiveEffect(FightRole* role);
    void addEndAction();

    /// Changes a fighter's hit points with death at once, showing an effect name with it when one is given.
    void changeHp(FightRole& f, double change, std::string_view effectName = {});
    /// An effect name over a fighter (animated road only).
    void showName(FightRole& f, std::string_view name);
    /// The anger bar's effect of an index (animated road only).
    void angerEffect(int index);

    /// The playback's marks of each entry, by position from 0.
    std::vector<FightHitState> hits;

protected:
    // Display hooks: the animated driver shows what happened; the instant player shows nothing.
    /// A change of hit points was applied (or text alone, amount 0).
    virtual void showFightText(FightRole&, std::string_view /*text*/, double /*amount*/, bool /*sideways*/) {}
    virtual void showEffectName(FightRole&, std::string_view /*name*/) {}
    virtual void showHitEff(FightRole&, int /*targetIndex*/) {}
    /// The row shows its hit effects on the first hit only.
    virtual bool hitEffShowOnce() const { return false; }
    virtual void showExtraBuffEff(FightRole&, int /*targetIndex*/) {}
    virtual void doAvoid(FightRole&) {}
    virtual void shake(FightRole& /*attacker*/) {}
    /// Records the attacker's look on the hit fighter for a later answer in kind.
    virtual void setHitRole(FightRole&) {}
    /// The hit reaction of a hurt fighter; on the last hit its end may let the fighter die and reports the entry.
    virtual void playHitAnim(FightRole&, bool /*last*/, int /*entry*/) {}
    /// Whether the guard's jump still runs (the animated guard counts its trigger then).
    virtual bool isGuardAnimating(FightRole&) const { return false; }
    /// An entry finished its hit; the animated driver counts towards the end of the hits.
    virtual void reportHitEnd() {}
    /// An entry left the target list during the hit (its fighter died or lost the linked buff).
    virtual void entryRemoved() {}
    /// A revived fighter stands at its place again, visible.
    virtual void fuHuoActionEnd(FightRole&) {}
    /// The name of a deepened hit over the fighter.
    virtual void showDeepHurt(FightRole&, int /*deepHurtType*/) {}
    /// The wiping-out last hit: the animated driver also zooms and slows the fighters.
    virtual void finishingHit();

private:
    using Entry = FightTargetResult;
    bool hurtFlag(Entry& e, FightRole* f, bool last);
    /// Applies a change of hit points; death at once, or (animated) when the hit reaction ends.
    void applyHp(FightRole& f, double change, bool dieNow, std::string_view text = {}, bool sideways = false);
    bool hitEffect1(Entry& e, FightRole* f, int n, bool last, int index, bool hurt);
    bool hitEffect3(Entry& e, FightRole* f, int n, bool last);
    bool hitEffect4(Entry& e, FightRole* f, int n, bool last, int index, bool hurt);
    bool hitEffect5(Entry& e, FightRole* f, int n, bool last, int index);
    void hitEffect6(Entry& e, FightRole* f, int n, bool last);
    bool hitEffect8(Entry& e, FightRole* f, bool last, int index, int pos, int& dropped);
    void hitEffect9(Entry& e, FightRole* f, int n);
    void hitEffect10(Entry& e, FightRole* f, int n, bool last, int pos, int& dropped);
    void hitEffect11(Entry& e, FightRole* f, int n, bool last, int index);
    void hitEffect12(Entry& e, FightRole* f, int n, int index);
    void hitEffect13(Entry& e, FightRole* f, int n, int index);
    void hitEffect14(Entry& e, int index);
    void hitEffect15(FightRole* f, int n, int index);
    void triggerBuffRule(Entry& e, FightRole* f, bool memberOne, int pos);
    void counterBuffStep(Entry& e, FightRole* f, bool last);
    void giveSelfBuff(int effect);
    struct Anger {
        double side = 0;
        bool hitSide = false;
        double common = 0;
        double own = 0;
    };
    void hitAnger(FightRole* f, bool last, bool hurt, Anger& anger);
    void killAnger(Anger& anger);
    void _showTriggerSkill(Entry& e);
    void showActiveTriggerSkill(Entry& e);
    void showActiveTriggerSkill_mrll(Entry& e);
    /// The skill credited with a buff: the action's, or for a plain attack the searched fighter's passive.
    std::pair<int, int> sourceSkill(const FightRole& searched, int buffId) const;
    const data::SkillRow* baseRow() const;
    const data::SkillLevelRecord* levelRow() const;

    FightPlaybackHost* host_;
    bool instant_;
    int hitCount_ = 1;
};

}  // namespace nf::fight
