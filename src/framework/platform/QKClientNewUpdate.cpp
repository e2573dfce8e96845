/*
 * Brings the client's resource files up to the server's version in two calls that share members.
 * checkUpdate loads the record, fetches the version text and the zipped list, and has compare fill
 * downloads_, zips_, deletions_ and serverList_; startUpdate works from those, so it has to follow
 * a check. received checks and caches a file, and the last one leads to finish, which unpacks,
 * copies, deletes and only then replaces the client list and the version. nDownloadStatus travels
 * through the record on disk and decides whether a start downloads or goes straight to finish.
 */
#include "framework/platform/QKClientNewUpdate.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/core/Log.h"
#include "host/Http.h"
#include "host/SafePath.h"
#include "host/UpdateFiles.h"

namespace nf {
namespace fs = std::filesystem;
namespace {

// This is the order of the fields on disk, and both record methods address the tags by index. The
// opening bracket keeps [Version:] from matching inside [ToVersion:].
constexpr const char* kTags[] = {"[File:]", "[Md5:]", "[HasDownload:]", "[Version:]", "[ToVersion:]", "[Status:]"};

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeFile(const fs::path& file, const std::string& text) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing pushes the buffered bytes out before the state is tested; otherwise a full disk
    // could show up only when the stream closes, after true was returned.
    out.flush();
    return static_cast<bool>(out);
}

bool newer(const std::string& a, const std::string& b) { return host::compareVersions(a, b) > 0; }

// Compares only the number of dots: 1.2.3 and 10.0.7 match with two each, 1.2 and 1.2.3 do not.
bool sameFormat(const std::string& a, const std::string& b) {
    return std::count(a.begin(), a.end(), '.') == std::count(b.begin(), b.end(), '.');
}

std::string pathOf(const std::string& entry) { return entry.substr(0, entry.find(':')); }

}  // namespace

QKClientNewUpdate::QKClientNewUpdate(host::HttpClient* http, fs::path writeRoot,
                                     std::function<std::optional<double>()> freeMegabytes)
    : http_(http), root_(std::move(writeRoot)), freeMegabytes_(std::move(freeMegabytes)) {}

QKClientNewUpdate::~QKClientNewUpdate() { cancelAll(); }

// The reply callbacks hold a bare this, so the destructor comes through here too. Version, list
// and file requests share requests_, so a new check also cancels a running download. Ids stay in
// the vector after their reply, so cancel is called for answered requests as well.
void QKClientNewUpdate::cancelAll() {
    if (http_)
        for (int id : requests_) http_->cancel(id);
    requests_.clear();
}

// --- the files -------------------------------------------------------------------------------------------------

std::optional<std::vector<std::string>> QKClientNewUpdate::readList(const std::string& text) {
    static constexpr std::string_view kHead = "return { ";
    if (text.rfind(kHead, 0) != 0) return std::nullopt;
    std::vector<std::string> entries;
    std::size_t at = kHead.size();
    // For "return { \n'a:b:1',\n}" the scan skips the newline at 9, finds quotes at 10 and 16,
    // takes the five characters between them and goes on at 18, behind the comma.
    while (true) {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r' || text[at] == ' ')) ++at;
        if (at >= text.size()) return std::nullopt;
        if (text[at] == '}') break;
        if (text[at] != '\'') return std::nullopt;
        const auto close = text.find('\'', at + 1);
        // The comma is required after the last entry too. There is no escape for a quote, so an
        // entry must not contain one.
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ',') return std::nullopt;
        entries.push_back(text.substr(at + 1, close - at - 1));
        at = close + 2;
    }
    return entries;
}

std::string QKClientNewUpdate::writeList(const std::vector<std::string>& entries) {
    std::string text = "return { \n";
    for (const auto& entry : entries) text += "'" + entry + "',\n";
    return text + "}";
}

