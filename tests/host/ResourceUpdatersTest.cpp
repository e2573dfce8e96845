// The updaters against the stand-in's resource server over real HTTP on loopback: what they install, what they
// refuse, and that a failed or cut update leaves the installed version as it was and succeeds on the next try.
#include <gtest/gtest.h>

#include <fstream>

#include "host/Http.h"
#include "host/ResourceUpdaters.h"
#include "host/UpdateFiles.h"
#include "support/HostileResourceServer.h"
#include "support/StandIn.h"
#include "support/UpdatePublisher.h"

namespace nf::test {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so packages and checksums can be compared byte
// for byte. A file that cannot be opened reads as an empty string, so a missing file shows up as a
// failed comparison and not as an exception.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The stand-in's resource server and a client's folders.
struct ResourceServer {
    // Port 0 lets the system choose a free port, which is known once start() has run; that is why
    // root is put together in the body and not in the initialiser list. The lambda reads
    // data.path() while server is being built, so data must already exist by then.
    ResourceServer()
        : server([this] {
              auto config = standInConfig(data.path());
              config.httpPort = 0;
              return config;
          }()) {
        EXPECT_TRUE(server.start());
        root = "http://127.0.0.1:" + std::to_string(server.httpPort()) + "/nqo/";
    }
    // Both folders lie directly below client.path(). A name that climbs one level out of either
    // lands beside them, which is where the tests on escaping names look.
    host::UpdaterFolders folders() const { return {client.path() / "update", client.path() / "updater"}; }
    /// Polls the client until the condition holds (five seconds at most).
    bool until(const std::function<bool()>& holds) {
        return pollUntil([this] { http.poll(); }, holds);
    }

    // The order of these members matters: they are built from the top down, and server needs data.
    // They are destroyed in reverse, so the HTTP client goes before the server it talks to, and
    // the server before its data folder.
    TempDir data, client;
    server::Server server;
    host::HttpClient http;
    std::string root;
};

// In UTF-8 the notice takes 15 bytes (five characters of three), so the two files come to 3015
// bytes unpacked. Later tests set limits of 1000 and 100 bytes against these sizes; a change here
// must keep them larger than that.
const UpdateFiles kTwoFiles{{"config/notice_banner.txt", "新版本公告"}, {"tables/extra.nft", std::string(3000, 'x')}};

/// One check and, when there is a newer package, its download; the codes reported in order.
std::vector<int> runPackage(ResourceServer& rs, host::ZipUpdater& updater, bool* found = nullptr) {
    // The callbacks given to CheckUpdate write to these locals, and the codes of the download
    // arrive through the same error callback. Each run therefore has to register its own callbacks
    // through a new check before it downloads.
    std::vector<int> codes;
    bool newer = false;
    updater.CheckUpdate(
        rs.root, rs.root, [&] { newer = true; }, [&](int code) { codes.push_back(code); });
    // A check ends in one of two ways: the first callback sets newer, or a code arrives. A wait
    // that runs out is not reported here; the codes gathered so far go back to the caller, whose
    // comparison then fails.
    rs.until([&] { return newer || !codes.empty(); });
    if (found) *found = newer;
    if (!newer) return codes;
    updater.startDownloadZip(nullptr);
    // kUnpacking is a step on the way and not an outcome, so the wait goes on past it to the code
    // that follows. A successful run thus returns {1, 0}, and one refused before unpacking returns
    // a single code.
    rs.until([&] { return !codes.empty() && codes.back() != host::ZipUpdater::kUnpacking; });
    return codes;
}

TEST(ZipUpdater, InstallsANewerPackageAndThenCountsAsCurrent) {
    ResourceServer rs;
    const auto package = publishPackage(rs.data.path(), "1.1.8", kTwoFiles, "两个新文件");
    host::ZipUpdater updater(rs.http, rs.folders());
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");

    bool found = false;
    // 1 comes before the package is unpacked and 0 when it is installed. Further down, a lone 0
    // comes from a check that finds nothing newer, so found is needed to tell what happened.
    EXPECT_EQ(runPackage(rs, updater, &found), (std::vector<int>{1, 0}));
    EXPECT_TRUE(found);
    EXPECT_EQ(updater.getLatestVersion(), "1.1.8");
    EXPECT_EQ(updater.GetUpdateContent(), "两个新文件");
    EXPECT_EQ(updater.GetTotalDownloadFileSize(), package.size);
    EXPECT_EQ(readFile(rs.folders().resources / "config/notice_banner.txt"), "新版本公告");
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");
    EXPECT_FALSE(fs::exists(rs.folders().state / "downloadCache"));

    // A second updater over the same folders has to learn the version from disk, which shows that
    // the first one recorded it and did not just hold it in memory.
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
    // The flip changes four bits of one byte and leaves the length alone, so the size still fits
    // and the content has to give the damage away. It happens after publishing, so the server
    // still describes the good package.
    bad[bad.size() / 2] ^= 0x5a;
    std::ofstream(published, std::ios::binary | std::ios::trunc) << bad;

    host::ZipUpdater updater(rs.http, rs.folders());
    // No 1 comes before kDamaged: the package is turned down before unpacking starts.
    EXPECT_EQ(runPackage(rs, updater), std::vector<int>{host::ZipUpdater::kDamaged});
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Damaged);
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");
    EXPECT_FALSE(fs::exists(rs.folders().resources / "config/notice_banner.txt"));

