#pragma once
// What the device keeps for the login road: the saved account record, the server and zone lists, the chosen server
// and the last notice text. They live in one SQL file of the user's folder; a missing or damaged file leaves the
// store working in memory.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Manager.h"

namespace nf::host {
class SqlFile;
}

namespace nf::login {

/// One game server as the server list gives it.
struct ServerRecord {
    int serverId = 0;
    int zoneId = 0;
    std::string name;
    /// "host:port".
    std::string address;
    /// Only false means closed.
    std::optional<bool> openServer;
    /// Badge bits.
    int mark = 0;
    std::optional<std::string> upkeepMessage;
    int load = 0;

    static constexpr int kMarkNew = 2, kMarkRecommended = 4, kMarkHot = 8;
    bool isOpen() const { return openServer != false; }
};

struct ZoneRecord {
    int id = 0;
    std::string zoneName;
};

/// The saved account record; callers write its fields and then saveUserInfo().
struct UserInfo {
    std::string userName;
    /// The chosen server's id as decimal text; absent until one is chosen.
    std::optional<std::string> currentServer;
    /// Servers entered, the latest first.
    std::vector<int> serverHistory;
    /// A token that replaces the default login token.
    std::optional<std::string> validateToken;

    /// currentServer as a number, 0 when absent or not a number.
    int currentServerId() const;
};

class SaveManager final : public Manager {
public:
    /// The most servers the history keeps.
    static constexpr std::size_t kHistorySize = 6;

    /// path: the store's file; empty keeps everything in memory.
    explicit SaveManager(const std::string& path = {});
    ~SaveManager() override;

    UserInfo& getUserInfo() { return user_; }
    const UserInfo& getUserInfo() const { return user_; }
    /// Writes the account record; a chosen server moves to the front of the history.
    void saveUserInfo();

    /// The known servers in list order; null while no list is known.
    const std::vector<ServerRecord>* getServerList() const { return servers_ ? &*servers_ : nullptr; }
    /// The servers downloaded by this run; empty when no download succeeded.
    const std::vector<ServerRecord>& getDynamicServerList() const { return dynamic_; }
    const std::vector<ZoneRecord>& getZoneList() const { return zones_; }
    /// Replaces both lists with a download (and keeps them on the device).
    void setDownloadedLists(std::vector<ServerRecord> servers, std::vector<ZoneRecord> zones);

    /// The record of the saved current server; without one, the default server (the first open one); null without
    /// a list.
    const ServerRecord* getCurrentSelectedServer() const;
    /// The record of that id, or of the current server without an argument; null when none.
    const ServerRecord* getServerInfo(std::optional<int> serverId = std::nullopt) const;
    const ServerRecord* getServerInfoByName(std::string_view name) const;
    /// How a server is shown: its number and its name.
    std::string getServerName(const ServerRecord& server) const;
    /// False when the current server is closed.
    bool checkServerIsOpen() const;

    const std::optional<std::string>& getGongGao() const { return notice_; }
    void saveGongGao(std::string text);
    /// The login page has shown the notice as it stands, so the town does not show it a second time.
    void markNoticeRead() { readNotice_ = notice_; }
    bool noticeRead() const { return notice_ && readNotice_ == notice_; }
    /// The account the login screen hands to the notice page, for this run only (the notice page takes the
    /// plugin's account instead where a plugin exists).
    std::string pageUserName;

    /// Remembered when a fight is left; nothing reads it back through the store.
    void setFightSpd(double speed) { fightSpeed_ = speed; }

private:
    void load();
    void storeLists();
    std::optional<std::string> firstText(std::string_view sql);

    std::unique_ptr<host::SqlFile> file_;
    UserInfo user_;
    std::optional<std::vector<ServerRecord>> servers_;
    std::vector<ServerRecord> dynamic_;
    std::vector<ZoneRecord> zones_;
    std::optional<std::string> notice_, readNotice_;
    double fightSpeed_ = 1;
};

}  // namespace nf::login
