#pragma once
// The framework's own resource updater: it compares the client's list of resource files with the server's,
// downloads every file that differs into a cache, checks each against the checksum and size the list gives,
// unpacks the zips among them, moves the cache into the folder of updated resources, deletes what the server's list
// no longer names, and writes a record after each step, so that an interrupted update resumes where it stopped.
//
// Lists are data ("return { " then one quoted "path:checksum:size" entry a line, then "}"), never run. Every path
// from a list or a zip stays inside its folder; one that would not refuses the update.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nf::host {
class HttpClient;
}

namespace nf {

class QKClientNewUpdate {
public:
    enum eDownLoadStatus {
        QK_NEWUPDATE_DO_NOTHING = 0,
        QK_NEWUPDATE_DUR_DOWNFILE = 1,
        QK_NEWUPDATE_DUR_UNZIP = 2,
        QK_NEWUPDATE_DUR_COPY = 3,
        QK_NEWUPDATE_DUR_DELCACHE = 4,
        QK_NEWUPDATE_DUR_DELFILE = 5,
    };
    enum eUpdateReultCode {
        UPDATE_NO_ERR = 0,
        FILE_FORMAT_ERR = 1,
        PARSE_VERCFG_ERR = 2,
        REQ_VERCFG_ERR = 3,
        CONNECT_SERVER_ERR = 4,
        RW_FILE_ERR = 5,
        DEL_FILEORDIR_ERR = 6,
        COPY_FILEORDIR_ERR = 7,
        UNZIP_FILE_ERR = 8,
        NO_ENOUGH_SPACE = 9,
        THE_OTHER_ERR = 10,
        THE_UPDATE_SUCCESS = 11,
    };

    /// What a check reports: the latest version, the bytes and the files to download, when it got that far.
    struct CheckReport {
        CheckReport(bool ok = false, int code = 0, std::string text = {}, std::optional<std::string> latest = {},
                    std::optional<std::uint64_t> bytes = {}, std::optional<std::uint64_t> files = {})
            : ok(ok), code(code), text(std::move(text)), latest(std::move(latest)), bytes(bytes), files(files) {}
        bool ok;
        int code;
        std::string text;
        std::optional<std::string> latest;
        std::optional<std::uint64_t> bytes, files;
    };
    /// What a start reports; after a failed download also the files requested and received.
    struct CompleteReport {
        CompleteReport(bool ok = false, int code = 0, std::string text = {}, std::optional<int> requested = {},
                       std::optional<int> received = {})
            : ok(ok), code(code), text(std::move(text)), requested(requested), received(received) {}
        bool ok;
        int code;
        std::string text;
        std::optional<int> requested, received;
    };
    using CheckCallback = std::function<void(const CheckReport&)>;
    using CompleteCallback = std::function<void(const CompleteReport&)>;
    using SizeCallback = std::function<void(std::uint64_t total, std::uint64_t done)>;

    /// writeRoot holds the cache, the pending lists, the updated resources, the client list and the record;
    /// freeMegabytes answers the storage left (nothing: always enough, as on the desktop).
    QKClientNewUpdate(host::HttpClient* http, std::filesystem::path writeRoot,
                      std::function<std::optional<double>()> freeMegabytes = nullptr);
    ~QKClientNewUpdate();
    QKClientNewUpdate(const QKClientNewUpdate&) = delete;
    QKClientNewUpdate& operator=(const QKClientNewUpdate&) = delete;

    /// The installed package's version; false when the cache or the client list could not be removed.
    bool setCurVersion(const std::string& version);
    void checkUpdate(const std::string& serverRoot, CheckCallback check);
    void startUpdate(const std::string& resourceRoot, CompleteCallback complete, SizeCallback size);
    const std::string& getCurVersion() const { return szCurVersion; }
    void setServerVerFile(std::string name) { szServerVerFile = std::move(name); }

    /// The list form: read (nothing when malformed) and written.
    static std::optional<std::vector<std::string>> readList(const std::string& text);
    static std::string writeList(const std::vector<std::string>& entries);
    /// The version text of a version file's body.
    static std::string versionOf(std::string body);

    std::filesystem::path updatedResources() const { return root_ / "QKDebug"; }
    int status() const { return nDownloadStatus; }

    std::string szCurVersion = "0.0.0", szToVersion = "0.0.0", szLastVersion = "0.0.0";
    std::string szServerVerFile = "version.txt", szServerFilelistN = "filelist";

private:
    struct Entry {
        std::string text, path, checksum;
        std::uint64_t size = 0;
    };
    struct Record {
        std::string file, checksum, version, toVersion;
        std::uint64_t downloaded = 0;
        int status = 0;
    };

    std::optional<Record> readRecord() const;
    bool writeRecord(const std::string& version, const std::string& file, const std::string& checksum);
    /// Builds the download, checksum, zip and delete lists; false (with code and text) when a list is unusable.
    bool compare(const std::vector<std::string>& server, const std::vector<std::string>& client);
    void download();
    void received(const Entry& entry, const std::string& data);
    void failed(int code, const std::string& text);
    void finish();
    bool unpackZips();
    bool deleteListed();
    void complete(bool ok);
    void cancelAll();

    host::HttpClient* http_;
    std::filesystem::path root_;
    std::function<std::optional<double>()> freeMegabytes_;
    std::vector<Entry> downloads_;
    std::vector<std::string> zips_, deletions_;
    std::optional<std::vector<std::string>> serverList_;
    std::uint64_t nTotUpdateSize = 0, nHasDownLoadSize = 0;
    int nTotFileCount = 0, nHasRecvFCount = 0, nDownloadStatus = 0;
    int nUpdateResultCode = 0;
    std::string szErr, szClientLastDownFile, serverRoot_, resourceRoot_;
    CompleteCallback complete_;
    SizeCallback size_;
    std::vector<int> requests_;
};

}  // namespace nf
