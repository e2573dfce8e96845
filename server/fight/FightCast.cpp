/*
 * Turns table rows and an account's hero records into the fighter records of a fight description,
 * then stores and sends that description. Templates and NPCs go from readTable through find to
 * record, while owned heroes are first weighed as a team in weighedLineup and then pass through
 * hero, which uses the weighed attributes in place of the template's. Line-ups count positions
 * from 1 to 9, but fighters stand on slots counted from 0: own side 0-8, enemies 9-17, the pet 18.
 * The weighing relies on scope objects (GameTables, TeamSources, WeighedTeam) that are never
 * passed to strengthOf, so they must be built before it runs and stay alive until it is done.
 */
#include "fight/FightCast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include "Server.h"
#include "assist/Assists.h"
#include "common/ContentRows.h"
#include "fight/FightStore.h"
#include "fight/TeamSources.h"
#include "game/data/StringUtil.h"
#include "game/data/TableFile.h"
#include "game/model/CardRole.h"
#include "game/model/HeroStrength.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "messages/heroes.h"
#include "pets/PetStore.h"
#include "pets/Pets.h"
#include "tables/NPCDataColumns.h"

namespace nf::server::fight {

namespace {

constexpr int kCells = 9;
constexpr int kMainLineUp = 1;
using Cell = std::variant<long long, double, std::string>;
using Row = std::map<std::string, Cell>;

// Opens and parses the whole table file on each call and keeps nothing between calls, so a caller
// that needs several rows should hold on to the result.
std::vector<Row> readTable(const std::filesystem::path& content, const std::string& name) {
    std::ifstream in(content / "tables" / (name + ".nft"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<Row> rows;
    // A missing file and an empty one both end here with no rows, so callers see the same outcome
    // as for an unknown id and the parser never gets empty input.
    if (bytes.str().empty()) return rows;
    data::TableReader reader(name, bytes.str());
    for (std::size_t r = 0; r < reader.rowCount(); ++r) {
        Row row;
        // The reader hands out its values in sequence, so each column has to be read once, in
        // order and with the call for its type; skipping one would shift the cells after it.
        for (const auto& column : reader.columns()) {
            switch (column.type) {
                case data::ColumnType::Int:
                    row[column.name] = (long long)reader.readInt();
                    break;
                case data::ColumnType::Long:
                    row[column.name] = reader.readLong();
                    break;
                case data::ColumnType::Num:
                    row[column.name] = reader.readNum();
                    break;
                case data::ColumnType::Text:
                    row[column.name] = reader.readText();
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Never fails: an absent column gives 0, a double loses its fraction (2.9 becomes 2), and text is
// read up to its first non-digit, so "12x" is 12 and "x" is 0. A 0 therefore does not prove that
// the column exists.
long long number(const Row& row, const std::string& column) {
    const auto it = row.find(column);
    if (it == row.end()) return 0;
    if (const auto* i = std::get_if<long long>(&it->second)) return *i;
    if (const auto* d = std::get_if<double>(&it->second)) return (long long)*d;
    return std::atoll(std::get<std::string>(it->second).c_str());
}

// A cell that is not text goes through number first, so a double column comes back as its whole
// part only.
std::string text(const Row& row, const std::string& column) {
    const auto it = row.find(column);
    if (it == row.end()) return "";
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::to_string(number(row, column));
}

// The result points into rows, so the caller must keep that vector alive and unchanged while using
// it. With duplicate ids the first row wins.
const Row* find(const std::vector<Row>& rows, long long id) {
    for (const Row& row : rows)
        if (number(row, "id") == id) return &row;
    return nullptr;
}

/// "id_value|id_value" as a map.
std::map<int, double> pairs(const std::string& textValue) {
    std::map<int, double> out;
    std::stringstream in(textValue);
    std::string piece;
    while (std::getline(in, piece, '|')) {
        const auto cut = piece.find('_');
        if (cut == std::string::npos) continue;
        // "1_500|4_25" becomes {1: 500, 4: 25}. A piece without an underscore was skipped above,
        // and a repeated id keeps its last value.
        out[std::atoi(piece.substr(0, cut).c_str())] = std::atof(piece.substr(cut + 1).c_str());
    }
    return out;
}

// Each listed skill gets the same level. Zero, empty and non-numeric pieces are dropped, so
// "101,0,102" gives two records.
std::vector<c2s::FightSkillRecord> passives(const std::string& list, int level) {
    std::vector<c2s::FightSkillRecord> out;
    std::stringstream in(list);
    std::string piece;
    while (std::getline(in, piece, ','))
        if (const int id = std::atoi(piece.c_str()); id != 0) out.push_back({id, level});
    return out;
}

// The common last step for heroes, NPCs and the pet. typeId is 1 for heroes and the pet and 2 for
// NPCs; the slot is taken as given, without a range check.
s2c::FightRoleRecord record(int slot, int typeId, int id, int level, const std::map<int, double>& attrs, int skill,
                            int skillLevel, std::vector<c2s::FightSkillRecord> passiveList) {
    s2c::FightRoleRecord r;
    r.posindex = slot;
    r.typeid_ = typeId;
    r.roleId = id;
    r.level = level;
    std::vector<s2c::FightAttrRecord> list;
    for (const auto& [attr, value] : attrs) list.push_back({attr, float(value)});
    r.attr = list;
    // Attribute 1 is the hit points, the same id that setBlood writes. Without it the fighter's
    // maximum is 0.
    const auto hp = attrs.find(1);
    r.maxhp = float(hp == attrs.end() ? 0 : hp->second);
    r.spellId = c2s::FightSkillRecord{skill, skillLevel};
    r.passiveskill = std::move(passiveList);
    return r;
}

/// The team passive that fires a pet's skill: the skill row of type 7 on the own side's attack count (trigger type
/// 10) whose triggered skill it is; 0 when the content has none.
int teamAttackOf(const std::filesystem::path& content, int skill) {
    constexpr int kPassiveType = 7, kOwnSideCount = 10;
    for (const Row& row : readTable(content, "SkillBaseData"))
        if (number(row, "type") == kPassiveType && number(row, "trigger_hurtType") == kOwnSideCount &&
            number(row, "triggerSkill") == skill)
            return int(number(row, "id"));
    return 0;
}

/// The pet serving the main line-up on its slot: its template, its quality where a hero has hit points, and what
/// its breakthrough gives for attributes, with the last skill its quality has learnt and the team passive that
/// casts it.
std::optional<s2c::FightRoleRecord> mainPet(Call& call) {
    // Slot 18 is the first one after the two sides' cells (0-8 and 9-17), so the pet never shares
    // a slot with a fighter.
    constexpr int kMainLineup = 1, kPetSlot = 18;
    const auto pet = pets::servingPet(call, kMainLineup);
    if (!pet) return std::nullopt;
    const auto& t = pets::tables(call.server);
    const auto* step = t.step(pet->quality, pet->templateId, pet->star);
    const auto row = t.pets.find(pet->templateId);
    if (!step || row == t.pets.end()) return std::nullopt;
    std::map<int, double> attrs;
    // Each product is rounded down on its own before it is added: 105 at a growth of 1.5 gives
    // 157, not 157.5.
    for (const auto& [attr, value] : pairs(row->second.team_attribute))
        attrs[attr] += std::floor(value * step->star_team_growth);
    const std::string& skills = step->effect_id;
    // For "11,12,13" the last comma leads to 13. Without a comma the whole string is read, and an
    // empty one gives skill 0.
    const auto cut = skills.rfind(',');
    const int skill = std::atoi(skills.c_str() + (cut == std::string::npos ? 0 : cut + 1));
    std::vector<c2s::FightSkillRecord> team;
    if (const int passive = teamAttackOf(call.server.config().content, skill); passive != 0)
        team.push_back({passive, 1});
    auto r = record(kPetSlot, 1, pet->templateId, 1, attrs, skill, 1, std::move(team));
    // Must come after record, which has already filled maxhp from attribute 1; the pet carries its
    // quality there instead.
    r.maxhp = float(pet->quality);
    return r;
}

}  // namespace

std::optional<s2c::FightRoleRecord> hero(const std::filesystem::path& content, int roleId, int slot, int level) {
    const auto rows = readTable(content, "RoleData");
    const Row* row = find(rows, roleId);
    if (!row) return std::nullopt;
    std::map<int, double> attrs = pairs(text(*row, "attribute"));
    // Growth counts the levels above the first, so level 1 adds nothing. A base of 500 with a step
    // of 20 is 680 at level 10. An attribute named only in level_up starts from 0.
    for (const auto& [attr, step] : pairs(text(*row, "level_up"))) attrs[attr] += step * (level - 1);
    return record(slot, 1, roleId, level, attrs, int(number(*row, "skill")), 1,
                  passives(text(*row, "passive_skill"), 1));
}

GameTables::GameTables(Server& server) : entered_(&server.tables()) {}

// Keeps one entry per record in the same order, unchosen ones included; a record without a spell
// becomes skill 0 at level 0 instead of being dropped.
std::vector<model::LeadingSpell> chosenOf(const std::vector<s2c::LeadingSpellRecord>& spells) {
    std::vector<model::LeadingSpell> out;
    for (const auto& s : spells)
        out.push_back({{s.spellId ? s.spellId->skillId.value_or(0) : 0, s.spellId ? s.spellId->level.value_or(0) : 0},
                       s.choice.value_or(false)});
    return out;
}

namespace {

/// The record's level of a skill, 1 when it names none.
int skillLevel(const s2c::HeroRecord& record, int skill) {
    // A stored level below 1 is raised to 1, so a skill always has a usable level whether or not
    // the record lists it.
    for (const auto& s : record.spellId.value_or(std::vector<s2c::HeroSkillRecord>{}))
        if (s.skillId.value_or(0) == skill) return std::max(1, s.level.value_or(1));
    return 1;
}

}  // namespace

std::optional<s2c::FightRoleRecord> hero(const std::filesystem::path& content, const s2c::HeroRecord& h, int slot,
                                         const std::vector<s2c::LeadingSpellRecord>& leadingSpells,
                                         const std::vector<int>& lineup) {
    return hero(content, h, slot, model::strengthOf(h, chosenOf(leadingSpells), lineup), leadingSpells);
}

// The template row supplies only the skill and the list of passives here; the attributes come
// wholly from strength. A missing row still yields nothing, even for a hero already weighed.
std::optional<s2c::FightRoleRecord> hero(const std::filesystem::path& content, const s2c::HeroRecord& h, int slot,
                                         const model::HeroStrength& strength,
                                         const std::vector<s2c::LeadingSpellRecord>& leadingSpells) {
    const int roleId = h.id.value_or(0);
    const auto rows = readTable(content, "RoleData");
    const Row* row = find(rows, roleId);
    if (!row) return std::nullopt;
    int skill = int(number(*row, "skill"));
    int level = skillLevel(h, skill);
    // The first chosen record with a real skill id wins, and its level comes from that record
    // rather than from the hero's own skill list. If none qualifies, the template's skill and
    // level stand.
    for (const auto& spell : leadingSpells)
        if (spell.choice.value_or(false) && spell.spellId && spell.spellId->skillId.value_or(0) != 0) {
            skill = *spell.spellId->skillId;
            level = std::max(1, spell.spellId->level.value_or(1));
            break;
        }
    // The level 1 that passives fills in is only a placeholder: each passive is listed again at
    // the level the hero's record holds for it.
    std::vector<c2s::FightSkillRecord> passiveList;
    for (const auto& p : passives(text(*row, "passive_skill"), 1))
        passiveList.push_back({p.skillId, skillLevel(h, p.skillId.value_or(0))});
    auto fighter = record(slot, 1, roleId, std::max(1, h.level.value_or(1)), strength.attributes, skill, level,
                          std::move(passiveList));
    // An empty map leaves the field unset instead of filling it with an empty string.
    const auto text = [](const std::map<int, double>& rates) {
        return rates.empty() ? std::nullopt : std::optional(data::GetStringByTbl(rates));
    };
    fighter.immune = text(strength.immune);
    fighter.effectActive = text(strength.effectActive);
    fighter.effectPassive = text(strength.effectPassive);
    return fighter;
}

std::optional<s2c::FightRoleRecord> npc(const std::filesystem::path& content, int npcId, int slot) {
    const auto rows = readTable(content, "NPCData");
    const Row* row = find(rows, npcId);
    if (!row) return std::nullopt;
    const int level = int(number(*row, "level"));
    // A skill_level of 0, or a missing one, falls back to the NPC's own level: level 30 with
    // skill_level 0 casts at 30. The passives stay at level 1 either way.
    const int skillLevel = int(number(*row, "skill_level"));
    return record(slot, 2, npcId, level, pairs(text(*row, "attribute")), int(number(*row, "skill")),
                  skillLevel > 0 ? skillLevel : level, passives(text(*row, "passive_skill"), 1));
}

std::vector<s2c::FightRoleRecord> targetLineUp(const std::filesystem::path& content, int npcId) {
    // A target that names no fighters of its own is fought by its NPC and the two after it; a training target (an
    // NPC worth no power) stands on every cell of the enemy's side.
    constexpr int kEnemySlots[] = {10, 12, 13};
    std::vector<s2c::FightRoleRecord> out;
    const auto rows = readTable(content, "NPCData");
    const Row* first = find(rows, npcId);
    // Without a row for npcId this branch is skipped, yet the ids after it are still tried below.
    // A row lacking the power column reads as 0 and counts as a training target.
    if (first && number(*first, "power") == 0) {
        for (int slot = 9; slot <= 17; ++slot)
            if (auto e = npc(content, npcId, slot)) out.push_back(*e);
        return out;
    }
    // Target 100 puts NPC 100 on slot 10, 101 on 12 and 102 on 13. An id without a row leaves its
    // slot empty, and if none is found the empty result makes the fight request handler refuse.
    for (int k = 0; k < 3; ++k)
        if (auto e = npc(content, npcId + k, kEnemySlots[k])) out.push_back(*e);
    return out;
}

std::vector<s2c::FightRoleRecord> starterLineUp(const std::filesystem::path& content) {
    // Three heroes on the front and middle cells of the grid.
    std::vector<s2c::FightRoleRecord> out;
    const int slots[] = {3, 0, 4};
    int k = 0;
    for (const Row& row : readTable(content, "RoleData")) {
        // k moves on only when a hero was really built, so skipped rows use up no slot. The first
        // three rows that are not summoned ones take slots 3, 0 and 4 at level 10; a shorter table
        // gives fewer fighters.
        if (k == 3) break;
        if (number(row, "summoned") != 0) continue;
        if (auto h = hero(content, int(number(row, "id")), slots[k], 10)) {
            out.push_back(*h);
            ++k;
        }
    }
    return out;
}

std::vector<WeighedMember> weighedLineup(Call& call, int type, const Placement& placement) {
    std::map<std::int64_t, s2c::HeroRecord> byId;
    for (auto& h : heroes::heroList(call)) byId[h.userid.value_or(0)] = std::move(h);
    const auto templateOf = [&](std::int64_t id) {
        const auto it = byId.find(id);
        return it == byId.end() ? 0 : it->second.id.value_or(0);
    };
    // These pointers lead into byId, so the map must not lose entries or be destroyed before the
    // last loop has copied the records out.
    std::vector<std::pair<int, const s2c::HeroRecord*>> placed;
    std::vector<model::HeroGmId> ids(kCells, 0);
    std::vector<int> templates(kCells, 0);
    for (std::size_t k = 0; k < placement.cells.size() && k < std::size_t(kCells); ++k) {
        const int position = int(k) + 1;
        // A hired hero takes precedence over an id on the same cell. Only his template is noted,
        // so he counts towards bonds but is neither weighed nor returned.
        if (const auto hired = placement.hired.find(position); hired != placement.hired.end()) {
            templates[k] = hired->second;
            continue;
        }
        const auto it = byId.find(placement.cells[k]);
        if (placement.cells[k] == 0 || it == byId.end()) continue;  // a hero no longer owned keeps no place
        ids[k] = placement.cells[k];
        templates[k] = it->second.id.value_or(0);
        placed.emplace_back(position, &it->second);
    }
    if (placed.empty()) return {};
    std::vector<model::HeroGmId> assists;
    std::vector<int> assistTemplates;
    // An assist the account does not own becomes 0 in both lists instead of being left out, which
    // keeps the two aligned by slot.
    for (const std::int64_t id : placement.assists) {
        const int t = templateOf(id);
        assists.push_back(t == 0 ? 0 : id);
        assistTemplates.push_back(t);
    }
    // tables and weighed look unused, but strengthOf depends on them being in scope. They have to
    // be created in this order and live past the loop below; ids is moved away here and must not
    // be read afterwards.
    const GameTables tables(call.server);
    const TeamSources team = teamSourcesOf(call, type, std::move(ids), assists);
    const WeighedTeam weighed(team);
    // Bonds are worked out once for the whole team, from the templates on the cells (hired ones
    // included) and the assists. For a close-friend type, 0 is passed in place of the friend's
    // role.
    const auto linked = model::linkedTemplates(templates, assistTemplates,
                                               model::isCloseFriendType(type) ? 0 : assist::friendRole(call));
    std::vector<WeighedMember> out;
    for (const auto& [position, record] : placed) {
        auto spells = heroes::leadingSpellsOf(call, record->userid.value_or(0));
        auto strength = model::strengthOf(*record, chosenOf(spells), linked, type);
        out.push_back({position, *record, std::move(spells), std::move(strength)});
    }
    return out;
}

std::vector<WeighedMember> weighedLineup(Call& call, int type) {
    Placement placement;
    placement.cells.assign(kCells, 0);
    // Position 1 goes to element 0. Positions outside 1-9 are ignored, which keeps the index
    // within the nine cells; hired stays empty, as a stored line-up is read from the account's own
    // ids.
    for (const auto& [position, id] : lineup::lineUpOf(call, type))
        if (position >= 1 && position <= kCells) placement.cells[std::size_t(position - 1)] = id;
    placement.assists = assist::assistHeroes(call, type);
    return weighedLineup(call, type, placement);
}

std::vector<WeighedMember> weighedEachOnHisOwn(Call& call, const std::function<bool(std::int64_t)>& which) {
    std::vector<WeighedMember> out;
    // Filled only once the first hero matches, so a call that selects nobody builds no tables or
    // team. The order of declaration matters: locals are destroyed in reverse, so weighed goes
    // before the team it was built from, and the tables go last.
    std::optional<GameTables> tables;
    std::optional<TeamSources> team;
    std::optional<WeighedTeam> weighed;
    for (auto& record : heroes::heroList(call)) {
        const auto gmid = record.userid.value_or(0);
        if (gmid == 0 || !which(gmid)) continue;
        if (!weighed) {
            // A type that no line-up has: the account's answers about the hero himself, none about a team.
            constexpr int kNoLineup = 0;
            tables.emplace(call.server);
            team.emplace(teamSourcesOf(call, kNoLineup, {}, {}));
            weighed.emplace(*team);
        }
        auto spells = heroes::leadingSpellsOf(call, gmid);
        auto strength = model::strengthOf(record, chosenOf(spells), {}, 0);
        // Position 0 means that he stands on no cell. The record and spells may be moved only now,
        // after strengthOf has read them.
        out.push_back(WeighedMember{0, std::move(record), std::move(spells), std::move(strength)});
    }
    return out;
}

// An id of 0 gives nothing as well, since weighedEachOnHisOwn skips it before asking the filter.
std::optional<WeighedMember> weighedOnHisOwn(Call& call, std::int64_t gmid) {
    auto one = weighedEachOnHisOwn(call, [gmid](std::int64_t id) { return id == gmid; });
    if (one.empty()) return std::nullopt;
    return std::move(one.front());
}

std::vector<s2c::FightRoleRecord> playerLineUp(Call& call) {
    const auto members = weighedLineup(call, kMainLineUp);
    const auto& content = call.server.config().content;
    std::vector<s2c::FightRoleRecord> out;
    for (const WeighedMember& m : members)
        if (auto r = hero(content, m.record, m.position - 1, m.strength, m.leadingSpells)) out.push_back(std::move(*r));
    // This returns before the pet is added, so starter heroes fight without one. It also applies
    // when heroes are placed but none of their templates has a row.
    if (out.empty()) return starterLineUp(content);
    if (auto pet = mainPet(call)) out.push_back(std::move(*pet));
    return out;
}

// Unlike playerLineUp, this adds no pet and has no starter line-up to fall back on, so callers
// must cope with an empty result.
std::vector<std::pair<std::int64_t, s2c::FightRoleRecord>> typedLineUp(Call& call, int type) {
    const auto& content = call.server.config().content;
    std::vector<std::pair<std::int64_t, s2c::FightRoleRecord>> out;
    for (const WeighedMember& m : weighedLineup(call, type))
        if (auto r = hero(content, m.record, m.position - 1, m.strength, m.leadingSpells))
            out.emplace_back(m.record.userid.value_or(0), std::move(*r));
    return out;
}

long long lineupPower(Call& call) {
    long long power = 0;
    for (const WeighedMember& m : weighedLineup(call, kMainLineUp)) power += m.strength.power;
    return power;
}

double npcLoss(const std::filesystem::path& content, const std::string& cells, const c2s::FIGHT_END_REQUEST& end) {
    std::map<int, double> full;
    // Maximum hit points are rebuilt from the NPC rows and keyed by slot 9-17. Reported fighters
    // on the player's own slots find no entry and are passed over in the loop.
    for (const auto& f : npcLineUp(content, cells)) full[f.posindex.value_or(-1)] = f.maxhp.value_or(0);
    double lost = 0;
    for (const auto& f : end.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{})) {
        const auto it = full.find(f.posindex.value_or(-1));
        if (it == full.end()) continue;
        // With a maximum of 1000, a report of 250.7 left counts as 750 lost, -5 counts as 1000 and
        // 1200 counts as 0, so no fighter adds less than 0 or more than his maximum.
        lost += it->second - std::clamp(std::floor(double(f.currHp.value_or(0))), 0.0, it->second);
    }
    return lost;
}

// maxhp is left alone, so a fighter can enter wounded against his full maximum. A missing
// attribute list or entry is created.
void setBlood(s2c::FightRoleRecord& fighter, double hp) {
    constexpr int kBlood = 1;
    // The fighter's other attributes stay as they are.
    auto& attrs = fighter.attr ? *fighter.attr : fighter.attr.emplace();
    for (auto& a : attrs)
        if (a.id.value_or(0) == kBlood) {
            a.value = float(hp);
            return;
        }
    attrs.push_back({kBlood, float(hp)});
}

void beginFight(Call& call, int fighttype, std::vector<s2c::FightRoleRecord> own,
                std::vector<s2c::FightRoleRecord> enemies) {
    FightStore store(call);
    // The strategy of type 1 is looked up whatever fighttype is, and it is pushed ahead of the
    // description.
    if (auto strategy = store.strategy(1); strategy && strategy->isUse.value_or(false)) {
        s2c::BATTLE_CUSTOM_SKILL both;
        both.atkInfo = *strategy;
        call.push(both);
    }
    s2c::FIGHT_BEGIN begin;
    begin.fighttype = fighttype;
    // Both sides share one list and are told apart only by posindex, so callers must have set the
    // slots already.
    for (auto& e : enemies) own.push_back(std::move(e));
    begin.rolelist = std::move(own);
    begin.angerSelf = 0;
    begin.angerEnemy = 0;
    // Stored before it is sent, so the fight is already pending when the client's end request
    // arrives; that handler refuses a report with no pending fight.
    store.beginFight(begin);
    call.push(begin);
}

std::vector<s2c::FightRoleRecord> npcLineUp(const std::filesystem::path& content, const std::string& cells) {
    // The enemy side of the fight's grid starts at slot 9 (the player's heroes hold 0-8), so cell i is slot 9 + i.
    constexpr int kFirstEnemySlot = 9;
    std::vector<s2c::FightRoleRecord> out;
    // npcCells always returns nine entries, which is what makes the fixed loop below stay in
    // bounds.
    const auto ids = npcCells(cells);
    for (int i = 0; i < kCells; ++i)
        if (const int id = ids[std::size_t(i)]; id > 0)
            if (auto e = npc(content, id, kFirstEnemySlot + i)) out.push_back(*e);
    return out;
}

std::vector<int> npcCells(const std::string& cells) {
    std::vector<int> out;
    std::size_t start = 0;
    // The <= lets an empty string or a trailing comma yield one last empty piece, which reads as
    // 0. For "5,7" start goes 0, 2, 4 and the loop ends with 5 and 7; seven zeros then fill the
    // rest.
    while (start <= cells.size() && out.size() < std::size_t(kCells)) {
        const auto end = std::min(cells.find(',', start), cells.size());
        out.push_back(std::atoi(cells.substr(start, end - start).c_str()));
        start = end + 1;
    }
    out.resize(kCells, 0);
    return out;
}

double npcFullHp(Server& server, int npcId) {
    // The function covers all NPC rows and captures nothing, so its map depends on the content
    // alone and not on the npcId asked for.
    const auto& full = server.rows().made([](const std::filesystem::path& content) {
        std::map<int, double> out;
        for (const auto& [id, r] : server::readTable<data::NPCDataColumns>(content)) {
            // Takes the first pair whatever its id: "1_5000|2_30" gives 5000. record looks for
            // attribute 1 instead, so the two agree on rows that list attribute 1 first.
            const std::string first = r.attribute.substr(0, r.attribute.find('|'));
            const auto sep = first.find('_');
            out[id] = sep == std::string::npos ? 0 : std::atof(first.c_str() + sep + 1);
        }
        return out;
    });
    const auto found = full.find(npcId);
    return found == full.end() ? 0 : found->second;
}

}  // namespace nf::server::fight
