/*
 * Gives logins their server and their character id, and brings an older accounts table into the
 * form this needs. The mending has to come before characterOf, which relies on one user having a
 * row for each server. Cast numbers are kept out of the accounts on both sides: new ids stop below
 * kCastBase, and accountOf turns cast ids away without a query.
 */
#include "world/PlayerIds.h"

#include <stdexcept>

#include "Database.h"

namespace nf::server::world {

int serverOfLogin(int groupId, int named) {
    // For group 1, 0 gives 1001, 2 gives 1002, and 2003 stays 2003.
    if (named <= 0) return groupId * kGroupSpan + 1;
    if (named < kGroupSpan) return groupId * kGroupSpan + named;
    return named;
}

std::int64_t newAccountId(Database& db, int serverId) {
    const std::int64_t first = playerIdOf(serverId, 1);
    // Looks only at this server's real numbers, 1 to 99999, so neither cast ids nor other servers'
    // accounts push the maximum up.
    const auto last =
        db.scalar("SELECT MAX(id) FROM accounts WHERE id >= ? AND id < ?", {first, playerIdOf(serverId, kCastBase)});
    const std::int64_t id = last ? *last + 1 : first;
    if (numberOf(id) >= kCastBase) throw std::runtime_error("accounts: the server has no number left");
    return id;
}

std::int64_t characterOf(Database& db, const std::string& userId, int serverId) {
    if (const auto id =
            db.scalar("SELECT id FROM accounts WHERE user_id = ? AND server_id = ?", {userId, std::int64_t{serverId}}))
        return *id;
    if (const auto old = db.scalar("SELECT id FROM accounts WHERE user_id = ? AND server_id = 0", {userId})) {
        // The row keeps its small id, since other tables are keyed by it; serverOf therefore still
        // gives 0 for it, while server_id holds the server.
        db.exec("UPDATE accounts SET server_id = ? WHERE id = ?", {std::int64_t{serverId}, *old});
        return *old;
    }
    const std::int64_t id = newAccountId(db, serverId);
    db.exec("INSERT INTO accounts (id, user_id, server_id) VALUES (?, ?, ?)", {id, userId, std::int64_t{serverId}});
    return id;
}

void mendAccountsByServer(Database& db, int groupId) {
    const auto sql = db.query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'accounts'");
    // Compares the stored SQL text, so the statement below must keep this exact wording or the
    // table would be rebuilt at every start.
    if (sql.empty() || asText(sql[0][0]).find("UNIQUE (user_id, server_id)") != std::string::npos) return;
    Database::Transaction tx(db);
    // SQLite cannot change a UNIQUE constraint in place, so the rows are copied into a new table
    // that takes the old name. In group 1, server 2 becomes 1002, while 0 stays 0 for characterOf
    // to assign.
    db.exec(
        "CREATE TABLE accounts_by_server (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, server_id INTEGER NOT NULL"
        " DEFAULT 0, logins INTEGER NOT NULL DEFAULT 0, device TEXT NOT NULL DEFAULT '', UNIQUE (user_id,"
        " server_id))");
    db.exec(
        "INSERT INTO accounts_by_server (id, user_id, server_id, logins, device) SELECT id, user_id, CASE WHEN"
        " server_id > 0 AND server_id < ? THEN ? + server_id ELSE server_id END, logins, device FROM accounts",
        {std::int64_t{kGroupSpan}, std::int64_t{groupId} * kGroupSpan});
    db.exec("DROP TABLE accounts");
    db.exec("ALTER TABLE accounts_by_server RENAME TO accounts");
    tx.commit();
}

std::optional<std::int64_t> accountOf(Database& db, std::int64_t playerId) {
    if (playerId <= 0 || isCast(playerId)) return std::nullopt;
    if (!db.scalar("SELECT 1 FROM accounts WHERE id = ?", {playerId})) return std::nullopt;
    return playerId;
}

}  // namespace nf::server::world
