/*
 * Wraps one SQLite connection: opens the file, creates the shared tables, and runs statements with
 * bound values. Everything a caller asks for passes through query(), which prepares, binds, steps
 * and copies the rows out; exec(), scalar() and hasColumn() are thin layers over it. A failed
 * prepare or step becomes a std::runtime_error carrying the statement's text. A Transaction uses
 * the same connection, so whatever runs on the Database between its construction and commit()
 * belongs to it, and leaving its scope early undoes that work.
 */
#include "Database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace nf::server {
namespace {

// Tables every feature shares; a feature adds its own with CREATE TABLE IF NOT EXISTS in its handler file. An account
// row is one character: a login (user_id) has one on each server it entered (server/world/PlayerIds.h).
constexpr const char* kDatabaseSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL,
  server_id INTEGER NOT NULL DEFAULT 0,
  logins INTEGER NOT NULL DEFAULT 0,
  device TEXT NOT NULL DEFAULT '',
  UNIQUE (user_id, server_id)
);
CREATE TABLE IF NOT EXISTS resources (
  account INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (account, kind)
);
CREATE TABLE IF NOT EXISTS error_reports (
  id INTEGER PRIMARY KEY,
  account INTEGER,
  text TEXT NOT NULL
);
)";

// Three result codes count as success, because a step answers with ROW or DONE where other calls
// answer OK. The message is the connection's latest error, so check() has to come before any
// further call on db.
void check(sqlite3* db, int rc, std::string_view what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string("database: ") + std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Database::Database(const std::string& path) {
    const int rc = sqlite3_open(path.c_str(), &db_);
    if (rc != SQLITE_OK) {
        // SQLite leaves the handle null when it cannot allocate one. Otherwise the message belongs
        // to the handle and is copied before the close.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("database: cannot open " + path + ": " + message);
    }
    // A lock held by another connection is waited for up to 2000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // A commit is on disk before the answer leaves.
    check(db_, sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr),
          "pragmas");
    check(db_, sqlite3_exec(db_, kDatabaseSchema, nullptr, nullptr, nullptr), "schema");
}

// query() finalizes each statement before it returns, so none is left to keep the connection from
// closing.
Database::~Database() { sqlite3_close(db_); }

std::vector<SqlRow> Database::query(std::string_view sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed because a string_view need not end in a zero byte. Only the first
    // statement in the text is compiled.
    check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr), sql);
    // Finalizes the statement on every way out, a throw from check() included.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] fills the first question mark.
        const int at = static_cast<int>(i + 1);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    sqlite3_bind_null(raw, at);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    sqlite3_bind_int64(raw, at, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    sqlite3_bind_double(raw, at, v);
                } else {
                    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
                    sqlite3_bind_text(raw, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                }
            },
            params[i]);
    }
    std::vector<SqlRow> rows;
    for (;;) {
        // A statement without rows, such as an UPDATE, gives DONE at the first step and leaves the
        // result empty.
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        check(db_, rc, sql);
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(raw); ++c) {
            switch (sqlite3_column_type(raw, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(raw, c));
                    break;
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                default:
                    // The length comes from SQLite, so text with a zero byte inside is kept whole.
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, c)),
                                                 static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// No row, a null, a real and a text all give nullopt; only a whole number in the first column of
// the first row counts. SUM over no rows, for example, is a null and so nullopt.
std::optional<std::int64_t> Database::scalar(std::string_view sql, const std::vector<SqlValue>& params) {
    const auto rows = query(sql, params);
    if (rows.empty() || rows[0].empty()) return std::nullopt;
    if (const auto* v = std::get_if<std::int64_t>(&rows[0][0])) return *v;
    return std::nullopt;
}

bool Database::hasColumn(std::string_view table, std::string_view column) {
    // In a table_info row, column 1 is the column's name. An unknown table yields no rows, hence
    // false.
    for (const auto& c : query("PRAGMA table_info(" + std::string(table) + ")"))
        if (asText(c[1]) == column) return true;
    return false;
}

void Database::addMissingColumn(std::string_view table, std::string_view column, std::string_view definition) {
    if (!hasColumn(table, column))
        exec("ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column) + " " +
             std::string(definition));
}

// SQLite switches autocommit off from BEGIN until COMMIT or ROLLBACK.
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

std::int64_t Database::totalChanges() const { return sqlite3_total_changes64(db_); }

// IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
// through the changes. SQLite refuses a BEGIN inside an open transaction, so these cannot be
// nested: the inner one throws.
Database::Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
    // Goes straight to SQLite because exec() can throw, and a throw from a destructor would end
    // the process.
    if (!done_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() {
    db_.exec("COMMIT");
    // Set only after COMMIT succeeded: when it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace nf::server
