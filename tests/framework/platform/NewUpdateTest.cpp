// The framework's own updater against the stand-in's resource server: lists, versions, what it installs and
// deletes, and how a cut or damaged update resumes.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/platform/QKClientNewUpdate.h"
#include "host/Http.h"
#include "host/UpdateFiles.h"
#include "support/StandIn.h"
#include "support/UpdatePublisher.h"

namespace nf::test {
namespace {
namespace fs = std::filesystem;
using Update = QKClientNewUpdate;

// A file that is missing reads as empty text, so a comparison fails with a clear difference and
// nothing is thrown. Binary mode keeps the bytes as they are, which matters for the zip read
// through here.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A list entry is the path, the SHA-256 of the content and its size, joined by colons. The content
// "one" gives an entry ending in ":3".
std::string entry(const std::string& path, const std::string& content) {
    return path + ":" + host::sha256Hex(content) + ":" + std::to_string(content.size());
}

// Holds a resource server over one temporary directory and a client over another. The directory
// data must stay declared before server, whose initialiser already uses its path.
struct Site {
    Site()
        : server([this] {
              auto config = standInConfig(data.path());
              // Port 0 takes any free port. The real number is known only after start(), which is
              // why root is put together in the constructor's body.
              config.httpPort = 0;
              return config;
          }()) {
        EXPECT_TRUE(server.start());
        root = "http://127.0.0.1:" + std::to_string(server.httpPort()) + "/nqo/new/";
    }
    fs::path site() const { return data.path() / "nqo" / "new"; }
    /// The server's version file, list and files; listed entries may differ from the files served.
    void publish(const std::string& versionBody, const UpdateFiles& files, std::vector<std::string> extra = {}) {
        // Publishing again replaces the version and the list, but files of an earlier round stay
        // on the server; a file counts as dropped because the new list no longer names it.
        fs::create_directories(site() / "res");
        std::ofstream(site() / "version.txt") << versionBody;
        std::vector<std::string> list;
        for (const auto& [path, content] : files) {
            list.push_back(entry(path, content));
            fs::create_directories((site() / "res" / path).parent_path());
            std::ofstream(site() / "res" / path, std::ios::binary) << content;
        }
        // Extra entries are listed without a file behind them, which lets a test announce names
        // the server does not serve.
        for (auto& e : extra) list.push_back(std::move(e));
        writeZip(site() / "filelist.zip", {{"filelist", Update::writeList(list)}});
    }
    // Turns the callback into a return value by polling the client until a report arrives. The
    // code -99 marks a check that never answered, so the test fails on its result instead of
    // hanging.
    Update::CheckReport check(Update& update) {
        std::optional<Update::CheckReport> report;
        update.checkUpdate(root, [&](const Update::CheckReport& r) { report = r; });
        pollUntil([this] { http.poll(); }, [&] { return report.has_value(); });
        return report.value_or(Update::CheckReport{false, -99, "no answer"});
    }
    Update::CompleteReport start(Update& update) {
        std::optional<Update::CompleteReport> report;
        // The report is written by reference into a local variable, so the polling below has to
        // finish before this function returns.
        update.startUpdate(
            root + "res/", [&](const Update::CompleteReport& r) { report = r; }, nullptr);
        pollUntil([this] { http.poll(); }, [&] { return report.has_value(); });
        return report.value_or(Update::CompleteReport{false, -99, "no answer"});
    }