// Trims outer white space and drops double quotes wherever they stand. A blank body gives an empty
// string.
std::string QKClientNewUpdate::versionOf(std::string body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    const auto last = body.find_last_not_of(" \t\r\n");
    body = first == std::string::npos ? std::string() : body.substr(first, last - first + 1);
    if (!body.empty() && body.front() == '"') body.erase(0, 1);
    body.erase(std::remove(body.begin(), body.end(), '"'), body.end());
    return body;
}

// Cuts the record at its six tags. A missing file, or a tag that is missing or out of order, gives
// nothing.
std::optional<QKClientNewUpdate::Record> QKClientNewUpdate::readRecord() const {
    const auto text = readFile(root_ / "lastfile.bin");
    if (!text) return std::nullopt;
    std::size_t at[6];
    for (int i = 0; i < 6; ++i) {
        // Searching from the previous tag keeps the positions ascending, which the length computed
        // in field relies on.
        at[i] = text->find(kTags[i], i == 0 ? 0 : at[i - 1]);
        if (at[i] == std::string::npos) return std::nullopt;
    }
    const auto field = [&](int i) {
        const std::size_t from = at[i] + std::string_view(kTags[i]).size();
        return text->substr(from, (i == 5 ? text->size() : at[i + 1]) - from);
    };
    Record record{field(0), field(1), field(3), field(4), 0, 0};
    const std::string bytes = field(2), status = field(5);
    // from_chars leaves its target alone when the text is no number or does not fit, so downloaded
    // and status then stay 0.
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), record.downloaded);
    std::from_chars(status.data(), status.data() + status.size(), record.status);
    return record;
}

// The byte count, the target version and the status come from the members, so these must be set
// before the call.
bool QKClientNewUpdate::writeRecord(const std::string& version, const std::string& file, const std::string& checksum) {
    const std::string text = std::string(kTags[0]) + file + kTags[1] + checksum + kTags[2] +
                             std::to_string(nHasDownLoadSize) + kTags[3] + version + kTags[4] + szLastVersion +
                             kTags[5] + std::to_string(nDownloadStatus);
    return writeFile(root_ / "lastfile.bin", text);
}

// --- the package version ---------------------------------------------------------------------------------------

bool QKClientNewUpdate::setCurVersion(const std::string& version) {
    auto record = readRecord();
    if (!record) {
        // Without a record the current members stand in, and a first record is written, which
        // checkUpdate needs in order to run.
        record = Record{{}, {}, szCurVersion, szToVersion, nHasDownLoadSize, nDownloadStatus};
        writeRecord(szCurVersion, "", "");
    }
    szCurVersion = record->version;
    szToVersion = record->toVersion;
    // The higher of the recorded and the package version wins: record 1.0.2 with package 1.1.0
    // gives 1.1.0, with package 1.0.0 it stays 1.0.2.
    if (newer(version, szCurVersion)) szCurVersion = version;
    if (newer(version, szToVersion)) {
        szToVersion = version;
        std::error_code error;
        fs::remove_all(root_ / "downloadCache", error);
        // Leaving before the record is written keeps the old target version on disk, so a later
        // call tries the removal again.
        if (error) return false;
        // A client list that is already gone counts as removed.
        fs::remove(root_ / "Cfilelist.bin", error);
        if (error) return false;
        nDownloadStatus = QK_NEWUPDATE_DO_NOTHING;
        writeRecord(version, "", "");
    }
    return true;
}

// --- the check -------------------------------------------------------------------------------------------------

