// Battles that the stand-in computes: scripted rounds between the player's line-up and a target's fighters (a
// strike, a counter, a summon and a poison that ticks), sent as BATTLE_START, three round packets and only then
// BATTLE_RESULT; the account's battles are kept for BATTLE_REPLAY, which also replays the world's (tournaments,
// guild wars) by id.
#include <string>

#include "Server.h"
#include "fight/FightCast.h"
#include "world/Battles.h"
#include "world/KeptBattles.h"

namespace nf::server::fight {
namespace {

constexpr int kPackets = 3;
/// The poison state of the content (type 1: it ticks) and the skill that calls up a shadow (type 13).
constexpr int kPoison = 30001, kSummonSkill = 9001, kShadowSlot = 16;
constexpr int kEnemySlots[] = {10, 12, 13};
/// The hero whose face stands for the fixed cast's player in a battle's result.
constexpr int kDefenderFace = 2;

s2c::BattleRoundTarget hit(int position, double value, int effect = 1) {
    s2c::BattleRoundTarget t;
    t.position = position;
    t.effectType = effect;
    t.effectValue = float(value);
    return t;
}

/// One scripted round: the first own fighter strikes and poisons the first enemy, who strikes back; in the first
/// round the enemy also summons a helper; the poison ticks at the round's end.
s2c::BattleRound scriptedRound(int own, int enemy, bool first) {
    s2c::BattleRoundAction strike;
    strike.type = 1;
    strike.fromPos = own;
    auto poisoned = hit(enemy, -120);
    poisoned.newState = std::vector<s2c::BattleNewState>{{kPoison, 1, own}};
    strike.target = std::vector<s2c::BattleRoundTarget>{poisoned};
    s2c::BattleRoundAction counter;
    counter.type = 3;
    counter.fromPos = enemy;
    counter.target = std::vector<s2c::BattleRoundTarget>{hit(own, -60)};
    s2c::BattleRound round;
    round.action = std::vector<s2c::BattleRoundAction>{strike, counter};
    if (first) {
        s2c::BattleRoundAction summon;
        summon.type = 4;
        summon.fromPos = enemy;
        summon.skill = std::vector<c2s::FightSkillRecord>{{kSummonSkill, 1}};
        // Result 14: the summoned fighter stands at the value's slot.
        summon.target = std::vector<s2c::BattleRoundTarget>{hit(enemy, kShadowSlot, 14)};
        round.action->push_back(summon);
    }
    // The poison ticks at the round's end, and runs out (repetitions left: none) after the last tick.
    round.stateCycle = std::vector<s2c::BattleStateCycle>{{enemy, kPoison, 0, -30.5f}};
    round.lostState = std::vector<s2c::BattleLostState>{{enemy, kPoison, first ? 1 : 0}};
    return round;
}

const bool battle = Handlers::add<c2s::BATTLE_REQUEST>([](Call& call, const c2s::BATTLE_REQUEST& r) {
    const auto& content = call.server.config().content;
    auto own = starterLineUp(content);
    std::vector<s2c::FightRoleRecord> enemies;
    for (int k = 0; k < 3; ++k)
        if (auto e = npc(content, r.targetId.value_or(0) + k, kEnemySlots[k])) enemies.push_back(*e);
    if (own.empty() || enemies.empty()) {
        call.refuse(errors::kBadRequest);
        return;
    }
    s2c::BATTLE_START start;
    start.fighttype = 24;
    const int striker = own.front().posindex.value_or(0), target = enemies.front().posindex.value_or(9);
    for (auto& e : enemies) own.push_back(std::move(e));
    start.rolelist = std::move(own);
    std::vector<s2c::ROUNDS_BATTLE> packets;
    std::vector<s2c::BattleRound> all;
    for (int p = 0; p < kPackets; ++p) {
        s2c::ROUNDS_BATTLE packet;
        packet.rounds = std::vector<s2c::BattleRound>{scriptedRound(striker, target, p == 0)};
        packet.totle = kPackets;
        packet.win = true;
        all.push_back(packet.rounds->front());
        packets.push_back(std::move(packet));
    }
    s2c::BATTLE_RESULT result;
    result.win = true;
    result.atkName = "侠客";
    result.defName = "对手";
    // Per round the striker deals its blow and the poison's tick (its fraction dropped), the enemy its counter.
    result.atkHurt = kPackets * (120 + 30);
    result.defHurt = kPackets * 60;
    result.atkIcon = start.rolelist->front().roleId;
    result.defProfession = kDefenderFace;

    // The battle is kept for its replay before any of it is told: an answered battle is never lost.
    s2c::BattleRoundMsg rounds{true, all};
    const s2c::FightBeginRecord begin{start.fighttype, start.rolelist, start.angerSelf,       start.angerEnemy,
                                      start.index,     start.total,    start.myBattlearrayId, start.enemyBattlearrayId,
                                      start.suppress};
    world::keepBattle(call.server, call.session.account, s2c::BATTLE_REPLAY{begin, rounds}, result);

    call.push(start);
    for (const auto& packet : packets) call.push(packet);
    call.push(result);
});

const bool battleReplay =
    Handlers::add<c2s::BATTLE_REPLAY_REQUEST>([](Call& call, const c2s::BATTLE_REPLAY_REQUEST& r) {
        if (!world::tellReplay(call, r.battleId.value_or(0), call.session.account)) call.refuse(errors::kBadRequest);
    });

}  // namespace
}  // namespace nf::server::fight
