// The developer updater against a stand-in development resource server: the list reply, the retries of a run,
// the revision it records, the paths it refuses, and its record and folder on each platform.
#include "framework/editor/ResourceUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Platform.h"
#include "framework/net/HttpService.h"
#include "support/FileText.h"
#include "support/HostileResourceServer.h"
#include "support/LogCapture.h"
#include "support/StandIn.h"

namespace nf::editor {
namespace {
namespace fs = std::filesystem;

TEST(ResourceUpdateList, TheReplyNamesTheNewestRevisionAndTheChangedFiles) {
    using R = ResourceUpdate;
    // The first line gives the revision and the others a status letter and a path. Spaces, <br>
    // and blank lines around them are dropped, and D lines add no path, so four entries shrink to
    // two paths.
    R::ListReply reply =
        R::readListReply(" 15 <br>\nA  Resource/a.png<br>\n\nD  Resource/old.png\nM  Resource/x/b.txt  \n");
    EXPECT_EQ(reply.newest, 15);
    EXPECT_EQ(reply.paths, (std::vector<std::string>{"Resource/a.png", "Resource/x/b.txt"}));
    reply = R::readListReply("-1\nA  Resource/a.png\n");
    EXPECT_EQ(reply.newest, -1);
    EXPECT_TRUE(reply.paths.empty()) << "a negative revision reads no further line";
    // A first line that is no number leaves newest empty, which differs from -1: the path after it
    // is still read.
    reply = R::readListReply("busy\nA  Resource/a.png\n");
    EXPECT_FALSE(reply.newest);
    EXPECT_EQ(reply.paths.size(), 1u);
    EXPECT_TRUE(R::readListReply("3\nD  Resource/gone.png\n").paths.empty());
}

// Each test gets its own temporary home and local server. Requests advance while http.poll() runs,
// so the tests poll until a callback sets a flag. Members are destroyed in reverse order, so
// update goes before the Game that owns the http service it refers to.
struct ResourceUpdateTest : ::testing::Test {
    ResourceUpdateTest() : http(game.emplace<net::HttpService>()) {
        update.init();
        update.serverIp = "127.0.0.1";
        const std::string root = server.root();  // http://127.0.0.1:PORT/nqo/
        update.serverPort = root.substr(17, root.find('/', 17) - 17);
        // Must follow the changes to serverIp and serverPort, since the urls are put together from
        // them.
        update.buildUrls();
        update.updateFinishCallBack = [this] { finished = true; };
    }
    // Clears finished first, or the flag of an earlier run would end the polling at once. A failed
    // ASSERT here leaves this helper but not the test that called it.
    void runTo(int target) {
        finished = false;
        update.run(target);
        ASSERT_TRUE(test::pollUntil([this] { http.poll(); }, [this] { return finished; }));
    }
    long asked(const std::string& name) const { return std::ranges::count(server.asked(), name); }

