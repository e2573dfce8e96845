#include "world/Battles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "fight/FightCast.h"
#include "framework/core/Random.h"
#include "game/data/FightModeTables.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightAI.h"
#include "game/fight/rules/FightIconOrder.h"
#include "game/fight/rules/FightOutAction.h"
#include "game/fight/rules/FightPlayback.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/rules/FightSummons.h"
#include "game/fight/view/SkillDisplay.h"
#include "game/model/CardRole.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "tables/RoleDataColumns.h"
#include "world/Cast.h"
#include "world/KeptBattles.h"
#include "world/World.h"

namespace nf::server::world {
namespace {

namespace rules = nf::fight;

constexpr int kCells = 9, kFirstEnemySlot = 9, kOwnPetSlot = 18;
/// Action types the battle player tells apart (BattleAction): a plain attack, a queued skill, a counter, a
/// triggered skill.
constexpr int kAttack = 1, kManualSkill = 2, kCounter = 3, kTriggered = 4;
/// Rounds a packet carries, as the scripted battles sent them.
constexpr std::size_t kRoundsPerPacket = 4;
/// The skill AI's step before each action of a skipped fight, as the fight controller takes it.
constexpr double kAiSkipTickMs = 2000;
/// A watched fight on the fight's own clock (ms, alike at every speed), as the fight screen plays it: the AI ticks
/// every 1200 ms from the opening, which takes about 1800 ms to the first action; a normal action takes about 870 ms
/// when the fighter strikes from his place and 1550 when he walks up to his target and back, a skill the player
/// queued about 3000 (the screen darkens and names it) and one the AI queued for the enemy about 2300; the hits land
/// about halfway through each. A player who taps twice a second at the first speed looks at his bar every 720 ms.
constexpr double kWatchedAiTickMs = 1200, kOpeningMs = 1820, kStandingActionMs = 870, kWalkingActionMs = 1550,
                 kOwnSkillMs = 3000, kEnemySkillMs = 2300, kHitsAt = 0.5, kLookMs = 720;
/// Spreads the thumb's phase over the seeds.
constexpr double kGoldenRatio = 0.6180339887498949;

/// The buff ticks and the buffs that run out in a battle, placed where the battle player shows them: those at the
/// end of an action with that action, those at the turn of a round with the round that ended.
class StateChanges final : public rules::FightRoleView {
public:
    struct Entry {
        std::vector<s2c::BattleStateCycle> ticks;
        std::vector<s2c::BattleLostState> ended;
    };

    explicit StateChanges(const rules::FightRoundManager& rounds) : rounds_(rounds) {}

    void onBuffTick(rules::FightRole& role, const rules::FightBuff& buff, double amount) override {
        s2c::BattleStateCycle tick;
        tick.position = role.pos();
        tick.stateId = buff.id();
        tick.effectValue = float(amount);
        now().ticks.push_back(tick);
    }
    void onBuffRemoved(rules::FightRole& role, const rules::FightBuff& buff) override {
        // Only a buff whose count ran out and that leaves no copy behind: one taken off by a hit or replaced by a
        // fresh record is the hit's to tell.
        if (!buff.config || !buff.config->row || buff.lastNum < buff.config->row->last_num) return;
        if (role.HaveBuff(buff.id())) return;
        now().ended.push_back({role.pos(), buff.id(), 0});
    }

