/*
 * Keeps hero names in an SQLite table, one file per player. Objects come only from open, which
 * hands over a file that opened and has its table, so getData and saveData use file_ without a
 * null check.
 */
#include "game/model/RoleNameStore.h"

#include "framework/core/Log.h"
#include "host/SqlFile.h"

namespace nf::model {

std::filesystem::path RoleNameStore::pathFor(const std::filesystem::path& userDir, std::int64_t playerId) {
    // The id is formatted as a number, so nothing the server sends can make the path leave the folder.
    return userDir / "tovrin_db" / "role_name" / (std::to_string(playerId) + ".db");
}

std::unique_ptr<RoleNameStore> RoleNameStore::open(const std::filesystem::path& userDir, std::int64_t playerId) {
    std::string error;
    auto file = host::SqlFile::open(pathFor(userDir, playerId).string(), &error);
    if (file &&
        !file->exec("CREATE TABLE IF NOT EXISTS role_name (id INTEGER PRIMARY KEY, name TEXT NOT NULL)", {}, &error))
        file.reset();
    if (!file) {
        logError("hero name store: " + error);
        return nullptr;
    }
    return std::unique_ptr<RoleNameStore>(new RoleNameStore(std::move(file), playerId));
}

RoleNameStore::RoleNameStore(std::unique_ptr<host::SqlFile> file, std::int64_t playerId)
    : file_(std::move(file)), playerId_(playerId) {}

// Defined here because deleting the SqlFile needs its full type, which the header only declares.
RoleNameStore::~RoleNameStore() = default;

std::optional<std::string> RoleNameStore::getData(int heroId) const {
    const auto rows = file_->query("SELECT name FROM role_name WHERE id = ?", {std::int64_t{heroId}});
    // The id is the primary key, so there is at most one row. A failed query and an unknown hero
    // both give nothing.
    if (!rows || rows->empty()) return std::nullopt;
    if (const auto* name = std::get_if<std::string>(&rows->front().front())) return *name;
    return std::nullopt;
}

bool RoleNameStore::saveData(int heroId, const std::string& name) {
    std::string error;
    if (file_->exec(
            "INSERT INTO role_name (id, name) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET name = excluded.name",
            {std::int64_t{heroId}, name}, &error))
        return true;
    logError("hero name store: " + error);
    return false;
}

}  // namespace nf::model
