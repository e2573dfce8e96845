/*
 * Holds the login data in memory and mirrors it into an SQL file. The file is read once, in the
 * constructor; afterwards lookups are answered from memory and each save updates memory first,
 * then the file. Without a file the saves stop after the memory step, so callers need not care
 * which case applies. Account and lists are written in transactions, so a failed write leaves the
 * previous rows in place.
 */
#include "game/features/login/SaveManager.h"

#include <algorithm>
#include <charconv>

#include "framework/core/Log.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "host/SqlFile.h"

namespace nf::login {
namespace {

// The CHECK (k = 1) limits account and notice to a single row, which INSERT OR REPLACE overwrites.
// In the other tables pos holds the index in the list, so that reading by pos restores the order.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS account (k INTEGER PRIMARY KEY CHECK (k = 1), user_name TEXT NOT NULL, "
    "current_server TEXT, token TEXT)",
    "CREATE TABLE IF NOT EXISTS history (pos INTEGER PRIMARY KEY, server_id INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS servers (pos INTEGER PRIMARY KEY, server_id INTEGER NOT NULL, zone_id INTEGER, "
    "name TEXT, address TEXT, open INTEGER, mark INTEGER, upkeep TEXT, load INTEGER)",
    "CREATE TABLE IF NOT EXISTS zones (pos INTEGER PRIMARY KEY, id INTEGER NOT NULL, name TEXT)",
    "CREATE TABLE IF NOT EXISTS notice (k INTEGER PRIMARY KEY CHECK (k = 1), text TEXT NOT NULL)",
};

// Gives 0 for NULL or any other type, so a column without a number reads like the record's
// default.
std::int64_t integer(const host::SqlValue& v) {
    const auto* n = std::get_if<std::int64_t>(&v);
    return n ? *n : 0;
}
std::optional<std::string> textOf(const host::SqlValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}
host::SqlValue orNull(const std::optional<std::string>& s) { return s ? host::SqlValue{*s} : host::SqlValue{nullptr}; }

}  // namespace

// The whole text has to be a number that fits an int: "1001" gives 1001, while "1001a" or a value
// too large gives 0. Callers treat 0 as no server chosen.
int UserInfo::currentServerId() const {
    if (!currentServer) return 0;
    int id = 0;
    const char* end = currentServer->data() + currentServer->size();
    const auto [ptr, ec] = std::from_chars(currentServer->data(), end, id);
    return ec == std::errc() && ptr == end ? id : 0;
}

SaveManager::SaveManager(const std::string& path) {
    if (path.empty()) return;
    std::string error;
    file_ = host::SqlFile::open(path, &error);
    bool ok = file_ != nullptr;
    // After the first failure the remaining statements are skipped, so error still describes the
    // one that failed.
    for (const char* statement : kSchema) ok = ok && file_->exec(statement, {}, &error);
    if (!ok) {
        logError("SaveManager: " + path + ": " + error + "; the login data is kept in memory only");
        // An empty file_ is what the save methods test to stay in memory only.
        file_.reset();
        return;
    }
    load();
}

// Returns the first column of the first row, or nothing when the query fails, finds no row or the
// value is not text. It uses file_ unchecked, so it may run only while the file is open.
std::optional<std::string> SaveManager::firstText(std::string_view sql) {
    const auto rows = file_->query(sql);
    if (!rows || rows->empty() || rows->front().empty()) return std::nullopt;
    return textOf(rows->front().front());
}

SaveManager::~SaveManager() = default;

// Called by the constructor once the file is open and its tables exist. A query that fails leaves
// its part at the defaults, and the others are still read.
void SaveManager::load() {
    if (auto rows = file_->query("SELECT user_name, current_server, token FROM account WHERE k = 1");
        rows && !rows->empty()) {
        const auto& row = rows->front();
        user_.userName = textOf(row[0]).value_or("");
        user_.currentServer = textOf(row[1]);
        user_.validateToken = textOf(row[2]);
    }
    if (auto rows = file_->query("SELECT server_id FROM history ORDER BY pos"))
        for (const auto& row : *rows) user_.serverHistory.push_back(static_cast<int>(integer(row[0])));
    // With no stored rows servers_ stays absent rather than becoming an empty list, so
    // getServerList() reports that no list is known.
    if (auto rows = file_->query(
            "SELECT server_id, zone_id, name, address, open, mark, upkeep, load FROM servers ORDER BY pos");
        rows && !rows->empty()) {
        std::vector<ServerRecord> servers;
        for (const auto& row : *rows) {
            ServerRecord s;
            s.serverId = static_cast<int>(integer(row[0]));
            s.zoneId = static_cast<int>(integer(row[1]));
            s.name = textOf(row[2]).value_or("");
            s.address = textOf(row[3]).value_or("");
            // NULL stays absent, keeping "not stated" apart from an explicit closed state.
            if (!std::holds_alternative<std::nullptr_t>(row[4])) s.openServer = integer(row[4]) != 0;
            s.mark = static_cast<int>(integer(row[5]));
            s.upkeepMessage = textOf(row[6]);
            s.load = static_cast<int>(integer(row[7]));
            servers.push_back(std::move(s));
        }
        servers_ = std::move(servers);
    }
    if (auto rows = file_->query("SELECT id, name FROM zones ORDER BY pos"))
        for (const auto& row : *rows)
            zones_.push_back({static_cast<int>(integer(row[0])), textOf(row[1]).value_or("")});
    if (auto text = firstText("SELECT text FROM notice WHERE k = 1")) notice_ = std::move(*text);
}