void QKClientNewUpdate::checkUpdate(const std::string& serverRoot, CheckCallback check) {
    if (!check || !http_) return;
    cancelAll();
    serverRoot_ = serverRoot;
    const auto record = readRecord();
    // A missing record counts as a format error, so on a fresh write root setCurVersion has to run
    // first.
    if (!record) return check({false, FILE_FORMAT_ERR, (root_ / "lastfile.bin").string() + " format error"});
    szCurVersion = record->version;
    szToVersion = record->toVersion;
    nHasDownLoadSize = record->downloaded;
    nDownloadStatus = record->status;
    szClientLastDownFile = record->file;
    // The file name is appended to serverRoot as it stands, so the root has to bring its own
    // trailing slash.
    requests_.push_back(http_->get(serverRoot + szServerVerFile, [this, check](const host::HttpResponse& reply) {
        if (!reply.ok()) return check({false, CONNECT_SERVER_ERR, "request versoin file error"});
        // Only a version text goes on: it is written into the record and compared with the installed one.
        const std::string latest = versionOf(reply.body);
        if (!host::isVersionText(latest)) return check({false, FILE_FORMAT_ERR, "server version content format error"});
        szLastVersion = latest;
        nUpdateResultCode = UPDATE_NO_ERR;
        if (!newer(szLastVersion, szCurVersion)) {
            // Only noted here: the dot count is checked before success is reported, so server 1.2
            // against client 1.2.3 is a format error.
            nUpdateResultCode = THE_UPDATE_SUCCESS;
            szErr = "client version >= server version";
        }
        if (!sameFormat(szLastVersion, szCurVersion))
            return check({false, FILE_FORMAT_ERR, "server version content format error"});
        if (nUpdateResultCode == THE_UPDATE_SUCCESS) return check({true, THE_UPDATE_SUCCESS, szErr, szLastVersion});
        const std::string package = serverRoot_ + szServerFilelistN + ".zip";
        requests_.push_back(http_->get(package, [this, check](const host::HttpResponse& list) {
            const auto report = [&](bool ok, int code, std::string text) {
                check({ok, code, std::move(text), szLastVersion, nTotUpdateSize, nTotFileCount});
            };
            if (!list.ok()) return report(false, THE_OTHER_ERR, "request filelist error");
            const auto member = host::zipMember(list.body, szServerFilelistN, host::HttpClient::kMaxAnswerBytes);
            const auto server = member ? readList(*member) : std::nullopt;
            if (!server) return report(false, FILE_FORMAT_ERR, szServerFilelistN + "file content format error");
            std::vector<std::string> client;
            // No client list means an empty one, and the whole server list becomes the download.
            if (std::error_code e; fs::exists(root_ / "Cfilelist.bin", e)) {
                const auto text = readFile(root_ / "Cfilelist.bin");
                if (!text) return report(false, RW_FILE_ERR, "Cfilelist.bin read error");
                const auto entries = readList(*text);
                if (!entries) return report(false, FILE_FORMAT_ERR, "Cfilelist.bin file content format error");
                client = *entries;
            }
            // Set before compare because compare clears it again when the list is unusable. finish
            // later writes it out as the new client list.
            serverList_ = server;
            // compare runs in its own statement because the arguments of report read the code and
            // text it sets, and their order of evaluation is not fixed.
            const bool ok = compare(*server, client);
            report(ok, nUpdateResultCode, szErr);
        }));
    }));
}