    std::ofstream(published, std::ios::binary | std::ios::trunc) << good;
    // The same updater succeeds here only if the damaged download was thrown away. Had it been
    // kept, the download would have gone on from those bytes and failed again.
    EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, 0}));
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");
}

TEST(ZipUpdater, ACutDownloadGoesOnFromWhereItStopped) {
    ResourceServer rs;
    const auto package = publishPackage(rs.data.path(), "1.1.8", kTwoFiles);
    const std::string whole = readFile(rs.data.path() / "nqo" / package.name);
    // This has to be the very path the updater uses for its partial download, or it would find
    // nothing to go on from and the first run below would succeed.
    const fs::path part = rs.folders().state / "downloadCache" / package.name;
    fs::create_directories(part.parent_path());

    // The first half held is taken as it is and only the rest asked for: a wrong first half shows it.
    std::string wrongStart(whole.size() / 2, '?');
    // Half a package of question marks plus the true second half has the right length but the
    // wrong checksum, hence kDamaged. A client that fetched the whole file afresh would have
    // reported {1, 0}.
    std::ofstream(part, std::ios::binary) << wrongStart;
    host::ZipUpdater updater(rs.http, rs.folders());
    EXPECT_EQ(runPackage(rs, updater), std::vector<int>{host::ZipUpdater::kDamaged});

    // With the true first half in place the joined file is good. A full download would pass this
    // run too, so it is the run before it that proves the resuming.
    std::ofstream(part, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, 0}));
    EXPECT_EQ(readFile(rs.folders().resources / "tables/extra.nft"), kTwoFiles.at("tables/extra.nft"));
}

TEST(ZipUpdater, APackageWithANameOutsideItsFolderIsRefusedWhole) {
    // One name climbs out at once, one is absolute (joining it to a folder drops the folder), and
    // one goes down first and then climbs: config/../../escaped.txt comes to ../escaped.txt.
    for (const std::string evil : {"../escaped.txt", "/tmp/nf-escaped.txt", "config/../../escaped.txt"}) {
        // A new server and new client folders for each name, so nothing left by one case can hide
        // or cause the result of the next.
        ResourceServer rs;
        UpdateFiles files = kTwoFiles;
        files[evil] = "x";
        publishPackage(rs.data.path(), "1.1.8", files);
        host::ZipUpdater updater(rs.http, rs.folders());
        // The package itself matches its description, so the run gets as far as unpacking (1)
        // before the name is refused. The good files beside the bad name must stay out too.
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
    // The parent has to exist first, since ofstream creates no folders. A plain file in place of
    // the resources folder blocks writing whatever rights the user has, which read-only
    // permissions would not do for root.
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
    // runPackage would check against the running server, so this test makes its own call, to a
    // loopback port where no listener is expected.
    updater.CheckUpdate(
        "http://127.0.0.1:1/nqo/", "", [] {}, [&](int code) { codes.push_back(code); });
    rs.until([&] { return !codes.empty(); });
    EXPECT_EQ(codes, std::vector<int>{host::ZipUpdater::kCheckFailed});
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Network);
}

