// Every request the stand-in handles, played over a socket: no answer leaves while a transaction is open, and no
// change is made after a request's last answer has left. Together they mean that a kill at any moment loses no change
// the client saw acknowledged. Requests without a case of their own are sent empty, so a handler added later is held
// to the same rule on the road it takes for absent values. Between any two steps of the server, a completed purchase
// is either still kept for the next login or its PAY_COMPLETE is on the client's side of the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include <fmt/format.h>

#include "host/Socket.h"
#include "messages/All.h"
#include "support/StandIn.h"

namespace nf {
namespace {

using test::pollUntil;

constexpr host::SocketKey kConnectKey{61, 32, 250, 18, 95, 140, 7, 222};
constexpr host::SocketKey kLoginKey{9, 4, 7, 2, 8, 5, 3, 6};

/// The stand-in's clock: 2027-01-02 00:00 UTC (a Saturday, 08:00 UTC+8, as the journeys' clock), running on from the
/// test's start, so that what the week's timetable has a handler do (a knock-out's battles computed at its first
/// query, say) does not depend on the hour the test runs at.
double saturdayMorning() {
    static const auto start = std::chrono::steady_clock::now();
    return 1798848000 + std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class AcknowledgementTest : public ::testing::Test {
protected:
    AcknowledgementTest() {
        EXPECT_TRUE(server.start());
        server.setObserver([this](const server::Server::Traffic& t) {
            if (t.request) {
                if (t.code == c2s::NET_ECHO::code) changesAtEcho = changes(), echoRead = true;
                return;
            }
            if (server.db().inTransaction()) answeredInsideTransaction.insert(t.code);
            // As each message leaves: what the client has heard so far, against what the server still keeps.
            keptOrTold();
            if (t.code == s2c::PAY_COMPLETE::code) {
                killAtNext = killAfterCompletion, killAfterCompletion = false;
            } else if (killAtNext) {
                killAtNext = false;
                server.dropAll();  // as a kill would: what was queued behind the first frame never leaves
            }
            // What leaves once the echo behind the request was read is no answer of it, but the clock's own work
            // (a push of a cast member's answer falling due, say), which may come between any two requests.
            if (t.code != s2c::NET_ECHO::code && !echoRead) changesAtLastAnswer = changes(), answered = true;
        });
        connect();
    }

    void connect() {
        connected = 0;
        socket.connect(
            "127.0.0.1", server.port(), [this](int r) { connected = r; },
            [this](int n) {
                if (n <= 0) return;
                if (socket.messageCode() == s2c::NET_ECHO::code) lastEcho = socket.messageBody();
                if (socket.messageCode() == s2c::PAY_COMPLETE::code) ++told;
            },
            {});
        socket.setEncodeKey(kConnectKey, true);
        socket.setEncodeKey(kConnectKey, false);
        EXPECT_TRUE(until([&] { return connected == 1; }));
    }

    bool until(const std::function<bool()>& pred) {
        return pollUntil(
            [&] {
                server.poll();
                keptOrTold();
                loop.poll();
            },
            pred);
    }

    std::int64_t count(std::string_view table) {
        if (!server.db().scalar("SELECT 1 FROM sqlite_master WHERE name = ?", {std::string(table)})) return 0;
        return server.db().scalar(std::string("SELECT COUNT(*) FROM ") + std::string(table)).value_or(0);
    }
    /// A purchase the server no longer keeps untold must have been heard: what has left the server is read off the
    /// client's side first, with no further step of the server.
    void keptOrTold() {
        const auto forgotten = [&] { return count("pay_bills") - count("pay_untold"); };
        if (forgotten() <= told) return;
        pollUntil([&] { loop.poll(); }, [&] { return forgotten() <= told; });
        EXPECT_LE(forgotten(), told) << "a completion was forgotten before its PAY_COMPLETE reached the client";
    }
    /// The logged-in change of the server that no answer told of: forgetting what has been delivered is none.
    std::int64_t changes() { return server.db().totalChanges() - server.changesOnDelivery(); }

    template <class T>
    std::string body(const T& request) {
        return server.codec().encode(net::Direction::C2S, request).value();
    }

    /// Sends one request and an echo behind it; once the echo is back the request has been handled whole.
    void play(std::uint16_t code, const std::string& requestBody, std::string_view what) {
        answered = false, echoRead = false;
        ASSERT_GE(socket.send(code, requestBody), 0) << what;
        if (code == c2s::LOGIN::code || code == c2s::RE_CONNECT_REQUEST::code) {
            socket.setEncodeKey(kLoginKey, true);
            socket.setEncodeKey(kLoginKey, false);
        }
        // Each echo carries its own mark, so an echo still on its way from an earlier request is not taken for it.
        const std::string mark = fmt::format("sync{:06}", ++echoes);
        ASSERT_GE(socket.send(c2s::NET_ECHO::code, body(c2s::NET_ECHO{mark, 0, {}})), 0);
        ASSERT_TRUE(until([&] { return lastEcho.find(mark) != std::string::npos; })) << what;
        played.insert(code);
        EXPECT_TRUE(answeredInsideTransaction.empty()) << what << " answered inside a transaction";
        answeredInsideTransaction.clear();
        if (answered) {
            EXPECT_EQ(changesAtEcho, changesAtLastAnswer) << what << " changed something after its answer";
        }
    }
    template <class T>
    void play(const T& request) {
        play(T::code, body(request), T::name);
    }
    std::int64_t newest(std::string_view table) {
        return server.db().scalar(std::string("SELECT MAX(id) FROM ") + std::string(table)).value_or(0);
    }

    test::TempDir data;
    server::Server server{test::standInConfig(data.path(), saturdayMorning)};
    host::NetLoop loop;
    host::Socket socket{loop};
    int connected = 0, echoes = 0, told = 0;
    /// The connections end as the message after the next PAY_COMPLETE is sent.
    bool killAfterCompletion = false, killAtNext = false;
    std::string lastEcho;
    bool answered = false;
    std::int64_t changesAtLastAnswer = 0, changesAtEcho = 0;
    bool echoRead = false;
    std::set<std::uint16_t> answeredInsideTransaction, played;
};

TEST_F(AcknowledgementTest, EveryRequestIsCommittedBeforeItsLastAnswerLeaves) {
    play(c2s::LOGIN{"keeper", "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL", "NULL",
                    "NULL"});
    play(c2s::REGIST_DATA{"守门人", 0, 77, 0, "NULL"});
    const auto account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'keeper'");
    ASSERT_TRUE(server.db().scalar("SELECT 1 FROM players WHERE account = ?", {account}));

    // Real purchases, so that the completions' road is watched on the wire: a plain row, then a month card.
    play(c2s::PAY_GET_BILL_NO{1, 0});
    play(c2s::PAY_GET_BILL_NO{7, 0});
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(until([&] { return count("pay_untold") == 0; })) << "completions the client has are forgotten";

    play(c2s::UPDATE_PLAYER_NAME{"新守门人"});
    play(c2s::SETTING_SAVE_CONFIG{false, false, false, false, true, false});
    play(c2s::SETTING_SEND_BUG{"门不开"});
    play(c2s::REQUEST_SET_FUNC_STATE{std::vector<c2s::FuncState>{{3, true}, {4, false}}});
    play(c2s::CHANGE_ICON_REQUEST{77});
    play(c2s::REQUEST_CHANGE_PROFESSION{78});
    play(c2s::REAL_NAME_REQUEST{1});
    play(c2s::REAL_NAME_REWARD_REQUEST{});
    play(c2s::HEART_BEAT_REQUEST{});
    play(c2s::DATA_COLLECT_REQUEST{2});
    play(c2s::ERROR_REPORT{"trap"});

    server.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 4, 1000)", {account});
    play(c2s::BUY_CHALLENGE_TIMES{1, 1});

    server.db().exec(
        "CREATE TABLE IF NOT EXISTS equipment (account INTEGER NOT NULL, id INTEGER NOT NULL, "
        "price INTEGER NOT NULL, PRIMARY KEY (account, id))");
    server.db().exec(
        "CREATE TABLE IF NOT EXISTS gems (account INTEGER NOT NULL, equip INTEGER NOT NULL, pos INTEGER NOT NULL, "
        "gem INTEGER NOT NULL, PRIMARY KEY (account, equip, pos))");
    server.db().exec("INSERT INTO equipment VALUES (?, 5, 300)", {account});
    server.db().exec("INSERT INTO gems VALUES (?, 5, 2, 9001)", {account});
    play(c2s::EQUIPMENT_SELL{std::vector<std::int64_t>{5}});
    play(c2s::GEM_UN_MOSAIC{5, 2});

    play(c2s::FIGHT_REQUEST{2, 1});
    play(c2s::FIGHT_RERORT{0, std::vector<c2s::FightActionTupleRecord>{}});
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = 2;
    end.win = true;
    play(end);
    play(c2s::FIGHT_REPLAY_REQUEST{newest("fight_reports"), false});
    play(c2s::CUSTOM_SKILL_INFO_CLIENT{1, true, std::vector<int>{3, 1, 2}, {}});
    c2s::BATTLE_REQUEST battle;
    battle.targetId = 1;
    play(battle);
    ASSERT_GT(newest("battles"), 0);
    c2s::BATTLE_REPLAY_REQUEST replay;
    replay.battleId = newest("battles");
    play(replay);
    play(c2s::RE_CONNECT_REQUEST{"keeper", "Gate Open?", 1, "", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL", "NULL",
                                 "NULL", "NULL"});

    // Whatever has no case of its own goes empty; the echo is each play's own marker, so playing it would answer
    // twice and leave every later check one echo early.
    played.insert(c2s::NET_ECHO::code);
    for (const auto code : server::Handlers::codes())
        if (!played.count(code)) play(code, "", "request " + std::to_string(code) + " sent empty");
}

// A kill takes what the server had not yet written with it: the purchase it had committed is told at the next login,
// and once heard it is not told again.
TEST_F(AcknowledgementTest, ACompletionLostWithTheServersMemoryIsToldAtTheNextLogin) {
    const c2s::LOGIN login{"payer", "Gate Open?", 1,      "NULL", "NULL", "NULL", "NULL",
                           "NAN",   "NAN",        "NULL", "NULL", "NULL", "NULL"};
    play(login);
    play(c2s::REGIST_DATA{"买家", 0, 77, 0, "NULL"});

    killAfterCompletion = true;
    ASSERT_GE(socket.send(c2s::PAY_GET_BILL_NO::code, body(c2s::PAY_GET_BILL_NO{2, 0})), 0);
    ASSERT_TRUE(until([&] { return !socket.isConnected(); }));
    ASSERT_EQ(count("pay_bills"), 1);
    EXPECT_EQ(told, 0) << "the completion was not heard before the kill";
    EXPECT_EQ(count("pay_untold"), 1) << "so it is kept";

    for (const int expected : {1, 1}) {
        connect();
        play(login);
        EXPECT_EQ(told, expected) << "told at the first login after the kill, and only then";
        EXPECT_TRUE(until([&] { return count("pay_untold") == 0; }));
        socket.close();
    }
}

}  // namespace
}  // namespace nf
