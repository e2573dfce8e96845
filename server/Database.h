#pragma once
// The stand-in's accounts in one SQLite file. Every change runs in a transaction that commits before the server
// answers, so a kill at any moment loses no change the client saw acknowledged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace nf::server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

/// A column read as a whole number: a real is cut to its whole part; null and text read 0.
inline std::int64_t asInt(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}

/// A column read as a number: null and text read 0.
inline double asReal(const SqlValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return 0;
}

/// A column read as text: anything else reads empty.
inline std::string asText(const SqlValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

/// Bytes (an encoded message) as the text a column keeps them in, two hex digits a byte, and back.
inline std::string hexText(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}
inline std::string hexBytes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) out += char(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

class Database {
public:
    /// Opens (creating when needed) the file and brings its tables up to date; throws on failure.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one statement with bound parameters (never spliced into the text) and returns its rows.
    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params = {});
    void exec(std::string_view sql, const std::vector<SqlValue>& params = {}) { query(sql, params); }
    std::optional<std::int64_t> scalar(std::string_view sql, const std::vector<SqlValue>& params = {});

    /// Whether the table has a column of that name.
    bool hasColumn(std::string_view table, std::string_view column);
    /// Gives a table made by an older stand-in a column it lacks: `definition` is the column's type and default as
    /// ADD COLUMN takes them, which every row already there then holds. The names are the handlers' own, never a
    /// request's (a table or column name cannot be bound).
    void addMissingColumn(std::string_view table, std::string_view column, std::string_view definition);

    /// A transaction is open: what it changed is not on disk yet.
    bool inTransaction() const;
    /// Rows this connection has changed since it opened.
    std::int64_t totalChanges() const;

    /// A transaction: commits when commit() is called, rolls back when it ends without.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void commit();

    private:
        Database& db_;
        bool done_ = false;
    };

private:
    sqlite3* db_ = nullptr;
};

}  // namespace nf::server
