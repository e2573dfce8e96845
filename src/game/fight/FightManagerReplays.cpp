// The controller's replays: the fight just computed, stored fights that the server sends (mirrored when the viewer
// defended), and the repeat of a skill demonstration.
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/common/BaseScene.h"
#include "game/common/DeviceAdpter.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/FightReplayManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// Flattens a played action into the form of the end report. Optional parts that are absent become
// false, 0 or an empty target list, so the tuple cannot tell "absent" from "zero".
FightActionTuple tupleOf(const FightActionRecord& a) {
    FightActionTuple t;
    t.bManualAction = a.bManualAction;
    t.roundIndex = a.roundIndex;
    t.attackerpos = a.attackerpos;
    t.skillId = a.skillid.skillId;
    t.skillLevel = a.skillid.level;
    t.bBackAttack = a.bBackAttack.value_or(false);
    for (const FightTargetResult& r : a.targetlist.value_or(std::vector<FightTargetResult>{}))
        t.targets.push_back({r.targetpos, r.effect, r.hurt, r.triggerBufferID, r.triggerBufferLevel, r.passiveEffect,
                             r.passiveEffectValue, r.activeEffect, r.activeEffectValue});
    t.buffs = a.buffList;
    t.triggerType = a.triggerType.value_or(0);
    return t;
}

// Shared by both replay messages, which carry beginInfo and fightData under the same names. The
// lists are appended to, so the caller passes them empty, while begin is overwritten. With
// mirrored set, every slot number that goes out has been turned to the defender's side.
template <class M>
void collect(const M& m, bool mirrored, const std::vector<FightActionPtr>& collected, FightBeginInfo& begin,
             std::vector<FightActionPtr>& actions, std::vector<FightFinalState>& finals,
             std::vector<FightDamageEntry>& damage) {
    begin = m.beginInfo ? toBeginInfo(*m.beginInfo) : FightBeginInfo{};
    const auto at = [mirrored](int slot) { return mirrored ? mirrorPosition(slot) : slot; };
    const s2c::FightDataRecord data = m.fightData.value_or(s2c::FightDataRecord{});
    // The final state names the slots as the attacker saw them: mirrored with the rest.
    for (const auto& live : data.livelist.value_or(std::vector<s2c::FightLiveRecord>{}))
        finals.push_back({at(live.posindex.value_or(0)), live.currhp.value_or(0), 0});
    // Has to come before the damage list is built: the fallback below copies these slots as they
    // are and does not mirror them again.
    if (mirrored)
        for (auto& role : begin.rolelist) role->posindex = mirrorPosition(role->posindex);
    // A list that is present but empty is used as it stands. Only a missing one is replaced, by an
    // entry of 0 damage for each fighter.
    if (data.hurtcountlist) {
        for (const auto& h : *data.hurtcountlist) damage.push_back({at(h.posindex.value_or(0)), h.hurt.value_or(0)});
    } else {
        for (const auto& role : begin.rolelist) damage.push_back({role->posindex, 0});
    }
    // The message's own actions take precedence. Without them the replay uses those gathered by
    // FightReportMsgHandle, which are stored unmirrored and so are turned here when needed. A
    // received action that toAction cannot convert is left out.
    if (data.actionlist) {
        for (const auto& a : *data.actionlist)
            if (auto record = toAction(a, mirrored)) actions.push_back(record);
    } else {
        for (const FightActionPtr& a : collected) actions.push_back(mirrored ? mirroredAction(*a) : copyAction(*a));
    }
}

}  // namespace

// Collects the actions of a fight sent in several packets. Packet 1 starts a new list and any
// other appends, as does one without an index, which counts as 0. The packets must therefore
// arrive in order, with 1 first, or actions of an earlier fight stay in the list.
void FightManager::FightReportMsgHandle(const s2c::FIGHT_RERORT& message) {
    if (message.packetIndex.value_or(0) == 1) fightReportList.clear();
    for (const auto& a : message.actionlist.value_or(std::vector<s2c::FightActionReceived>{}))
        if (auto record = toAction(a, false)) fightReportList.push_back(record);
}

// Shows a stored fight from the defender's side. The loading display is hidden before the check
// for a running fight, so that an ignored replay does not leave it on screen.
void FightManager::FightReplayMsgHandle(const s2c::FIGHT_REPLAY& message) {
    hideAllLoading();
    // A replay that arrives during a fight would replace the running fight's description and actions.
    if (isFighting) {
        logInfo("fight: a replay arrived during a fight and is ignored");
        return;
    }
    FightBeginInfo begin;
    std::vector<FightActionPtr> actions;
    std::vector<FightFinalState> finals;
    std::vector<FightDamageEntry> damage;
    collect(message, true, fightReportList, begin, actions, finals, damage);
    // collect mirrors the slots only, so the two battle array ids change sides here.
    std::swap(begin.myBattlearrayId, begin.enemyBattlearrayId);
    const s2c::FightDataRecord data = message.fightData.value_or(s2c::FightDataRecord{});
    const bool win = data.win.value_or(false);
    // The report keeps the stored result while the viewer gets the opposite: with win true,
    // lastEndFightMsg says won and fightResultInfo->result becomes 0, a defeat for the defender.
    loadReplay(begin, !win, win, std::move(actions), std::move(finals), std::move(damage), data.angerSelf.value_or(0),
               data.angerEnemy.value_or(0), data.fighttype.value_or(begin.fighttype));
    ReplayFight(true);
}

