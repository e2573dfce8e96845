// The updaters against the stand-in's resource server over real HTTP on loopback: what they install, what they
// refuse, and that a failed or cut update leaves the installed version as it was and succeeds on the next try.
#include <gtest/gtest.h>

#include <fstream>

#include "host/Http.h"
#include "host/ResourceUpdaters.h"
#include "support/StandIn.h"
#include "support/UpdatePublisher.h"

namespace nf::test {
namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The stand-in's resource server and a client's folders.
struct ResourceServer {
    ResourceServer()
        : server([this] {
              auto config = standInConfig(data.path());
              config.httpPort = 0;
              return config;
          }()) {
        EXPECT_TRUE(server.start());
        root = "http://127.0.0.1:" + std::to_string(server.httpPort()) + "/nqo/";
    }
    host::UpdaterFolders folders() const { return {client.path() / "update", client.path() / "updater"}; }
    /// Polls the client until the condition holds (five seconds at most).
    bool until(const std::function<bool()>& holds) {
        return pollUntil([this] { http.poll(); }, holds);
    }

    TempDir data, client;
    server::Server server;
    host::HttpClient http;
    std::string root;
};

const UpdateFiles kTwoFiles{{"config/notice_banner.txt", "新版本公告"}, {"tables/extra.nft", std::string(3000, 'x')}};

/// One check and, when there is a newer package, its download; the codes reported in order.
std::vector<int> runPackage(ResourceServer& rs, host::ZipUpdater& updater, bool* found = nullptr) {
    std::vector<int> codes;
    bool newer = false;
    updater.CheckUpdate(
        rs.root, rs.root, [&] { newer = true; }, [&](int code) { codes.push_back(code); });
    rs.until([&] { return newer || !codes.empty(); });
    if (found) *found = newer;
    if (!newer) return codes;
    updater.startDownloadZip(nullptr);
    rs.until([&] { return !codes.empty() && codes.back() != host::ZipUpdater::kUnpacking; });
    return codes;
}

TEST(ZipUpdater, InstallsANewerPackageAndThenCountsAsCurrent) {
    ResourceServer rs;
    const auto package = publishPackage(rs.data.path(), "1.1.8", kTwoFiles, "两个新文件");
    host::ZipUpdater updater(rs.http, rs.folders());
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");

    bool found = false;
    EXPECT_EQ(runPackage(rs, updater, &found), (std::vector<int>{1, 0}));
    EXPECT_TRUE(found);
    EXPECT_EQ(updater.getLatestVersion(), "1.1.8");
    EXPECT_EQ(updater.GetUpdateContent(), "两个新文件");
    EXPECT_EQ(updater.GetTotalDownloadFileSize(), package.size);
    EXPECT_EQ(readFile(rs.folders().resources / "config/notice_banner.txt"), "新版本公告");
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");
    EXPECT_FALSE(fs::exists(rs.folders().state / "downloadCache"));

    host::ZipUpdater restarted(rs.http, rs.folders());
    EXPECT_EQ(runPackage(rs, restarted, &found), std::vector<int>{0});
    EXPECT_FALSE(found);

    // The repair forgets it all, so the same package comes again.
    restarted.ResetVersionAndDownloadNewResource();
    EXPECT_EQ(restarted.getCurVersion(), "1.1.7");
    EXPECT_FALSE(fs::exists(rs.folders().resources / "config/notice_banner.txt"));
    EXPECT_EQ(runPackage(rs, restarted), (std::vector<int>{1, 0}));
}

TEST(ZipUpdater, ADamagedPackageIsRefusedThrownAwayAndFetchedAfreshNextTime) {
    ResourceServer rs;
    const auto package = publishPackage(rs.data.path(), "1.1.8", kTwoFiles);
    const fs::path published = rs.data.path() / "nqo" / package.name;
    const std::string good = readFile(published);
    std::string bad = good;
    bad[bad.size() / 2] ^= 0x5a;
    std::ofstream(published, std::ios::binary | std::ios::trunc) << bad;

    host::ZipUpdater updater(rs.http, rs.folders());
    EXPECT_EQ(runPackage(rs, updater), std::vector<int>{host::ZipUpdater::kDamaged});
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Damaged);
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");
    EXPECT_FALSE(fs::exists(rs.folders().resources / "config/notice_banner.txt"));

