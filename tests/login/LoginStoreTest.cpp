// The login road's device store and the server-list download: what survives a restart of the client, how the
// history and the default server behave, and that only a good list reply replaces the lists.
#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/net/HttpService.h"
#include "game/data/Texts.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"
#include "host/Http.h"
#include "support/Content.h"
#include "support/StandIn.h"

namespace nf::login {
namespace {

ServerRecord server(int id, int zone, std::optional<bool> open = std::nullopt) {
    ServerRecord s;
    s.serverId = id;
    s.zoneId = zone;
    s.name = "服" + std::to_string(id);
    s.address = "127.0.0.1:1";
    s.openServer = open;
    return s;
}

TEST(SaveManagerTest, KeepsAccountHistoryListsAndNoticeAcrossRestarts) {
    test::TempDir dir;
    // The folder "sub" is not created here, so the data can only last if the store makes it.
    const auto path = (dir.path() / "sub" / "login.db").string();
    {
        // The inner block destroys this store before the second one opens the same file, so what
        // is read back later comes from the disk and not from shared memory.
        SaveManager store(path);
        // Null means that no list has ever been known, which differs from a list that is empty.
        EXPECT_EQ(store.getServerList(), nullptr);
        EXPECT_FALSE(store.getGongGao());
        // One server for each state of openServer: unset, false and true. Saving must not turn
        // unset into either of the others.
        store.setDownloadedLists({server(1, 1), server(2, 1, false), server(3, 2, true)}, {{1, "一区"}, {2, "二区"}});
        auto& user = store.getUserInfo();
        user.userName = "x'); DROP TABLE account;--";  // a typed name is only ever a bound value
        // The history grows as 3, then 1 3, then 2 1 3; the second 3 moves to the front instead of
        // being added again, which gives 3 2 1.
        for (const char* id : {"3", "1", "2", "3"}) {
            user.currentServer = id;
            store.saveUserInfo();
        }
        store.saveGongGao("公告\n第二行");
    }
    SaveManager again(path);
    const auto& user = again.getUserInfo();
    EXPECT_EQ(user.userName, "x'); DROP TABLE account;--");
    EXPECT_EQ(user.currentServerId(), 3);
    EXPECT_EQ(user.serverHistory, (std::vector<int>{3, 2, 1}));  // latest first, each once
    ASSERT_NE(again.getServerList(), nullptr);
    ASSERT_EQ(again.getServerList()->size(), 3u);
    EXPECT_TRUE(again.getDynamicServerList().empty());  // known from before, not downloaded by this run
    EXPECT_FALSE(again.getServerInfo(2)->isOpen());
    EXPECT_FALSE(again.getServerInfo(1)->openServer.has_value());
    EXPECT_TRUE(again.getServerInfo(1)->isOpen());  // absent counts as open
    EXPECT_EQ(again.getZoneList().size(), 2u);
    EXPECT_EQ(again.getGongGao(), "公告\n第二行");
}

TEST(SaveManagerTest, HistoryKeepsTheLatestSix) {
    SaveManager store;
    // Eight saves against a limit of six: ids 1 and 2 are the oldest and fall off the end.
    for (int id = 1; id <= 8; ++id) {
        store.getUserInfo().currentServer = std::to_string(id);
        store.saveUserInfo();
    }
    EXPECT_EQ(store.getUserInfo().serverHistory, (std::vector<int>{8, 7, 6, 5, 4, 3}));
}

TEST(SaveManagerTest, CurrentServerDefaultsToTheFirstOpenOneAndClosedOnesStopTheLogin) {
    SaveManager store;
    EXPECT_EQ(store.getCurrentSelectedServer(), nullptr);
    // With no server known there is nothing to call closed, so the check passes although the
    // selected server is null.
    EXPECT_TRUE(store.checkServerIsOpen());
    // The closed server stands first on purpose: the default must pass over 5 and take 6.
    store.setDownloadedLists({server(5, 1, false), server(6, 1)}, {});
    EXPECT_EQ(store.getCurrentSelectedServer()->serverId, 6);
    store.getUserInfo().currentServer = "5";
    // An explicit choice wins over the default even when that server is closed; checkServerIsOpen
    // is what tells the two apart.
    EXPECT_EQ(store.getCurrentSelectedServer()->serverId, 5);
    EXPECT_FALSE(store.checkServerIsOpen());
    store.getUserInfo().currentServer = "99";  // no longer listed
    // An unlisted choice gives null and does not fall back to the default, so callers have to
    // expect null even when the list is filled.
    EXPECT_EQ(store.getCurrentSelectedServer(), nullptr);
    EXPECT_EQ(store.getServerInfoByName("服6")->serverId, 6);
}

TEST(SaveManagerTest, AnUnwritableFileLeavesAWorkingStoreInMemory) {
    test::TempDir dir;
    // A folder cannot be opened as a database file, so the saves below cannot reach the disk, yet
    // they must neither throw nor lose the value.
    SaveManager store((dir.path()).string());  // a folder, not a file
    store.getUserInfo().userName = "a";
    store.saveUserInfo();
    store.saveGongGao("n");
    EXPECT_EQ(store.getGongGao(), "n");
}

TEST(LogonHelperTest, ParsesListsAndSkipsServersItCannotReach) {
    const auto lists = LogonHelper::parse(R"({"servers": [
        {"serverId": 1, "zoneId": 2, "name": "青云", "address": "h:1", "openServer": false, "mark": 6,
         "upkeepMessage": "维护"},
        {"serverId": 2, "name": "无址"},
        {"serverId": 1.5, "address": "h:2"},
        {"serverId": 3, "address": "h:3"}],
      "zones": [{"id": 2, "zoneName": "二区"}, {"zoneName": "无号"}]})");
    ASSERT_TRUE(lists);
    // Of four entries, 2 has no address and 1.5 is not a whole id; a bad entry is dropped alone,
    // which leaves 1 and 3.
    ASSERT_EQ(lists->servers.size(), 2u);
    EXPECT_EQ(lists->servers[0].zoneId, 2);
    EXPECT_EQ(lists->servers[0].openServer, false);
    EXPECT_EQ(lists->servers[0].mark, 6);
    EXPECT_EQ(lists->servers[0].upkeepMessage, "维护");
    EXPECT_FALSE(lists->servers[1].openServer.has_value());
    ASSERT_EQ(lists->zones.size(), 1u);
    // Here the reply as a whole is refused: empty text, text that is not JSON, an array at the
    // top, and servers that are not a list.
    for (const char* bad : {"", "<html>502</html>", "[]", R"({"servers": 3})"})
        EXPECT_FALSE(LogonHelper::parse(bad)) << bad;
}

