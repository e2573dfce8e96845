/*
 * Keeps two separate sets of data about the guild war's lines: the guild's own line-up, filled by
 * storeLines, and the record of a match, filled by resetFightRecordInfo. Each call replaces its
 * whole set, and the getters hand out views into it, so what a caller holds changes with the next
 * fill or clear(). Callers number lines from 1, and slot() turns that into an array index. Only
 * the line-up has a loaded flag; match getters simply give empty lists before a record arrives.
 */
#include "game/features/guild_wars/BattleLineStore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/Game.h"
#include "framework/core/QKArray.h"
#include "game/common/MessageLists.h"
#include "game/features/guild/FactionManager.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {
namespace {

MatchMember matchMemberOf(const s2c::BattleSlot& slot, std::int64_t eliteId) {
    const std::int64_t id = slot.playerId.value_or(0);
    // An eliteId of 0 means that no leader is named, so it must not match a slot whose id is
    // missing and reads as 0.
    return {.playerId = id,
            .name = slot.name.value_or(""),
            .profession = slot.profession.value_or(0),
            .useIcon = slot.useIcon.value_or(0),
            .power = slot.power.value_or(0),
            .headPicFrame = slot.headPicFrame.value_or(0),
            .isLeader = eliteId != 0 && eliteId == id};
}

// Slots without a player are left out, so a position in the result isn't the slot's position in
// the message. No team gives an empty line.
std::vector<MatchMember> matchLine(const s2c::BattleTeam* team) {
    std::vector<MatchMember> out;
    if (!team) return out;
    for (const auto& slot : listOf(team->battleInfo))
        if (slot.playerId.value_or(0) != 0) out.push_back(matchMemberOf(slot, team->eliteId.value_or(0)));
    return out;
}

}  // namespace

std::size_t BattleLineStore::slot(int line) {
    if (line < 1 || line > kLineCount) throw std::out_of_range("battle line " + std::to_string(line));
    return static_cast<std::size_t>(line - 1);
}

// Dropping loaded_ makes the line-up getters answer "not known" again instead of "empty". The
// chosen fight order is kept.
void BattleLineStore::clear() {
    loaded_ = false;
    for (auto& m : members_) m.clear();
    elites_ = {};
    for (auto& a : attackers_) a.clear();
    for (auto& d : defenders_) d.clear();
    for (auto& f : fights_) f.clear();
    attacker_ = defender_ = {};
}

void BattleLineStore::storeLines(const std::vector<s2c::BattleTeam>& lines) {
    for (int line = 1; line <= kLineCount; ++line) {
        auto& members = members_[slot(line)];
        auto& elite = elites_[slot(line)];
        members.clear();
        elite.reset();
        // A line past the end of the message has just been emptied and stays so; nothing of the
        // former line-up survives.
        if (std::size_t(line) > lines.size()) continue;
        const s2c::BattleTeam& team = lines[slot(line)];
        const std::int64_t eliteId = team.eliteId.value_or(0);
        for (const auto& s : listOf(team.battleInfo)) {
            const std::int64_t id = s.playerId.value_or(0);
            if (id == 0) continue;
            members.push_back(LineMember{id, s.name.value_or(""), s.profession.value_or(0), s.power.value_or(0),
                                         s.headPicFrame.value_or(0)});
            // The elite is a copy of a member standing in the line. An eliteId that matches nobody
            // there leaves it unset, and 0 can't match because empty slots were skipped above.
            if (id == eliteId) elite = members.back();
        }
    }
    // Set even for an empty message: the line-up is then known to be empty, which the getters tell
    // apart from not loaded.
    loaded_ = true;
}

const std::vector<LineMember>* BattleLineStore::getMemberDataByIndex(int line) const {
    return loaded_ ? &members_[slot(line)] : nullptr;
}

// The outer optional is empty while no line-up is loaded; the inner one is empty when the line has
// no elite. Test them in that order.
std::optional<std::optional<LineMember>> BattleLineStore::getLeaderDataByIndex(int line) const {
    if (!loaded_) return std::nullopt;
    return elites_[slot(line)];
}

std::vector<LineMember> BattleLineStore::getUnSignupMemberData() const {
    std::vector<LineMember> out;
    auto* faction = Game::current().find<guild::FactionManager>();
    if (!faction) return out;
    // Looks through all the lines, since a member may stand in any of them. With no line-up stored
    // nobody is found, and the whole guild is returned.
    const auto standing = [this](std::int64_t id) {
        return std::ranges::any_of(members_, [id](const auto& line) {
            return std::ranges::any_of(line, [id](const LineMember& m) { return m.playerId == id; });
        });
    };
    for (const guild::GuildMemberInfo& m : faction->getMemberInfo())
        if (!standing(m.playerId)) out.push_back({m.playerId, m.name, m.profession, m.power, m.headPicFrame});
    return out;
}

void BattleLineStore::resetFightRecordInfo(const std::vector<s2c::BattleTeam>& teams,
                                           const std::vector<s2c::GuildWarFight>& fights) {
    for (std::size_t i = 0; i < 2 * kLineCount; ++i) {
        // The message lists all attacking lines first, then the defending ones: with 3 lines,
        // index 4 is the defenders' second. A team that isn't sent clears its line.
        const s2c::BattleTeam* team = i < teams.size() ? &teams[i] : nullptr;
        (i < kLineCount ? attackers_[i] : defenders_[i - kLineCount]) = matchLine(team);
    }
    std::array<QKArray<LineFight>, kLineCount> lines;
    for (const auto& f : fights) {
        const int team = f.team.value_or(0);
        if (team < 0 || team >= kLineCount) continue;  // a fight of no line of ours
        // The winner stays optional, so a fight without one isn't mistaken for a win by player 0.
        lines[std::size_t(team)].pushBack({.team = team,
                                           .scene = f.scene.value_or(0),
                                           .index = f.index.value_or(0),
                                           .atkPlayerId = f.atkPlayerId.value_or(0),
                                           .defPlayerId = f.defPlayerId.value_or(0),
                                           .winPlayerId = f.winPlayerId,
                                           .replayId = f.replayId.value_or(0)});
    }
    const bool byScene = order_ == FightOrder::Scene;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        // The order set at this moment is baked into the stored lists; a change of order_ shows
        // only after the next call.
        lines[i].sort([byScene](const LineFight& a, const LineFight& pivot) {
            return byScene ? a.scene < pivot.scene : a.index < pivot.index;
        });
        fights_[i].assign(lines[i].begin(), lines[i].end());
    }
}

const std::vector<LineFight>& BattleLineStore::getTeamInfoByIndex(int line) const { return fights_[slot(line)]; }
const std::vector<MatchMember>& BattleLineStore::getAtkMemberInfo(int line) const { return attackers_[slot(line)]; }
const std::vector<MatchMember>& BattleLineStore::getDefMemberInfo(int line) const { return defenders_[slot(line)]; }

void BattleLineStore::setGuildDataInfo(GuildHeader attacker, GuildHeader defender) {
    attacker_ = std::move(attacker);
    defender_ = std::move(defender);
}

LineProgress BattleLineStore::lineAt(int line, int runningFight, int secondsLeft) const {
    int before = 0;  // fights of the lines before this one
    for (int l = 1; l < line; ++l) before += static_cast<int>(fights_[slot(l)].size());
    const int through = before + static_cast<int>(fights_[slot(line)].size());
    if (through < runningFight) return {true, through - before, secondsLeft};
    return {false, before < runningFight ? runningFight - before : 0, secondsLeft};
}

}  // namespace nf::guild_wars