    const Entry* ofAction(const rules::FightActionRecord& record) const { return find(byAction_, &record); }
    const Entry* ofRound(int round) const { return find(byRound_, round); }
    int lastRound() const { return byRound_.empty() ? 0 : byRound_.rbegin()->first; }

private:
    Entry& now() {
        if (rounds_.currAction && rounds_.currAction->actionInfo)
            return byAction_[rounds_.currAction->actionInfo.get()];
        // Between actions: the turn of a round, told at the end of the round before it.
        return byRound_[std::max(1, rounds_.nCurrRoundIndex - 1)];
    }
    template <class Map, class Key>
    static const Entry* find(const Map& map, const Key& key) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    const rules::FightRoundManager& rounds_;
    std::map<const rules::FightActionRecord*, Entry> byAction_;
    std::map<int, Entry> byRound_;
};

/// The controller of a battle that nobody watches: the rules play every action at once, the skill AI casts for
/// both sides as in a skipped fight (or for the enemy alone, beside a tapping player), and the end is noted.
class Computation final : public rules::FightHost, public rules::FightPlaybackHost {
public:
    Computation(Random& dice, const rules::FightBeginInfo& info, OwnCasts own = OwnCasts::SkillAi,
                std::optional<PowerRatio> suppressed = std::nullopt, const IconHeroes& icons = {},
                std::uint64_t seed = 0)
        : grid_(dice), rounds_(grid_, *this), info_(info), changes_(rounds_), own_(own), suppressed_(suppressed) {
        isTiaoGuo = true;
        grid_.fighttype = info.fighttype;
        grid_.view = &changes_;
        // A tapping player's side is none of the AI's: it casts for the enemy alone, as outside skip mode.
        const bool ai = own == OwnCasts::SkillAi;
        ai_ = std::make_unique<rules::FightAI>(grid_, rounds_,
                                               [ai] { return rules::FightAiSettings{.autoFight = ai, .skip = ai}; });
        rounds_.beginInfo = &info_;
        grid_.CreateAllRole(info_);
        // The bar's icons, as the fight screen lays them out when the fight begins (in grid order when no hero of
        // the player's orders them).
        std::vector<rules::FightRole*> live;
        for (rules::FightRole* role : grid_.GetAllLiveRole(false))
            if (!role->ispet) live.push_back(role);
        if (!icons.empty())
            live = rules::sortIconRoles(live, [&](const rules::FightRole& r) {
                const auto it = icons.find(r.pos());
                return it == icons.end() ? std::nullopt : std::optional(it->second);
            });
        for (const rules::FightRole* role : live) bar_.push_back(role->pos());
        // The player's looks fall where his thumb happens to be when the fight starts, apart from the AI's ticks.
        nextLook_ += std::fmod(double(seed) * kGoldenRatio, 1.0) * kLookMs;
    }

    ~Computation() override { grid_.view = nullptr; }
    Computation(const Computation&) = delete;
    Computation& operator=(const Computation&) = delete;

    /// Plays the fight to its end: true when the own side (the attacker) won.
    bool run() {
        ai_->Start();
        rounds_.ExecuteFirstRound();
        return won_.value_or(false);
    }
    const QKArray<rules::FightActionPtr>& actions() const { return rounds_.actionList; }
    const StateChanges& stateChanges() const { return changes_; }
    rules::FightRoleManager& grid() { return grid_; }
    /// The round the fight stands in (the last one, once it is over).
    int round() const { return rounds_.nCurrRoundIndex; }
    /// The own fighters (pets aside) that are down when the fight ends.
    int fallen() const {
        int n = 0;
        for (const auto* role : grid_.allRoles())
            if (role && role->pos() < kFirstEnemySlot && !role->IsLive()) ++n;
        return n;
    }

    // FightHost
    std::unique_ptr<rules::FightActionPlayer> newPlayer(rules::FightActionPtr record, bool) override {
        return std::make_unique<rules::FightOutAction>(std::move(record), *this);
    }
    void EndFight(bool win) override {
        if (!won_) won_ = win;
    }
    void updateTimeOut() override {
        if (own_ == OwnCasts::SkillAi) {
            ai_->Update(kAiSkipTickMs);
            return;
        }
        // Watched, the action about to play takes its time on the fight's clock, its hits halfway through: the AI's
        // ticks and the player's looks until then see the fight as it stands before it.
        const auto& record = *rounds_.currAction->actionInfo;
        const bool own = record.attackerpos < kFirstEnemySlot;
        actionMs_ = record.bManualAction || record.bAngerManualAction         ? (own ? kOwnSkillMs : kEnemySkillMs)
                    : walksToStrike(record, rounds_.currAction->attackerRole) ? kWalkingActionMs
                                                                              : kStandingActionMs;
        watchUntil(clock_ + actionMs_ * kHitsAt);
    }
    bool autoFight() const override { return own_ == OwnCasts::SkillAi; }
    std::optional<double> atkSuppress(bool attackerSide, bool targetSide) override {
        if (!suppressed_) return std::nullopt;
        return suppression(attackerSide, targetSide).atk;
    }
    double bufRateSuppress(bool attackerSide, bool targetSide) override {
        return suppressed_ ? suppression(attackerSide, targetSide).bufRate : 0;
    }

