/*
 * Runs three kinds of update over one shared path: ask the server for a description, fetch what it
 * names into the cache through fetchChecked, install it into the resources folder and clear the
 * cache. Each step starts the next from its callback, so the state a later step needs sits in
 * members that the check filled. The check must therefore come before the download. Names from the
 * server become paths through pathBelow, and a failure is kept by fail before the caller hears of
 * it.
 */
#include "host/ResourceUpdaters.h"

#include "host/Http.h"
#include "host/SafePath.h"

namespace nf::host {
namespace fs = std::filesystem;
namespace {

// Works as far as it can: a system error is dropped, and a folder that does not exist is no error.
void removeAll(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

/// Why a description could not be had: the request failed, or what came is unusable (Described says why).
template <class T>
std::pair<UpdateFailure, std::string> whyNot(const HttpResponse& response, const Described<T>& read,
                                             std::string_view what) {
    // Status 0 stands for a request without an answer, where the client's own error text is used.
    // Otherwise the text reads like "version file: status 404".
    if (!response.ok())
        return {UpdateFailure::Network,
                std::string(what) + ": " +
                    (response.status ? "status " + std::to_string(response.status) : response.error)};
    return {read.failure, read.error};
}

/// The description in an answer, read only when the answer came.
template <class T, class Reader>
Described<T> describedIn(const HttpResponse& response, Reader read) {
    // The empty result is no verdict on the text: whyNot looks at the response first and reports
    // the failed request instead.
    return response.ok() ? read(response.body) : Described<T>{};
}

}  // namespace

// The record's path is built from the member folders_, as the parameter has been moved from by
// then; folders_ must stay declared before recordFile_.
UpdaterBase::UpdaterBase(HttpClient& http, UpdaterFolders folders)
    : http_(http), folders_(std::move(folders)), recordFile_(folders_.state / "lastfile.bin") {}

UpdaterBase::~UpdaterBase() { cancelAll(); }

void UpdaterBase::cancelAll() {
    // The list also holds the ids of requests that have finished, since ids leave it only here.
    for (int id : requests_) http_.cancel(id);
    requests_.clear();
}

void UpdaterBase::SetUpdateLastBinFile(const std::string& name) {
    // The record lives in the updater's own folder whatever folder the name has.
    const fs::path file = fs::path(name).filename();
    // "a/b/last.bin" gives last.bin in the state folder. A name without a last part, such as "a/",
    // keeps the present record file.
    if (!file.empty()) recordFile_ = folders_.state / file;
}

std::string UpdaterBase::getCurVersion() const {
    // Read from disk at each call, so a record just written or removed counts at once.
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
    // Merged into the earlier record: files this version did not touch keep the checksums they
    // had.
    for (const auto& entry : installed) next.files[entry.path] = entry.sha256;
    if (next.save(recordFile_)) return true;
    fail(UpdateFailure::Disk, "cannot write the update record " + recordFile_.string());
    return false;
}

// May call done before it returns, when the cache already holds the whole file, so callers need
// their state ready beforehand. The request's callback holds this object by plain pointer;
// cancelAll in the destructor is what ends it.
void UpdaterBase::fetchChecked(const std::string& url, const fs::path& file, const UpdateEntry& entry,
                               std::function<void(std::uint64_t)> progress, std::function<void(bool)> done) {
    std::error_code error;
    const auto held = fs::file_size(file, error);
    // The size is compared first, so only a file of the right length is read through for its
    // checksum.
    const bool whole = !error && held == entry.size && sha256OfFile(file) == entry.sha256;
    if (whole) return done(true);                               // an earlier start fetched it already
    // With 100 bytes declared, a part of 40 is kept and continued, while 100 bytes with a wrong
    // checksum or 120 bytes are removed.
    if (!error && held >= entry.size) fs::remove(file, error);  // too long to be the start of it
    DownloadOptions options;
    options.resume = true;
    options.maxBytes = entry.size;  // a server that sends more is cut off at the declared size
    if (progress) options.progress = [progress](std::uint64_t got, std::uint64_t) { progress(got); };
    const int id = http_.download(
        url, file.string(), std::move(options), [this, file, entry, url, done](const HttpResponse& response) {
            std::error_code ignored;
            if (response.tooLong) {
                fs::remove(file, ignored);
                fail(UpdateFailure::Damaged,
                     entry.path + ": longer than its declared " + std::to_string(entry.size) + " bytes");
                return done(false);
            }
            if (!response.ok()) {
                // An answerless request whose error begins with "write " is put down to the local
                // disk; every other failed request counts as a network failure.
                const bool disk = response.status == 0 && response.error.rfind("write ", 0) == 0;
                fail(disk ? UpdateFailure::Disk : UpdateFailure::Network,
                     url + ": " + (response.status ? "status " + std::to_string(response.status) : response.error));
                // The part on disk stays, unlike in the two damaged cases, so the next try can go
                // on from it.
                return done(false);
            }
            // If the size cannot be read, this gives the largest possible value, which fails the
            // comparison below as well.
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
    // Callbacks of an earlier run must not fill the lists reset below, so its requests are
    // cancelled first.
    cancelAll();
    fileRoot_ = fileRoot;
    pending_.clear();
    latest_.clear();
    total_ = done_ = 0;
    const int id = http_.get(versionRoot + latestFile_, [this, versionRoot, check](const HttpResponse& response) {
        const auto version = describedIn<std::string>(response, readVersionFile);
        if (!version.value) {
            const auto [kind, why] = whyNot(response, version, "version file");
            fail(kind, why);
            return check(std::nullopt, false);
        }
        // A version text only from here on: it names the file list and the cache folder.
        latest_ = *version.value;
        // Compared for equality, not order: with 1.1.7 installed, a served 1.1.6 also leads to its
        // file list. An empty version ends the check as successful with nothing to report.
        if (latest_.empty() || latest_ == getCurVersion())
            return check(latest_.empty() ? std::nullopt : std::optional(latest_), true);
        // With the default settings version 1.2.0 gives the version root followed by
        // "edition/1.2.0.xml".
        const std::string list = versionRoot + editionPath_ + latest_ + fileType_;
        const int next = http_.get(list, [this, check](const HttpResponse& reply) {
            const auto files = describedIn<std::vector<UpdateEntry>>(reply, readFileList);
            if (!files.value) {
                const auto [kind, why] = whyNot(reply, files, "file list");
                fail(kind, why);
                return check(std::nullopt, false);
            }
            for (const auto& entry : *files.value) {
                const auto installed = pathBelow(folders_.resources, entry.path);
                // A name pathBelow refuses is not skipped here. It enters the pending list, and
                // fetchNext stops the update on it.
                if (installed && sha256OfFile(*installed) == entry.sha256) continue;  // already in place
                total_ += entry.size;
                pending_.push_back(entry);
            }
            check(latest_, true);
        });
        requests_.push_back(next);
    });
    requests_.push_back(id);
}

// Works on the list StartUpdate left behind; the two unnamed parameters have no effect. The size
// callback may be empty, but progress is called unchecked and must be set.
void ClassicUpdater::UpdateToLastVersion(bool, const std::string&, ProgressCallback progress,
                                         std::function<void(std::uint64_t)> size) {
    progress_ = std::move(progress);
    if (size) size(total_);
    done_ = 0;
    fetchNext(0);
}

// Downloads one file at a time, each success starting the next index. Past the end, and at once
// for an empty list, finish takes over.
void ClassicUpdater::fetchNext(std::size_t index) {
    if (index >= pending_.size()) return finish();
    // A copy, so that nothing below points into pending_, which finish and StartUpdate clear.
    const UpdateEntry entry = pending_[index];
    const auto file = pathBelow(cache(), latest_ + "/" + entry.path);
    if (!file) {
        fail(UpdateFailure::Refused, "refused file name: " + entry.path);
        return progress_(latest_, entry.path, entry.size, static_cast<int>(pending_.size() - index), false);
    }
    // The bytes of the files already finished. With 300 of them, a report of 50 for this file
    // makes done_ 350, and a failure sets it back to 300.
    const std::uint64_t before = done_;
    // Without a file root the entry's path is itself the address.
    fetchChecked(
        fileRoot_.empty() ? entry.path : fileRoot_ + entry.path, *file, entry,
        [this, before](std::uint64_t got) { done_ = before + got; },
        [this, index, entry, before](bool ok) {
            if (!ok) {
                done_ = before;
                return progress_(latest_, entry.path, entry.size, static_cast<int>(pending_.size() - index), false);
            }
            done_ = before + entry.size;
            const int left = static_cast<int>(pending_.size() - index - 1);
            // The last file is not reported here, as zero files left means that everything is
            // installed. Three pending files report 2, then 1, and finish reports 0.
            if (left > 0) progress_(latest_, entry.path, entry.size, left, true);
            fetchNext(index + 1);
        });
}

// Installs the staged version folder as one step. The record is handed to installFiles as a
// callback with a result, so a record that cannot be written fails the installation too.
void ClassicUpdater::finish() {
    std::vector<std::string> names;
    for (const auto& entry : pending_) names.push_back(entry.path);
    std::string why;
    // Taken now because pending_ is cleared before the final report; an empty list reports an
    // empty name and length 0.
    const std::string last = pending_.empty() ? std::string() : pending_.back().path;
    const std::uint64_t length = pending_.empty() ? 0 : pending_.back().size;
    const auto staged = pathBelow(cache(), latest_);
    if (!staged ||
        !installFiles(*staged, names, folders_.resources, &why, [this] { return record(latest_, pending_); })) {
        fail(UpdateFailure::Disk, staged ? why : "refused version: " + latest_);
        // One file is reported as left, so that a failed installation does not look complete.
        return progress_(latest_, last, length, 1, false);
    }
    removeAll(cache());
    pending_.clear();
    progress_(latest_, last, length, 0, true);
}

// --- zip package -----------------------------------------------------------------------------------------------

namespace {

// Turns a failure of unpacking into the code for onResult; whatever is neither a refusal nor a
// disk failure counts as damaged.
int zipCode(UpdateFailure failure) {
    switch (failure) {
        case UpdateFailure::Refused:
            return ZipUpdater::kRefused;
        case UpdateFailure::Disk:
            return ZipUpdater::kDisk;
        default:
            return ZipUpdater::kDamaged;
    }
}

}  // namespace

void ZipUpdater::CheckUpdate(const std::string& versionRoot, const std::string& fileRoot,
                             std::function<void()> onNewVersion, std::function<void(int)> onResult) {
    cancelAll();
    fileRoot_ = fileRoot;
    // Kept beyond the check, since startDownloadZip and unpack report through it as well.
    result_ = std::move(onResult);
    const int id = http_.get(versionRoot + latestFile_, [this, onNewVersion](const HttpResponse& response) {
        const auto read = describedIn<CheckFile>(response, readCheckFile);
        if (!read.value) {
            const auto [kind, why] = whyNot(response, read, "check file");
            fail(kind, why);
            return result_(kCheckFailed);
        }
        latest_ = read.value->version;
        content_ = read.value->content;
        // A served version that is equal or older counts as current here, while ClassicUpdater
        // acts on any difference.
        if (latest_.empty() || compareVersions(latest_, getCurVersion()) <= 0) return result_(kCurrent);
        // Looked at only now: a check file without a package is no failure while the resources are
        // current.
        if (!read.value->package) {
            fail(UpdateFailure::Damaged, "the check file names no usable package");
            return result_(kCheckFailed);
        }
        package_ = *read.value->package;
        onNewVersion();
    });
    requests_.push_back(id);
}

// Needs a CheckUpdate that has called onNewVersion: the package, its version, the file root and
// the result callback all come from there.
void ZipUpdater::startDownloadZip(std::function<void(std::uint64_t, std::uint64_t)> progress) {
    const auto file = pathBelow(cache(), package_.path);
    if (!file) {
        fail(UpdateFailure::Refused, "refused package name: " + package_.path);
        return result_(kRefused);
    }
    const std::uint64_t total = package_.size;
    fetchChecked(
        fileRoot_ + package_.path, *file, package_,
        [progress, total](std::uint64_t got) {
            if (progress) progress(got, total);
        },
        [this, progress, total, file = *file](bool ok) {
            // A lost connection gives -2 just as a damaged package does; lastFailure tells the two
            // apart.
            if (!ok) return result_(lastFailure() == UpdateFailure::Disk ? kDisk : kDamaged);
            // A package found whole in the cache brings no progress calls, so the full count is
            // reported here.
            if (progress) progress(total, total);
            result_(kUnpacking);
            unpack(file);
        });
}

void ZipUpdater::unpack(const fs::path& package) {
    const fs::path staging = cache() / "unpack";
    // Leftovers of an unpacking that broke off must not mix with this package's files.
    removeAll(staging);
    const UnzipResult unzipped = unzipInto(package, staging);
    if (!unzipped.ok) {
        fail(unzipped.failure, unzipped.error);
        removeAll(cache());  // a package refused or cut is fetched afresh next time
        return result_(zipCode(unzipped.failure));
    }
    std::string why;
    // The empty list changes only the version in the record; checksums already there stay.
    if (!installFiles(staging, unzipped.files, folders_.resources, &why, [this] { return record(latest_, {}); })) {
        fail(UpdateFailure::Disk, why);
        // The cache stays, so the next download finds the whole package there and goes straight to
        // unpacking.
        return result_(kDisk);
    }
    removeAll(cache());
    result_(kCurrent);
}

void ZipUpdater::ResetVersionAndDownloadNewResource() {
    cancelAll();
    std::error_code ignored;
    // Without the record getCurVersion falls back to the default version, which lets the next
    // check see the server's version as newer.
    fs::remove(recordFile_, ignored);
    removeAll(cache());
    removeAll(nextFolderOf(folders_.resources));
    // What earlier updates brought goes too; what ships is found again beneath it.
    for (const auto& item : fs::directory_iterator(folders_.resources, ignored)) fs::remove_all(item.path(), ignored);
}

// --- expansion file --------------------------------------------------------------------------------------------

bool ObbDownloader::CheckDownloadObb(const std::string& folderUrl) {
    // StartDownload builds both of its addresses from this, so this call comes first.
    folderUrl_ = folderUrl;
    std::error_code ignored;
    // Only the presence of the file counts; its content is not checked again.
    return !fs::exists(expansionFile(), ignored);
}

// Result codes follow the steps: -1 for the description, -2 for the download, -3 for unpacking or
// installing, -4 for the final move and 1 for success.
void ObbDownloader::StartDownload(std::function<void(std::uint64_t, std::uint64_t)> progress,
                                  std::function<void(int)> result) {
    cancelAll();
    const int id = http_.get(folderUrl_ + kDescription, [this, progress, result](const HttpResponse& response) {
        const auto read = describedIn<UpdateEntry>(response, readExpansionDescription);
        const auto part = read.value ? pathBelow(cache(), read.value->path) : std::nullopt;
        if (!part) {
            const auto [kind, why] = whyNot(response, read, "expansion description");
            fail(kind, why);
            return result(-1);
        }
        const UpdateEntry entry = *read.value;
        fetchChecked(
            folderUrl_ + entry.path, *part, entry,
            [progress, total = entry.size](std::uint64_t got) {
                if (progress) progress(got, total);
            },
            [this, part = *part, result](bool ok) {
                if (!ok) return result(-2);
                // The expansion file is a package of resources; it is kept whole as the mark that it came.
                const UnzipResult unzipped = unzipInto(part, cache() / "unpack");
                std::string why;
                // No record callback is passed: the expansion leaves the recorded version alone.
                if (!unzipped.ok || !installFiles(cache() / "unpack", unzipped.files, folders_.resources, &why)) {
                    fail(unzipped.ok ? UpdateFailure::Disk : unzipped.failure, unzipped.ok ? why : unzipped.error);
                    removeAll(cache());
                    return result(-3);
                }
                std::error_code error;
                fs::create_directories(expansionFile().parent_path(), error);
                // Last but for the clean-up, so any earlier failure leaves no mark and
                // CheckDownloadObb asks again. It has to precede removeAll because the part lies
                // in the cache. The rename sets the error anew; a parent folder that could not be
                // made fails it too.
                fs::rename(part, expansionFile(), error);
                removeAll(cache());
                result(error ? -4 : 1);
            });
    });
    requests_.push_back(id);
}

}  // namespace nf::host