// left holds one entry per file report: the number of files still to come, or -1 for a failure. It
// stays empty when no download was started.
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
    // The order of the tests matters: latest may be empty and is read only after that has been
    // ruled out. An equal version ends the run here, with left empty.
    if (!download || !run.ok || !run.latest || *run.latest == updater.getCurVersion()) return run;
    updater.UpdateToLastVersion(
        true, "../Library/",
        [&](const std::string&, const std::string&, std::uint64_t, int left, bool ok) {
            run.left.push_back(ok ? left : -1);
            // The first failure ends the run just as the last file does, since waiting for a count
            // of 0 after a failed file could use up the whole time limit.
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
    // The content equals the published one, so the file needs no download although the client is
    // still at 1.1.7. What counts is the file on disk, not the version.
    std::ofstream(folders.resources / "layouts/same.json") << "{}";  // already in place

    host::ClassicUpdater updater(rs.http, folders);
    const ClassicRun run = runClassic(rs, updater);
    EXPECT_EQ(run.latest, "1.1.8");
    // 3000 + 15 = 3015 bytes; the two bytes of same.json are not counted. Likewise left runs {1,
    // 0} and not {2, 1, 0}.
    EXPECT_EQ(updater.GetTotSize(),
              kTwoFiles.at("tables/extra.nft").size() + kTwoFiles.at("config/notice_banner.txt").size());
    EXPECT_EQ(run.left, (std::vector<int>{1, 0}));
    EXPECT_EQ(updater.GetHasUpdateSize(), updater.GetTotSize());
    EXPECT_EQ(readFile(folders.resources / "config/notice_banner.txt"), "新版本公告");
    EXPECT_EQ(updater.getCurVersion(), "1.1.8");

    const ClassicRun again = runClassic(rs, updater);
    EXPECT_EQ(again.latest, "1.1.8");
    // The client now has the version the server names, so runClassic returns before starting a
    // download.
    EXPECT_TRUE(again.left.empty());
}

TEST(ClassicUpdater, AFileWhoseChecksumDiffersIsRefusedAndTheNextTryFetchesIt) {
    ResourceServer rs;
    // Sixty-four letters a have the form of a SHA-256 in hex, so the list itself passes the check
    // and the mismatch shows when the file has been fetched.
    publishFiles(rs.data.path(), "1.1.8", kTwoFiles, {{"tables/extra.nft", std::string(64, 'a')}});
    host::ClassicUpdater updater(rs.http, rs.folders());
    const ClassicRun bad = runClassic(rs, updater);
    EXPECT_EQ(bad.left.back(), -1);
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Damaged);
    EXPECT_EQ(updater.getCurVersion(), "1.1.7");
    // The other file was good, yet it is not put in place: an update goes in whole or not at all.
    EXPECT_FALSE(fs::exists(rs.folders().resources / "config/notice_banner.txt"));

    // Publishing again without the override gives the list the true checksum. The same updater
    // must then succeed, with nothing left over from the failed try.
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
    // With download off the run stops after the check, so ok being false shows that the list is
    // refused there, before any file is asked for. One bad name is enough to fail the whole list.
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
    // 1.10 beats 1.9 because 10 > 9, where a text comparison would say the opposite. A missing
    // part counts as zero (1.2 equals 1.2.0), the first differing part decides (2 over 1.99.99),
    // and parts that are not numbers still have an order. The result has to be exactly 1, 0 or -1.
    for (const Case c : {Case{"1.10", "1.9", 1},
                         {"1.2", "1.2.0", 0},
                         {"1.1.7", "1.1.8", -1},
                         {"2", "1.99.99", 1},
                         {"1.1.7", "1.1.7", 0},
                         {"1.b", "1.a", 1}})
        EXPECT_EQ(host::compareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
}

TEST(UpdateFiles, AVersionTextIsDotSeparatedNumbers) {
    // Nine digits is the longest part accepted here and ten are refused below; any nine-digit
    // number fits in 32 bits, while ten digits may not.
    for (const char* good : {"1.1.8", "2", "0.10.999999999"}) EXPECT_TRUE(host::isVersionText(good)) << good;
    // Empty parts, signs, spaces and letters are refused. So are slashes and dots that climb,
    // which matters because a version may become part of a path, as the test on server versions
    // below shows.
    for (const char* bad : {"", "1..8", ".1", "1.", "1.1.8 ", "v1.2", "1.-2", "../1", "/1", "1/1", "1.1234567890"})
        EXPECT_FALSE(host::isVersionText(bad)) << bad;
}

/// A client's folders beside a hostile resource server.
struct HostileServer {
    // The same layout as in ResourceServer, one level below client.path(); the climbing versions
    // in the next test count on that depth.
    host::UpdaterFolders folders() const { return {client.path() / "update", client.path() / "updater"}; }
    bool until(const std::function<bool()>& holds) {
        return pollUntil([this] { http.poll(); }, holds);
    }
    TempDir client;
    HostileResourceServer server;
    host::HttpClient http;
};

TEST(ResourceUpdaters, AServerVersionThatIsNoVersionTextIsRefusedBeforeAnyUse) {
    // Each names, below the download cache, a file outside every folder of the game. Used as a folder, it would
    // have the download remove that file or append the server's bytes to it.
    const std::string list =
        "<edition><file path=\"victim.txt\" size=\"100\" sha256=\"" + std::string(64, 'a') + "\"/></edition>";
    // A marker, because the real absolute path is not known until the loop has made its temporary
    // folder. It is exchanged for that path when latest is set.
    constexpr const char* kAbsolute = "the folder's absolute path";
    for (const std::string version : {"../../elsewhere", kAbsolute, "1.1.8/../../../elsewhere"}) {
        HostileServer hs;
        // All three versions lead here from the download cache: downloadCache/../../elsewhere
        // climbs out of the cache and the state folder, 1.1.8/../../../elsewhere first goes one
        // level down, and the absolute path replaces the folder altogether.
        const fs::path target = hs.client.path() / "elsewhere" / "victim.txt";
        fs::create_directories(target.parent_path());
        std::ofstream(target) << "mine";
        // Any other request gets a well-formed list naming victim.txt. An updater that went on
        // past the version would thus find all it needs to reach the file, and the test would see
        // it.
        hs.server.answerAnyOther(list);
        const std::string latest = version == kAbsolute ? target.parent_path().string() : version;

        hs.server.answer("version.xml", "<version latest=\"" + latest + "\"/>");
        host::ClassicUpdater classic(hs.http, hs.folders());
        std::optional<bool> ok;
        classic.StartUpdate(hs.server.root(), hs.server.root() + "source/",
                            [&](std::optional<std::string>, bool passed) { ok = passed; });
        ASSERT_TRUE(hs.until([&] { return ok.has_value(); })) << latest;
        if (!*ok) {
            EXPECT_EQ(classic.lastFailure(), host::UpdateFailure::Refused) << latest;
        } else {  // a check taken as passed goes on to the download, which must not reach the file
            bool finished = false;
            // Letting the download run its course makes the harm visible in the later check on the
            // file's content, in addition to the failure recorded below.
            classic.UpdateToLastVersion(
                true, "../Library/",
                [&](auto&&, auto&&, std::uint64_t, int left, bool good) { finished = !good || left == 0; }, nullptr);
            hs.until([&] { return finished; });
            ADD_FAILURE() << latest << " was taken as a version";
        }
        // One request in all: the version was refused before the file list was even asked for.
        EXPECT_EQ(hs.server.asked(), std::vector<std::string>{"version.xml"}) << latest;

        // Added after the check on asked(), this serves the same version to the zip updater, which
        // reads it from another file. Name, size and checksum are well formed, so the version is
        // what remains to refuse.
        hs.server.answer("check.xml", "<check version=\"" + latest + "\"><package name=\"p.zip\" size=\"1\" sha256=\"" +
                                          std::string(64, 'a') + "\"/></check>");
        host::ZipUpdater zip(hs.http, hs.folders());
        std::vector<int> codes;
        zip.CheckUpdate(
            hs.server.root(), hs.server.root(), [] {}, [&](int code) { codes.push_back(code); });
        ASSERT_TRUE(hs.until([&] { return !codes.empty(); }));
        EXPECT_EQ(codes, std::vector<int>{host::ZipUpdater::kCheckFailed}) << latest;
        EXPECT_EQ(zip.lastFailure(), host::UpdateFailure::Refused) << latest;
        // Checked after both updaters have run: a removed file would read as empty, and appended
        // bytes would follow the text.
        EXPECT_EQ(readFile(target), "mine") << latest;
        EXPECT_EQ(zip.getCurVersion(), "1.1.7");
    }
}

TEST(ResourceUpdaters, AServerThatSendsWithoutEndIsCutOff) {
    constexpr std::uint64_t kFlood = 64ull << 20;
    // The server counts what it has sent, not what the client has read, so some bytes beyond the
    // declared size are normal. 16 MiB leaves room for them and is still a quarter of the 64 MiB
    // flood.
    constexpr std::uint64_t kTolerance = 16ull << 20;  // what socket buffers may hold when the client hangs up
    {
        // A package followed by far more than it declares: the download stops at the declared size.
        HostileServer hs;
        const fs::path zip = hs.client.path() / "made" / "p.zip";
        writeZip(zip, kTwoFiles);
        const std::string bytes = readFile(zip);
        // Size and checksum are the true ones of the zip, so the excess behind it is the one thing
        // wrong with the answer.
        const PublishedPackage package{"1.1.8.zip", host::sha256Hex(bytes), bytes.size()};
        hs.server.answer("check.xml", checkFile("1.1.8", package));
        hs.server.stream(package.name, bytes, kFlood);
        host::ZipUpdater updater(hs.http, hs.folders());
        std::vector<int> codes;
        bool newer = false;
        updater.CheckUpdate(
            hs.server.root(), hs.server.root(), [&] { newer = true; }, [&](int code) { codes.push_back(code); });
        ASSERT_TRUE(hs.until([&] { return newer; }));
        updater.startDownloadZip(nullptr);
        ASSERT_TRUE(hs.until([&] { return !codes.empty(); }));
        // The bytes up to the declared size are a good package, yet the answer is refused as a
        // whole because more came after them.
        EXPECT_EQ(codes, std::vector<int>{host::ZipUpdater::kDamaged});
        EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Damaged);
        EXPECT_LT(hs.server.bytesSent(package.name), kTolerance);
        EXPECT_FALSE(fs::exists(hs.folders().state / "downloadCache" / package.name));
        EXPECT_EQ(updater.getCurVersion(), "1.1.7");
    }
    {
        // A check file without end is not held whole in memory.
        HostileServer hs;
        hs.server.stream("check.xml", "<check version=\"1.1.8\"><content>", kFlood);
        host::ZipUpdater updater(hs.http, hs.folders());
        std::vector<int> codes;
        updater.CheckUpdate(
            hs.server.root(), hs.server.root(), [] {}, [&](int code) { codes.push_back(code); });
        ASSERT_TRUE(hs.until([&] { return !codes.empty(); }));
        EXPECT_EQ(codes, std::vector<int>{host::ZipUpdater::kCheckFailed});
        // Half the flood, 32 MiB, is a loose bound: it shows that the client hung up early without
        // tying the test to the exact size at which it stops.
        EXPECT_LT(hs.server.bytesSent("check.xml"), kFlood / 2);
    }
}

