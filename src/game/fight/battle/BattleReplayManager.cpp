/*
 * Plays a recorded battle by moving two cursors, both counted from 1, over the rounds and their
 * actions. AddReplayAction loads the list and ExecuteAction starts the playback: it runs until an
 * action has to be shown, an empty round has to stand for a while or the list ends, and then
 * returns. The action's end comes back through OnActionEnd, which applies the closing state
 * changes, moves the action cursor and calls ExecuteAction again; the pause of an empty round
 * resumes it from a timer. currAction and emptyRoundTimer_ tell which of the two the playback is
 * waiting for.
 */
#include "game/fight/battle/BattleReplayManager.h"

#include <map>

#include "framework/core/Director.h"
#include "game/data/SkillBufferTable.h"
#include "game/fight/FightCommon.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/rules/FightSceneView.h"

namespace nf::fight {

namespace {

constexpr int kMirrorCounterState = BattleBuffType::MirrorCounter;

}  // namespace

BattleReplayManager::BattleReplayManager(FightManager& fights, BattleRoleManager& roles)
    : fights_(fights), roles_(roles) {
    fights_.setBattlePlayer(this);
}

// The controller is called here, so it has to outlive this object.
BattleReplayManager::~BattleReplayManager() { fights_.setBattlePlayer(nullptr); }

// Resets the cursors before the new list is taken, but plays nothing until ExecuteAction is
// called.
void BattleReplayManager::AddReplayAction(const std::vector<s2c::BattleRound>& rounds) {
    clear();
    battleRoundList = rounds;
}

// Rewinds to the start of the list. The list and a current action are left as they are.
void BattleReplayManager::clear() {
    stopWaiting();
    nCurrRoundIndex = 1;
    nCurrActionIndex = 1;
    announcedRound_ = 0;
}

// The id is zeroed even when there is no Director, because ExecuteAction refuses to go on while it
// is nonzero.
void BattleReplayManager::stopWaiting() {
    if (emptyRoundTimer_)
        if (auto* director = Game::current().find<Director>()) director->removeTimer(emptyRoundTimer_);
    emptyRoundTimer_ = 0;
}

void BattleReplayManager::beginRound() {
    announcedRound_ = nCurrRoundIndex;
    OnRoundChange(nCurrRoundIndex);
    roles_.OnRoundStart();
}

// Null when the cursor is outside the list, as with an empty list or after the last round. The
// pointer reaches into battleRoundList and is invalid once a new list is loaded.
const s2c::BattleRound* BattleReplayManager::round() const {
    if (nCurrRoundIndex < 1 || nCurrRoundIndex > int(battleRoundList.size())) return nullptr;
    return &battleRoundList[std::size_t(nCurrRoundIndex - 1)];
}

// Takes the round as a parameter because the cursor already stands on the next one when this runs.
// Ticks are shown before the expired states are removed, so a state can still tick in the round
// that ends it.
void BattleReplayManager::endOfRound(const s2c::BattleRound& r) {
    // The ticks of a position show as one change of its hit points.
    std::map<int, double> sums;
    for (const auto& cycle : listOf(r.stateCycle)) {
        BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(cycle.position.value_or(-1));
        if (f) sums[f->pos()] += f->ShowHpChangeBuff(cycle);
    }
    for (const auto& [slot, sum] : sums)
        if (BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(slot); f && sum != 0) f->ShowFightText("", sum);
    for (const auto& lost : listOf(r.lostState)) {
        if (lost.repeatNum.value_or(-1) != 0) continue;
        if (BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(lost.position.value_or(-1)))
            f->RemoveBuffById(lost.stateId.value_or(0));
    }
}

void BattleReplayManager::ExecuteAction() {
    // A round in which nobody acts is standing: the battle goes on when its pause ends.
    if (emptyRoundTimer_) return;
    for (;;) {
        const s2c::BattleRound* r = round();
        const int actions = r ? int(listOf(r->action).size()) : 0;
        // The action cursor is still 1 when an empty round's pause is over, so announcedRound_ is
        // what keeps that round from being announced and paused again.
        if (r && nCurrActionIndex == 1 && announcedRound_ != nCurrRoundIndex) {
            beginRound();
            if (actions == 0) {
                // Its number shows for a moment, as a round whose fighters all stood still would.
                emptyRoundTimer_ = the<Director>().addTimer(scope_, kEmptyRoundMs, 1, nullptr, [this](double) {
                    // The timer id must be cleared first, or ExecuteAction would take the round as
                    // still standing and return at once.
                    stopWaiting();
                    ExecuteAction();
                });
                return;
            }
        }
        // With no round r, actions is 0 and the cursor 1 is already past it, so an empty list goes
        // straight to EndFight.
        if (nCurrActionIndex > actions) {
            ++nCurrRoundIndex;
            nCurrActionIndex = 1;
            // Leaving round 3 of 3 makes the index 4 and ends the fight before endOfRound, so the
            // last round's ticks and expiries are not played.
            if (nCurrRoundIndex > int(battleRoundList.size())) {
                fights_.EndFight();
                return;
            }
            if (r) endOfRound(*r);
            continue;
        }
        const s2c::BattleRoundAction& a = listOf(r->action)[std::size_t(nCurrActionIndex - 1)];
        // A states-only action needs no player: its changes apply at once and the loop goes on,
        // without passing through OnActionEnd.
        if (a.type.value_or(0) == kStatesOnly) {
            addTargetBuff(a);
            ++nCurrActionIndex;
            continue;
        }
        // The player is held while it runs: an action that ends at once comes back here through OnActionEnd.
        auto action = std::make_shared<BattleAction>(a, fights_, roles_);
        // Must be set before Execute, since OnActionEnd does nothing without a current action and
        // an action that ends at once would stall the battle.
        currAction = action;
        action->Execute();
        return;
    }
}

// The local pointer keeps the player alive after currAction is reset. States of gain type 2 are
// added before the expired ones go, and the ticks follow. currAction is emptied before
// ExecuteAction, which may set the next one.
void BattleReplayManager::OnActionEnd() {
    std::shared_ptr<BattleAction> ended = currAction;
    if (!ended) return;
    if (FightSceneView* view = fights_.sceneView()) view->ChangeDark(false);
    ended->addBuffer(2);
    ended->removeBuffer();
    ended->stateCycleUpdate();
    roles_.OnActionEnd();
    ended->dispose();
    currAction.reset();
    ++nCurrActionIndex;
    ExecuteAction();
}

// Writes the cursor itself, so a call with another number moves the playback and not just the
// display.
void BattleReplayManager::OnRoundChange(int r) {
    nCurrRoundIndex = r;
    // The battle's controls show it; unlike a computed fight's round, the controller keeps no count of it.
    if (FightSceneView* view = fights_.sceneView()) view->SetCurrRoundNum(r);
}

// The cursor counts from 1, so used as an index from 0 it names the following action: at 2 it
// reads the third. A counter whose fighter has the mirror state does not count, while one whose
// fighter is not found does.
bool BattleReplayManager::HaveBackAttackAction() const {
    const s2c::BattleRound* r = round();
    if (!r) return false;
    const auto& actions = listOf(r->action);
    if (nCurrActionIndex >= int(actions.size())) return false;
    const s2c::BattleRoundAction& next = actions[std::size_t(nCurrActionIndex)];
    if (next.type.value_or(0) != kCounter) return false;
    const BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(next.fromPos.value_or(-1));
    return !(f && f->GetBuffByType(kMirrorCounterState));
}

// Starts with the action at the cursor and stops at kOrderShown entries. Counters, fighters that
// are absent or dead, and summoned ones are passed over without using up a place: from cursor 2 of
// 4 with a counter third, it can list 2 and 4. A fighter that acts twice appears twice.
std::vector<BattleAttackOrderEntry> BattleReplayManager::GetAttackOrder() const {
    std::vector<BattleAttackOrderEntry> order;
    const s2c::BattleRound* r = round();
    if (!r) return order;
    const auto& actions = listOf(r->action);
    for (int i = nCurrActionIndex; i <= int(actions.size()) && int(order.size()) < kOrderShown; ++i) {
        const s2c::BattleRoundAction& a = actions[std::size_t(i - 1)];
        if (a.type.value_or(0) == kCounter) continue;
        BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(a.fromPos.value_or(-1));
        if (!f || !f->IsLive() || f->GetSummoned() != 0) continue;
        order.push_back({f, a.type.value_or(0) == kManualSkill, i});
    }
    return order;
}

// GetAttackOrder has its own limit, so a count of 10 still gives at most 5 positions.
std::vector<int> BattleReplayManager::attackOrder(int count) const {
    std::vector<int> out;
    for (const auto& e : GetAttackOrder())
        if (int(out.size()) < count) out.push_back(e.fightRole->pos());
    return out;
}

// Applies a states-only action in a fixed order: each target's gains, then its losses, then the
// action's losses and finally the actor's gains. Unlike BattleAction::addBuffer it ignores
// gain_type, but the actor's states still need a table row.
void BattleReplayManager::addTargetBuff(const s2c::BattleRoundAction& action) {
    for (const auto& t : listOf(action.target)) {
        if (BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(t.position.value_or(-1)))
            for (const auto& s : listOf(t.newState)) f->AddBuff(s.stateId.value_or(0), s.stateLevel.value_or(0), 0);
        for (const auto& lost : listOf(t.lostState))
            if (lost.repeatNum.value_or(-1) == 0)
                if (BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(lost.position.value_or(-1)))
                    f->RemoveBuffById(lost.stateId.value_or(0));
    }
    for (const auto& lost : listOf(action.lostState))
        if (lost.repeatNum.value_or(-1) == 0)
            if (BattleRoleDisplay* f = roles_.GetRoleByGirdIndex(lost.position.value_or(-1)))
                f->RemoveBuffById(lost.stateId.value_or(0));
    if (BattleRoleDisplay* actor = roles_.GetRoleByGirdIndex(action.fromPos.value_or(-1)))
        for (const auto& s : listOf(action.newState))
            if (data::SkillBufferData().objectByID(s.stateId.value_or(0)))
                actor->AddBuff(s.stateId.value_or(0), s.stateLevel.value_or(0), 0);
}

// The timer goes first so that it cannot resume the playback, and the action is disposed before
// the fighters it refers to.
void BattleReplayManager::dispose() {
    stopWaiting();
    if (currAction) currAction->dispose();
    currAction.reset();
    roles_.dispose();
}

// Null between actions too. The caller does not own the result, which OnActionEnd may release, so
// it should be fetched anew for each use.
BattleAction* currentAction() {
    auto* rounds = Game::current().find<BattleReplayManager>();
    return rounds ? rounds->currAction.get() : nullptr;
}

}  // namespace nf::fight