// Whole entries are matched, so a changed checksum or size makes a download. With server
// "a.png:ff:10" and client "a.png:ee:9" plus "b.png:aa:5", a.png is downloaded and the b.png entry
// goes into deletions_.
bool QKClientNewUpdate::compare(const std::vector<std::string>& server, const std::vector<std::string>& client) {
    downloads_.clear();
    zips_.clear();
    deletions_.clear();
    nTotUpdateSize = 0;
    nTotFileCount = 0;
    nHasRecvFCount = 0;
    if (server.empty()) {
        nUpdateResultCode = FILE_FORMAT_ERR;
        szErr = "server filelist read to tbl is null";
        serverList_.reset();
        return false;
    }
    const std::set<std::string> clientEntries(client.begin(), client.end());
    const std::set<std::string> serverEntries(server.begin(), server.end());
    std::set<std::string> serverPaths;
    for (const auto& text : server) {
        Entry entry{text, {}, {}, 0};
        // In "res/a.zip:ab12:2048" the colons stand at 9 and 14: path res/a.zip, checksum the four
        // characters from 10, size 2048. With no colon at all, first + 1 wraps to 0 and the entry
        // is refused below.
        const auto first = text.find(':'), second = text.find(':', first + 1);
        entry.path = text.substr(0, first);
        // Tested before the client's entries are consulted, so one bad line refuses the list even
        // if the client already has that line.
        if (first == std::string::npos || second == std::string::npos || !host::isSafeRelativePath(entry.path) ||
            std::from_chars(text.data() + second + 1, text.data() + text.size(), entry.size).ec != std::errc()) {
            nUpdateResultCode = FILE_FORMAT_ERR;
            szErr = "server filelist names an unusable entry: " + text;
            serverList_.reset();
            downloads_.clear();
            return false;
        }
        entry.checksum = text.substr(first + 1, second - first - 1);
        serverPaths.insert(entry.path);
        if (clientEntries.contains(text)) continue;
        if (entry.path.ends_with(".zip")) zips_.push_back(entry.path);
        nTotUpdateSize += entry.size;
        downloads_.push_back(std::move(entry));
    }
    nTotFileCount = static_cast<int>(downloads_.size());
    // Only what the server's list no longer names goes: a changed file is replaced by its delivery, not deleted.
    for (const auto& text : client)
        if (!serverEntries.contains(text) && !serverPaths.contains(pathOf(text))) deletions_.push_back(text);
    nUpdateResultCode = UPDATE_NO_ERR;
    szErr.clear();
    return true;
}

// --- the download ----------------------------------------------------------------------------------------------

void QKClientNewUpdate::startUpdate(const std::string& resourceRoot, CompleteCallback complete, SizeCallback size) {
    if (resourceRoot.empty() || !complete) {
        logInfo("szServerSource or pCompleteCB should not nil");
        return;
    }
    resourceRoot_ = resourceRoot;
    complete_ = std::move(complete);
    size_ = std::move(size);
    // szLastVersion is 0.0.0 until a check sets it, so a start without one ends here as up to
    // date.
    if (!newer(szLastVersion, szCurVersion))
        return complete_({true, THE_UPDATE_SUCCESS, "client version >= server version"});
    if (freeMegabytes_) {
        const auto free = freeMegabytes_().value_or(0);
        // Doubles let the difference go below zero, where unsigned numbers would wrap. A total of
        // 10485760 with 2097152 already there needs more than 8 free megabytes; exactly 8 is
        // refused.
        const double needed = static_cast<double>(nTotUpdateSize) - static_cast<double>(nHasDownLoadSize);
        if (!(free * 1024 * 1024 > needed)) return failed(NO_ENOUGH_SPACE, "space is not enough");
    }
    if (!serverList_) return complete_({true, UPDATE_NO_ERR, "no file need update"});
    std::error_code error;
    fs::create_directories(root_ / "downloadCache", error);
    if (error) return failed(RW_FILE_ERR, "cannot create " + (root_ / "downloadCache").string());
    nTotFileCount = 0;
    nHasRecvFCount = 0;
    // Statuses past downloading mean the files had arrived, so an interrupted unpack, copy or
    // delete goes on in finish without fetching anything.
    if (nDownloadStatus <= QK_NEWUPDATE_DUR_DOWNFILE) return download();
    finish();
}