/// A zip of one deflated member whose declared size is patched to less than it unpacks to.
std::string zipUnpackingPastItsDeclaration(const fs::path& folder, std::uint32_t declared) {
    writeZip(folder / "made.zip", {{"big.bin", std::string(200000, 'z')}});
    std::string bytes = readFile(folder / "made.zip");
    // Writes the size as four bytes, lowest first, as the zip format has it: 1000 is 0x3e8 and
    // becomes e8 03 00 00.
    const auto put = [&bytes, declared](std::size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xff);
    };
    // The first local header starts at byte 0 of the file, so the fixed offset 22 holds for the
    // first member.
    put(22);                             // the local header's size
    // Both places get the same number, so the two headers agree and the lie comes out only when
    // the data is unpacked. The search takes the first match of the signature, which must not turn
    // up by chance in the compressed bytes; the long run of one letter keeps those few.
    put(bytes.find("PK\x01\x02") + 24);  // the central directory's
    return bytes;
}

TEST(UpdateFiles, APackageUnpacksOnlyWithinWhatItDeclaresAndTheRoomThereIs) {
    TempDir dir;
    writeZip(dir.path() / "fits.zip", kTwoFiles);
    // The files need 3015 bytes and the room given is 1000, so the sum of the declared sizes is
    // enough to refuse. The next call with 1 MiB of room succeeds on the same package.
    const auto tooBig = host::unzipInto(dir.path() / "fits.zip", dir.path() / "small", 1000);
    EXPECT_FALSE(tooBig.ok);
    EXPECT_EQ(tooBig.failure, host::UpdateFailure::Disk);
    // is_empty throws on a path that does not exist, so the target folder is expected to be there
    // even after a refusal.
    EXPECT_TRUE(fs::is_empty(dir.path() / "small"));  // refused before anything is written
    EXPECT_TRUE(host::unzipInto(dir.path() / "fits.zip", dir.path() / "roomy", 1 << 20).ok);

    std::ofstream(dir.path() / "past.zip", std::ios::binary) << zipUnpackingPastItsDeclaration(dir.path(), 1000);
    const auto past = host::unzipInto(dir.path() / "past.zip", dir.path() / "past");
    EXPECT_EQ(past.failure, host::UpdateFailure::Damaged) << past.error;
    // Up to the declared 1000 bytes may have been written before the excess showed, so a failed
    // unpacking can leave a partial file behind. A caller must not take the target folder as
    // usable unless ok is set.
    EXPECT_LE(fs::file_size(dir.path() / "past" / "big.bin"), 1000u);
    // The member unpacks to 200000 bytes, well below the cap of 1048576, so it is the false
    // declaration that gets it refused. In the next line the declaration is true and 3000 bytes
    // exceed the cap of 100.
    EXPECT_FALSE(host::zipMember(readFile(dir.path() / "past.zip"), "big.bin", 1 << 20));
    EXPECT_FALSE(host::zipMember(readFile(dir.path() / "fits.zip"), "tables/extra.nft", 100));  // over the cap

    // A package that is no zip, or a cut one, is damaged, not a full disk.
    const std::string whole = readFile(dir.path() / "fits.zip");
    // A zip keeps its directory at the end, so the first half of one has lost it.
    for (const std::string& bad : {std::string("not a zip at all"), whole.substr(0, whole.size() / 2)}) {
        std::ofstream(dir.path() / "bad.zip", std::ios::binary | std::ios::trunc) << bad;
        EXPECT_EQ(host::unzipInto(dir.path() / "bad.zip", dir.path() / "bad").failure, host::UpdateFailure::Damaged);
    }
}