    std::ofstream(published, std::ios::binary | std::ios::trunc) << good;
    EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, 0}));
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");
}

TEST(ZipUpdater, ACutDownloadGoesOnFromWhereItStopped) {
    ResourceServer rs;
    const auto package = publishPackage(rs.data.path(), "1.1.8", kTwoFiles);
    const std::string whole = readFile(rs.data.path() / "nqo" / package.name);
    const fs::path part = rs.folders().state / "downloadCache" / package.name;
    fs::create_directories(part.parent_path());

    // The first half held is taken as it is and only the rest asked for: a wrong first half shows it.
    std::string wrongStart(whole.size() / 2, '?');
    std::ofstream(part, std::ios::binary) << wrongStart;
    host::ZipUpdater updater(rs.http, rs.folders());
    EXPECT_EQ(runPackage(rs, updater), std::vector<int>{host::ZipUpdater::kDamaged});

    std::ofstream(part, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, 0}));
    EXPECT_EQ(readFile(rs.folders().resources / "tables/extra.nft"), kTwoFiles.at("tables/extra.nft"));
}

TEST(ZipUpdater, APackageWithANameOutsideItsFolderIsRefusedWhole) {
    for (const std::string evil : {"../escaped.txt", "/tmp/nf-escaped.txt", "config/../../escaped.txt"}) {
        ResourceServer rs;
        UpdateFiles files = kTwoFiles;
        files[evil] = "x";
        publishPackage(rs.data.path(), "1.1.8", files);
        host::ZipUpdater updater(rs.http, rs.folders());
        EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, host::ZipUpdater::kRefused})) << evil;
        EXPECT_EQ(updater.getCurVersion(), "1.1.7");
        EXPECT_FALSE(fs::exists(rs.folders().resources / "config/notice_banner.txt")) << evil;
        EXPECT_FALSE(fs::exists(rs.client.path() / "escaped.txt"));
        EXPECT_FALSE(fs::exists("/tmp/nf-escaped.txt"));
    }
}

TEST(ZipUpdater, ADiskThatCannotTakeTheFilesLeavesTheOldVersion) {
    ResourceServer rs;
    publishPackage(rs.data.path(), "1.1.8", kTwoFiles);
    auto folders = rs.folders();
    fs::create_directories(folders.resources.parent_path());
    std::ofstream(folders.resources) << "not a folder";  // nothing can be written below it
    host::ZipUpdater updater(rs.http, folders);
    EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, host::ZipUpdater::kDisk}));
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Disk);
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");
}

TEST(ZipUpdater, NoServerIsACheckFailure) {
    ResourceServer rs;
    host::ZipUpdater updater(rs.http, rs.folders());
    std::vector<int> codes;
    updater.CheckUpdate(
        "http://127.0.0.1:1/nqo/", "", [] {}, [&](int code) { codes.push_back(code); });
    rs.until([&] { return !codes.empty(); });
    EXPECT_EQ(codes, std::vector<int>{host::ZipUpdater::kCheckFailed});
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Network);
}

struct ClassicRun {
    std::optional<std::string> latest;
    bool checked = false, ok = false, finished = false;
    std::vector<int> left;
};

