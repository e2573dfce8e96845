#include "framework/editor/ResourceUpdate.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "framework/core/Log.h"
#include "framework/core/Platform.h"
#include "framework/core/StringUtils.h"
#include "framework/editor/QKHttpResource.h"
#include "framework/net/HttpService.h"
#include "host/Http.h"
#include "host/SafePath.h"

namespace nf::editor {
namespace {

constexpr const char* kConfigName = "svnConfigFile";
constexpr const char* kOverrideName = "QKDebug";

std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

bool isDesktop(int platform) {
    return platform == PLATFORM_WIN32 || platform == PLATFORM_LINUX || platform == PLATFORM_MAC;
}

/// The folder that holds the record and the override folder on a platform, or nothing where there is none.
std::optional<std::filesystem::path> homeOf(const UpdatePlace& p) {
    if (p.platform == PLATFORM_IOS) return std::filesystem::path(p.writable + "../Library/");
    if (p.platform == PLATFORM_ANDROID) {
        if (p.sdPath.size() > 1) return std::filesystem::path(p.sdPath + "tovrin/" + p.packageName + "/");
        return std::filesystem::path(p.writable);
    }
    if (isDesktop(p.platform)) return std::filesystem::path(p.writable);
    return std::nullopt;
}

}  // namespace

ResourceUpdate::ResourceUpdate(net::HttpService& http, UpdatePlace place, std::string defaultHost)
    : http_(http),
      place_(std::move(place)),
      defaultHost_(std::move(defaultHost)),
      fetcher_(std::make_unique<QKHttpResource>(http)) {}

ResourceUpdate::~ResourceUpdate() = default;

std::filesystem::path ResourceUpdate::overrideFolder() const {
    const std::optional<std::filesystem::path> home = homeOf(place_);
    return (home ? *home : std::filesystem::path(place_.writable)) / kOverrideName;
}

void ResourceUpdate::init() {
    if (const auto home = homeOf(place_)) svnConfigFilePath = *home / kConfigName;
    serverIp = defaultHost_, serverPort = kDefaultPort, updateVersion = 0, clientVersion = 0, needShow = true;
    if (svnConfigFilePath) {
        std::ifstream in(*svnConfigFilePath);
        std::map<std::string, std::string> fields;
        for (std::string line; std::getline(in, line);)
            if (const auto at = line.find('='); at != std::string::npos)
                fields[line.substr(0, at)] = line.substr(at + 1);
        if (fields.count("serverIp")) serverIp = fields["serverIp"];
        if (fields.count("serverPort")) serverPort = fields["serverPort"];
        updateVersion = wholeNumber(fields["inputVersion"]).value_or(updateVersion);
        clientVersion = wholeNumber(fields["svnVersion"]).value_or(clientVersion);
        needShow = fields["needShow"] != "false";
    }
    buildUrls();
    updateResourceList.clear();
}

void ResourceUpdate::buildUrls() {
    serverUrl = "http://" + serverIp + ":" + serverPort + "/";
    resouceListUrl = serverUrl + "diff?begin=%s&end=%s";
}

ResourceUpdate::ListReply ResourceUpdate::readListReply(std::string body) {
    for (auto at = body.find("<br>"); at != std::string::npos; at = body.find("<br>", at)) body.erase(at, 4);
    ListReply reply;
    std::istringstream lines(body);
    std::string line;
    if (!std::getline(lines, line)) return reply;
    reply.newest = wholeNumber(text::trim(line));
    if (reply.newest && *reply.newest < 0) return reply;
    while (std::getline(lines, line)) {
        const std::string entry = text::trim(line);
        if (entry.empty() || entry[0] == 'D') continue;  // a deleted file
        if (entry.size() > 3) reply.paths.push_back(entry.substr(3));
    }
    return reply;
}

void ResourceUpdate::sendListRequest(std::function<void(int)> callback) {
    std::string url = resouceListUrl;
    for (const int value : {clientVersion, updateVersion})
        if (const auto at = url.find("%s"); at != std::string::npos) url.replace(at, 2, std::to_string(value));
    http_.get(scope_, url, [this, callback = std::move(callback)](const host::HttpResponse& answer) {
        if (!answer.ok()) {
            logWarning("resource list request failed: " + answer.error);
            if (updateFailCallback) updateFailCallback();
            return;
        }
        ListReply reply = readListReply(answer.body);
        if (reply.newest) serverVersionNum = reply.newest;
        if (reply.newest && *reply.newest < 0) {
            sendListRequest(callback);  // the server is not ready yet: ask again
            return;
        }
        for (auto& path : reply.paths) updateResourceList.push_back(std::move(path));
        if (callback) callback(clientVersion);
    });
}

void ResourceUpdate::requestUpdateResourceList(std::function<void(int)> callback, std::optional<int> target) {
    if (target) updateVersion = *target;
    sendListRequest(std::move(callback));
}

void ResourceUpdate::checkNeedUpdate(std::function<void(int, int)> callback, std::optional<int> target) {
    requestUpdateResourceList(
        [this, callback = std::move(callback)](int) {
            const int reach = updateVersion != 0 ? updateVersion : serverVersionNum.value_or(0);
            if (callback) callback(reach, clientVersion);
        },
        target);
}

void ResourceUpdate::run(std::optional<int> target) {
    requestUpdateResourceList(
        [this](int) {
            fetcher_->setPreUpdateUrl(serverUrl);
            fetcher_->setPreSaveUrl(overrideFolder());
            // A listed path is saved without its first segment.
            fetcher_->setSaveCallback([this](const std::string& path) {
                const auto slash = path.find('/');
                fetcher_->setSaveUrl(slash == std::string::npos ? std::string() : path.substr(slash + 1));
            });
            currentUpdateCount = 1;
            passedOverCount = 0;
            if (updateResourceList.empty()) {
                if (updateFinishCallBack) updateFinishCallBack();
                return;
            }
            updateFile(updateResourceList.front());
        },
        target);
}

void ResourceUpdate::updateFile(const std::string& path) {
    if (updateFileCallBack)
        updateFileCallBack(path, static_cast<double>(currentUpdateCount) / double(updateResourceList.size()));
    const auto slash = path.find('/');
    const std::string saveName = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    if (saveName.empty() || !host::isSafeRelativePath(saveName) || !host::isSafeRelativePath(path)) {
        logWarning("refused a listed path that leaves the override folder: " + path);
        ++passedOverCount;
        fetched();
        return;
    }
    fetcher_->updateResource(path, [this, path](bool ok, int code, const std::string& message) {
        if (code == QKHttpResource::QK_SVN_UPDATE_NOSPACE) {
            if (messageBox)
                messageBox(message, " SDCard is full");
            else
                logError(message);
            return;  // the whole update stops
        }
        if (!ok) {
            ++updateFailedCount;
            if (updateFailedCount <= kRetriesInARun) {
                updateFile(path);
                return;
            }
            logInfo("passed over " + path + ": " + message);
            ++passedOverCount;
        }
        fetched();
    });
}

void ResourceUpdate::fetched() {
    ++currentUpdateCount;
    if (currentUpdateCount <= static_cast<int>(updateResourceList.size())) {
        updateFile(updateResourceList[static_cast<std::size_t>(currentUpdateCount - 1)]);
        return;
    }
    if (updateFinishCallBack) updateFinishCallBack();
}

bool ResourceUpdate::writeVersionInfoToFile() {
    if (!svnConfigFilePath) return false;
    // A run that passed files over keeps the old revision, so the next run asks for them again.
    if (passedOverCount == 0) clientVersion = updateVersion != 0 ? updateVersion : serverVersionNum.value_or(0);
    std::error_code ignored;
    std::filesystem::create_directories(svnConfigFilePath->parent_path(), ignored);
    std::ofstream out(*svnConfigFilePath, std::ios::trunc);
    out << "serverIp=" << serverIp << "\nserverPort=" << serverPort << "\ninputVersion=" << updateVersion
        << "\nsvnVersion=" << clientVersion << "\nneedShow=" << (needShow ? "true" : "false") << "\n";
    return static_cast<bool>(out);
}

void ResourceUpdate::clearAllResouces() {
    updateVersion = 0, clientVersion = 0, updateFailedCount = 0, passedOverCount = 0;
    serverVersionNum.reset();  // so that the record written next holds 0
    updateResourceList.clear();
    if (place_.platform == PLATFORM_ANDROID && place_.sdPath.size() <= 1) return;
    std::error_code ignored;
    std::filesystem::remove_all(overrideFolder(), ignored);
}

}  // namespace nf::editor
