// Killing the server at any moment loses no change it acknowledged: the real binary, killed with SIGKILL while
// logins stream in, and its accounts read back afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <random>

#include "messages/connection.h"
#include "messages/login.h"
#include "support/Content.h"
#include "support/StandIn.h"

// Each test runs three rounds over one data directory: it starts a server process, connects a
// client, sends requests one at a time while waiting for each reply, and kills the process right
// after sending the last. The account file outlives the rounds, so every later round starts from
// what the previous kill left on disk. What was stored is read straight from the SQLite file after
// a kill, and compared with what the replies had confirmed. The server's port reaches the test
// through a file, whose appearance also marks the server as ready.
extern char** environ;

namespace nf {
namespace {

using test::pollUntil;

// Owns one server process until kill() or destruction, so an ASSERT that leaves the test early
// still ends the process.
class Child {
public:
    Child(const std::filesystem::path& data, const std::filesystem::path& portFile) {
        // Every round uses the same path: a file left from the round before would end the wait
        // below at once and yield the old port.
        std::filesystem::remove(portFile);
        const std::string dataArg = data.string(), portArg = portFile.string(), content = test::contentDir().string();
        std::vector<std::string> args = {test::serverExe(), "--port",    "0",     "--http-port", "-1",   "--data",
                                         dataArg,           "--content", content, "--port-file", portArg};
        // The pointers refer to the strings in args, so args must not change before the spawn; the
        // closing null marks the end of the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number, not -1. On failure pid_ becomes -1, which skips the
        // wait below and makes kill() do nothing.
        if (posix_spawn(&pid_, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && !std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the file never appeared, the read fails and port_ stays 0, which the tests reject
        // before connecting.
        std::ifstream(portFile) >> port_;
    }
    ~Child() { kill(); }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // A second call, such as the destructor's after an explicit kill(), then returns early and
        // cannot signal a process that has since been given the same pid. The wait before it means
        // the server has ended by the time the database is opened.
        pid_ = -1;
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(DurabilityTest, AKilledServerKeepsEveryAcknowledgedLogin) {
    test::TempDir data;
    const auto portFile = data.path() / "ports";
    // The fixed seed gives the same kill points on every run.
    std::mt19937 rng(42);
    int acknowledged = 0;
    for (int round = 0; round < 3; ++round) {
        Child server(data.path(), portFile);
        ASSERT_GT(server.port(), 0);
        net::Protocol protocol;
        net::NetClient client(net::MessageTables::load((test::contentDir() / "messages.json").string()), protocol);
        Scope scope;
        int acks = 0, connected = 0;
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { ++acks; });
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        const auto poll = [&] { client.poll(); };
        ASSERT_TRUE(pollUntil(poll, [&] { return connected == 1; }));
        // The remainder is 0 to 19, so a round sends 5 to 24 logins.
        const int killAfter = 5 + static_cast<int>(rng() % 20);
        for (int i = 0; i < killAfter; ++i) {
            // Taken before sending, so the wait below ends on a reply that came after this login.
            const int before = acks;
            client.send(c2s::LOGIN{"keeper", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL",
                                   "NULL", "NULL", "NULL"});
            client.setEncodeKeys({9, 4, 7, 2, 8, 5, 3, 6});
            if (i + 1 == killAfter) break;  // the last one is in flight when the server dies
            ASSERT_TRUE(pollUntil(poll, [&] { return acks > before; }));
        }
        acknowledged += acks;
        server.kill();
    }
    server::Database db((data.path() / "accounts.sqlite").string());
    const auto logins = db.scalar("SELECT logins FROM accounts WHERE user_id = 'keeper'");
    ASSERT_TRUE(logins);
    // With 5, 12 and 20 logins sent and one reply to each awaited login, 4 + 11 + 19 = 34 are
    // acknowledged, and the stored count may be 34 to 37.
    EXPECT_GE(*logins, acknowledged);
    EXPECT_LE(*logins, acknowledged + 3);  // at most the in-flight one of each round
}

// The same for a change of the player's own record: renames stream in, each acknowledged by its result, and the name
// read back after the kill is the last acknowledged one or the one in flight.
TEST(DurabilityTest, AKilledServerKeepsTheLastAcknowledgedRename) {
    test::TempDir data;
    const auto portFile = data.path() / "ports";
    std::mt19937 rng(7);
    std::string acknowledged, inFlight;
    for (int round = 0; round < 3; ++round) {
        Child server(data.path(), portFile);
        ASSERT_GT(server.port(), 0);
        net::Protocol protocol;
        net::NetClient client(net::MessageTables::load((test::contentDir() / "messages.json").string()), protocol);
        Scope scope;
        int connected = 0, groups = 0, created = 0;
        std::optional<std::string> renamed;
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { ++groups; });
        protocol.add<s2c::CREATE_PLAYER_RESULT>(scope, [&](const auto&) { ++created; });
        protocol.add<s2c::UPDATE_PLAYER_NAME_RESULT>(scope, [&](const auto& m) { renamed = m.newName; });
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        const auto poll = [&] { client.poll(); };
        ASSERT_TRUE(pollUntil(poll, [&] { return connected == 1; }));
        client.send(c2s::LOGIN{"namer", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
                               "NULL", "NULL"});
        client.setEncodeKeys({9, 4, 7, 2, 8, 5, 3, 6});
        ASSERT_TRUE(pollUntil(poll, [&] { return groups == 1; }));
        // Later rounds find the character in the data file, so its survival of the kill is tested
        // too.
        if (round == 0) {
            client.send(c2s::REGIST_DATA{"起名", 0, 77, 0, "NULL"});
            ASSERT_TRUE(pollUntil(poll, [&] { return created == 1; }));
        }
        {
            // Each rename costs ingots: the account holds enough for every one of the run.
            server::Database db((data.path() / "accounts.sqlite").string());
            // An UPDATE changes only rows already present, so this comes after the character is
            // created. It needs no account filter, as only one account uses this directory.
            db.exec("UPDATE resources SET amount = 1000000 WHERE kind = 4");
        }
        // 3 to 12 renames, all but the last awaited, so at least two are acknowledged in each
        // round before the kill.
        const int killAfter = 3 + static_cast<int>(rng() % 10);
        for (int i = 0; i < killAfter; ++i) {
            // Round and index make each name unique, as in 名1_3, so the stored name tells exactly
            // which rename was kept.
            inFlight = "名" + std::to_string(round) + "_" + std::to_string(i);
            // Cleared before sending, so that a value can only come from a reply handled after
            // this point.
            renamed.reset();
            client.send(c2s::UPDATE_PLAYER_NAME{inFlight});
            if (i + 1 == killAfter) break;
            ASSERT_TRUE(pollUntil(poll, [&] { return renamed.has_value(); }));
            ASSERT_EQ(*renamed, inFlight);
            acknowledged = inFlight;
        }
        server.kill();
        server::Database db((data.path() / "accounts.sqlite").string());
        const auto rows =
            db.query("SELECT name FROM players WHERE account = (SELECT id FROM accounts WHERE user_id = 'namer')");
        ASSERT_EQ(rows.size(), 1u);
        const auto name = std::get<std::string>(rows[0][0]);
        EXPECT_TRUE(name == acknowledged || name == inFlight) << name;
        // The rename in flight may have been stored without its reply being seen, so the name on
        // disk becomes the known one.
        acknowledged = name;
    }
}

}  // namespace
}  // namespace nf
