// The hero list of the login road (GET_ROLE) and gaining a hero (OBTAIN_PARTNER). A new character starts with its
// main hero and three starter heroes of the lowest qualities.
#include <algorithm>
#include <map>
#include <string>

#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/ServerTables.h"
#include "fight/FightCast.h"
#include "growth/HeroGrowth.h"
#include "growth/SkyBooks.h"
#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/heroes.h"
#include "tables/LeadingRoleSpellDataColumns.h"
#include "tables/RoleDataColumns.h"
#include "tables/RoleFateDataColumns.h"

namespace nf::server::heroes {

// Every statement is IF NOT EXISTS, so this can run before any access and changes nothing once the
// tables stand. The public entry points that may run first call it themselves; helpers such as
// trainInfo and boundFates do not, and rely on their caller having done so.
void ensureTables(Database& db) {
    // Two keys guard a hero: gmid is its instance id within the account, and UNIQUE (account,
    // hero) allows one copy of each template. insertHero leans on both through INSERT OR IGNORE.
    db.exec(
        "CREATE TABLE IF NOT EXISTS heroes (account INTEGER NOT NULL, gmid INTEGER NOT NULL, hero INTEGER NOT NULL, "
        "level INTEGER NOT NULL, exp INTEGER NOT NULL, quality INTEGER NOT NULL, star INTEGER NOT NULL, "
        "skill_star INTEGER NOT NULL, PRIMARY KEY (account, gmid), UNIQUE (account, hero))");
    // Levels a hero has raised its skills to, and its meridian points.
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_skills (account INTEGER NOT NULL, gmid INTEGER NOT NULL, skill INTEGER NOT "
        "NULL, level INTEGER NOT NULL, PRIMARY KEY (account, gmid, skill))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_acupoints (account INTEGER NOT NULL, gmid INTEGER NOT NULL, position INTEGER "
        "NOT NULL, level INTEGER NOT NULL, breach INTEGER NOT NULL, PRIMARY KEY (account, gmid, position))");
    // The meridian breakthrough clock (the rate after the last attempt) and the main hero's qimen chart.
    db.exec(
        "CREATE TABLE IF NOT EXISTS breach_clock (account INTEGER PRIMARY KEY, last_time INTEGER NOT NULL, "
        "total_rate INTEGER NOT NULL, attempts INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS qimen (account INTEGER PRIMARY KEY, idx INTEGER NOT NULL, level INTEGER NOT NULL)");
    // Fates a hero was bound to with fate charms, until their end (seconds of the server's clock).
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_fates (account INTEGER NOT NULL, hero INTEGER NOT NULL, fate INTEGER NOT "
        "NULL, "
        "end_time INTEGER NOT NULL, PRIMARY KEY (account, hero, fate))");
    // The main hero's skill in use, once the player chose one.
    db.exec("CREATE TABLE IF NOT EXISTS leading_choice (account INTEGER PRIMARY KEY, skill INTEGER NOT NULL)");
}

namespace {

/// Starter heroes of a new character, besides its main hero.
constexpr int kStarterHeroes[] = {33, 27, 21};
/// Instance ids of an account's other heroes: the account id times this, plus a running number.
constexpr std::int64_t kInstanceBlock = 1000;

using RoleRows = std::map<int, data::RoleDataColumns>;

// Reads the whole table on each call, so callers fetch it once and hand the map down to the
// helpers below.
RoleRows roleRows(const Call& call) { return readTable<data::RoleDataColumns>(call.server.config().content); }

// The pointer leads into the map passed in and is valid only while that map lives. Null means the
// template id has no row.
const data::RoleDataColumns* roleRow(const RoleRows& rows, int templateId) {
    const auto it = rows.find(templateId);
    return it == rows.end() ? nullptr : &it->second;
}

/// The skills an ordinary hero starts with: its main skill, its passives and its second skill, at level 1. A main
/// hero's skills come with its own list.
std::vector<s2c::HeroSkillRecord> startingSkills(const data::RoleDataColumns& row, bool mainHero) {
    std::vector<s2c::HeroSkillRecord> skills;
    // The empty list is deliberate: a main hero's skills are built by leadingSpells from another
    // table, and skillsOf picks between the two.
    if (mainHero) return skills;
    if (row.skill != 0) skills.push_back({row.skill, 1});
    std::string passives = row.passive_skill;
    // Walks a comma-separated list. "12,0,15" yields 12 and 15: the "0" piece and empty pieces
    // stand for no skill, and the last piece is the one with no comma after it, which ends the
    // loop. Pieces must be numeric, since std::stoi throws on anything else.
    for (std::size_t start = 0; start < passives.size();) {
        const std::size_t comma = passives.find(',', start);
        const std::string piece =
            passives.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty() && piece != "0") skills.push_back({std::stoi(piece), 1});
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (row.skill_2 != 0) skills.push_back({row.skill_2, 1});
    return skills;
}

// Stores a hero with no experience and no stars, at the quality its template row gives. False
// means only that the template has no row; an insert ignored as a duplicate still returns true, so
// a caller that must know reads the row back, as addHero does.
bool insertHero(Call& call, const RoleRows& rows, std::int64_t gmid, int templateId, int level) {
    const auto* row = roleRow(rows, templateId);
    if (!row) return false;
    call.server.db().exec(
        "INSERT OR IGNORE INTO heroes VALUES (?, ?, ?, ?, 0, ?, 0, 0)",
        {call.session.account, gmid, std::int64_t{templateId}, std::int64_t{level}, std::int64_t{row->quality}});
    return true;
}

// Reads columns by position in the order of kSelect. Experience is the fourth column but the last
// member, hence r[3] at the end; a change to the select's columns must be matched here.
OwnedHero ownedOf(const SqlRow& r) {
    return {asInt(r[0]),
            static_cast<int>(asInt(r[1])),
            static_cast<int>(asInt(r[2])),
            static_cast<int>(asInt(r[4])),
            static_cast<int>(asInt(r[5])),
            static_cast<int>(asInt(r[6])),
            asInt(r[3])};
}

// The template decides which skills appear and hero_skills only overrides their levels. A skill
// without a stored row stays at level 1, and a stored row for a skill outside the starting list is
// not shown. The result is empty for the main hero and for an unknown template.
std::vector<s2c::HeroSkillRecord> skillsWith(Call& call, const RoleRows& rows, const OwnedHero& hero, int profession) {
    const auto* row = roleRow(rows, hero.hero);
    if (!row) return {};
    auto skills = startingSkills(*row, hero.hero == profession);
    for (auto& s : skills)
        if (const auto level =
                call.server.db().scalar("SELECT level FROM hero_skills WHERE account = ? AND gmid = ? AND skill = ?",
                                        {call.session.account, hero.gmid, std::int64_t{s.skillId.value_or(0)}}))
            s.level = static_cast<int>(*level);
    return skills;
}

// Fills only what comes from the heroes row and the skills. Equipment, books, methods, stones and
// potential are added by heroList, so the record addHero returns is without them.
s2c::HeroRecord heroRecordOf(Call& call, const RoleRows& rows, const SqlRow& r, int profession) {
    const OwnedHero owned = ownedOf(r);
    s2c::HeroRecord h;
    h.userid = owned.gmid;
    h.id = owned.hero;
    h.level = owned.level;
    h.curexp = static_cast<int>(owned.exp);
    h.quality = owned.quality;
    h.starlevel = owned.star;
    h.skillStarLevel = owned.skillStar;
    h.starExp = 0;
    h.spellId = skillsWith(call, rows, owned, profession);
    return h;
}

// Callers append their own WHERE clause. The column order is a contract with ownedOf.
constexpr const char* kSelect = "SELECT gmid, hero, level, exp, quality, star, skill_star FROM heroes";

}  // namespace

// Reading the list also creates it: the first call for an account with a character stores its
// starting heroes. Without a character it returns an empty list and stores nothing.
std::vector<s2c::HeroRecord> heroList(Call& call) {
    auto& db = call.server.db();
    ensureTables(db);
    const std::int64_t account = call.session.account;
    const auto player = players::find(db, account);
    if (!player) return {};
    const RoleRows rows = roleRows(call);
    // Runs only while the account has no hero at all, so any single stored hero ends the chance to
    // receive the starters. That is why the four inserts share one transaction.
    if (!db.scalar("SELECT COUNT(*) FROM heroes WHERE account = ?", {account}).value_or(0)) {
        Database::Transaction tx(db);
        // The main hero takes the account id itself as its gmid, which leadingSpellsOf and the
        // login push use to recognise it. For account 7 the main hero is 7 and the starters are
        // 7001, 7002 and 7003, at level 1 whatever the player's level.
        insertHero(call, rows, account, player->profession, player->level);
        std::int64_t next = 1;
        for (const int hero : kStarterHeroes) insertHero(call, rows, account * kInstanceBlock + next++, hero, 1);
        tx.commit();
    }
    std::vector<s2c::HeroRecord> list;
    // The rowid order is the order of insertion, which puts the main hero first.
    for (const auto& r : db.query(std::string(kSelect) + " WHERE account = ? ORDER BY rowid", {account})) {
        list.push_back(heroRecordOf(call, rows, r, player->profession));
        // The userid was set by heroRecordOf, so it can be dereferenced here. All these lookups go
        // by instance id, not by template id.
        list.back().equiplist = bag::wornPieces(call, *list.back().userid);
        list.back().bibleInfo = growth::wornBooks(call, *list.back().userid);
        list.back().xinfa = growth::wornMethods(call, *list.back().userid);
        list.back().destiny = growth::carriedStones(call, *list.back().userid);
        list.back().ppInfo = growth::potentialOf(call, *list.back().userid, false);
        list.back().changePPInfo = growth::potentialOf(call, *list.back().userid, true);
        addMartial(call, list.back());
    }
    return list;
}

// Adds a hero at level 1 and returns its record, or nothing when the account already owns that
// template or the template has no row. It sends nothing to the client; grantHero does that.
std::optional<s2c::HeroRecord> addHero(Call& call, int templateId) {
    auto& db = call.server.db();
    // Without this call, a hero gained by an account with no heroes yet would make the count in
    // heroList non-zero, and the main hero and starters would never be stored.
    heroList(call);  // the starter heroes first
    const std::int64_t account = call.session.account;
    if (db.scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = ?", {account, std::int64_t{templateId}}))
        return std::nullopt;
    // The condition gmid > account leaves out the main hero, whose gmid is the account id.
    const std::int64_t next =
        db.scalar("SELECT MAX(gmid) FROM heroes WHERE account = ? AND gmid > ?", {account, account}).value_or(0);
    // Continues after the highest number in use. Account 7 with heroes up to 7003 gets 7004; with
    // no other hero the maximum counts as 0, and the block's first id, 7001, wins over 1.
    const std::int64_t gmid = std::max(next + 1, account * kInstanceBlock + 1);
    const RoleRows rows = roleRows(call);
    if (!insertHero(call, rows, gmid, templateId, 1)) return std::nullopt;
    const auto player = players::find(db, account);
    // Reading the row back gives heroRecordOf the stored values, and an empty result reveals an
    // insert that was ignored.
    const auto found = db.query(std::string(kSelect) + " WHERE account = ? AND gmid = ?", {account, gmid});
    if (found.empty()) return std::nullopt;
    return heroRecordOf(call, rows, found[0], player ? player->profession : 0);
}

std::optional<s2c::DropItem> heroOrSouls(Call& call, int templateId, std::int64_t count,
                                         std::vector<s2c::HeroRecord>& gained) {
    constexpr int kGoods = 1, kHero = 2;
    const RoleRows rows = roleRows(call);
    const auto role = rows.find(templateId);
    // Checked before addHero, which returns nothing both for an unknown template and for an owned
    // one. Past this point a refusal can be taken as owned and turned into soul cards.
    if (role == rows.end()) return std::nullopt;
    if (auto hero = addHero(call, templateId)) {
        gained.push_back(*hero);
        return s2c::DropItem{kHero, templateId, 1};
    }
    // Soul cards scale with the count: a merge_card_num of 30 and a count of 2 give 60.
    return s2c::DropItem{kGoods, role->second.soul_card_id, std::int64_t{role->second.merge_card_num} * count};
}

// Keeps the order of the rewards and passes everything but heroes through untouched. Each hero is
// stored before the next reward is looked at, so the same new hero listed twice gives the hero
// first and its soul cards second. A hero without a template row is dropped from the result.
std::vector<s2c::DropItem> heroesAsGiven(Call& call, const std::vector<s2c::DropItem>& rewards,
                                         std::vector<s2c::HeroRecord>& gained) {
    constexpr int kHero = 2;
    std::vector<s2c::DropItem> out;
    for (const auto& reward : rewards)
        if (reward.type.value_or(0) != kHero)
            out.push_back(reward);
        else if (const auto given = heroOrSouls(call, reward.itemId.value_or(0), 1, gained))
            out.push_back(*given);
    return out;
}

// Tells the client only when the hero is really new. An owned hero gives an empty result and no
// soul cards; heroOrSouls is the call for that exchange.
std::optional<std::int64_t> grantHero(Call& call, int templateId) {
    const auto record = addHero(call, templateId);
    if (!record) return std::nullopt;
    call.push(s2c::OBTAIN_PARTNER{*record});
    return record->userid;
}

// An account without heroes counts as 0 and never reaches the line-up calculation. The check
// queries the table directly rather than through heroList, which would store the starter heroes.
std::int64_t countedPower(Call& call) {
    ensureTables(call.server.db());
    if (!call.server.db().scalar("SELECT COUNT(*) FROM heroes WHERE account = ?", {call.session.account}).value_or(0))
        return 0;
    return fight::lineupPower(call);
}

std::int64_t countedPower(Server& server, std::int64_t account) {
    // Stands in for a player's own session so that the overload above can be reused. The session
    // is declared before the call built on it and so outlives it.
    const auto session = Session::detached(server, account);
    Call call(server, *session, 0);
    return countedPower(call);
}

// The account is part of the condition, so a gmid belonging to another account is not found.
std::optional<OwnedHero> findHero(Database& db, std::int64_t account, std::int64_t gmid) {
    ensureTables(db);
    const auto found = db.query(std::string(kSelect) + " WHERE account = ? AND gmid = ?", {account, gmid});
    if (found.empty()) return std::nullopt;
    return ownedOf(found[0]);
}

std::vector<s2c::HeroSkillRecord> skillsOf(Call& call, const OwnedHero& hero) {
    const auto player = players::find(call.server.db(), call.session.account);
    // The main hero needs its own branch because skillsWith returns an empty list for it. Only the
    // skill and level are kept from each leading spell; the choice flag is dropped.
    if (player && hero.hero == player->profession) {
        std::vector<s2c::HeroSkillRecord> skills;
        for (const auto& spell : leadingSpells(call, hero)) skills.push_back(*spell.spellId);
        return skills;
    }
    return skillsWith(call, roleRows(call), hero, player ? player->profession : 0);
}

std::vector<s2c::LeadingSpellRecord> leadingSpellsOf(Call& call, std::int64_t gmid) {
    // The main hero's gmid equals the account id, so any other hero is answered without a query.
    if (gmid != call.session.account) return {};
    const auto mainHero = findHero(call.server.db(), call.session.account, gmid);
    return mainHero ? leadingSpells(call, *mainHero) : std::vector<s2c::LeadingSpellRecord>{};
}

std::vector<s2c::HeroSkillRecord> startingSkills(Server& server, int hero) {
    const auto& roles = server.rows().table<data::RoleDataColumns>();
    const auto row = roles.find(hero);
    // There is no account here to tell a main hero by, so the template is treated as an ordinary
    // hero and every skill is at level 1.
    return row == roles.end() ? std::vector<s2c::HeroSkillRecord>{} : startingSkills(row->second, false);
}

std::vector<s2c::LeadingSpellRecord> openedLeadingSpells(Server& server, int hero, int quality, int level) {
    std::vector<s2c::LeadingSpellRecord> spells;
    for (const auto& row : server.rows().rows<data::LeadingRoleSpellDataColumns>()) {
        // Both thresholds must be met and both are inclusive: a row with enable_level 20 opens at
        // level 20, provided the quality is reached too.
        if (row.role_id != hero || row.enable_quality > quality || row.enable_level > level) continue;
        // The first skill opened is in use until the player chooses another.
        spells.push_back({s2c::HeroSkillRecord{row.spell_id, 1}, spells.empty()});
    }
    return spells;
}

// Takes the opened skills with their defaults and lays the account's stored data over them: levels
// from hero_skills, and the skill in use from leading_choice.
std::vector<s2c::LeadingSpellRecord> leadingSpells(Call& call, const OwnedHero& mainHero) {
    auto& db = call.server.db();
    ensureTables(db);
    const auto chosen = db.scalar("SELECT skill FROM leading_choice WHERE account = ?", {call.session.account});
    auto spells = openedLeadingSpells(call.server, mainHero.hero, mainHero.quality, mainHero.level);
    for (auto& spell : spells) {
        const int skill = spell.spellId->skillId.value_or(0);
        const auto level = db.scalar("SELECT level FROM hero_skills WHERE account = ? AND gmid = ? AND skill = ?",
                                     {call.session.account, mainHero.gmid, std::int64_t{skill}});
        spell.spellId->level = static_cast<int>(level.value_or(1));
        // A stored choice rewrites the flag on each entry, which also clears the default on the
        // first. With no stored choice that default stands.
        if (chosen) spell.choice = *chosen == skill;
    }
    return spells;
}

namespace {

/// Every hero's meridian points, with the breakthrough clock.
s2c::UPDATE_ALL_ROLE_TRAIN_INFO trainInfo(Call& call, const std::vector<s2c::HeroRecord>& heroes) {
    s2c::UPDATE_ALL_ROLE_TRAIN_INFO info;
    // Both lists are created even when nothing goes into them, so a hero with no meridian points
    // is sent with an empty list rather than an absent one.
    info.trainlist.emplace();
    const auto clock = call.server.db().query("SELECT last_time, total_rate FROM breach_clock WHERE account = ?",
                                              {call.session.account});
    // With no clock row, lastTime and totalRate stay unset.
    if (!clock.empty()) {
        info.lastTime = asInt(clock[0][0]);
        info.totalRate = static_cast<int>(asInt(clock[0][1]));
    }
    for (const auto& hero : heroes) {
        s2c::RoleTrainRecord record;
        record.instanceId = hero.userid;
        record.acupointList.emplace();
        for (const auto& r : call.server.db().query(
                 "SELECT position, level, breach FROM hero_acupoints WHERE account = ? AND gmid = ? ORDER BY position",
                 {call.session.account, hero.userid.value_or(0)}))
            record.acupointList->push_back(
                {static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])), static_cast<int>(asInt(r[2]))});
        info.trainlist->push_back(std::move(record));
    }
    return info;
}

