/*
 * Saves battles as encoded server-to-client messages in hex text and decodes them again on
 * request. The battle and its optional result lie in two tables that share the battle's id. Saving
 * and loading must use the same codec direction, and a row that does not decode is reported like
 * one that is not there.
 */
#include "world/KeptBattles.h"

#include <string>

#include "Server.h"

namespace nf::server::world {
namespace {

const char* const kKeptBattlesSchema =
    "CREATE TABLE IF NOT EXISTS battles (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER, body TEXT)";
// A table of its own, so that the battles kept before results were kept keep their form.
const char* const kResultSchema = "CREATE TABLE IF NOT EXISTS battle_results (id INTEGER PRIMARY KEY, body TEXT)";

}  // namespace

std::int64_t keepBattle(Server& server, std::int64_t account, const s2c::BATTLE_REPLAY& battle,
                        const std::optional<s2c::BATTLE_RESULT>& result) {
    const auto body = server.codec().encode(net::Direction::S2C, battle);
    auto& db = server.db();
    db.exec(kKeptBattlesSchema);
    db.exec("INSERT INTO battles (account, body) VALUES (?, ?)", {account, hexText(body.value_or(""))});
    // Read before the result is inserted, since that insert would set the last row id too.
    const std::int64_t id = db.scalar("SELECT last_insert_rowid()").value_or(0);
    if (result) {
        db.exec(kResultSchema);
        const auto told = server.codec().encode(net::Direction::S2C, *result);
        // The id is given, not generated: battle 12 has its result in row 12.
        db.exec("INSERT OR REPLACE INTO battle_results (id, body) VALUES (?, ?)", {id, hexText(told.value_or(""))});
    }
    return id;
}

std::optional<s2c::BATTLE_REPLAY> keptBattle(Server& server, std::int64_t battleId, std::int64_t account) {
    auto& db = server.db();
    db.exec(kKeptBattlesSchema);
    // Account 0 marks the world's battles, so a row matches for its owner or, with 0, for
    // everyone. Another account's battle looks the same as a missing one.
    const auto rows = db.query("SELECT body FROM battles WHERE id = ? AND account IN (0, ?)", {battleId, account});
    // The body column may hold NULL, so the text is checked for before std::get, which would
    // throw.
    if (rows.empty() || !std::holds_alternative<std::string>(rows[0][0])) return std::nullopt;
    s2c::BATTLE_REPLAY battle;
    if (!server.codec().decode(net::Direction::S2C, hexBytes(std::get<std::string>(rows[0][0])), battle))
        return std::nullopt;
    return battle;
}

std::optional<s2c::BATTLE_RESULT> keptResult(Server& server, std::int64_t battleId) {
    auto& db = server.db();
    // No battle may have been kept with a result yet; without the table the query would fail.
    db.exec(kResultSchema);
    const auto rows = db.query("SELECT body FROM battle_results WHERE id = ?", {battleId});
    if (rows.empty() || !std::holds_alternative<std::string>(rows[0][0])) return std::nullopt;
    s2c::BATTLE_RESULT result;
    if (!server.codec().decode(net::Direction::S2C, hexBytes(std::get<std::string>(rows[0][0])), result))
        return std::nullopt;
    return result;
}

}  // namespace nf::server::world
