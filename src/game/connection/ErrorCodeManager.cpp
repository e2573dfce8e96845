/*
 * Turns a server refusal into a listener's reaction or a toast, and sends or writes error reports.
 * The constructor subscribes ErrorCodeMsg, which passes command and code to dispatchWith and falls
 * back to getCodeLayer when no listener claims them. listeners_ holds one list per command in
 * order of registration; an entry whose owner has expired is skipped, and the next registration
 * for that command drops it. reportErrorMsg limits itself through lastReport_, while writeError
 * goes through writeToFile, which creates the folder first.
 */
#include "game/connection/ErrorCodeManager.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "framework/core/Clock.h"
#include "framework/core/Log.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf::connection {
namespace {

// Both ends belong to the range, and BAN is tested apart, so it need not lie inside. A name
// without a code yields no value, and its part of the test is then false.
bool inServiceEndRange(int code) {
    const auto from = data::errorCode("server_refuse_service");
    const auto to = data::errorCode("server_open_time_is_not");
    const auto ban = data::errorCode("BAN");
    return (from && to && code >= *from && code <= *to) || (ban && code == *ban);
}

}  // namespace

ErrorCodeManager::ErrorCodeManager(std::function<double()> wallNow, std::string logFolder)
    : wallNow_(std::move(wallNow)), logFolder_(std::move(logFolder)) {
    the<net::Protocol>().add<s2c::ERROR_CODE>(
        scope(), [this](const s2c::ERROR_CODE& m) { ErrorCodeMsg(m); }, "ErrorCodeMsg");
}

ErrorCodeManager::~ErrorCodeManager() = default;

double ErrorCodeManager::wallNow() const { return wallNow_ ? wallNow_() : the<Director>().clock().now(); }

void ErrorCodeManager::addProtocolListener(std::uint16_t command, const Scope& owner, Listener listener,
                                           std::string key) {
    if (!listener) return logInfo("ErrorCodeManager:[func] can not be nil");
    auto& list = listeners_[command];
    // Expired entries go first, so the duplicate test below meets live owners only. A repeated key
    // keeps the first listener and drops the new one; an empty key is not compared, so one owner
    // may add several.
    std::erase_if(list, [](const auto& e) { return e->owner.expired(); });
    if (!key.empty())
        for (const auto& e : list)
            if (e->ownerKey == owner.key() && e->key == key) return;
    list.push_back(std::make_shared<Entry>(Entry{owner.weak(), owner.key(), std::move(key), std::move(listener)}));
}

void ErrorCodeManager::removeProtocolListener(std::optional<std::uint16_t> command, const Scope* owner,
                                              const std::string& key) {
    if (!command) return listeners_.clear();
    const auto it = listeners_.find(*command);
    if (it == listeners_.end()) return logWarning(fmt::format("ErrorCodeManager: Not exist [{}]'s Handle", *command));
    // The key counts only together with an owner: without one the whole list goes, whatever key
    // was given.
    std::erase_if(it->second, [&](const auto& e) {
        return !owner || (e->ownerKey == owner->key() && (key.empty() || e->key == key));
    });
    if (it->second.empty()) listeners_.erase(it);
}

bool ErrorCodeManager::dispatchWith(std::uint16_t command, int errorCode) {
    const auto it = listeners_.find(command);
    if (it == listeners_.end()) return false;
    // The loop walks a copy because a listener may add or remove listeners while it runs, which
    // could invalidate iterators into the stored list. The shared pointers keep a removed entry
    // alive until the round ends; one added meanwhile waits for the next error.
    const auto snapshot = it->second;
    for (const auto& e : snapshot) {
        if (e->owner.expired()) continue;
        const auto listener = e->listener;
        if (listener(command, errorCode)) return true;
    }
    return false;
}

std::size_t ErrorCodeManager::list(std::uint16_t command) const {
    const auto it = listeners_.find(command);
    if (it == listeners_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& e) { return !e->owner.expired(); }));
}

