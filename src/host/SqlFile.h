#pragma once
// A small local SQL database file (SQLite). Values are always bound as parameters, never spliced into the text, so
// what a player typed cannot change what a statement does.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace nf::host {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

class SqlFile {
public:
    /// Opens (creating it and its folder when needed) the file; absent, with the reason logged, when it cannot.
    static std::unique_ptr<SqlFile> open(const std::string& path, std::string* error = nullptr);
    ~SqlFile();
    SqlFile(const SqlFile&) = delete;
    SqlFile& operator=(const SqlFile&) = delete;

    /// Runs one statement with bound parameters and returns its rows; absent (and error set) when it fails.
    std::optional<std::vector<SqlRow>> query(std::string_view sql, const std::vector<SqlValue>& params = {},
                                             std::string* error = nullptr);
    bool exec(std::string_view sql, const std::vector<SqlValue>& params = {}, std::string* error = nullptr) {
        return query(sql, params, error).has_value();
    }
    const std::string& path() const { return path_; }

private:
    SqlFile(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
};

}  // namespace nf::host