    TempDir data, client;
    server::Server server;
    host::HttpClient http;
    std::string root;
};

TEST(NewUpdate, ListsAreDataInTheirOneFormAndVersionFilesLoseTheirQuotes) {
    EXPECT_EQ(Update::writeList({}), "return { \n}");
    // What is written must read back the same, as the client compares lists from different
    // versions entry by entry.
    EXPECT_EQ(Update::readList(Update::writeList({"a:1:2", "b/c:3:4"})),
              (std::vector<std::string>{"a:1:2", "b/c:3:4"}));
    // Only the exact written form is accepted. Even "return {}" is refused, although it would be a
    // valid empty table, as are single quotes and a list cut off in the middle.
    for (const char* bad : {"", "return {}", "return { \n'a:1:2'\n}", "os.execute('rm -rf /')", "return { \n'a"})
        EXPECT_FALSE(Update::readList(bad).has_value()) << bad;
    EXPECT_EQ(Update::versionOf("  \"1.2.3\"\n"), "1.2.3");
    // Quotes are removed wherever they stand, not just at the two ends.
    EXPECT_EQ(Update::versionOf("1.\"2\".3"), "1.2.3");
}

TEST(NewUpdate, InstallsWhatDiffersDeletesOnlyWhatTheListDropsAndThenIsCurrent) {
    Site site;
    Update update(&site.http, site.client.path());
    ASSERT_TRUE(update.setCurVersion("1.0.0"));  // no client list yet: nothing to remove is no failure
    const UpdateFiles first{{"a/keep.txt", "keep"}, {"a/change.txt", "old"}, {"a/drop.txt", "drop"}};
    // The client has nothing yet, so all three files are fetched in this round; the second round
    // then has something to keep, to change and to drop.
    site.publish("1.1.0", first);
    EXPECT_TRUE(site.check(update).ok);
    const auto done = site.start(update);
    EXPECT_TRUE(done.ok) << done.text;
    EXPECT_EQ(done.code, Update::THE_UPDATE_SUCCESS);
    EXPECT_EQ(readFile(update.updatedResources() / "a/drop.txt"), "drop");

    // Version 1.10 is newer than 1.9 and than 1.1.
    site.publish("\"1.10.0\"", {{"a/keep.txt", "keep"}, {"a/change.txt", "new"}}, {});
    const auto check = site.check(update);
    EXPECT_TRUE(check.ok);
    EXPECT_EQ(check.latest, "1.10.0");
    // The file keep.txt has the same checksum as before and drop.txt only needs deleting, so
    // neither counts as a download.
    EXPECT_EQ(check.files, 1u);  // only the changed file
    EXPECT_TRUE(site.start(update).ok);
    EXPECT_EQ(readFile(update.updatedResources() / "a/change.txt"), "new");  // delivered, not deleted after
    EXPECT_FALSE(fs::exists(update.updatedResources() / "a/drop.txt"));
    // The version moves on with the finished update, and this is what makes the check below report
    // that nothing is left to do.
    EXPECT_EQ(update.getCurVersion(), "1.10.0");

    const auto again = site.check(update);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.code, Update::THE_UPDATE_SUCCESS);
}

TEST(NewUpdate, VersionsOfAnotherFormOrNotNewerStopTheCheck) {
    struct Case {
        const char* server;
        bool ok;
        int code;
    };
    // Two parts are not a version of the expected form and count as an error. An equal or an older
    // version is a success with nothing to do, so a server that falls behind does not downgrade
    // the client.
    for (const Case c : {Case{"1.2", false, Update::FILE_FORMAT_ERR},
                         {"1.0.0", true, Update::THE_UPDATE_SUCCESS},
                         {"0.9.9", true, Update::THE_UPDATE_SUCCESS}}) {
        // Each case gets its own server and client directories, so no installed state carries over
        // to the next.
        Site site;
        Update update(&site.http, site.client.path());
        update.setCurVersion("1.0.0");
        site.publish(c.server, {{"a/x.txt", "x"}});
        const auto report = site.check(update);
        EXPECT_EQ(report.ok, c.ok) << c.server;
        EXPECT_EQ(report.code, c.code) << c.server;
    }
}

TEST(NewUpdate, AFailedFileIsReportedOnceAndTheNextStartFetchesEveryMissingFile) {
    Site site;
    Update update(&site.http, site.client.path());
    update.setCurVersion("1.0.0");
    site.publish("1.1.0", {{"a/one.txt", "one"}, {"a/two.txt", "two"}});
    // The list still names this file, so the check passes and the failure shows up only during the
    // download.
    fs::remove(site.site() / "res" / "a/one.txt");  // the server lacks it for now
    ASSERT_TRUE(site.check(update).ok);
    const auto failed = site.start(update);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.requested, 2);
    // The other file may or may not have arrived before the failure was reported, so the test
    // accepts either count.
    EXPECT_EQ(failed.received.value_or(-1) <= 1, true);
    // The old version stays in force after a failure; were it raised already, the next check would
    // find nothing to fetch.
    EXPECT_EQ(update.getCurVersion(), "1.0.0");