void QKClientNewUpdate::download() {
    // Every file of the list that the cache does not hold whole is asked for, whatever the record names, so a
    // resumption after a failed file that later ones overtook still fetches it.
    nHasDownLoadSize = 0;
    std::vector<Entry> wanted;
    for (const auto& entry : downloads_) {
        const auto cached = host::pathBelow(root_ / "downloadCache", entry.path);
        std::error_code e;
        // The size is compared first, so a missing or partial file is turned down without hashing.
        // Only whole files count towards nHasDownLoadSize.
        if (cached && fs::file_size(*cached, e) == entry.size && !e && host::sha256OfFile(*cached) == entry.checksum) {
            nHasDownLoadSize += entry.size;
            continue;
        }
        wanted.push_back(entry);
    }
    // Set before the requests go out, because received compares its count against it to find the
    // last file.
    nTotFileCount = static_cast<int>(wanted.size());
    if (wanted.empty()) {
        nDownloadStatus = QK_NEWUPDATE_DUR_COPY;
        return finish();
    }
    // Each file is held in memory as it comes, up to its listed size and no further.
    for (const auto& entry : wanted)
        requests_.push_back(http_->get(
            resourceRoot_ + entry.path,
            [this, entry](const host::HttpResponse& reply) {
                if (reply.tooLong) return failed(FILE_FORMAT_ERR, entry.path + ": longer than the list says");
                if (!reply.ok())
                    return failed(
                        CONNECT_SERVER_ERR,
                        entry.path + ": " + (reply.status ? "status " + std::to_string(reply.status) : reply.error));
                received(entry, reply.body);
            },
            host::HttpClient::kDefaultTimeoutMs,
            static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, SIZE_MAX))));
}

void QKClientNewUpdate::received(const Entry& entry, const std::string& data) {
    if (data.size() != entry.size || host::sha256Hex(data) != entry.checksum)
        return failed(FILE_FORMAT_ERR, entry.path + ": size or checksum does not match the list");
    const auto cached = host::pathBelow(root_ / "downloadCache", entry.path);
    if (!cached || !writeFile(*cached, data)) return failed(RW_FILE_ERR, "cannot write " + entry.path);
    ++nHasRecvFCount;
    nHasDownLoadSize += data.size();
    // Set before writeRecord so that the record on disk says downloading, and a restart enters
    // download again.
    nDownloadStatus = QK_NEWUPDATE_DUR_DOWNFILE;
    if (!writeRecord(szCurVersion, entry.path, entry.checksum)) nUpdateResultCode = RW_FILE_ERR;
    if (size_) size_(nTotUpdateSize, nHasDownLoadSize);
    // A failed file is not counted, so the counts do not meet and finish does not run on a partial
    // cache.
    if (nHasRecvFCount == nTotFileCount) {
        nDownloadStatus = QK_NEWUPDATE_DUR_COPY;
        finish();
    }
}

// Several requests are out at once, and others may fail after the first. Moving complete_ out
// means a later failure finds no callback and changes only the code and text.
void QKClientNewUpdate::failed(int code, const std::string& text) {
    nUpdateResultCode = code;
    szErr = text;
    // Reported once; the files that did arrive stay in the cache for the next start.
    if (auto report = std::move(complete_)) report({false, code, text, nTotFileCount, nHasRecvFCount});
    complete_ = nullptr;
}

// --- finishing -------------------------------------------------------------------------------------------------