/// The goods that binds a fate, and how long each charm keeps it.
constexpr int kFateCharm = 5010;
constexpr std::int64_t kCharmSeconds = 7 * 24 * 3600;

// Does not filter by time: a fate past its end stays in the list with its old end_time.
std::vector<s2c::FateItemRecord> boundFates(Call& call) {
    std::vector<s2c::FateItemRecord> list;
    for (const auto& r : call.server.db().query("SELECT hero, fate, end_time FROM hero_fates WHERE account = ?",
                                                {call.session.account}))
        list.push_back({static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])), asInt(r[2]), false});
    return list;
}

/// Binds one of an owned hero's fates for a week per charm, from its current end when it is still running.
const bool bindsFate = Handlers::add<c2s::REQUEST_MATCH_FATE>([](Call& call, const c2s::REQUEST_MATCH_FATE& request) {
    auto& db = call.server.db();
    ensureTables(db);
    const std::int64_t acc = call.session.account;
    const int hero = request.roleId.value_or(0), fate = request.fateId.value_or(0);
    const std::int64_t count = request.count.value_or(1);
    const auto fates = readTable<data::RoleFateDataColumns>(call.server.config().content);
    const auto row = fates.find(fate);
    // The fate must exist before its role_id is read, so the order of these tests matters. The
    // fate must also belong to the named hero, and the account must own that hero. A count below 1
    // is refused, as it would move the end backwards or not at all.
    if (request.itemId.value_or(0) != kFateCharm || count < 1 || row == fates.end() || row->second.role_id != hero ||
        !db.scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = ?", {acc, std::int64_t{hero}}))
        return call.refuse(errors::kBadRequest);
    bag::ensureBag(call);
    // Also bounds the count by the charms held before it is multiplied into seconds below.
    if (bag::goodsCount(call, kFateCharm) < count) return call.refuse(errors::kNotEnough);
    const auto now = static_cast<std::int64_t>(call.server.now());
    const auto was = db.scalar("SELECT end_time FROM hero_fates WHERE account = ? AND hero = ? AND fate = ?",
                               {acc, std::int64_t{hero}, std::int64_t{fate}});
    // Time still running is kept, time already past is not. With now at 1,000,000 and two charms
    // (1,209,600 seconds), an end of 1,100,000 moves to 2,309,600, while an end of 900,000 or no
    // row gives 2,209,600.
    const std::int64_t end = std::max(now, was.value_or(0)) + kCharmSeconds * count;
    // Taking the charms and storing the new end belong together, so both happen before the one
    // commit.
    Database::Transaction tx(db);
    bag::Changes changes;
    if (!bag::takeGoods(call, kFateCharm, count, changes)) return call.refuse(errors::kNotEnough);
    // The new end already includes the remaining time, so on a repeat it replaces the stored value
    // instead of being added to it.
    db.exec(
        "INSERT INTO hero_fates VALUES (?, ?, ?, ?) ON CONFLICT (account, hero, fate) DO UPDATE SET end_time = "
        "excluded.end_time",
        {acc, std::int64_t{hero}, std::int64_t{fate}, end});
    tx.commit();
    // The client is told only after the commit, so it hears of nothing that was not stored.
    bag::pushChanges(call, changes);
    call.push(s2c::ROLE_FATE_INFO{hero, fate, end, false});
    call.push(s2c::MATCH_FATE_RESULT{0});
});

// Registered when the program initialises its globals. heroList has to come first: it creates the
// tables and the starting heroes that findHero, trainInfo and boundFates then read.
const bool pushesList = LoginPushes::add([](Call& call) {
    if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
    const auto heroes = heroList(call);
    call.push(s2c::GET_ROLE{heroes});
    call.push(guild_practice::practiceInfo(call));
    // The account id is passed twice, the second time as the main hero's gmid.
    if (const auto main = findHero(call.server.db(), call.session.account, call.session.account))
        call.push(s2c::LEADING_ROLE_SPELL_LIST{leadingSpells(call, *main)});
    call.push(trainInfo(call, heroes));
    call.push(s2c::ROLE_FATE_LIST_RESULT{boundFates(call)});
});
}  // namespace

}  // namespace nf::server::heroes
