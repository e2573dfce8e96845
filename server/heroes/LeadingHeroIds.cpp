// The leading heroes 78 to 80 once stood under ids their rows did not describe: 青鸾 was 78, 铁衣 79 and 素心 80,
// where they are now 79, 80 and 78, each with the skills and soul of its own number. A data folder from before keeps
// the old ids, so that a character made as 青鸾 would wake as 素心; its heroes move once, with everything kept under
// the hero's template (its skills' levels, fates, head icon, souls and the codex), while what is kept under the
// hero's instance (level, stars, line-up places, worn pieces) stays as it is.
#include <fmt/format.h>

#include <string>

#include "heroes/Heroes.h"

namespace nf::server::heroes {
namespace {

/// Each leading hero's old id and the id its row has now.
constexpr std::pair<int, int> kMoves[] = {{78, 79}, {79, 80}, {80, 78}};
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
void move(Database& db, const Column& c, int offset) {
    if (!db.hasColumn(c.table, c.column)) return;  // a table the folder never made
    std::string cases, negatives;
    for (const auto& [was, now] : kMoves) {
        const int from = c.base + was * c.scale + offset, to = c.base + now * c.scale + offset;
        cases += fmt::format(" WHEN {} THEN {}", from, -to);
        negatives += fmt::format("{}{}", negatives.empty() ? "" : ", ", -to);
    }
    db.exec(fmt::format("UPDATE {0} SET {1} = CASE {1}{2} ELSE {1} END WHERE {3}", c.table, c.column, cases, c.only));
    db.exec(fmt::format("UPDATE {0} SET {1} = -{1} WHERE {1} IN ({2}) AND {3}", c.table, c.column, negatives, c.only));
}

}  // namespace

void moveOldLeadingHeroes(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS server_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (db.scalar("SELECT value FROM server_meta WHERE key = ?", {std::string(kMarker)})) return;
    Database::Transaction tx(db);
    // A folder without characters has nothing to move: those it will hold are made with the ids as they are.
    if (db.hasColumn("players", "profession") && db.scalar("SELECT COUNT(*) FROM players").value_or(0) > 0) {
        const Column templates[] = {{"players", "profession"},
                                    {"players", "use_icon"},
                                    {"heroes", "hero"},
                                    {"head_icons", "hero"},
                                    {"hero_fates", "hero"},
                                    {"codex_owned", "id", 1, 0, fmt::format("kind = {}", kCodexHeroes)},
                                    {"bag_items", "item", 1, kSoulBase}};
        for (const auto& c : templates) move(db, c, 0);
        const Column skills[] = {{"hero_skills", "skill", kSkillBlock}, {"leading_choice", "skill", kSkillBlock}};
        for (const auto& c : skills)
            for (int skill = kFirstSkill; skill <= kLastSkill; ++skill) move(db, c, skill);
    }
    db.exec("INSERT INTO server_meta (key, value) VALUES (?, 1)", {std::string(kMarker)});
    tx.commit();
}

}  // namespace nf::server::heroes
