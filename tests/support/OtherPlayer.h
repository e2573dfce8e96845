#pragma once
// Another real player on a running stand-in, through a protocol client as a second game window would be: it logs in
// as its own account (making its character when the account is new), sends requests as it, and keeps every message
// it receives, so that a journey or a handler test sees what reached it.
//
//     test::OtherPlayer friendly(server, "friendly", [&] { player.step(); });
//     ASSERT_TRUE(friendly.logIn("林小楼"));
//     friendly.send(c2s::SOME_REQUEST{...});
//     EXPECT_TRUE(friendly.waitFor<s2c::SOME_PUSH>());
//     const auto reply = friendly.ask<s2c::SOME_REPLY>(c2s::OTHER_REQUEST{...});
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "host/Socket.h"
#include "messages/connection.h"
#include "messages/login.h"
#include "support/StandIn.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"

namespace nf::test {

class OtherPlayer {
public:
    /// pump runs whatever else must go on while it waits (a journey's frames); it polls the server when empty.
    OtherPlayer(server::Server& server, std::string account, std::function<void()> pump = {})
        : server_(server), account_(std::move(account)), pump_(std::move(pump)) {
        client_.setRecvHeadHook([this](std::uint16_t code) {
            received_.push_back({code, std::string(client_.socket().messageBody())});
        });
    }

    /// Connects and logs in to a server of the group (1: the first); a character new there is made, of this name and
    /// the first leading role. False when the login did not complete.
    bool logIn(const std::string& name = "", int serverId = 1) {
        int connected = 0;
        client_.connect("127.0.0.1", server_.port(), [&](int r) { connected = r; }, {}, {});
        client_.setEncodeKeys(server_.config().connectKey);
        if (!until([&] { return connected == 1; })) return false;
        const std::size_t from = received_.size();
        client_.send(c2s::LOGIN{account_, server_.config().loginToken, serverId, "NULL", "NULL", "NULL", "NULL", "NAN",
                                "NAN", "NULL", "NULL", "NULL", "NULL"});
        client_.setEncodeKeys(server_.config().loginKey);
        const auto answer = waitFor<s2c::LOGIN_RESULT>({}, from);
        if (!answer) return false;
        if (answer->empty.value_or(false)) {
            constexpr int kFirstLeadingRole = 77;
            client_.send(c2s::REGIST_DATA{name.empty() ? account_ : name, 1, kFirstLeadingRole, 0, "NULL"});
        }
        if (!waitFor<s2c::ENTER_GAME>({}, from)) return false;
        playerId_ =
            server_.db()
                .scalar("SELECT id FROM accounts WHERE user_id = ? AND server_id = ?",
                        {account_, std::int64_t{server::world::serverOfLogin(server_.config().groupId, serverId)}})
                .value_or(0);
        return true;
    }

    /// Closes the connection, as a player who quits the game; logIn comes back.
    void quit() {
        client_.closeSocket();
        until([&] { return !server::world::online(server_, playerId_); });
    }

    template <class T>
    void send(const T& request) {
        client_.send(request);
    }

    /// Every message of type T received so far (from the index-th message on), in order.
    template <class T>
    std::vector<T> received(std::size_t from = 0) const {
        std::vector<T> out;
        for (std::size_t i = from; i < received_.size(); ++i) {
            if (received_[i].first != T::code) continue;
            T message;
            if (client_.codec().decode(net::Direction::S2C, received_[i].second, message)) out.push_back(message);
        }
        return out;
    }
    /// How many messages have been received: a mark for received() and waitFor().
    std::size_t mark() const { return received_.size(); }

    /// Waits for a message of type T from the mark on that matches (any, without a predicate); nullopt when none
    /// came in two minutes of the real clock (pollUntil's bound): a refusal is waited for as its ERROR_CODE.
    template <class T>
    std::optional<T> waitFor(std::function<bool(const T&)> match = {}, std::size_t from = 0) {
        std::optional<T> found;
        until([&] {
            for (const T& m : received<T>(from))
                if (!match || match(m)) return found = m, true;
            return false;
        });
        return found;
    }

    /// Sends the request and waits for the first reply of type Reply that arrives after it; nullopt when none came.
    template <class Reply, class Request>
    std::optional<Reply> ask(const Request& request) {
        const std::size_t from = mark();
        send(request);
        return waitFor<Reply>({}, from);
    }

    /// The player id of its character (its account's id).
    std::int64_t playerId() const { return playerId_; }

    /// Reads what has arrived, once, without waiting: for a caller whose own frames go on meanwhile.
    void poll() { client_.poll(); }
    /// The most polls a wait (logIn, waitFor, ask) takes before it gives up, as a window that stops waiting would;
    /// 0: two minutes of real time.
    void setPatience(int polls) { patience_ = polls; }

private:
    bool until(const std::function<bool()>& pred) {
        int polls = 0;
        const auto impatient = [&] { return patience_ > 0 && polls >= patience_; };
        pollUntil(
            [&] {
                ++polls;
                if (pump_)
                    pump_();
                else
                    server_.poll();
                client_.poll();
            },
            [&] { return pred() || impatient(); });
        return pred();
    }

    server::Server& server_;
    std::string account_;
    std::function<void()> pump_;
    net::Protocol protocol_;
    net::NetClient client_{net::MessageTables::load((contentDir() / "messages.json").string()), protocol_};
    std::vector<std::pair<std::uint16_t, std::string>> received_;
    std::int64_t playerId_ = 0;
    int patience_ = 0;
};

}  // namespace nf::test
