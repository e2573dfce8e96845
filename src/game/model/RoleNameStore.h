#pragma once
// The custom names a player gave to hero templates, in a small database file of that player's own:
// "tovrin_db/role_name/<player id>.db" under the user's folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nf::host {
class SqlFile;
}

namespace nf::model {

class RoleNameStore {
public:
    /// The file of a player id under the user's folder.
    static std::filesystem::path pathFor(const std::filesystem::path& userDir, std::int64_t playerId);
    /// Opens (creating) the store of a player; null, logged, when the file cannot be opened.
    static std::unique_ptr<RoleNameStore> open(const std::filesystem::path& userDir, std::int64_t playerId);
    ~RoleNameStore();

    /// The stored name of a hero template, or nothing.
    std::optional<std::string> getData(int heroId) const;
    /// Stores or replaces the name of a hero template; false when the file refused it (logged).
    bool saveData(int heroId, const std::string& name);
    std::int64_t playerId() const { return playerId_; }

private:
    RoleNameStore(std::unique_ptr<host::SqlFile> file, std::int64_t playerId);
    std::unique_ptr<host::SqlFile> file_;
    std::int64_t playerId_;
};

}  // namespace nf::model
