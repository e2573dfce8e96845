#pragma once
// The resource updaters. Each fetches its version file from the resource server, downloads what is newer into a
// cache of its own (going on where an interrupted download stopped), checks every byte against the size and
// checksum the server published, and only then moves the files into the downloaded-resources folder and records
// the new version. A cut, a damaged file, a refused name or a full disk leave the installed version as it was.
//
// - ClassicUpdater: the version's file list, then each changed file, one after the other.
// - ZipUpdater: one package that holds the version's files, unpacked once it is whole.
// - ObbDownloader: the expansion file of a build that ships part of its resources apart.
//
// Callbacks run inside the HTTP client's poll. The owner of an updater keeps it alive while its callbacks may run;
// destroying it cancels what is in flight.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/UpdateFiles.h"

namespace nf::host {

class HttpClient;

/// Where an updater writes: the downloaded-resources folder (searched before what ships) and its own folder for
/// the record and the download cache.
struct UpdaterFolders {
    std::filesystem::path resources, state;
};

/// What the updaters share: folders, configuration, record, and the one download that runs.
class UpdaterBase {
public:
    UpdaterBase(HttpClient& http, UpdaterFolders folders);
    virtual ~UpdaterBase();
    UpdaterBase(const UpdaterBase&) = delete;
    UpdaterBase& operator=(const UpdaterBase&) = delete;

    void SetUpdateLastBinFile(const std::string& name);
    void SetUpdateLastestFile(const std::string& name) { latestFile_ = name; }
    void SetUpdateDefaultVersion(const std::string& version) { defaultVersion_ = version; }
    /// The version of the resources on the device: the recorded one, else the default.
    std::string getCurVersion() const;

    UpdateFailure lastFailure() const { return failure_; }
    /// What went wrong, for the log.
    const std::string& lastError() const { return error_; }

protected:
    void fail(UpdateFailure kind, std::string why);
    void cancelAll();
    /// Downloads one published file into the cache, going on from a part held, and checks it; done(ok).
    void fetchChecked(const std::string& url, const std::filesystem::path& file, const UpdateEntry& entry,
                      std::function<void(std::uint64_t)> progress, std::function<void(bool)> done);
    /// Records the version with the checksums of the files it installed.
    bool record(const std::string& version, const std::vector<UpdateEntry>& installed);
    std::filesystem::path cache() const { return folders_.state / "downloadCache"; }

    HttpClient& http_;
    UpdaterFolders folders_;
    std::string latestFile_, defaultVersion_ = "1.1.7";
    std::filesystem::path recordFile_;
    std::vector<int> requests_;

private:
    UpdateFailure failure_ = UpdateFailure::None;
    std::string error_;
};

class ClassicUpdater : public UpdaterBase {
public:
    ClassicUpdater(HttpClient& http, UpdaterFolders folders) : UpdaterBase(http, std::move(folders)) {
        latestFile_ = "version.xml";
    }

    void SetUpdateEditionPath(const std::string& path) { editionPath_ = path; }
    void SetUpateVersionFileType(const std::string& type) { fileType_ = type; }

    /// check(latest, ok): the server's latest version (nothing when there is none to report) and false when the
    /// check failed. A newer version's file list is read first, so the sizes are known when check runs.
    using CheckCallback = std::function<void(std::optional<std::string> latest, bool ok)>;
    void StartUpdate(const std::string& versionRoot, const std::string& fileRoot, CheckCallback check);
    std::uint64_t GetTotSize() const { return total_; }
    std::uint64_t GetHasUpdateSize() const { return done_; }

    /// progress(version, file, length, files left, ok) after each file; files left 0 once everything is in place.
    using ProgressCallback = std::function<void(const std::string& version, const std::string& file,
                                                std::uint64_t length, int filesLeft, bool ok)>;
    void UpdateToLastVersion(bool all, const std::string& folder, ProgressCallback progress,
                             std::function<void(std::uint64_t)> size);

private:
    void fetchNext(std::size_t index);
    void finish();

    std::string editionPath_ = "edition/", fileType_ = ".xml", fileRoot_, latest_;
    std::vector<UpdateEntry> pending_;
    std::uint64_t total_ = 0, done_ = 0;
    ProgressCallback progress_;
};

class ZipUpdater : public UpdaterBase {
public:
    ZipUpdater(HttpClient& http, UpdaterFolders folders) : UpdaterBase(http, std::move(folders)) {
        latestFile_ = "check.xml";
    }

    /// onNewVersion() when the server has a newer package (its facts then come from the getters); otherwise
    /// onResult(0) when the resources are current, a negative code when the check failed. The download later
    /// reports to onResult too: 1 once the package is whole and unpacking begins, then 0 or a negative code.
    void CheckUpdate(const std::string& versionRoot, const std::string& fileRoot, std::function<void()> onNewVersion,
                     std::function<void(int)> onResult);
    void startDownloadZip(std::function<void(std::uint64_t done, std::uint64_t total)> progress);
    std::string getLatestVersion() const { return latest_; }
    std::string GetUpdateContent() const { return content_; }
    std::uint64_t GetTotalDownloadFileSize() const { return package_.size; }
    /// Forgets the installed resources, so that the next check downloads them again.
    void ResetVersionAndDownloadNewResource();

    static constexpr int kCurrent = 0, kUnpacking = 1, kCheckFailed = -1, kDamaged = -2, kRefused = -3, kDisk = -4;

private:
    void unpack(const std::filesystem::path& package);

    std::string fileRoot_, latest_, content_;
    UpdateEntry package_;
    std::function<void(int)> result_;
};

class ObbDownloader : public UpdaterBase {
public:
    using UpdaterBase::UpdaterBase;

    /// True when the expansion file is missing and must come from that folder address.
    bool CheckDownloadObb(const std::string& folderUrl);
    /// progress(done, total) while it downloads; result(1) when it is in place, a negative code when it failed.
    void StartDownload(std::function<void(std::uint64_t, std::uint64_t)> progress, std::function<void(int)> result);

    static constexpr const char* kDescription = "obb.xml";

private:
    std::filesystem::path expansionFile() const { return folders_.state / "expansion" / "main.obb"; }
    std::string folderUrl_;
};

}  // namespace nf::host