ClassicRun runClassic(ResourceServer& rs, host::ClassicUpdater& updater, bool download = true) {
    ClassicRun run;
    updater.StartUpdate(rs.root, rs.root + "source/", [&](std::optional<std::string> latest, bool ok) {
        run.checked = true, run.latest = latest, run.ok = ok;
    });
    rs.until([&] { return run.checked; });
    if (!download || !run.ok || !run.latest || *run.latest == updater.getCurVersion()) return run;
    updater.UpdateToLastVersion(
        true, "../Library/",
        [&](const std::string&, const std::string&, std::uint64_t, int left, bool ok) {
            run.left.push_back(ok ? left : -1);
            run.finished = !ok || left == 0;
        },
        nullptr);
    rs.until([&] { return run.finished; });
    return run;
}

TEST(ClassicUpdater, DownloadsOnlyTheChangedFilesOneAfterTheOther) {
    ResourceServer rs;
    UpdateFiles files = kTwoFiles;
    files["layouts/same.json"] = "{}";
    publishFiles(rs.data.path(), "1.1.8", files);
    const auto folders = rs.folders();
    fs::create_directories(folders.resources / "layouts");
    std::ofstream(folders.resources / "layouts/same.json") << "{}";  // already in place

    host::ClassicUpdater updater(rs.http, folders);
    const ClassicRun run = runClassic(rs, updater);
    EXPECT_EQ(run.latest, "1.1.8");
    EXPECT_EQ(updater.GetTotSize(),
              kTwoFiles.at("tables/extra.nft").size() + kTwoFiles.at("config/notice_banner.txt").size());
    EXPECT_EQ(run.left, (std::vector<int>{1, 0}));
    EXPECT_EQ(updater.GetHasUpdateSize(), updater.GetTotSize());
    EXPECT_EQ(readFile(folders.resources / "config/notice_banner.txt"), "新版本公告");
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");

    const ClassicRun again = runClassic(rs, updater);
    EXPECT_EQ(again.latest, "1.1.8");
    EXPECT_TRUE(again.left.empty());
}

TEST(ClassicUpdater, AFileWhoseChecksumDiffersIsRefusedAndTheNextTryFetchesIt) {
    ResourceServer rs;
    publishFiles(rs.data.path(), "1.1.8", kTwoFiles, {{"tables/extra.nft", std::string(64, 'a')}});
    host::ClassicUpdater updater(rs.http, rs.folders());
    const ClassicRun bad = runClassic(rs, updater);
    EXPECT_EQ(bad.left.back(), -1);
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Damaged);
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");
    EXPECT_FALSE(fs::exists(rs.folders().resources / "config/notice_banner.txt"));

    publishFiles(rs.data.path(), "1.1.8", kTwoFiles);
    const ClassicRun good = runClassic(rs, updater);
    EXPECT_EQ(good.left.back(), 0);
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");
}

TEST(ClassicUpdater, AListNamingAFileOutsideTheResourcesFailsTheCheck) {
    ResourceServer rs;
    UpdateFiles files = kTwoFiles;
    files["../../outside.txt"] = "x";
    publishFiles(rs.data.path(), "1.1.8", files);
    host::ClassicUpdater updater(rs.http, rs.folders());
    const ClassicRun run = runClassic(rs, updater, false);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Refused);
}

TEST(ClassicUpdater, TheSameVersionOnTheServerNeedsNothing) {
    ResourceServer rs;  // nothing published: the server names the version every client starts with
    host::ClassicUpdater updater(rs.http, rs.folders());
    const ClassicRun run = runClassic(rs, updater);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.latest, "1.1.7");
    EXPECT_TRUE(run.left.empty());
}

TEST(UpdateFiles, VersionsCompareAsNumbersPartByPart) {
    struct Case {
        const char *a, *b;
        int order;
    };
    for (const Case c : {Case{"1.10", "1.9", 1},
                         {"1.2", "1.2.0", 0},
                         {"1.1.7", "1.1.8", -1},
                         {"2", "1.99.99", 1},
                         {"1.1.7", "1.1.7", 0},
                         {"1.b", "1.a", 1}})
        EXPECT_EQ(host::compareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
}

}  // namespace
}  // namespace nf::test