void ErrorCodeManager::getCodeLayer(int errorCode) {
    const std::string& known = data::errorText(errorCode);
    const std::string text =
        known.empty() ? data::stringUtils::format(data::text("ErrorCodeManager_unknowen_error"), errorCode).value_or("")
                      : known;
    the<ConnectionHost>().toast(text);
}

void ErrorCodeManager::ErrorCodeMsg(const s2c::ERROR_CODE& message) {
    hideAllLoading();
    const auto command = static_cast<std::uint16_t>(message.cmdId.value_or(0));
    const int code = message.errorCode.value_or(0);
    // The end of service and a ban close the connection first: closing says the network failed, and the refusal's
    // own reason is what must stay on the screen.
    const bool serviceEnd = inServiceEndRange(code);
    if (serviceEnd) the<CommonManager>().closeConnection();
    // A claim suppresses the toast only: for codes that do not end the service, the fixed
    // reactions further down still run.
    if (!dispatchWith(command, code)) getCodeLayer(code);
    if (serviceEnd) return;
    const auto otherRole = the<net::NetClient>().codec().tables().code(net::Direction::C2S, "GET_OTHER_ROLE_DETAILS");
    if (otherRole && command == *otherRole) dispatch(REFRESHDATAOFRANK);
    auto* hooks = Game::current().find<ErrorCodeHooks>();
    // An optional without a value never equals an int, so a name that has no code matches nothing,
    // not even 0.
    if (data::errorCode("GUILD_NOT_EXIST") == code) {
        if (hooks) hooks->guildGone();
        dispatch(guildNotExist);
    }
    if (code == kZoneAttacked) {
        the<ConnectionHost>().toast(data::text("Zone_somebody_attacking"));
        if (hooks) hooks->guildZoneBusy();
    }
    if (data::errorCode("not_pass_level") == code && hooks) hooks->quickPassClosed();
}

bool ErrorCodeManager::reportErrorMsg(const std::string& text) {
    // Whole seconds are compared: a report at 100.9 is stored as 100, so 129.9 gives 29 and is
    // refused, while 130.0 gives 30 and is sent. A refused report leaves lastReport_ alone and
    // does not lengthen the wait.
    const double now = std::floor(wallNow());
    if (lastReport_ && now - *lastReport_ < kReportIntervalSec) {
        logInfo("每30秒发一次错误报告， 防止定时器内的错误重复报告");
        return false;
    }
    lastReport_ = now;
    send(c2s::ERROR_REPORT{text});
    return true;
}

std::string ErrorCodeManager::logFileName(double wallSeconds) {
    const auto t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{}_{}_{}_{}_{}_{}_error.log", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

bool ErrorCodeManager::writeError(const std::string& text) {
    // Folder and name are joined as they stand, so logFolder_ has to end in a slash.
    return writeToFile(logFolder_ + logFileName(wallNow()), text);
}

bool ErrorCodeManager::createDirIfNotExist(const std::string& path) {
    // Only the part before the last slash is created: "a/b/c.log" asks for "a/b". A path without a
    // slash is refused, so writeToFile rejects a bare file name; "/c.log" leaves an empty folder
    // part, which passes.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::filesystem::path folder(path.substr(0, slash));
    if (folder.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    return !ec && std::filesystem::is_directory(folder, ec);
}

bool ErrorCodeManager::writeToFile(const std::string& path, const std::string& text) {
    if (path.empty()) return false;
    if (!createDirIfNotExist(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

bool ErrorCodeManager::checkFileExist(const std::string& path) {
    if (path.empty()) return true;
    std::error_code ec;
    // A trailing slash asks for a folder. Other paths must open for reading, so a file that exists
    // but cannot be read counts as absent.
    if (path.back() == '/') return std::filesystem::exists(path, ec);
    return static_cast<bool>(std::ifstream(path));
}

}  // namespace nf::connection