    test::TempDir home;
    test::HostileResourceServer server;  // outlives the client's connections, which would hold its stop
    Game game;
    net::HttpService& http;
    ResourceUpdate update{http, UpdatePlace{PLATFORM_WIN32, home.path().string() + "/"}, "dev.ninefold.local"};
    bool finished = false;
};

TEST_F(ResourceUpdateTest, ARunFetchesTheListedFilesAndRecordsTheRevisionOnlyWhenAllArrived) {
    server.answer("diff", "-1");
    server.answer("Resource/a.txt", "alpha");
    server.answer("Resource/sub/b.txt", "beta");
    std::vector<std::pair<std::string, double>> progress;
    update.updateFileCallBack = [&](const std::string& path, double part) { progress.emplace_back(path, part); };
    test::LogCapture log;
    // The steps of runTo are written out here because the server's reply has to change in the
    // middle of the run.
    finished = false;
    update.run(15);
    // The server is not ready at first: the updater asks again at once until it gives a revision.
    ASSERT_TRUE(test::pollUntil([this] { http.poll(); }, [this] { return asked("diff") >= 2; }));
    // Five files are listed: two the server can deliver, two it has no answer for, and one whose
    // path climbs out of the folder.
    server.answer("diff",
                  "15\nA  Resource/a.txt\nM  Resource/sub/b.txt\nA  Resource/missing.txt\nA  Resource/missing2.txt\n"
                  "A  Resource/../../evil.txt\n");
    ASSERT_TRUE(test::pollUntil([this] { http.poll(); }, [this] { return finished; }));

    const fs::path folder = home.path() / "QKDebug";
    EXPECT_EQ(update.overrideFolder(), folder);
    EXPECT_EQ(test::readWholeFile(folder / "a.txt"), "alpha") << "saved without the path's first segment";
    EXPECT_EQ(test::readWholeFile(folder / "sub" / "b.txt"), "beta");
    EXPECT_EQ(asked("Resource/missing.txt"), 4) << "three retries in the run, then passed over";
    EXPECT_EQ(asked("Resource/missing2.txt"), 1) << "after the run's retries a failure passes over at once";
    // The refused path is never even requested.
    EXPECT_EQ(asked("Resource/../../evil.txt"), 0);
    EXPECT_TRUE(log.contains("refused a listed path"));
    // Without its first segment the path would be QKDebug/../../evil.txt, which is a file beside
    // the home folder, so that is the place to check.
    EXPECT_FALSE(fs::exists(home.path().parent_path() / "evil.txt"));
    EXPECT_EQ(update.serverVersionNum, 15);
    ASSERT_GE(progress.size(), 2u);
    // One of five listed files gives 0.2. The refused path counts in the total, as four files
    // would give 0.25.
    EXPECT_EQ(progress.front(), (std::pair<std::string, double>{"Resource/a.txt", 0.2}));

    // Files were passed over: the record keeps the old revision, so the next update asks for them again.
    ASSERT_TRUE(update.writeVersionInfoToFile());
    EXPECT_EQ(update.clientVersion, 0);
    EXPECT_NE(test::readWholeFile(home.path() / "svnConfigFile").find("svnVersion=0\n"), std::string::npos);

    // A second updater on the same home stands for the next start of the program: init() must
    // restore its state from the record the first one wrote.
    ResourceUpdate next{http, UpdatePlace{PLATFORM_WIN32, home.path().string() + "/"}, "dev.ninefold.local"};
    next.init();
    EXPECT_EQ(next.serverIp, "127.0.0.1") << "the record names the server";
    // The record keeps two revisions apart: 15, which the last run aimed at, and 0, which the
    // client really holds. The gap between them is what still has to be fetched.
    EXPECT_EQ(next.updateVersion, 15);
    EXPECT_EQ(next.clientVersion, 0);
    EXPECT_TRUE(next.needShow);
    // Now the server can deliver both files that were passed over, so this run can complete.
    server.answer("diff", "15\nA  Resource/missing.txt\nA  Resource/missing2.txt\n");
    server.answer("Resource/missing.txt", "gamma");
    server.answer("Resource/missing2.txt", "delta");
    bool done = false;
    next.updateFinishCallBack = [&] { done = true; };
    next.run();
    ASSERT_TRUE(test::pollUntil([this] { http.poll(); }, [&] { return done; }));
    EXPECT_EQ(test::readWholeFile(folder / "missing2.txt"), "delta");
    // With nothing passed over, the record moves from 0 to 15.
    ASSERT_TRUE(next.writeVersionInfoToFile());
    EXPECT_EQ(next.clientVersion, 15);
    EXPECT_NE(test::readWholeFile(home.path() / "svnConfigFile").find("svnVersion=15\n"), std::string::npos);

    // Clearing takes the recorded revision back to 0 along with the files. Were 15 kept, the
    // record would claim files that are gone.
    next.clearAllResouces();
    ASSERT_TRUE(next.writeVersionInfoToFile());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_NE(test::readWholeFile(home.path() / "svnConfigFile").find("svnVersion=0\n"), std::string::npos);
}

TEST_F(ResourceUpdateTest, AnEmptyListFinishesAtOnceAndRecordsTheServersNewest) {
    // The one listed file is a deletion, so there is nothing to download and the list request is
    // the only one the server sees.
    server.answer("diff", "21<br>\nD  Resource/old.txt\n");
    runTo(0);
    ASSERT_TRUE(update.writeVersionInfoToFile());
    EXPECT_EQ(update.clientVersion, 21) << "target 0: the server's newest";
    EXPECT_EQ(server.asked(), (std::vector<std::string>{"diff"}));
}

// Waits on its own flag instead of using runTo, which would poll for a finish that must not come:
// a failed list request calls the failure callback and not the finish callback.
TEST_F(ResourceUpdateTest, AFailedListRequestCallsTheFailureCallback) {
    bool failed = false;
    update.updateFailCallback = [&] { failed = true; };
    update.serverPort = "1";  // nothing listens there
    update.buildUrls();
    update.run(3);
    ASSERT_TRUE(test::pollUntil([this] { http.poll(); }, [&] { return failed; }));
    EXPECT_FALSE(finished);
}

TEST(ResourceUpdatePlaces, TheRecordAndTheFolderFollowThePlatform) {
    Game game;
    auto& http = game.emplace<net::HttpService>();
    // The expected places for one platform; an empty record means that the platform has no record
    // file.
    struct Case {
        UpdatePlace place;
        std::optional<fs::path> record;
        fs::path folder;
    };
    // On iOS both places lie in the Library folder beside the writable path, and the ".." stays in
    // the path as written. Android uses the card path and package name, but falls back to the
    // writable path when the card path is empty. Tizen has an override folder though it has no
    // record.
    for (const Case& c : {
             Case{{PLATFORM_IOS, "/w/"}, fs::path("/w/../Library/svnConfigFile"), "/w/../Library/QKDebug"},
             Case{{PLATFORM_ANDROID, "/w/", "/sd/", "com.nf"},
                  fs::path("/sd/tovrin/com.nf/svnConfigFile"),
                  "/sd/tovrin/com.nf/QKDebug"},
             Case{{PLATFORM_ANDROID, "/w/", "", "com.nf"}, fs::path("/w/svnConfigFile"), "/w/QKDebug"},
             Case{{PLATFORM_LINUX, "/w/"}, fs::path("/w/svnConfigFile"), "/w/QKDebug"},
             Case{{PLATFORM_TIZEN, "/w/"}, std::nullopt, "/w/QKDebug"},
         }) {
        ResourceUpdate update{http, c.place, "dev"};
        update.init();
        EXPECT_EQ(update.svnConfigFilePath, c.record) << c.place.platform;
        EXPECT_EQ(update.overrideFolder(), c.folder);
        // No server is set here, so the url takes the host passed to the constructor and port
        // 8092.
        EXPECT_EQ(update.serverUrl, "http://dev:8092/");
        if (!c.record) {
            EXPECT_FALSE(update.writeVersionInfoToFile()) << "no record path: nothing recorded";
        }
    }
}

}  // namespace
}  // namespace nf::editor