void QKClientNewUpdate::finish() {
    // The pending lists go to disk before the steps that use them, so an interrupted run can pick
    // them up. An empty list writes nothing and leaves a file from an earlier run in place for the
    // steps below.
    if (!zips_.empty()) writeFile(root_ / "cfgZip.bin", writeList(zips_));
    if (!deletions_.empty()) writeFile(root_ / "cfgDel.bin", writeList(deletions_));
    nUpdateResultCode = UPDATE_NO_ERR;
    szErr = "update no err";
    nDownloadStatus = QK_NEWUPDATE_DUR_COPY;
    if (!unpackZips()) return complete(false);
    std::error_code error;
    const fs::path cache = root_ / "downloadCache";
    if (fs::exists(cache, error)) {
        fs::create_directories(updatedResources(), error);
        // Copied, not moved: the cache stays whole until the copy has succeeded, so a failed copy
        // can be repeated from it.
        fs::copy(cache, updatedResources(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        if (error) {
            nUpdateResultCode = COPY_FILEORDIR_ERR;
            szErr = "copy cache error: " + error.message();
            return complete(false);
        }
        nDownloadStatus = QK_NEWUPDATE_DUR_DELCACHE;
        fs::remove_all(cache, error);
        if (error) {
            nUpdateResultCode = DEL_FILEORDIR_ERR;
            szErr = "delete cache error";
            return complete(false);
        }
    }
    if (!deleteListed()) return complete(false);
    // Written only after the earlier steps succeeded. If one fails, the old client list stays and
    // the next check finds the same differences again.
    if (serverList_ && !writeFile(root_ / "Cfilelist.bin", writeList(*serverList_))) {
        nUpdateResultCode = RW_FILE_ERR;
        szErr = "Cfilelist.bin write error";
        return complete(false);
    }
    nHasDownLoadSize = 0;
    nDownloadStatus = QK_NEWUPDATE_DO_NOTHING;
    szErr = "this update success";
    nUpdateResultCode = THE_UPDATE_SUCCESS;
    szCurVersion = szLastVersion;
    writeRecord(szLastVersion, "", "");
    complete(true);
}

bool QKClientNewUpdate::unpackZips() {
    const auto text = readFile(root_ / "cfgZip.bin");
    if (!text) return true;
    nDownloadStatus = QK_NEWUPDATE_DUR_UNZIP;
    const auto zips = readList(*text);
    for (const auto& path : zips.value_or(std::vector<std::string>{})) {
        const auto listed = host::pathBelow(root_ / "downloadCache", path);
        // A zip without a folder part, such as a.zip, is refused just like a path that pathBelow
        // does not accept.
        if (path.find('/') == std::string::npos || !listed) {
            nUpdateResultCode = FILE_FORMAT_ERR;
            szErr = "cfgZip.bin file content format error";
            return false;
        }
        const fs::path zip = *listed;
        std::error_code error;
        // A listed zip that is gone was unpacked and removed by an earlier run.
        if (!fs::exists(zip, error)) continue;
        const auto unpacked = host::unzipInto(zip, zip.parent_path());
        if (!unpacked.ok) {
            nUpdateResultCode = UNZIP_FILE_ERR;
            szErr = unpacked.error;
            return false;
        }
        // The contents were unpacked beside the zip and travel with the copy in finish; removing
        // the zip keeps it out of the updated resources.
        fs::remove(zip, error);
        if (error) {
            nUpdateResultCode = DEL_FILEORDIR_ERR;
            szErr = "delete zip error";
            return false;
        }
        writeRecord(szCurVersion, path, "");
    }
    std::error_code ignored;
    fs::remove(root_ / "cfgZip.bin", ignored);
    return true;
}

bool QKClientNewUpdate::deleteListed() {
    const auto text = readFile(root_ / "cfgDel.bin");
    if (!text) return true;
    nDownloadStatus = QK_NEWUPDATE_DUR_DELFILE;
    for (const auto& entry : readList(*text).value_or(std::vector<std::string>{})) {
        const std::string path = pathOf(entry);
        const auto file = host::pathBelow(updatedResources(), path);
        // A path that pathBelow refuses is skipped here, where unpackZips stops with an error.
        if (!file) continue;
        std::error_code error;
        if (!fs::exists(*file, error)) continue;
        fs::remove(*file, error);
        if (error) {
            nUpdateResultCode = DEL_FILEORDIR_ERR;
            szErr = "delete " + path + " error";
            return false;
        }
        writeRecord(szCurVersion, path, "");
    }
    std::error_code ignored;
    fs::remove(root_ / "cfgDel.bin", ignored);
    return true;
}

// Code and text come from the members, so finish and its steps set both before this is called.
void QKClientNewUpdate::complete(bool ok) {
    if (auto report = std::move(complete_)) report({ok, nUpdateResultCode, szErr});
    complete_ = nullptr;
}

}  // namespace nf