TEST(ZipUpdater, APackageThatIsNoZipIsDamaged) {
    ResourceServer rs;
    publishPackageBytes(rs.data.path(), "1.1.8", "PK\x03\x04 cut short");
    host::ZipUpdater updater(rs.http, rs.folders());
    // The leading 1 sets this apart from a package spoiled on the server: the bytes arrive as
    // described and fail when they are unpacked.
    EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, host::ZipUpdater::kDamaged}));
    EXPECT_EQ(updater.lastFailure(), host::UpdateFailure::Damaged);
}

TEST(ZipUpdater, APackageThatCannotBeInstalledWholeLeavesTheInstalledFilesAsTheyWere) {
    // The names put the harmless file ahead of the blocked one, so a plain file-by-file install
    // would have replaced a_first.txt before meeting the obstacle.
    const UpdateFiles files{{"a_first.txt", "new"}, {"b_blocked", "new"}};
    const auto prepare = [](const host::UpdaterFolders& folders) {
        fs::create_directories(folders.resources);
        std::ofstream(folders.resources / "a_first.txt") << "old";
    };
    {
        // The second member meets a folder in its place, after the first was ready to go in.
        ResourceServer rs;
        publishPackage(rs.data.path(), "1.1.8", files);
        prepare(rs.folders());
        fs::create_directories(rs.folders().resources / "b_blocked");
        // A file inside keeps the folder from being empty, so neither a rename over it nor a
        // simple remove can clear the way.
        std::ofstream(rs.folders().resources / "b_blocked" / "kept.txt") << "kept";
        host::ZipUpdater updater(rs.http, rs.folders());
        EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, host::ZipUpdater::kDisk}));
        EXPECT_EQ(readFile(rs.folders().resources / "a_first.txt"), "old");
        EXPECT_EQ(readFile(rs.folders().resources / "b_blocked" / "kept.txt"), "kept");
        EXPECT_EQ(updater.getCurVersion(), "1.1.7");

        fs::remove_all(rs.folders().resources / "b_blocked");
        EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, 0}));
        EXPECT_EQ(readFile(rs.folders().resources / "a_first.txt"), "new");
        // After a success the folder for the coming files is gone, so nothing of it can get into a
        // later update.
        EXPECT_FALSE(fs::exists(host::nextFolderOf(rs.folders().resources)));
    }
    {
        // Every file goes in, but the version cannot be recorded: the files are put back.
        ResourceServer rs;
        publishPackage(rs.data.path(), "1.1.8", files);
        prepare(rs.folders());
        // A folder with something in it stands where the version record goes, so the record can be
        // neither opened for writing nor renamed into place.
        fs::create_directories(rs.folders().state / "lastfile.bin" / "in-the-way");
        host::ZipUpdater updater(rs.http, rs.folders());
        EXPECT_EQ(runPackage(rs, updater), (std::vector<int>{1, host::ZipUpdater::kDisk}));
        EXPECT_EQ(readFile(rs.folders().resources / "a_first.txt"), "old");
        // Putting back means both things: the replaced file has its old content again, and the
        // file that was new is removed.
        EXPECT_FALSE(fs::exists(rs.folders().resources / "b_blocked"));
    }
}