    // FightPlaybackHost
    rules::FightRoleManager& roleManager() override { return grid_; }
    rules::FightRoundManager& roundManager() override { return rounds_; }
    const rules::FightBeginInfo* description() const override { return &info_; }
    void OnActionEnd() override {
        // The rest of a watched action, after its hits have given anger: what the AI and the thumb queue now runs
        // right after it, before the next normal turn.
        if (own_ == OwnCasts::Taps && rounds_.currAction) {
            clock_ += actionMs_;
            watchUntil(clock_);
        }
        rounds_.OnActionEnd();
    }
    rules::FightRole* addNewRole(int roleId, int slot, rules::FightRole* copyFrom,
                                 std::optional<double> percent) override {
        // Only summons join a battle: a summoned fighter copies its summoner's attributes.
        if (!copyFrom || slot < 0 || slot >= rules::FightRoleManager::kSlots) return nullptr;
        auto info = rules::summonedRecord(roleId, slot, *copyFrom->logicInfo, percent.value_or(100));
        return info ? grid_.addNewRoleIntoFight(info) : nullptr;
    }

private:
    data::Suppression suppression(bool attackerSide, bool targetSide) const {
        return data::ClimbRuleConfigure().suppress(grid_.fighttype, suppressed_->stage, suppressed_->ratio,
                                                   attackerSide, targetSide);
    }

    /// Whether a fighter's normal attack, as the fight screen shows it, walks him up to his target and back: a
    /// counter is struck where he stands.
    static bool walksToStrike(const rules::FightActionRecord& record, const rules::FightRole* role) {
        if (!role || record.bBackAttack.value_or(false)) return false;
        const auto* row = rules::SkillDisplay::rowFor(role->normalAttackSkillID.value_or(0), role->image, true);
        return row && rules::SkillDisplay(*row).remote() == 0;
    }

    /// The watched fight's clock runs on to the time given: the AI ticks and the player looks at his bar, each at
    /// its own pace, in the order they come.
    void watchUntil(double until) {
        for (;;) {
            const double next = std::min(nextTick_, nextLook_);
            if (next > until) return;
            if (nextTick_ <= nextLook_) {
                ai_->Update(kWatchedAiTickMs);
                nextTick_ += kWatchedAiTickMs;
            } else {
                // The bar counts the own cooldowns down in the fight's time, as the AI counts the enemy's.
                ai_->updateSelfSkillCD(next - lastLook_);
                lastLook_ = next;
                tapReadyIcons();
                nextLook_ += kLookMs;
            }
        }
    }

    /// The player's look at his bar: the lit icons (alive, cooled down, unbanned, none queued, the team's anger
    /// enough) are tapped in turn, from the icon after the one tapped last, left to right along the bar: the player
    /// spreads the team's anger over the heroes rather than spending it all on the first icon. A fighter summoned
    /// during the fight has no icon.
    void tapReadyIcons() {
        const std::size_t n = bar_.size();
        for (std::size_t k = 1; k <= n; ++k) {
            const std::size_t at = (lastTapped_ + k) % n;
            rules::FightRole* hero = grid_.GetRoleByGirdIndex(bar_[at]);
            if (hero && hero->IsLive() && hero->GetSummoned() == 0 && rounds_.AddManualAction(*hero, true))
                lastTapped_ = at;
        }
    }