/// The stand-in's HTTP side and the download, polled in real time.
struct ServerListDownload : ::testing::Test {
    ServerListDownload() {
        auto config = test::standInConfig(dir.path());
        // Port 0 lets the system pick a free port; url() asks the running server which one it got.
        config.httpPort = 0;
        server = std::make_unique<server::Server>(config);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(server->start());
        game.emplace<Director>();
        game.emplace<data::Texts>(data::Texts::load(test::contentDir()));
        game.emplace<net::HttpService>();
        store = &game.emplace<SaveManager>();
        helper = &game.emplace<LogonHelper>();
        game.get<Director>().listen(scope, LogonHelper::MSG_DOWNLOAD_SEVERLIST, [this] { ++arrivals; });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server->httpPort()) + "/" + path;
    }
    // Replies are handled inside poll(), so this must run after each list request. It ends on a
    // failed reply too, so a true result says only that the request is over.
    bool finish() {
        return test::pollUntil([this] { game.get<net::HttpService>().poll(); }, [this] { return helper->complete; });
    }

    // Members are destroyed from the bottom up: the scope of the listener goes before the game,
    // the game before the server, and the server before the folder it was configured with.
    test::TempDir dir;
    std::unique_ptr<server::Server> server;
    Game game;
    Scope scope;
    // Both point at objects the game owns, so they are valid only as long as it lives.
    SaveManager* store = nullptr;
    LogonHelper* helper = nullptr;
    int arrivals = 0;
};

TEST_F(ServerListDownload, TheStandInListsAnOpenAndAClosedServer) {
    helper->requestServerList(url("nqo/list.txt?system=0&channel=win2015&userid=a%20b&appverison=1.0"));
    // finish() waits for this flag, so it must be down after the request and before the first
    // poll.
    EXPECT_FALSE(helper->complete);
    ASSERT_TRUE(finish());
    EXPECT_EQ(arrivals, 1);
    ASSERT_FALSE(store->getDynamicServerList().empty());
    bool open = false, closed = false;
    for (const auto& s : store->getDynamicServerList()) {
        (s.isOpen() ? open : closed) = true;
        // A closed server has to bring its upkeep message; an open one may go without.
        if (!s.isOpen()) {
            EXPECT_TRUE(s.upkeepMessage);
        }
    }
    EXPECT_TRUE(open && closed);
    EXPECT_FALSE(store->getZoneList().empty());
}

TEST_F(ServerListDownload, AFailedReplyKeepsTheListsAndSendsNoArrival) {
    helper->requestServerList(url("nqo/list.txt"));
    ASSERT_TRUE(finish());
    const auto before = store->getServerList()->size();
    helper->requestServerList(url("missing/list.txt"));
    ASSERT_TRUE(finish());
    // Still 1 from the first, good download: the second request ended without a message.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(store->getServerList()->size(), before);
}

TEST_F(ServerListDownload, OnlyANoticeServedWithStatus200IsSaved) {
    // An old notice is stored first, so that an error page saved by mistake would show as a
    // changed text.
    store->saveGongGao("旧公告");
    helper->requestNotice(url("missing/notice.txt"));  // an error page
    // The notice has its own pending state, apart from the complete flag that finish() watches for
    // the list.
    ASSERT_TRUE(
        test::pollUntil([this] { game.get<net::HttpService>().poll(); }, [this] { return !helper->noticePending(); }));
    EXPECT_EQ(store->getGongGao(), "旧公告");
    helper->requestNotice(url("nqo/notice.txt"));
    ASSERT_TRUE(
        test::pollUntil([this] { game.get<net::HttpService>().poll(); }, [this] { return !helper->noticePending(); }));
    EXPECT_NE(store->getGongGao()->find("落霞"), std::string::npos);
}

TEST(PercentEncodeTest, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(host::percentEncode("aZ09-._~"), "aZ09-._~");
    // The percent sign is encoded too, as %25, so encoding a text twice changes it again.
    EXPECT_EQ(host::percentEncode("a b&c=d?#/%"), "a%20b%26c%3Dd%3F%23%2F%25");
    // Encoding works on bytes and not on characters: this one character is E4 BE A0 in UTF-8 and
    // becomes three groups.
    EXPECT_EQ(host::percentEncode("侠"), "%E4%BE%A0");
}

}  // namespace
}  // namespace nf::login