TEST(ObbDownloader, AnUnusableDescriptionIsDamagedOrRefusedNotANetworkFault) {
    struct Case {
        std::string description;
        host::UpdateFailure failure;
    };
    // Text that is no XML and a size that is no number count as damaged. The third description is
    // well formed throughout, and its name climbing out of the folder is what gets it refused.
    for (const Case& c : {Case{"<<< not xml", host::UpdateFailure::Damaged},
                          Case{"<obb name=\"main.obb\" size=\"many\" sha256=\"x\"/>", host::UpdateFailure::Damaged},
                          Case{"<obb name=\"../main.obb\" size=\"1\" sha256=\"" + std::string(64, 'a') + "\"/>",
                               host::UpdateFailure::Refused}}) {
        HostileServer hs;
        hs.server.answer("obb.xml", c.description);
        host::ObbDownloader downloader(hs.http, hs.folders());
        // The check already says yes before this test has polled the client; the fault in the
        // description comes out through the callback of StartDownload.
        EXPECT_TRUE(downloader.CheckDownloadObb(hs.server.root()));
        std::optional<int> result;
        downloader.StartDownload(nullptr, [&](int code) { result = code; });
        ASSERT_TRUE(hs.until([&] { return result.has_value(); }));
        // The code is -1 for all three cases, so lastFailure() is what tells the kinds of failure
        // apart.
        EXPECT_EQ(*result, -1);
        EXPECT_EQ(downloader.lastFailure(), c.failure) << c.description;
    }
}

}  // namespace
}  // namespace nf::test