    rules::FightRoleManager grid_;
    rules::FightRoundManager rounds_;
    rules::FightBeginInfo info_;
    std::unique_ptr<rules::FightAI> ai_;
    std::optional<bool> won_;
    StateChanges changes_;
    OwnCasts own_;
    std::optional<PowerRatio> suppressed_;
    /// The own fighters' slots in the order of their icons on the bar, and the place of the icon tapped last.
    std::vector<int> bar_;
    std::size_t lastTapped_ = std::size_t(-1);
    /// The watched fight's clock (ms of the fight's time from the AI's start), the length of the action playing,
    /// and when the AI ticks and the player looks at his bar next.
    double clock_ = kOpeningMs, actionMs_ = kWalkingActionMs;
    double nextTick_ = kWatchedAiTickMs, nextLook_ = kOpeningMs, lastLook_ = 0;
};

template <class T>
std::optional<std::vector<T>> listOrNone(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list;
}

s2c::BattleRoundAction actionOf(const rules::FightActionRecord& record, const StateChanges& changes) {
    s2c::BattleRoundAction action;
    action.type = record.bManualAction || record.bAngerManualAction           ? kManualSkill
                  : record.isbackAttack || record.bBackAttack.value_or(false) ? kCounter
                  : record.triggerType.value_or(0) != 0                       ? kTriggered
                                                                              : kAttack;
    action.fromPos = record.attackerpos;
    if (record.skillid.skillId != 0)
        action.skill = std::vector<c2s::FightSkillRecord>{{record.skillid.skillId, record.skillid.level}};
    std::vector<s2c::BattleRoundTarget> targets;
    for (const auto& hit : record.targetlist.value_or(std::vector<rules::FightTargetResult>{})) {
        s2c::BattleRoundTarget target;
        target.position = hit.targetpos;
        target.effectType = hit.effect;
        target.effectValue = float(hit.hurt);
        if (hit.activeEffect != 0)
            target.activeEffect =
                std::vector<s2c::BattleEffectRecord>{{hit.activeEffect, float(hit.activeEffectValue)}};
        if (hit.passiveEffect != 0)
            target.passiveEffect =
                std::vector<s2c::BattleEffectRecord>{{hit.passiveEffect, float(hit.passiveEffectValue)}};
        if (hit.isExtra) target.isExtra = true;
        std::vector<s2c::BattleNewState> states;
        for (const auto& buff : record.buffList)
            if (buff.targetpos == hit.targetpos) states.push_back({buff.bufferId, buff.bufferLevel, buff.frompos});
        if (!states.empty()) target.newState = std::move(states);
        targets.push_back(std::move(target));
    }
    action.target = std::move(targets);
    if (const auto* after = changes.ofAction(record)) {
        action.stateCycle = listOrNone(after->ticks);
        action.lostState = listOrNone(after->ended);
    }
    return action;
}

/// The actions by round, in play order, each round with the ticks and ends of its turn.
std::vector<s2c::BattleRound> roundsOf(const QKArray<rules::FightActionPtr>& actions, const StateChanges& changes) {
    std::map<int, s2c::BattleRound> byRound;
    for (const auto& record : actions) {
        if (!record || record->unExecute) continue;
        auto& round = byRound[record->roundIndex];
        if (!round.action) round.action.emplace();
        round.action->push_back(actionOf(*record, changes));
    }
    // A round's turn is shown only when another round follows: a turn that ended the battle gets an empty round.
    if (const int last = changes.lastRound(); last > 0 && !byRound.empty() && last >= byRound.rbegin()->first)
        byRound[last + 1].action.emplace();
    for (auto& [index, round] : byRound)
        if (const auto* turn = changes.ofRound(index)) {
            round.stateCycle = listOrNone(turn->ticks);
            round.lostState = listOrNone(turn->ended);
        }
    std::vector<s2c::BattleRound> rounds;
    for (auto& [index, round] : byRound) rounds.push_back(std::move(round));
    return rounds;
}

/// The damage each side dealt: hit points taken from the other side's fighters, by hits and by the ticks of the
/// buffs its hits gave.
std::pair<int, int> hurtOf(const std::vector<s2c::BattleRound>& rounds) {
    double own = 0, enemy = 0;
    const auto onOwnSide = [](int pos) { return pos < kFirstEnemySlot || pos == kOwnPetSlot; };
    const auto dealt = [&](int from, int at, double value) {
        if (value < 0 && onOwnSide(from) != onOwnSide(at)) (onOwnSide(from) ? own : enemy) += -value;
    };
    std::map<std::pair<int, int>, int> givers;  // (holder, buff) -> the fighter whose hit gave it
    const auto ticked = [&](const std::vector<s2c::BattleStateCycle>& ticks) {
        for (const auto& tick : ticks) {
            const int at = tick.position.value_or(0);
            const auto giver = givers.find({at, tick.stateId.value_or(0)});
            if (giver != givers.end()) dealt(giver->second, at, tick.effectValue.value_or(0));
        }
    };
    for (const auto& round : rounds) {
        for (const auto& action : round.action.value_or(std::vector<s2c::BattleRoundAction>{})) {
            for (const auto& target : action.target.value_or(std::vector<s2c::BattleRoundTarget>{})) {
                const int at = target.position.value_or(0);
                dealt(action.fromPos.value_or(0), at, target.effectValue.value_or(0));
                for (const auto& state : target.newState.value_or(std::vector<s2c::BattleNewState>{}))
                    givers[{at, state.stateId.value_or(0)}] = state.fromPos.value_or(0);
            }
            ticked(action.stateCycle.value_or(std::vector<s2c::BattleStateCycle>{}));
        }
        ticked(round.stateCycle.value_or(std::vector<s2c::BattleStateCycle>{}));
    }
    return {int(std::floor(own)), int(std::floor(enemy))};
}

s2c::BATTLE_REPLAY replayMessage(const Battle& battle) {
    const auto& s = battle.start;
    const s2c::FightBeginRecord begin{s.fighttype, s.rolelist,        s.angerSelf,          s.angerEnemy, s.index,
                                      s.total,     s.myBattlearrayId, s.enemyBattlearrayId, s.suppress};
    return s2c::BATTLE_REPLAY{begin, s2c::BattleRoundMsg{battle.attackerWon, battle.rounds}};
}

}  // namespace

s2c::HeroRecord castHeroRecord(Server& server, const CastHero& h, std::int64_t gmid) {
    s2c::HeroRecord r;
    r.id = h.hero;
    r.userid = gmid;
    r.level = h.level;
    r.starlevel = h.star;
    // Its skills as a hero of the template starts with them, which it fights with and which weigh in its power as
    // an account's own hero's do.
    r.spellId = heroes::startingSkills(server, h.hero);
    std::vector<s2c::HeroEquipRecord> worn;
    for (int item : h.equipment) worn.push_back(bag::templatePiece(server, item, h.equipLevel, h.equipStar));
    r.equiplist = std::move(worn);
    return r;
}

namespace {

/// A real player's line-up of the heroes weigh(call) weighs for him; nothing for an id that is no player's.
template <class Weigh>
std::optional<Lineup> realLineup(Server& server, std::int64_t playerId, Weigh weigh) {
    auto& db = server.db();
    const auto player = players::find(db, playerId);
    if (!player) return std::nullopt;
    // A player who never chose a head wears the main hero's, as everywhere else that shows it.
    Lineup lineup{
        playerId, player->name, player->useIcon > 0 ? player->useIcon : player->profession, player->frame, {}};
    const auto tables = db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('lineups', 'heroes')");
    if (tables.value_or(0) < 2) return lineup;
    const auto session = Session::detached(server, playerId);
    Call call(server, *session, 0);
    for (auto& m : weigh(call)) {
        if (m.position < 1 || m.position > kCells) continue;
        const auto& r = m.record;
        std::vector<int> worn;
        for (const auto& piece : r.equiplist.value_or(std::vector<s2c::HeroEquipRecord>{}))
            worn.push_back(piece.id.value_or(0));
        lineup.heroes.push_back({r.id.value_or(0), m.position - 1, std::max(1, r.level.value_or(1)),
                                 r.starlevel.value_or(0), std::move(worn), r, std::move(m.leadingSpells),
                                 std::move(m.strength)});
    }
    return lineup;
}

}  // namespace

std::optional<Lineup> lineupOf(Server& server, std::int64_t playerId) { return lineupOf(server, playerId, 1); }

Lineup lineupOf(Server& server, const CastPlayer& player) {
    Lineup lineup{player.playerId, player.name, player.icon, player.frame, {}};
    // The cast's cells count from 1. The leading role carries the skills a player's main hero of his level has
    // opened, the first of them in use, as a player who never chose another fields him.
    bool led = false;
    for (const CastHero& h : player.lineUp) {
        std::vector<s2c::LeadingSpellRecord> spells;
        if (!led && h.hero == player.leading) {
            led = true;
            const auto& roles = server.rows().table<data::RoleDataColumns>();
            const auto role = roles.find(h.hero);
            spells =
                heroes::openedLeadingSpells(server, h.hero, role != roles.end() ? role->second.quality : 0, h.level);
        }
        lineup.heroes.push_back({h.hero, h.cell - 1, h.level, h.star, h.equipment,
                                 castHeroRecord(server, h, player.playerId * 100 + h.cell), std::move(spells),
                                 std::nullopt});
    }
    return lineup;
}

std::int64_t weightOf(Server& server, const Lineup& lineup) {
    const fight::GameTables tables(server);
    std::vector<int> templates(kCells, 0);
    for (const LineupHero& h : lineup.heroes)
        if (h.cell >= 0 && h.cell < kCells) templates[std::size_t(h.cell)] = h.roleId;
    // Each hero as the fight weighs him: his strength when the line-up carries it, else his record with the main
    // hero's chosen skill, whose power is his as much as his attributes are.
    std::int64_t weight = 0;
    for (const LineupHero& h : lineup.heroes)
        weight += h.strength ? h.strength->power
                             : model::strengthOf(h.record, fight::chosenOf(h.leadingSpells), templates).power;
    return weight;
}

std::int64_t powerOf(Server& server, const CastPlayer& player) {
    return server.world().castPower(player.playerId, [&] { return weightOf(server, lineupOf(server, player)); });
}

std::optional<Lineup> lineupOf(Server& server, std::int64_t playerId, int strategyType) {
    if (const CastPlayer* member = cast(server).player(playerId)) return lineupOf(server, *member);
    return realLineup(server, playerId, [&](Call& call) { return fight::weighedLineup(call, strategyType); });
}

std::optional<Lineup> lineupOf(Server& server, std::int64_t playerId, int strategyType,
                               const fight::Placement& placement) {
    if (cast(server).player(playerId)) return std::nullopt;
    return realLineup(server, playerId,
                      [&](Call& call) { return fight::weighedLineup(call, strategyType, placement); });
}

std::vector<s2c::FightRoleRecord> fightersOf(Server& server, const Lineup& lineup, bool enemySide) {
    std::vector<s2c::FightRoleRecord> out;
    std::vector<int> templates(kCells, 0);
    for (const LineupHero& h : lineup.heroes)
        if (h.cell >= 0 && h.cell < kCells) templates[std::size_t(h.cell)] = h.roleId;
    const fight::GameTables tables(server);
    for (const LineupHero& h : lineup.heroes) {
        if (h.cell < 0 || h.cell >= kCells) continue;
        const int slot = h.cell + (enemySide ? kFirstEnemySlot : 0);
        const auto& content = server.config().content;
        if (auto fighter = h.strength ? fight::hero(content, h.record, slot, *h.strength, h.leadingSpells)
                                      : fight::hero(content, h.record, slot, h.leadingSpells, templates))
            out.push_back(*fighter);
    }
    return out;
}

void challenge(Call& call, int fighttype, const Lineup& enemy) {
    fight::beginFight(call, fighttype, fight::playerLineUp(call), fightersOf(call.server, enemy, true));
}

Battle computeBattle(Server& server, int fighttype, const Lineup& attacker, const Lineup& defender,
                     std::uint64_t seed) {
    Battle battle;
    battle.start.fighttype = fighttype;
    auto fighters = fightersOf(server, attacker, false);
    for (auto& f : fightersOf(server, defender, true)) fighters.push_back(std::move(f));
    battle.start.rolelist = std::move(fighters);
    battle.start.angerSelf = 0;
    battle.start.angerEnemy = 0;
    {
        const fight::GameTables tables(server);
        Random dice(seed);
        Computation fight(dice, rules::toBeginInfo(battle.start));
        battle.attackerWon = fight.run();
        battle.rounds = roundsOf(fight.actions(), fight.stateChanges());
    }
    auto& result = battle.result;
    result.win = battle.attackerWon;
    result.atkName = attacker.name;
    result.defName = defender.name;
    const auto [ownHurt, enemyHurt] = hurtOf(battle.rounds);
    result.atkHurt = ownHurt;
    result.defHurt = enemyHurt;
    result.atkIcon = attacker.icon;
    result.atkHeadPicFrame = attacker.frame;
    result.defIcon = defender.icon;
    result.defHeadPicFrame = defender.frame;
    battle.id = keepBattle(server, 0, replayMessage(battle), result);
    return battle;
}

IconHeroes iconHeroesOf(Server& server, std::int64_t account, const s2c::FIGHT_BEGIN& begin) {
    IconHeroes icons;
    for (const auto& fighter : begin.rolelist.value_or(std::vector<s2c::FightRoleRecord>{})) {
        const int slot = fighter.posindex.value_or(-1);
        if (slot < 0 || slot >= kCells) continue;
        const auto row = server.db().query("SELECT gmid, quality FROM heroes WHERE account = ? AND hero = ?",
                                           {account, std::int64_t{fighter.roleId.value_or(0)}});
        if (!row.empty()) icons[slot] = rules::IconHero{int(asInt(row[0][1])), asInt(row[0][0])};
    }
    return icons;
}

FightOutcome computeFight(Server& server, const s2c::FIGHT_BEGIN& begin, std::uint64_t seed, OwnCasts own,
                          std::optional<PowerRatio> suppressed, const IconHeroes& icons) {
    const fight::GameTables tables(server);
    Random dice(seed);
    Computation fight(dice, rules::toBeginInfo(begin), own, suppressed, icons, seed);
    FightOutcome outcome;
    outcome.won = fight.run();
    outcome.fallen = fight.fallen();
    outcome.rounds = fight.round();
    return outcome;
}

void showBattle(Call& call, const Battle& battle) {
    call.push(battle.start);
    const std::size_t packets =
        std::max<std::size_t>(1, (battle.rounds.size() + kRoundsPerPacket - 1) / kRoundsPerPacket);
    for (std::size_t p = 0; p < packets; ++p) {
        s2c::ROUNDS_BATTLE packet;
        const auto from = battle.rounds.begin() + std::ptrdiff_t(std::min(battle.rounds.size(), p * kRoundsPerPacket));
        const auto to =
            battle.rounds.begin() + std::ptrdiff_t(std::min(battle.rounds.size(), (p + 1) * kRoundsPerPacket));
        packet.rounds = std::vector<s2c::BattleRound>(from, to);
        packet.totle = int(packets);
        packet.win = battle.attackerWon;
        call.push(packet);
    }
    call.push(battle.result);
}

std::optional<s2c::BATTLE_REPLAY> replayOf(Server& server, std::int64_t battleId) {
    return keptBattle(server, battleId, 0);
}

bool tellReplay(Call& call, std::int64_t battleId, std::int64_t account) {
    const auto battle = keptBattle(call.server, battleId, account);
    if (!battle) return false;
    call.push(*battle);
    if (const auto result = keptResult(call.server, battleId)) call.push(*result);
    return true;
}

}  // namespace nf::server::world