// Shown as stored: no slot is mirrored, and the viewer's result equals the recorded one.
void FightManager::FightArenaReplayMsgHandle(const s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS& message) {
    hideAllLoading();
    if (isFighting) {
        logInfo("fight: a replay arrived during a fight and is ignored");
        return;
    }
    FightBeginInfo begin;
    std::vector<FightActionPtr> actions;
    std::vector<FightFinalState> finals;
    std::vector<FightDamageEntry> damage;
    collect(message, false, fightReportList, begin, actions, finals, damage);
    const s2c::FightDataRecord data = message.fightData.value_or(s2c::FightDataRecord{});
    const bool win = data.win.value_or(false);
    loadReplay(begin, win, win, std::move(actions), std::move(finals), std::move(damage), data.angerSelf.value_or(0),
               data.angerEnemy.value_or(0), data.fighttype.value_or(begin.fighttype));
    ReplayFight(true);
}

// Fills the state that a computed fight would leave behind (begin info, end report, result, action
// list) but starts nothing; both callers follow it with ReplayFight.
void FightManager::loadReplay(const FightBeginInfo& begin, bool viewerWon, bool win,
                              std::vector<FightActionPtr> actions, std::vector<FightFinalState> finalState,
                              std::vector<FightDamageEntry> damage, double angerSelf, double angerEnemy,
                              int fighttype) {
    fightBeginInfo = begin;
    FightEndReport report;
    report.fighttype = fighttype;
    report.win = win;
    // Each action is kept twice, as a tuple in the report and as a record in the round manager's
    // list further down.
    for (const FightActionPtr& a : actions) report.actions.push_back(tupleOf(*a));
    report.finalState = std::move(finalState);
    report.selfAnger = angerSelf;
    report.enemyAnger = angerEnemy;
    report.damage = std::move(damage);
    lastEndFightMsg = std::move(report);
    // A report rebuilt from a replay waits for no result.
    lastEndFightReport.clear();
    bWaitResultMsg = false;
    fightResultInfo = FightResultInfo{};
    fightResultInfo->result = viewerWon ? 3 : 0;
    // Set before the roles are created, so that CreateAllRole already runs with the replay flag
    // on.
    isReplayFight = true;
    CreateAllRole();
    // Emptied first, so that the list holds the replay's actions alone and none of the fight
    // before.
    rounds_->actionList.clear();
    for (const FightActionPtr& a : actions) rounds_->actionList.pushBack(a);
    // An overtime end of an earlier fight must not end this replay with the overtime effect.
    rounds_->bOverTime = false;
}

// Plays whatever the round manager holds. Does nothing while a fight runs; otherwise isFighting
// stays set until the replay ends, which also makes the two replay handlers ignore new arrivals.
// push selects how the fight scene is entered.
void FightManager::ReplayFight(bool push) {
    if (isFighting) return;
    isReplayFight = true;
    replay_->dispose();
    if (push)
        pushOrReplaceFightScene();
    else
        changeScene(SceneType::FIGHT);
    isFighting = true;
    // Paired with the call in EndReplayFight that turns it off again.
    DeviceAdpter::setSkipMemoryWarning(true);
}

// isFighting is cleared at once, so a second call returns at the check and cannot start the delay
// anew. The result scene follows after kEndDelayMs.
void FightManager::EndReplayFight() {
    if (!isFighting) return;
    isFighting = false;
    DeviceAdpter::setSkipMemoryWarning(false);
    removeTimer(endTimer_);
    endTimer_ = the<Director>().addTimer(scope(), kEndDelayMs, 1, nullptr, [this](double) {
        // The timer fires once. Its id is forgotten before the scene changes, so that no later
        // removeTimer is given a spent id.
        endTimer_ = 0;
        changeScene(SceneType::FIGHTRESULT);
    });
}

// Repeats the demonstration in the scene already on screen. Buffs left by the last run are removed
// first, or they would still be on the fighters when action 1 starts again.
void FightManager::ReplaySkillShow() {
    if (roles_)
        for (FightRole* role : roles_->allRoles()) role->RemoveAllBuff();
    isReplayFight = true;
    if (roles_) roles_->isReplayFight = true;
    replay_->dispose();
    replay_->ExecuteAction(1);
}

void FightManager::requestReplay(long long reportId, bool asDefender) {
    // Both replay handlers take the loading display down as their first step.
    showLoading();
    send(c2s::FIGHT_REPLAY_REQUEST{reportId, asDefender});
}

}  // namespace nf::fight
