#include "host/ResourceUpdaters.h"

#include <pugixml.hpp>

#include "host/Http.h"
#include "host/SafePath.h"

namespace nf::host {
namespace fs = std::filesystem;
namespace {

/// The entry of an element with path, size and sha256 attributes; nothing when one is missing or the name is unsafe.
std::optional<UpdateEntry> entryOf(const pugi::xml_node& node, const char* nameAttribute) {
    UpdateEntry entry{node.attribute(nameAttribute).as_string(), node.attribute("size").as_ullong(),
                      node.attribute("sha256").as_string()};
    if (entry.path.empty() || entry.sha256.size() != 64 || !node.attribute("size")) return std::nullopt;
    return entry;
}

bool parse(pugi::xml_document& doc, const std::string& body) {
    return static_cast<bool>(doc.load_buffer(body.data(), body.size()));
}

void removeAll(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace

UpdaterBase::UpdaterBase(HttpClient& http, UpdaterFolders folders)
    : http_(http), folders_(std::move(folders)), recordFile_(folders_.state / "lastfile.bin") {}

UpdaterBase::~UpdaterBase() { cancelAll(); }

void UpdaterBase::cancelAll() {
    for (int id : requests_) http_.cancel(id);
    requests_.clear();
}

void UpdaterBase::SetUpdateLastBinFile(const std::string& name) {
    // The record lives in the updater's own folder whatever folder the name has.
    const fs::path file = fs::path(name).filename();
    if (!file.empty()) recordFile_ = folders_.state / file;
}

std::string UpdaterBase::getCurVersion() const {
    const auto held = UpdateRecord::load(recordFile_);
    return held ? held->version : defaultVersion_;
}

void UpdaterBase::fail(UpdateFailure kind, std::string why) {
    failure_ = kind;
    error_ = std::move(why);
}

bool UpdaterBase::record(const std::string& version, const std::vector<UpdateEntry>& installed) {
    UpdateRecord next = UpdateRecord::load(recordFile_).value_or(UpdateRecord{});
    next.version = version;
    for (const auto& entry : installed) next.files[entry.path] = entry.sha256;
    if (next.save(recordFile_)) return true;
    fail(UpdateFailure::Disk, "cannot write the update record " + recordFile_.string());
    return false;
}

void UpdaterBase::fetchChecked(const std::string& url, const fs::path& file, const UpdateEntry& entry,
                               std::function<void(std::uint64_t)> progress, std::function<void(bool)> done) {
    std::error_code error;
    const auto held = fs::file_size(file, error);
    const bool whole = !error && held == entry.size && sha256OfFile(file) == entry.sha256;
    if (whole) return done(true);                               // an earlier start fetched it already
    if (!error && held >= entry.size) fs::remove(file, error);  // too long to be the start of it
    DownloadOptions options;
    options.resume = true;
    if (progress) options.progress = [progress](std::uint64_t got, std::uint64_t) { progress(got); };
    const int id = http_.download(
        url, file.string(), std::move(options), [this, file, entry, url, done](const HttpResponse& response) {
            std::error_code ignored;
            if (!response.ok()) {
                const bool disk = response.status == 0 && response.error.rfind("write ", 0) == 0;
                fail(disk ? UpdateFailure::Disk : UpdateFailure::Network,
                     url + ": " + (response.status ? "status " + std::to_string(response.status) : response.error));
                return done(false);
            }
            const auto size = fs::file_size(file, ignored);
            if (size != entry.size || sha256OfFile(file) != entry.sha256) {
                // A damaged file is thrown away whole, so the next try fetches it afresh.
                fs::remove(file, ignored);
                fail(UpdateFailure::Damaged, entry.path + ": size or checksum does not match");
                return done(false);
            }
            done(true);
        });
    requests_.push_back(id);
}

// --- classic ---------------------------------------------------------------------------------------------------

void ClassicUpdater::StartUpdate(const std::string& versionRoot, const std::string& fileRoot, CheckCallback check) {
    cancelAll();
    fileRoot_ = fileRoot;
    pending_.clear();
    total_ = done_ = 0;
    const int id = http_.get(versionRoot + latestFile_, [this, versionRoot, check](const HttpResponse& response) {
        pugi::xml_document doc;
        if (!response.ok() || !parse(doc, response.body)) {
            fail(UpdateFailure::Network, "version file: " + (response.ok() ? "unreadable" : response.error));
            return check(std::nullopt, false);
        }
        latest_ = doc.child("version").attribute("latest").as_string();
        if (latest_.empty() || latest_ == getCurVersion())
            return check(latest_.empty() ? std::nullopt : std::optional(latest_), true);
        const std::string list = versionRoot + editionPath_ + latest_ + fileType_;
        const int next = http_.get(list, [this, check](const HttpResponse& reply) {
            pugi::xml_document files;
            if (!reply.ok() || !parse(files, reply.body)) {
                fail(UpdateFailure::Network, "file list: " + (reply.ok() ? "unreadable" : reply.error));
                return check(std::nullopt, false);
            }
            for (const auto& node : files.child("edition").children("file")) {
                auto entry = entryOf(node, "path");
                if (!entry || !isSafeRelativePath(entry->path)) {
                    fail(UpdateFailure::Refused,
                         std::string("refused file in the list: ") + node.attribute("path").as_string());
                    pending_.clear();
                    return check(std::nullopt, false);
                }
                if (sha256OfFile(folders_.resources / entry->path) == entry->sha256) continue;  // already in place
                total_ += entry->size;
                pending_.push_back(std::move(*entry));
            }
            check(latest_, true);
        });
        requests_.push_back(next);
    });
    requests_.push_back(id);
}

void ClassicUpdater::UpdateToLastVersion(bool, const std::string&, ProgressCallback progress,
                                         std::function<void(std::uint64_t)> size) {
    progress_ = std::move(progress);
    if (size) size(total_);
    done_ = 0;
    fetchNext(0);
}

void ClassicUpdater::fetchNext(std::size_t index) {
    if (index >= pending_.size()) return finish();
    const UpdateEntry entry = pending_[index];
    const fs::path file = cache() / latest_ / entry.path;
    const std::uint64_t before = done_;
    fetchChecked(
        fileRoot_.empty() ? entry.path : fileRoot_ + entry.path, file, entry,
        [this, before](std::uint64_t got) { done_ = before + got; },
        [this, index, entry, before](bool ok) {
            if (!ok) {
                done_ = before;
                return progress_(latest_, entry.path, entry.size, static_cast<int>(pending_.size() - index), false);
            }
            done_ = before + entry.size;
            const int left = static_cast<int>(pending_.size() - index - 1);
            if (left > 0) progress_(latest_, entry.path, entry.size, left, true);
            fetchNext(index + 1);
        });
}

void ClassicUpdater::finish() {
    std::vector<std::string> names;
    for (const auto& entry : pending_) names.push_back(entry.path);
    std::string why;
    const std::string last = pending_.empty() ? std::string() : pending_.back().path;
    const std::uint64_t length = pending_.empty() ? 0 : pending_.back().size;
    if (!installFiles(cache() / latest_, names, folders_.resources, &why)) {
        fail(UpdateFailure::Disk, why);
        return progress_(latest_, last, length, 1, false);
    }
    if (!record(latest_, pending_)) return progress_(latest_, last, length, 1, false);
    removeAll(cache());
    pending_.clear();
    progress_(latest_, last, length, 0, true);
}

// --- zip package -----------------------------------------------------------------------------------------------

void ZipUpdater::CheckUpdate(const std::string& versionRoot, const std::string& fileRoot,
                             std::function<void()> onNewVersion, std::function<void(int)> onResult) {
    cancelAll();
    fileRoot_ = fileRoot;
    result_ = std::move(onResult);
    const int id = http_.get(versionRoot + latestFile_, [this, onNewVersion](const HttpResponse& response) {
        pugi::xml_document doc;
        if (!response.ok() || !parse(doc, response.body)) {
            fail(UpdateFailure::Network, "check file: " + (response.ok() ? "unreadable" : response.error));
            return result_(kCheckFailed);
        }
        const auto check = doc.child("check");
        latest_ = check.attribute("version").as_string();
        content_ = check.child("content").text().as_string();
        if (latest_.empty() || compareVersions(latest_, getCurVersion()) <= 0) return result_(kCurrent);
        const auto entry = entryOf(check.child("package"), "name");
        if (!entry || !isSafeRelativePath(entry->path)) {
            fail(UpdateFailure::Refused, "the check file names no usable package");
            return result_(kCheckFailed);
        }
        package_ = *entry;
        onNewVersion();
    });
    requests_.push_back(id);
}

void ZipUpdater::startDownloadZip(std::function<void(std::uint64_t, std::uint64_t)> progress) {
    const fs::path file = cache() / package_.path;
    const std::uint64_t total = package_.size;
    fetchChecked(
        fileRoot_ + package_.path, file, package_,
        [progress, total](std::uint64_t got) {
            if (progress) progress(got, total);
        },
        [this, progress, total](bool ok) {
            if (!ok) return result_(lastFailure() == UpdateFailure::Disk ? kDisk : kDamaged);
            if (progress) progress(total, total);
            result_(kUnpacking);
            unpack();
        });
}

void ZipUpdater::unpack() {
    const fs::path staging = cache() / "unpack";
    removeAll(staging);
    const UnzipResult unzipped = unzipInto(cache() / package_.path, staging);
    if (!unzipped.ok) {
        const bool refused = unzipped.error.rfind("refused", 0) == 0;
        fail(refused ? UpdateFailure::Refused : UpdateFailure::Disk, unzipped.error);
        removeAll(cache());  // a package refused or cut is fetched afresh next time
        return result_(refused ? kRefused : kDisk);
    }
    std::string why;
    if (!installFiles(staging, unzipped.files, folders_.resources, &why)) {
        fail(UpdateFailure::Disk, why);
        return result_(kDisk);
    }
    if (!record(latest_, {})) return result_(kDisk);
    removeAll(cache());
    result_(kCurrent);
}

void ZipUpdater::ResetVersionAndDownloadNewResource() {
    cancelAll();
    std::error_code ignored;
    fs::remove(recordFile_, ignored);
    removeAll(cache());
    // What earlier updates brought goes too; what ships is found again beneath it.
    for (const auto& item : fs::directory_iterator(folders_.resources, ignored)) fs::remove_all(item.path(), ignored);
}

// --- expansion file --------------------------------------------------------------------------------------------

bool ObbDownloader::CheckDownloadObb(const std::string& folderUrl) {
    folderUrl_ = folderUrl;
    std::error_code ignored;
    return !fs::exists(expansionFile(), ignored);
}

void ObbDownloader::StartDownload(std::function<void(std::uint64_t, std::uint64_t)> progress,
                                  std::function<void(int)> result) {
    cancelAll();
    const int id = http_.get(folderUrl_ + kDescription, [this, progress, result](const HttpResponse& response) {
        pugi::xml_document doc;
        const auto entry =
            response.ok() && parse(doc, response.body) ? entryOf(doc.child("obb"), "name") : std::nullopt;
        if (!entry || !isSafeRelativePath(entry->path)) {
            fail(UpdateFailure::Network, "expansion description: " + (response.ok() ? "unusable" : response.error));
            return result(-1);
        }
        const fs::path part = cache() / entry->path;
        const std::uint64_t total = entry->size;
        fetchChecked(
            folderUrl_ + entry->path, part, *entry,
            [progress, total](std::uint64_t got) {
                if (progress) progress(got, total);
            },
            [this, part, result](bool ok) {
                if (!ok) return result(-2);
                // The expansion file is a package of resources; it is kept whole as the mark that it came.
                const UnzipResult unzipped = unzipInto(part, cache() / "unpack");
                std::string why;
                std::error_code error;
                if (!unzipped.ok || !installFiles(cache() / "unpack", unzipped.files, folders_.resources, &why)) {
                    fail(UpdateFailure::Refused, unzipped.ok ? why : unzipped.error);
                    removeAll(cache());
                    return result(-3);
                }
                fs::create_directories(expansionFile().parent_path(), error);
                fs::rename(part, expansionFile(), error);
                removeAll(cache());
                result(error ? -4 : 1);
            });
    });
    requests_.push_back(id);
}

}  // namespace nf::host
