#pragma once
// Messages to other players' sessions. A handler gathers them while its transaction is open and sends them once it
// has committed, so that no message leaves inside a transaction (tests/server/AcknowledgementTest.cpp):
//
//     Database::Transaction tx(db);
//     ... change the shared tables ...
//     world::Outbox out(call.server);
//     out.toGuild(guildId, s2c::GUILD_NOTICE_CHANGED{...});
//     tx.commit();
//     out.send();
//     call.push(answer);
//
// A player with no session logged in keeps what was meant for it (in the caller's transaction, so it is kept exactly
// when the change is) and receives it at its next login, after every feature's own login pushes, in the order sent.
// Messages to the cast go nowhere: what the cast does in answer is the feature's (world/CastActs.h).
#include <cstdint>
#include <string>
#include <vector>

#include "Server.h"

namespace nf::server::world {

/// What to do with a message for a player who is not logged in.
enum class Offline {
    Wait,  // kept for the next login (a private line, an application, a mail's notice)
    Drop,  // only for who is there now (what the next login's lists show anyway)
};

class Outbox {
public:
    explicit Outbox(Server& server) : server_(server) {}
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    /// Every session of a real player.
    template <class T>
    void toPlayer(std::int64_t playerId, const T& message, Offline offline = Offline::Wait) {
        addPlayer(playerId, T::code, encode(message), offline);
    }
    /// Every real member of a guild but `except` (0: none): the sender, say, who has its own answer.
    template <class T>
    void toGuild(std::int64_t guildId, const T& message, std::int64_t except = 0, Offline offline = Offline::Wait) {
        addGuild(guildId, T::code, encode(message), except, offline);
    }
    /// Every player logged in to one server (by its character's server); nobody offline.
    template <class T>
    void toServer(int serverId, const T& message, std::int64_t except = 0) {
        addServer(serverId, T::code, encode(message), except);
    }
    /// Every player logged in; nobody offline.
    template <class T>
    void toAll(const T& message, std::int64_t except = 0) {
        addServer(kEveryServer, T::code, encode(message), except);
    }

    /// Sends what was gathered to the sessions logged in. Call it after the commit: it throws while a transaction
    /// is open. What is not sent when the outbox ends (a refusal's return) is dropped; what waits for a login stays.
    void send();

private:
    template <class T>
    std::string encode(const T& message) {
        return server_.codec().encode(net::Direction::S2C, message).value();
    }
    void addPlayer(std::int64_t playerId, std::uint16_t code, std::string body, Offline offline);
    void addGuild(std::int64_t guildId, std::uint16_t code, std::string body, std::int64_t except, Offline offline);
    static constexpr int kEveryServer = -1;
    void addServer(int serverId, std::uint16_t code, std::string body, std::int64_t except);

    struct Letter {
        int session;
        std::uint16_t code;
        std::string body;
    };
    Server& server_;
    std::vector<Letter> letters_;
};

/// Whether a real player has a session logged in now.
bool online(Server& server, std::int64_t playerId);

}  // namespace nf::server::world