void SaveManager::saveUserInfo() {
    // Moves the chosen server to the front without a duplicate: with history 3, 1, 2 and current
    // server 2 the result is 2, 3, 1. When six others are already listed, the oldest drops out.
    // With no valid choice the history stays as it is.
    if (const int id = user_.currentServerId(); id != 0) {
        auto& history = user_.serverHistory;
        history.erase(std::remove(history.begin(), history.end(), id), history.end());
        history.insert(history.begin(), id);
        if (history.size() > kHistorySize) history.resize(kHistorySize);
    }
    if (!file_) return;
    std::string error;
    bool ok = file_->exec("BEGIN", {}, &error);
    ok = ok && file_->exec("INSERT OR REPLACE INTO account (k, user_name, current_server, token) VALUES (1, ?, ?, ?)",
                           {user_.userName, orNull(user_.currentServer), orNull(user_.validateToken)}, &error);
    // Each entry's position can shift with a save, so the rows are replaced as a whole. The
    // surrounding transaction keeps the old ones if an insert fails.
    ok = ok && file_->exec("DELETE FROM history", {}, &error);
    for (std::size_t i = 0; ok && i < user_.serverHistory.size(); ++i)
        ok = file_->exec("INSERT INTO history (pos, server_id) VALUES (?, ?)",
                         {static_cast<std::int64_t>(i), std::int64_t{user_.serverHistory[i]}}, &error);
    if (!ok) logError("SaveManager: the account could not be saved: " + error);
    file_->exec(ok ? "COMMIT" : "ROLLBACK");
}

// Pointers given out earlier by getServerInfo() and its siblings point into servers_ and must not
// be used after this call.
void SaveManager::setDownloadedLists(std::vector<ServerRecord> servers, std::vector<ZoneRecord> zones) {
    // Copied before the next line moves the argument away.
    dynamic_ = servers;
    servers_ = std::move(servers);
    zones_ = std::move(zones);
    storeLists();
}

void SaveManager::storeLists() {
    // servers_ is absent until a list is known, and the loops below dereference it.
    if (!file_ || !servers_) return;
    std::string error;
    bool ok = file_->exec("BEGIN", {}, &error) && file_->exec("DELETE FROM servers", {}, &error) &&
              file_->exec("DELETE FROM zones", {}, &error);
    for (std::size_t i = 0; ok && i < servers_->size(); ++i) {
        const auto& s = (*servers_)[i];
        // The values follow the column order of the statement. An absent open state or upkeep
        // message is written as NULL, which load() turns back into absent.
        ok = file_->exec(
            "INSERT INTO servers (pos, server_id, zone_id, name, address, open, mark, upkeep, load) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {static_cast<std::int64_t>(i), std::int64_t{s.serverId}, std::int64_t{s.zoneId}, s.name, s.address,
             s.openServer ? host::SqlValue{std::int64_t{*s.openServer}} : host::SqlValue{nullptr}, std::int64_t{s.mark},
             orNull(s.upkeepMessage), std::int64_t{s.load}},
            &error);
    }
    for (std::size_t i = 0; ok && i < zones_.size(); ++i)
        ok = file_->exec("INSERT INTO zones (pos, id, name) VALUES (?, ?, ?)",
                         {static_cast<std::int64_t>(i), std::int64_t{zones_[i].id}, zones_[i].zoneName}, &error);
    if (!ok) logError("SaveManager: the server list could not be saved: " + error);
    file_->exec(ok ? "COMMIT" : "ROLLBACK");
}

// Finds the first record with the id. Without an argument it takes the saved choice, which is 0
// when none is set. The pointer stays valid only until the lists are replaced.
const ServerRecord* SaveManager::getServerInfo(std::optional<int> serverId) const {
    if (!servers_) return nullptr;
    const int id = serverId.value_or(user_.currentServerId());
    for (const auto& s : *servers_)
        if (s.serverId == id) return &s;
    return nullptr;
}

const ServerRecord* SaveManager::getServerInfoByName(std::string_view name) const {
    if (!servers_) return nullptr;
    for (const auto& s : *servers_)
        if (s.name == name) return &s;
    return nullptr;
}

const ServerRecord* SaveManager::getCurrentSelectedServer() const {
    if (!servers_ || servers_->empty()) return nullptr;
    // A saved choice that is not in the list gives null here; the default below applies only when
    // nothing was chosen.
    if (user_.currentServer) return getServerInfo();
    for (const auto& s : *servers_)
        if (s.isOpen()) return &s;
    // With every server closed the first one still serves as the default.
    return &servers_->front();
}

std::string SaveManager::getServerName(const ServerRecord& server) const {
    // Server ids carry their group in the thousands (1001 is the first server of group 1): players know the server by
    // its number within the group, as the "S" labels beside other players' names show it.
    constexpr int kGroupSpan = 1000;
    // Server 2013 is shown with number 13. If the text cannot be formatted, the bare name is used.
    return data::stringUtils::format(data::text("login_server_name"), server.serverId % kGroupSpan, server.name)
        .value_or(server.name);
}

// A server that is not in the list, or a missing list, counts as open; only a known record can say
// closed.
bool SaveManager::checkServerIsOpen() const {
    const auto* server = getServerInfo();
    return !server || server->isOpen();
}

void SaveManager::saveGongGao(std::string text) {
    // Memory is set first, so the notice is available in this run even if the write fails. A text
    // that differs from the one marked read makes noticeRead() false again.
    notice_ = std::move(text);
    std::string error;
    if (file_ && !file_->exec("INSERT OR REPLACE INTO notice (k, text) VALUES (1, ?)", {*notice_}, &error))
        logError("SaveManager: the notice could not be saved: " + error);
}

}  // namespace nf::login
