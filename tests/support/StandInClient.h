#pragma once
// A stand-in server and one client logged in to it over a socket, for tests of the stand-in's handlers: send a
// request, then an echo; once the echo is back, whatever the request brought has arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/fight.h"
#include "support/StandIn.h"
#include "world/PlayerIds.h"

namespace nf::test {

struct StandInClient : ::testing::Test {
    /// Starts the stand-in and logs in as the account at once; with `Later`, a fixture that makes the character first
    /// or listens for what the login sends calls logIn itself.
    enum When { Now, Later };
    explicit StandInClient(std::string account = "guided", When when = Now) : accountName(std::move(account)) {
        EXPECT_TRUE(server.start());
        protocol.add<s2c::SERVER_GROUP_ID>(scope, [&](const auto&) { loggedIn = true; });
        protocol.add<s2c::ERROR_CODE>(scope, [&](const auto& m) { refusals.push_back(m.errorCode.value_or(0)); });
        protocol.add<s2c::NET_ECHO>(scope, [&](const auto&) { ++echoes; });
        if (when == Now) logIn();
    }

    /// The account's character, made before its first login: a player at that level with the resources (kind,
    /// amount).
    void makeCharacter(int level, std::initializer_list<std::pair<int, std::int64_t>> resources) {
        auto& db = server.db();
        server::players::ensureSchema(db);
        const int serverId = server::world::serverOfLogin(server.config().groupId, 1);
        account = server::world::newAccountId(db, serverId);
        db.exec("INSERT INTO accounts (id, user_id, server_id, logins) VALUES (?, ?, ?, 1)",
                {account, accountName, std::int64_t{serverId}});
        db.exec(
            "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林', 1, 77, ?, 0)",
            {account, std::int64_t{level}});
        for (const auto& [kind, amount] : resources)
            db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, ?, ?)",
                    {account, std::int64_t{kind}, amount});
    }

    /// Connects and logs in as the account; `account` holds its id afterwards.
    void logIn() {
        int connected = 0;
        client.connect("127.0.0.1", server.port(), [&](int r) { connected = r; }, {}, {});
        client.setEncodeKeys({61, 32, 250, 18, 95, 140, 7, 222});
        EXPECT_TRUE(until([&] { return connected == 1; }));
        client.send(c2s::LOGIN{accountName, "Gate Open?", 1, "NULL", "NULL", "NULL", "NULL", "NAN", "NAN", "NULL",
                               "NULL", "NULL", "NULL"});
        client.setEncodeKeys({9, 4, 7, 2, 8, 5, 3, 6});
        EXPECT_TRUE(until([&] { return loggedIn; }));
        account = server.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {accountName}).value_or(0);
    }

    bool until(const std::function<bool()>& pred) {
        return pollUntil(
            [&] {
                server.poll();
                client.poll();
            },
            pred);
    }
    /// Sends the request, then an echo, and answers the refusals that came before the echo.
    template <class Request>
    std::vector<int> refusalsOf(const Request& request) {
        refusals.clear();
        const int before = echoes;
        client.send(request);
        client.send(c2s::NET_ECHO{"after", 0, {}});
        EXPECT_TRUE(until([&] { return echoes > before; }));
        return refusals;
    }
    /// Sends the request and waits for an answer (what the fixture's listeners count in `answers`), a refusal or,
    /// when given, `done`; the refusal's code, 0 for an answer.
    template <class Request>
    int answerTo(const Request& request, const std::function<bool()>& done = {}) {
        const std::size_t refused = refusals.size();
        const int answered = answers;
        client.send(request);
        EXPECT_TRUE(until([&] { return refusals.size() > refused || answers > answered || (done && done()); }));
        return refusals.size() > refused ? refusals.back() : 0;
    }
    /// Sets the stand-in's clock and waits until the ticks after it have run and what they sent has arrived (an
    /// echo answered after a poll at the new time).
    void runClockTo(double t) {
        clock = t;
        for (const char* round : {"tick", "told"}) refusalsOf(c2s::NET_ECHO{round, 0, {}});
    }
    /// Attacks a campaign stage with the line-up of a strategy type (none: the main one) and reports the fight won:
    /// the result the stand-in answers, nothing when the attack was refused.
    std::optional<s2c::FIGHT_RESULT> winStage(int mission, std::optional<int> strategyType = std::nullopt) {
        constexpr int kCampaignFight = 1;
        Scope fightScope;
        bool begun = false;
        std::optional<s2c::FIGHT_RESULT> result;
        protocol.add<s2c::FIGHT_BEGIN>(fightScope, [&](const auto&) { begun = true; });
        protocol.add<s2c::FIGHT_RESULT>(fightScope, [&](const s2c::FIGHT_RESULT& r) { result = r; });
        const std::size_t refused = refusals.size();
        client.send(c2s::CHALLENGE_MISSION{mission, strategyType});
        if (!until([&] { return begun || refusals.size() > refused; }) || !begun) return std::nullopt;
        c2s::FIGHT_END_REQUEST end;
        end.fighttype = kCampaignFight;
        end.win = true;
        client.send(end);
        EXPECT_TRUE(until([&] { return result.has_value(); }));
        return result;
    }
    /// How many of the item the account's bag holds on the stand-in.
    std::int64_t held(int item) {
        return server.db()
            .scalar("SELECT num FROM bag_items WHERE account = ? AND item = ?", {account, std::int64_t{item}})
            .value_or(0);
    }

    std::string accountName;
    TempDir data;
    /// The stand-in's clock while a test sets it; the wall clock otherwise.
    std::optional<double> clock;
    server::Server server{standInConfig(data.path(), [this] {
        using namespace std::chrono;
        return clock ? *clock : duration<double>(system_clock::now().time_since_epoch()).count();
    })};
    net::Protocol protocol;
    net::NetClient client{net::MessageTables::load((contentDir() / "messages.json").string()), protocol};
    Scope scope;
    bool loggedIn = false;
    std::int64_t account = 0;
    int echoes = 0, answers = 0;
    std::vector<int> refusals;
};

}  // namespace nf::test