    std::ofstream(site.site() / "res" / "a/one.txt") << "one";
    // A new object over the same client directory acts as a restarted program: what it knows of
    // the first attempt can come only from the disk.
    Update restarted(&site.http, site.client.path());
    ASSERT_TRUE(site.check(restarted).ok);
    const auto done = site.start(restarted);
    EXPECT_TRUE(done.ok) << done.text;
    EXPECT_EQ(readFile(restarted.updatedResources() / "a/one.txt"), "one");
    EXPECT_EQ(readFile(restarted.updatedResources() / "a/two.txt"), "two");
}

TEST(NewUpdate, AFileThatDoesNotMatchItsChecksumIsNeverInstalled) {
    Site site;
    Update update(&site.http, site.client.path());
    update.setCurVersion("1.0.0");
    site.publish("1.1.0", {{"a/one.txt", "one"}});
    // The list keeps the checksum and the size 3 of "one", while the server now sends the 8 bytes
    // of "tampered".
    std::ofstream(site.site() / "res" / "a/one.txt") << "tampered";
    ASSERT_TRUE(site.check(update).ok);
    const auto report = site.start(update);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(fs::exists(update.updatedResources() / "a/one.txt"));
}

TEST(NewUpdate, UnsafeNamesInTheListOrInAZipRefuseTheUpdate) {
    {
        Site site;
        Update update(&site.http, site.client.path());
        update.setCurVersion("1.0.0");
        // One entry that climbs out of the directory refuses the whole list at the check, even
        // though a/one.txt beside it is in order.
        site.publish("1.1.0", {{"a/one.txt", "one"}}, {entry("../../outside.txt", "x")});
        const auto report = site.check(update);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.code, Update::FILE_FORMAT_ERR);
    }
    {
        Site site;
        Update update(&site.http, site.client.path());
        update.setCurVersion("1.0.0");
        const fs::path zip = site.client.path() / "evil.zip";
        // Here the bad name sits inside the archive. The list names only pack/evil.zip, so the
        // check passes and the refusal comes when the archive is unpacked.
        writeZip(zip, {{"../../outside.txt", "x"}});
        const std::string bytes = readFile(zip);
        site.publish("1.1.0", {{"pack/evil.zip", bytes}});
        ASSERT_TRUE(site.check(update).ok);
        const auto report = site.start(update);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.code, Update::UNZIP_FILE_ERR);
        EXPECT_FALSE(fs::exists(site.client.path() / "outside.txt"));
    }
}

TEST(NewUpdate, ANewerVersionWithNothingToDownloadStillFinishes) {
    Site site;
    Update update(&site.http, site.client.path());
    update.setCurVersion("1.0.0");
    site.publish("1.1.0", {{"a/one.txt", "one"}});
    ASSERT_TRUE(site.check(update).ok);
    ASSERT_TRUE(site.start(update).ok);
    site.publish("1.2.0", {{"a/one.txt", "one"}});  // the same files under a newer version
    const auto check = site.check(update);
    // Nothing has to be fetched, but start must still run and report, as it is the step that
    // records the new version.
    EXPECT_EQ(check.files, 0u);
    const auto done = site.start(update);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(update.getCurVersion(), "1.2.0");
}

TEST(NewUpdate, ZipsAreUnpackedWhereTheyLieAndSpaceIsCheckedFirst) {
    Site site;
    const fs::path zip = site.client.path() / "maps.zip";
    writeZip(zip, {{"map1.json", "{}"}, {"deep/map2.json", "[]"}});
    {
        // This client claims to have no free space. The check does not look at that, so the
        // refusal comes from start.
        Update cramped(&site.http, site.client.path(), [] { return std::optional<double>(0); });
        cramped.setCurVersion("1.0.0");
        site.publish("1.1.0", {{"maps/all.zip", readFile(zip)}});
        ASSERT_TRUE(site.check(cramped).ok);
        EXPECT_EQ(site.start(cramped).code, Update::NO_ENOUGH_SPACE);
    }
    // The second updater works on the same client directory with no space function given, and the
    // refused attempt must not stand in its way.
    Update update(&site.http, site.client.path());
    ASSERT_TRUE(site.check(update).ok);
    EXPECT_TRUE(site.start(update).ok);
    // Paths in an archive count from the folder that holds it: deep/map2.json out of maps/all.zip
    // lands in maps/deep. The archive itself is gone afterwards.
    EXPECT_EQ(readFile(update.updatedResources() / "maps/deep/map2.json"), "[]");
    EXPECT_FALSE(fs::exists(update.updatedResources() / "maps/all.zip"));
}

}  // namespace
}  // namespace nf::test
