#pragma once
// The server's refusals: ERROR_CODE names the failed command and an error code. Listeners that features register
// for a command may claim it; otherwise the code's text is toasted. Codes that end the service close the
// connection, and a few codes have fixed reactions. Also reports script errors to the server, at most one every 30
// seconds, and writes error logs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/common.h"

namespace nf::connection {

/// Reactions to error codes that belong to features not all of which exist yet; the game registers one in the Game.
class ErrorCodeHooks {
public:
    virtual ~ErrorCodeHooks() = default;
    /// GUILD_NOT_EXIST: the player is in no guild any more.
    virtual void guildGone() = 0;
    /// 17429: someone is attacking the guild zone; ask for its state again.
    virtual void guildZoneBusy() = 0;
    /// not_pass_level: the quick pass of the bloody battle is not offered.
    virtual void quickPassClosed() = 0;
};

class ErrorCodeManager final : public Manager {
public:
    static constexpr Event<> REFRESHDATAOFRANK{"OtherPlayerManager.refreshDataOfRank"};
    static constexpr Event<> guildNotExist{"FactionManager.guildNotExist"};
    static constexpr int kZoneAttacked = 17429;
    static constexpr double kReportIntervalSec = 30;

    /// Claims the error by returning true.
    using Listener = std::function<bool(std::uint16_t command, int errorCode)>;

    /// wallNow: seconds of the device's clock (the game clock when empty); logFolder: where writeError puts files.
    explicit ErrorCodeManager(std::function<double()> wallNow = {}, std::string logFolder = "../Library/log/");
    ~ErrorCodeManager() override;

    /// With a key, the same key is registered once per command and owner.
    void addProtocolListener(std::uint16_t command, const Scope& owner, Listener listener, std::string key = {});
    /// No command: clears the table; no owner: every listener of the command.
    void removeProtocolListener(std::optional<std::uint16_t> command = std::nullopt, const Scope* owner = nullptr,
                                const std::string& key = {});
    /// Offers the error to the command's listeners in order; true when one claimed it.
    bool dispatchWith(std::uint16_t command, int errorCode);
    std::size_t list(std::uint16_t command) const;
    /// Toasts the code's text, or the unknown-error text naming the code.
    void getCodeLayer(int errorCode);
    void ErrorCodeMsg(const s2c::ERROR_CODE& message);

    /// Sends ERROR_REPORT unless one went out less than 30 s ago; true when sent.
    bool reportErrorMsg(const std::string& text);
    /// Writes the text into a new file named after the local time; false when it cannot.
    bool writeError(const std::string& text);
    static bool writeToFile(const std::string& path, const std::string& text);
    static bool createDirIfNotExist(const std::string& path);
    static bool checkFileExist(const std::string& path);
    /// The file name for a local time: 2016_3_7_9_5_12_error.log.
    static std::string logFileName(double wallSeconds);
    void reset() { listeners_.clear(); }

private:
    struct Entry {
        Scope::Weak owner;
        const void* ownerKey;
        std::string key;
        Listener listener;
    };
    double wallNow() const;

    std::function<double()> wallNow_;
    std::string logFolder_;
    std::map<std::uint16_t, std::vector<std::shared_ptr<Entry>>> listeners_;
    std::optional<double> lastReport_;
};

}  // namespace nf::connection
