#pragma once
// The developer resource updater: brings the client's override folder "QKDebug" up to a revision of the
// development resource server. It asks for the files changed between the revision the client holds and the target,
// fetches each into the folder (three retries in a whole run, then a failing file is passed over), and records the
// new revision in its configuration file, the record it starts from next time. A revision is recorded only when
// every listed file arrived, so that the next update asks for the passed-over files again.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Scope.h"

namespace nf::net {
class HttpService;
}

namespace nf::editor {

class QKHttpResource;

/// Where the updater keeps its record and its folder, by platform.
struct UpdatePlace {
    int platform = 3;
    std::string writable{};  // ends in "/"
    std::string sdPath{};    // the external storage root, "" when unknown
    std::string packageName{};
};

class ResourceUpdate {
public:
    static constexpr int kRetriesInARun = 3;
    static constexpr const char* kDefaultPort = "8092";

    /// defaultHost is the development server's host when no record names one.
    ResourceUpdate(net::HttpService& http, UpdatePlace place, std::string defaultHost);
    ~ResourceUpdate();

    /// Loads the record (or the defaults) and builds the addresses.
    void init();
    /// Asks for the changed files between clientVersion and the target (when given, it becomes updateVersion);
    /// a negative revision asks again at once; callback gets clientVersion.
    void requestUpdateResourceList(std::function<void(int)> callback, std::optional<int> target = {});
    /// Requests the list, then (revision to reach, clientVersion).
    void checkNeedUpdate(std::function<void(int, int)> callback, std::optional<int> target = {});
    /// Requests the list and fetches every file; updateFinishCallBack follows the last.
    void run(std::optional<int> target = {});
    /// Records the revision reached and writes the record; false without a record path.
    bool writeVersionInfoToFile();
    /// Forgets the revisions and the list and deletes the override folder.
    void clearAllResouces();

    /// The text of a list reply read into the server's newest revision (nothing when the first line is no number)
    /// and the paths to fetch.
    struct ListReply {
        std::optional<int> newest;
        std::vector<std::string> paths;
    };
    static ListReply readListReply(std::string body);

    std::string serverIp, serverPort;
    int updateVersion = 0, clientVersion = 0;
    std::optional<int> serverVersionNum;
    bool needShow = true;
    std::string serverUrl, resouceListUrl;
    std::vector<std::string> updateResourceList;
    int currentUpdateCount = 0, updateFailedCount = 0;
    /// Files passed over (failing after the retries, or refused) in this run.
    int passedOverCount = 0;
    std::optional<std::filesystem::path> svnConfigFilePath;
    std::function<void(const std::string&, double)> updateFileCallBack;
    std::function<void()> updateFinishCallBack, updateFailCallback;
    /// The native message box (message, title).
    std::function<void(const std::string&, const std::string&)> messageBox;

    /// The override folder the files are saved into and the game reads first.
    std::filesystem::path overrideFolder() const;
    void buildUrls();

private:
    void updateFile(const std::string& path);
    void fetched();
    void sendListRequest(std::function<void(int)> callback);

    net::HttpService& http_;
    UpdatePlace place_;
    std::string defaultHost_;
    std::unique_ptr<QKHttpResource> fetcher_;
    Scope scope_;
};

}  // namespace nf::editor
