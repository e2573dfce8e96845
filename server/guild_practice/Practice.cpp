/*
 * Keeps the practice rows in the database and reads them back as the client's message, a yes or
 * no, or a refund. The functions that query call ensurePracticeTables first, so none of them
 * relies on another having run. practiceRefund joins a hero's stored levels with the study table,
 * reading its cost texts through numbersOf. Because it works from the stored rows, it has to run
 * before clearPractice, which deletes them.
 */
#include "guild_practice/Practice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ServerTables.h"
#include "tables/GuildPracticeStudyDataColumns.h"

#include "messages/guild.h"

namespace nf::server::guild_practice {

namespace {
/// The "_"-joined numbers of each "|"-joined part of a text.
std::vector<std::vector<std::int64_t>> numbersOf(const std::string& text) {
    std::vector<std::vector<std::int64_t>> parts;
    std::size_t at = 0;
    // "2_0_30|4_701_5" becomes {2, 0, 30} and {4, 701, 5}. An empty text yields no parts, and an
    // empty part yields an empty list, so callers check sizes before indexing. A search that finds
    // nothing returns npos, which std::min cuts back to the end of the text or part.
    while (at < text.size()) {
        const std::size_t bar = std::min(text.find('|', at), text.size());
        std::vector<std::int64_t> numbers;
        for (std::size_t from = at; from < bar;) {
            const std::size_t cut = std::min(text.find('_', from), bar);
            numbers.push_back(std::atoll(text.substr(from, cut - from).c_str()));
            from = cut + 1;
        }
        parts.push_back(std::move(numbers));
        at = bar + 1;
    }
    return parts;
}
}  // namespace

// The primary keys matter beyond lookup: the handlers' INSERT OR REPLACE statements overwrite the
// row with the same key, and they list values by position, so the column order here must match
// theirs.
void ensurePracticeTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS hero_practice (account INTEGER NOT NULL, gmid INTEGER NOT NULL, type INTEGER NOT "
        "NULL, level INTEGER NOT NULL, PRIMARY KEY (account, gmid, type))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS practice_houses (account INTEGER NOT NULL, pos INTEGER NOT NULL, gmid INTEGER NOT "
        "NULL, type INTEGER NOT NULL, start_ms INTEGER NOT NULL, PRIMARY KEY (account, pos))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS guild_practice_levels (guild INTEGER NOT NULL, type INTEGER NOT NULL, level "
        "INTEGER NOT NULL, PRIMARY KEY (guild, type))");
}

s2c::PLAYER_PRACTICE_INFOS practiceInfo(Call& call) {
    auto& db = call.server.db();
    ensurePracticeTables(db);
    s2c::PLAYER_PRACTICE_INFOS info;
    // Filled in even when no row follows, so an account without practice gets an empty list rather
    // than an absent one. Emptied houses are still rows and go out with gmid 0.
    info.playerPracticeInfos.emplace();
    for (const auto& r :
         db.query("SELECT pos, gmid, type, start_ms FROM practice_houses WHERE account = ? ORDER BY pos",
                  {call.session.account}))
        info.playerPracticeInfos->push_back(
            {static_cast<int>(asInt(r[0])), asInt(r[1]), static_cast<int>(asInt(r[2])), asInt(r[3])});
    info.partnerPracticeInfos.emplace();
    for (const auto& r : db.query("SELECT gmid, type, level FROM hero_practice WHERE account = ? ORDER BY gmid, type",
                                  {call.session.account}))
        info.partnerPracticeInfos->push_back(
            {asInt(r[0]), static_cast<int>(asInt(r[1])), static_cast<int>(asInt(r[2]))});
    return info;
}

bool hasPractice(Call& call, std::int64_t heroGmId) {
    auto& db = call.server.db();
    ensurePracticeTables(db);
    // Passing a level on leaves the giver a row at level 0, so counting rows without the level
    // test would report practice that is gone.
    return db.scalar("SELECT COUNT(*) FROM hero_practice WHERE account = ? AND gmid = ? AND level > 0",
                     {call.session.account, heroGmId})
               .value_or(0) > 0;
}

PracticeRefund practiceRefund(Call& call, std::int64_t heroGmId, double percent) {
    auto& db = call.server.db();
    ensurePracticeTables(db);
    const auto steps = readTable<data::GuildPracticeStudyDataColumns>(call.server.config().content);
    double contribution = 0;
    PracticeRefund refund;
    for (const auto& r : db.query("SELECT type, level FROM hero_practice WHERE account = ? AND gmid = ?",
                                  {call.session.account, heroGmId}))
        for (const auto& [id, step] : steps) {
            // A hero at level 3 collects steps 1, 2 and 3 of that type, since each step was paid
            // for separately.
            if (step.attribute_type != asInt(r[0]) || step.attribute_level > asInt(r[1])) continue;
            // "kind_id_contribution|kind_id_count": the contribution, then the goods that went with it.
            const auto parts = numbersOf(step.start_practice);
            if (!parts.empty() && parts[0].size() >= 3) contribution += double(parts[0][2]);
            if (parts.size() >= 2 && parts[1].size() >= 3) refund.goods[int(parts[1][1])] += parts[1][2];
        }
    // Rounded once, over the sum of all types and steps: 25 and 45 at 50 percent give 35, where
    // rounding each step would give 13 + 23 = 36.
    refund.contribution = static_cast<std::int64_t>(std::ceil(contribution * percent / 100));
    return refund;
}

void clearPractice(Call& call, std::int64_t heroGmId) {
    auto& db = call.server.db();
    ensurePracticeTables(db);
    db.exec("DELETE FROM hero_practice WHERE account = ? AND gmid = ?", {call.session.account, heroGmId});
    // The house row stays with gmid 0, which houseOf reads as free. A practice still running there
    // ends without raising a level.
    db.exec("UPDATE practice_houses SET gmid = 0, type = 0, start_ms = 0 WHERE account = ? AND gmid = ?",
            {call.session.account, heroGmId});
}

}  // namespace nf::server::guild_practice
