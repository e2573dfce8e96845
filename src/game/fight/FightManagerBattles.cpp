// The controller's side of battles that the server computed: the round packets collected until the last, the
// damage each fighter dealt counted before the battle plays (a stored battle's too), the battle player started on
// the battle scene, the result and the end, the replay, and the damage screens.
#include <cmath>
#include <map>
#include <utility>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/NothingOpened.h"
#include "game/fight/FightCommon.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/battle/BattleRoundPlayer.h"

namespace nf::fight {

namespace {

constexpr int kEveryTarget = 19;
constexpr std::string_view kHurtCountScreen = "logic.fight.Shanghaitongji";
constexpr std::string_view kBattleHurtCountScreen = "logic.battle.BattleHurtCount";

/// The size of a damage, its fraction dropped towards zero.
long long damageOf(double value) { return -static_cast<long long>(std::ceil(value)); }

// Adds up damage per position into the caller's map while the battle is walked in playing order.
// It remembers who put each state on whom, so a state has to be passed to states() before its
// ticks come, or those ticks find no source.
class HurtCount {
public:
    explicit HurtCount(std::map<int, long long>& hurt) : hurt_(hurt) {}
    void dealt(int position, double value) {
        // Only negative values are damage: -12.7 adds 12, while zero and positive values leave the
        // map alone. A position that is not in the map yet gets an entry here.
        if (value < 0) hurt_[position] += damageOf(value);
    }
    void states(int holder, const std::vector<s2c::BattleNewState>& states) {
        // Keyed by holder and state id, so the same state put on again by another fighter replaces
        // the source, and later ticks count for the newer one.
        for (const auto& s : states) sources_[{holder, s.stateId.value_or(0)}] = s.fromPos.value_or(0);
    }
    void tick(int position, const s2c::BattleStateCycle& c) {
        const double value = c.effectValue.value_or(0);
        if (value >= 0) return;
        // The damage goes to the fighter who applied the state, not to the one who suffers it. A
        // tick whose state was never recorded for this holder is left out of the table.
        const auto it = sources_.find({position, c.stateId.value_or(0)});
        if (it != sources_.end()) hurt_[it->second] += damageOf(value);
    }
    /// Ticks of an action or a round: type 19 applies to every target of the action.
    void ticks(const std::vector<s2c::BattleStateCycle>& cycles, const std::vector<s2c::BattleRoundTarget>& targets) {
        for (const auto& c : cycles) {
            if (c.effectType.value_or(0) == kEveryTarget) {
                // The cycle's own position is not read here. Each target is looked up with its own
                // source: a tick of -50 on two targets that both hold the state from position 3
                // adds 100 to position 3.
                for (const auto& t : targets) tick(t.position.value_or(0), c);
            } else {
                tick(c.position.value_or(0), c);
            }
        }
    }

private:
    std::map<int, long long>& hurt_;
    std::map<std::pair<int, int>, int> sources_;
};

}  // namespace

std::map<int, long long> FightManager::battleHurtCount(const FightBeginInfo& begin,
                                                       const std::vector<s2c::BattleRound>& rounds) {
    std::map<int, long long> hurt;
    // Starts every fighter at 0, so one who deals no damage still has an entry in the table.
    for (const auto& role : begin.rolelist) hurt[role->posindex] = 0;
    HurtCount count(hurt);
    for (const auto& round : rounds) {
        for (const auto& action : listOf(round.action)) {
            const auto& targets = listOf(action.target);
            for (const auto& t : targets) {
                count.dealt(action.fromPos.value_or(0), t.effectValue.value_or(0));
                // Recorded before the target's cycles just below, so a state that is applied and
                // ticks within the same action already has its source.
                count.states(t.position.value_or(0), listOf(t.newState));
                for (const auto& c : listOf(t.stateCycle)) count.tick(c.position.value_or(0), c);
            }
            count.states(action.fromPos.value_or(0), listOf(action.newState));
            count.ticks(listOf(action.stateCycle), targets);
        }
        // A round's closing ticks have no action behind them, so the target list is empty and a
        // cycle of type 19 adds nothing here.
        count.ticks(listOf(round.stateCycle), {});
    }
    return hurt;
}

const std::vector<s2c::BattleRound>& FightManager::battleRounds() const {
    // Lives for the whole program, so the reference returned without a battle stays valid.
    static const std::vector<s2c::BattleRound> none;
    return battleRounds_ ? *battleRounds_ : none;
}

void FightManager::BattleStartMsg(const s2c::BATTLE_START& message) {
    if (isFighting) {
        logInfo("fight: a battle arrived during a fight and is ignored");
        return;
    }
    fightBeginInfo = toBeginInfo(message);
    fightResultInfo = FightResultInfo{};
    // A fresh list and a zero packet count let RoundsBattleMsg collect from the start; without the
    // list it drops every packet.
    battleRounds_ = std::make_shared<std::vector<s2c::BattleRound>>();
    battlePackNum_ = 0;
}

void FightManager::RoundsBattleMsg(const s2c::ROUNDS_BATTLE& message) {
    hideAllLoading();
    if (!message.rounds || !battleRounds_ || !fightBeginInfo) return;
    const int total = message.totle.value_or(1);
    // Packets beyond the announced total are dropped, so a finished battle is neither extended nor
    // started twice.
    if (battlePackNum_ >= total) return;
    for (const auto& round : *message.rounds) battleRounds_->push_back(round);
    if (!fightResultInfo) fightResultInfo = FightResultInfo{};
    fightResultInfo->result = message.win.value_or(false) ? 3 : 0;
    ++battlePackNum_;
    // With a total of 3, the first two packets stop here and the third goes on to start the
    // battle. A packet without a total counts as the only one.
    if (battlePackNum_ < total) return;
    if (battlePlayer_) battlePlayer_->AddReplayAction(*battleRounds_);
    if (isFighting) return;
    // Needs the complete rounds, so it is counted after the last packet and before the battle
    // scene is asked for.
    fightBeginInfo->hurtList = battleHurtCount(*fightBeginInfo, *battleRounds_);
    isBattle = true;
    isReplayFight = true;
    changeScene(SceneType::BATTLE, QKSceneChangeType_PushBack);
    isFighting = true;
}

void FightManager::BattleReplayMsg(const s2c::BATTLE_REPLAY& message) {
    hideAllLoading();
    if (isFighting) {
        logInfo("fight: a battle replay arrived during a fight and is ignored");
        return;
    }
    // Without a start message the description is empty, and the damage table then holds just the
    // positions that dealt damage.
    fightBeginInfo = message.startMsg ? toBeginInfo(*message.startMsg) : FightBeginInfo{};
    const s2c::BattleRoundMsg rounds = message.roundMsg.value_or(s2c::BattleRoundMsg{});
    fightResultInfo = FightResultInfo{};
    fightResultInfo->result = rounds.win.value_or(false) ? 3 : 0;
    // The result of the battle replayed follows it; the last battle's would put other players on its screen.
    battleResult.reset();
    battleRounds_ = std::make_shared<std::vector<s2c::BattleRound>>(listOf(rounds.round));
    battlePackNum_ = 0;
    // The rounds come whole, so the damage table that the result offers is counted as a live battle's.
    fightBeginInfo->hurtList = battleHurtCount(*fightBeginInfo, *battleRounds_);
    if (battlePlayer_) battlePlayer_->AddReplayAction(*battleRounds_);
    isBattle = true;
    isReplayFight = true;
    changeScene(SceneType::BATTLE, QKSceneChangeType_PushBack);
    isFighting = true;
}

void FightManager::BattleResultMsgHandle(const s2c::BATTLE_RESULT& message) {
    hideAllLoading();
    battleResult = std::make_shared<s2c::BATTLE_RESULT>(message);
    if (!fightResultInfo) fightResultInfo = FightResultInfo{};
    // A win keeps a higher result already stored and raises a lower one to 3: 5 stays 5, 0 becomes
    // 3. A loss is 0 whatever was stored.
    fightResultInfo->result = message.win.value_or(false) ? std::max(fightResultInfo->result, 3) : 0;
}

void FightManager::EndReplayBattle() {
    if (!isFighting || !isBattle) return;
    // Cleared at once, so a second call returns above and cannot queue another scene change.
    // isBattle stays set until the timer fires.
    isFighting = false;
    removeTimer(endTimer_);
    endTimer_ = the<Director>().addTimer(scope(), 1, 1, nullptr, [this](double) {
        endTimer_ = 0;
        isBattle = false;
        changeScene(SceneType::BATTLERESULT);
    });
}

// Plays the stored rounds and description again without asking the server. Refused while a fight
// runs; push puts the battle scene on with PushBack instead of the default change.
void FightManager::ReplayBattle(bool push) {
    if (isFighting) return;
    isReplayFight = true;
    isBattle = true;
    if (battlePlayer_) battlePlayer_->clear();
    if (push)
        changeScene(SceneType::BATTLE, QKSceneChangeType_PushBack);
    else
        changeScene(SceneType::BATTLE);
    isFighting = true;
}

void FightManager::CleanBattle() {
    if (battlePlayer_) battlePlayer_->dispose();
}

// Without a battle player the answer is round 1, not 0.
int FightManager::getBattleRoundIndex() const { return battlePlayer_ ? battlePlayer_->currentRound() : 1; }

std::vector<int> FightManager::GetAttackOrder() const {
    constexpr int kShown = 5;
    return battlePlayer_ ? battlePlayer_->attackOrder(kShown) : std::vector<int>{};
}

namespace {
/// Queues a damage table over the running scene (kept between showings) and shows it.
void openDamageTable(std::string_view path, LayerMode mode) {
    auto& alerts = the<AlertManager>();
    BaseLayer& layer = alerts.addLayerToQueueAndCacheByFile(path, mode);
    // Ties the layer to the running scene before the queue is shown; without a scene the layer
    // keeps the target it had.
    if (auto* scene = currentScene()) layer.toScene = engine::NodeRef(scene->shared());
    alerts.show();
}
}  // namespace

void FightManager::openHurtCount() {
    if (!hasScreen(kHurtCountScreen)) return nothingOpened(kHurtCountScreen);
    openDamageTable(kHurtCountScreen, LayerMode::BlockAndGrayClose);
}

void FightManager::openBattleHurtCount() {
    if (!hasScreen(kBattleHurtCountScreen)) return nothingOpened(kBattleHurtCountScreen);
    openDamageTable(kBattleHurtCountScreen, LayerMode::BlockAndGray);
}

void FightManager::requestBattle(int targetId) {
    // The veil stays up through BATTLE_START and comes down with the first round packet, in
    // RoundsBattleMsg.
    showLoading();
    send(c2s::BATTLE_REQUEST{targetId, 0});
}

void FightManager::requestBattleReplay(long long battleId) {
    // BattleReplayMsg takes this veil down before it checks for a running fight, so an ignored
    // replay does not leave it up.
    showLoading();
    send(c2s::BATTLE_REPLAY_REQUEST{battleId, 0});
}

}  // namespace nf::fight
