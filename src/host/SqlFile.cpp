/*
 * Holds one SQLite connection per object and runs statements on it, each prepared, bound, stepped
 * to its end and finalized within a single query call. Variant values become SQLite parameters on
 * the way in, and result cells become the same variant on the way out. A failure comes back as an
 * empty result, with SQLite's message in the caller's error string if one was given.
 */
#include "host/SqlFile.h"

#include <sqlite3.h>

#include <filesystem>

namespace nf::host {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

void bind(sqlite3_stmt* stmt, int at, const SqlValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>) {
                sqlite3_bind_null(stmt, at);
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                sqlite3_bind_int64(stmt, at, v);
            } else if constexpr (std::is_same_v<V, double>) {
                sqlite3_bind_double(stmt, at, v);
            } else {
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does
                // not depend on how long the value lives.
                sqlite3_bind_text(stmt, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            }
        },
        value);
}

SqlValue column(sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt, c));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, c);
        case SQLITE_NULL:
            return nullptr;
        default:
            // Text and blobs both end here; the explicit length keeps zero bytes inside the value.
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
    }
}

}  // namespace

std::unique_ptr<SqlFile> SqlFile::open(const std::string& path, std::string* error) {
    std::error_code ignored;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    sqlite3* db = nullptr;
    // SQLite usually hands back a handle even when opening fails, so the message is read from it
    // before it is closed. The handle is null when memory ran out, and closing null does nothing.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        setError(error, "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    // A statement that meets another connection's lock keeps retrying for about 1000 ms before it
    // fails as busy.
    sqlite3_busy_timeout(db, 1000);
    return std::unique_ptr<SqlFile>(new SqlFile(db, path));
}

SqlFile::~SqlFile() { sqlite3_close(db_); }

std::optional<std::vector<SqlRow>> SqlFile::query(std::string_view sql, const std::vector<SqlValue>& params,
                                                  std::string* error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        setError(error, sqlite3_errmsg(db_));
        return std::nullopt;
    }
    // Finalizes the statement on each way out, so none is left open when the destructor closes the
    // connection.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    // SQLite counts parameters from 1, so params[0] is bound at 1.
    for (std::size_t i = 0; i < params.size(); ++i) bind(raw, static_cast<int>(i + 1), params[i]);
    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        // An error part way drops the rows already read: the caller gets the full result or none.
        if (rc != SQLITE_ROW) {
            setError(error, sqlite3_errmsg(db_));
            return std::nullopt;
        }
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(raw); ++c) row.push_back(column(raw, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace nf::host
