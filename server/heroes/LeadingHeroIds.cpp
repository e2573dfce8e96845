// The leading heroes 78 to 80 once stood under ids their rows did not describe: 青鸾 was 78, 铁衣 79 and 素心 80,
// where they are now 79, 80 and 78, each with the skills and soul of its own number. A character made under the old
// ids would wake as another hero; its heroes move once, with everything kept under the hero's template (its skills'
// levels, fates, head icon, souls and the codex), while what is kept under the hero's instance (level, stars, line-up
// places, worn pieces) stays as it is.
//
// Nothing in a character tells the two ids apart: both games wrote the same rows. What does is the cast's chat lines,
// kept with the speaker's head as the game that spoke them had it, and a cast player's head is a leading hero in many
// rows of the cast's table, moved with the others. A character is of the old ids when a game of the old ids spoke
// after it was made, and none of the ids as they are spoke before: a store made or played under the ids as they are
// keeps its characters, a store of both moves those made before it met the new ids. A character no line dates is left
// as it is, as the game that last ran the store read it.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <variant>

#include "heroes/Heroes.h"
#include "world/Cast.h"

namespace nf::server::heroes {
namespace {

/// Each leading hero's old id and the id its row has now.
constexpr std::pair<int, int> kMoves[] = {{78, 79}, {79, 80}, {80, 78}};

/// The old id of a hero its row has now; 0 for a hero that never moved.
int oldIdOf(int hero) {
    for (const auto& [was, now] : kMoves)
        if (now == hero) return was;
    return 0;
}
/// A leading hero's skills are its id times this plus 1 to 3; its soul is this base plus its id.
constexpr int kSkillBlock = 100, kFirstSkill = 1, kLastSkill = 3, kSoulBase = 4000;
/// The codex keeps heroes as its kind 0.
constexpr int kCodexHeroes = 0;

constexpr const char* kMarker = "leading_heroes_moved";

/// A column that holds a hero's template in some form: the form is `scale` times the id plus an offset (its
/// skills), or `base` plus the id (its soul), on the rows the condition picks.
struct Column {
    const char* table;
    const char* column;
    int scale = 1, base = 0;
    std::string only = "1";
};

/// Moves every old value of the column to its new one. Each moves by way of its negative, so that no two rows of a
/// unique key meet halfway through the cycle.
void move(Database& db, const Column& c, int offset, const std::string& whose) {
    if (!db.hasColumn(c.table, c.column)) return;  // a table the folder never made
    std::string cases, negatives;
    for (const auto& [was, now] : kMoves) {
        const int from = c.base + was * c.scale + offset, to = c.base + now * c.scale + offset;
        cases += fmt::format(" WHEN {} THEN {}", from, -to);
        negatives += fmt::format("{}{}", negatives.empty() ? "" : ", ", -to);
    }
    db.exec(fmt::format("UPDATE {0} SET {1} = CASE {1}{2} ELSE {1} END WHERE ({3}) AND {4}", c.table, c.column, cases,
                        c.only, whose));
    db.exec(fmt::format("UPDATE {0} SET {1} = -{1} WHERE {1} IN ({2}) AND ({3}) AND {4}", c.table, c.column, negatives,
                        c.only, whose));
}

std::optional<std::int64_t> intOf(const SqlValue& v) {
    if (std::holds_alternative<std::nullptr_t>(v)) return std::nullopt;
    return asInt(v);
}

/// When the cast last spoke with the old ids and first spoke with the ids as they are, in milliseconds of the
/// server's clock, from the lines of the cast players whose head is a leading hero that moved.
struct Spoken {
    std::optional<std::int64_t> lastOld, firstNew;
};

Spoken spokenByTheCast(Server& server) {
    auto& db = server.db();
    if (!db.hasColumn("chat_lines", "icon")) return {};  // a store where nobody spoke
    std::string heads;
    for (const auto& p : world::cast(server).players())
        if (const int was = oldIdOf(p.icon))
            heads += fmt::format("{}({}, {}, {})", heads.empty() ? "" : ", ", p.playerId, p.icon, was);
    if (heads.empty()) return {};
    const auto rows = db.query(fmt::format(
        "WITH heads (sender, now, was) AS (VALUES {}) SELECT MAX(CASE WHEN l.icon = h.was THEN l.at_ms END),"
        " MIN(CASE WHEN l.icon = h.now THEN l.at_ms END) FROM chat_lines l JOIN heads h ON l.sender = h.sender",
        heads));
    if (rows.empty()) return {};
    return {intOf(rows[0][0]), intOf(rows[0][1])};
}

}  // namespace

void moveOldLeadingHeroes(Server& server) {
    auto& db = server.db();
    db.exec("CREATE TABLE IF NOT EXISTS server_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (db.scalar("SELECT value FROM server_meta WHERE key = ?", {std::string(kMarker)})) return;
    Database::Transaction tx(db);
    // A folder where the old ids never spoke has nothing to move: its characters, and those it will hold, are of the
    // ids as they are.
    const Spoken spoken = spokenByTheCast(server);
    if (spoken.lastOld && db.hasColumn("players", "regist_time")) {
        std::string made = fmt::format("regist_time <= {}", *spoken.lastOld);
        if (spoken.firstNew) made += fmt::format(" AND regist_time < {}", *spoken.firstNew);
        const std::string whose = fmt::format("account IN (SELECT account FROM players WHERE {})", made);
        const Column templates[] = {{"players", "profession"},
                                    {"players", "use_icon"},
                                    {"heroes", "hero"},
                                    {"head_icons", "hero"},
                                    {"hero_fates", "hero"},
                                    {"codex_owned", "id", 1, 0, fmt::format("kind = {}", kCodexHeroes)},
                                    {"bag_items", "item", 1, kSoulBase}};
        for (const auto& c : templates) move(db, c, 0, whose);
        const Column skills[] = {{"hero_skills", "skill", kSkillBlock}, {"leading_choice", "skill", kSkillBlock}};
        for (const auto& c : skills)
            for (int skill = kFirstSkill; skill <= kLastSkill; ++skill) move(db, c, skill, whose);
    }
    db.exec("INSERT INTO server_meta (key, value) VALUES (?, 1)", {std::string(kMarker)});
    tx.commit();
}

}  // namespace nf::server::heroes
