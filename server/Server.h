#pragma once
// ninefold-server, the stand-in for the game server: the game socket on loopback, the HTTP services, accounts in
// SQLite, and one handler file per feature. It is polled like the client, so a test can run it in its own process
// on the stepped clock; main() waits on it in a loop.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "Database.h"
#include "framework/net/MessageCodec.h"

namespace nf {
class Game;
}  // namespace nf

namespace nf::host {
class NetLoop;
class RsaKey;
class Socket;
class SocketListener;
}  // namespace nf::host

namespace nf::server {

class ContentRows;
class HttpServices;
class Server;
namespace world {
class World;
}

using Key = std::array<std::uint8_t, 8>;

/// Error codes the stand-in refuses with; the client's error texts know them by these names.
namespace errors {
inline constexpr int kBadRequest = 1;      // parameter_error
inline constexpr int kUnknownRequest = 2;  // unknown_request
inline constexpr int kNotLoggedIn = 3;     // not_logged_in
inline constexpr int kBadToken = 4;        // bad_login_token
inline constexpr int kNotEnough = 5;       // not_enough_resource
inline constexpr int kNotEnoughCoin = 6;   // not_enough_coin: the shortage is of coins
inline constexpr int kNotEnoughSycee = 7;  // not_enough_sycee: the shortage is of ingots
inline constexpr int kNoTriesLeft = 4610;  // pve_not_enough_challenge_times: today's challenges are spent
inline constexpr int kLevelTooLow = 4621;  // not_enough_player_level: the team's level is below the step's
/// The refusal of what a resource kind falls short of: coins and ingots have their own, any other kind is a shortage.
int shortOf(int kind);
}  // namespace errors

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: the system chooses
    int httpPort = 0;               // 0: the system chooses; -1: no HTTP services
    std::filesystem::path data;     // accounts, keys, server list and notice
    std::filesystem::path content;  // the built content (messages.json)
    Key connectKey{61, 32, 250, 18, 95, 140, 7, 222};
    Key loginKey{9, 4, 7, 2, 8, 5, 3, 6};
    std::string loginToken = "Gate Open?";  // what a login without an account token must carry
    int groupId = 1;
    std::function<double()> now;  // the game clock; the wall clock when empty
    /// The cast lives on its own (world/CastActs.h), its choices seeded by this; absent: it acts only when asked.
    std::optional<std::uint32_t> castLife;
    /// Seconds of the server's clock between two acts of the cast's own life.
    double castLifePeriod = 90;
    /// Serves the debug requests (the HTTP /debug/ paths that make the cast act): for tests and for ./play, never
    /// for a published server.
    bool debugRequests = false;
};

/// One client connection.
class Session {
public:
    Session(Server& server, std::unique_ptr<host::Socket> socket, int id);
    ~Session();
    /// A session of an account that no connection holds, through which the stand-in reads another account's records
    /// (a line-up fought without its player, the power it shows): what is pushed to it goes nowhere.
    static std::unique_ptr<Session> detached(Server& server, std::int64_t account);

    int id() const { return id_; }
    /// The account once logged in, 0 before.
    std::int64_t account = 0;
    /// Small values a feature keeps for the connection (the day it last saw, say), by the feature's own key.
    std::map<std::string, std::int64_t, std::less<>> marks;

    /// Sends a server message.
    template <class T>
    void push(const T& message);
    void sendBody(std::uint16_t code, const std::string& body);
    void setKeys(const Key& key);
    void close();
    bool closed() const { return closed_; }
    /// Runs then once what has been pushed so far has reached the client's machine; never when the connection ends
    /// first. What must not be forgotten before the client has a message is forgotten here.
    void whenDelivered(std::function<void()> then);

private:
    /// Runs what waited for bytes now delivered.
    void delivered();

    Server& server_;
    std::unique_ptr<host::Socket> socket_;
    int id_;
    bool closed_ = false;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> waitingForDelivery_;
    friend class Server;
};

/// What a handler works with: the session, the server's database and helpers, and the request's code.
class Call {
public:
    Call(Server& server, Session& session, std::uint16_t code) : server(server), session(session), code(code) {}
    Server& server;
    Session& session;
    const std::uint16_t code;

    template <class T>
    void push(const T& message) {
        session.push(message);
    }
    /// Refuses the request with an error code (ERROR_CODE naming the request).
    void refuse(int errorCode);
    /// Takes amount of resource kind from the logged-in account inside tx; false (and refused) when it lacks it.
    bool pay(Database::Transaction& tx, int kind, std::int64_t amount);
    /// Gives amount of resource kind to the logged-in account inside tx.
    void grant(Database::Transaction& tx, int kind, std::int64_t amount);
    std::int64_t balance(int kind);
    /// Whether the logged-in account holds amount of resource kind; when it does not, the request is refused with
    /// the code of that shortage.
    bool holds(int kind, std::int64_t amount);
    /// The text of a field the client sealed with the server's public key (letter srsa); nullopt when absent or not
    /// a sealing under this server's key.
    std::optional<std::string> unseal(const std::optional<std::string>& sealed) const;
};

/// What the features' files register at start-up, in the order of their files' paths and, within a file, of
/// registration: the order the files' own units were linked in. Files compile in batches, whose static initialisers
/// the linker runs in another order, and what runs at a login or a poll must not depend on that.
template <class T>
class InFileOrder {
public:
    void add(T entry, const std::source_location& where) {
        const std::string_view file = where.file_name();
        const auto at = std::upper_bound(files_.begin(), files_.end(), file);
        entries_.insert(entries_.begin() + (at - files_.begin()), std::move(entry));
        files_.insert(at, file);
    }
    const std::vector<T>& all() const { return entries_; }

private:
    std::vector<std::string_view> files_;
    std::vector<T> entries_;
};

/// Handlers by request code, each feature's file registering its own at start-up.
/// What features do as the server's clock runs (a new day, say): each is called at every poll.
class Tickers {
public:
    using Tick = std::function<void(Server&)>;
    static bool add(Tick tick, std::source_location where = std::source_location::current());
    static const std::vector<Tick>& all();

private:
    static InFileOrder<Tick>& list();
};

class Handlers {
public:
    using Raw = std::function<void(Call&, std::string_view body)>;
    struct Options {
        bool needsLogin = true;
        /// The after-login key applies from the next message on, so the server switches as soon as it reads it.
        bool switchesKeys = false;
    };
    struct Entry {
        Raw run;
        Options options;
    };

    /// Registers handler(Call&, const T&) for request T.
    template <class T, class F>
    static bool add(F handler, Options options = {}) {
        table()[T::code] = Entry{[h = std::move(handler)](Call& call, std::string_view body) {
                                     T request;
                                     if (!decode(call, body, request)) return;
                                     h(call, static_cast<const T&>(request));
                                 },
                                 options};
        return true;
    }
    static const Entry* find(std::uint16_t code);
    /// Every request code that has a handler, ascending.
    static std::vector<std::uint16_t> codes();

private:
    template <class T>
    static bool decode(Call& call, std::string_view body, T& request);
    static std::map<std::uint16_t, Entry>& table();
};

/// What features push to a session once it has logged in (their lists and records), each feature's file
/// registering its own at start-up; they run in registration order after every login and re-login.
class LoginPushes {
public:
    using Push = std::function<void(Call&)>;
    /// A late push runs after every other: it names what the other lists hold (the heroes on a line-up, say).
    static bool add(Push push, bool late = false, std::source_location where = std::source_location::current());
    static void run(Call& call);

private:
    static InFileOrder<Push>& list(bool late);
};

class Server {
public:
    explicit Server(ServerConfig config);
    ~Server();

    /// Opens the database and the ports; false (logged) when one cannot be had.
    bool start();
    /// Runs what has arrived and what is due: the held requests, the deliveries waited for, the tickers.
    void poll();
    /// Sleeps until something arrives or the nearest of the server's own waits falls due (a held request, a
    /// delivery, a socket's time-out), at most `longest` seconds, then polls: the tickers run at least that often.
    void wait(double longest);
    /// Ends a wait early, so that what another thread asked for runs now; callable from any thread.
    void wake();
    int port() const;
    int httpPort() const;

    Database& db() { return *db_; }
    const ServerConfig& config() const { return config_; }
    const net::MessageCodec& codec() const { return *codec_; }
    /// The server's key; one still being made for a new data folder is waited for, and is in its files after.
    const host::RsaKey& rsaKey() const { return *key(); }
    /// The other players and what they share (server/world).
    world::World& world() { return *world_; }
    /// The game's tables as the client's models read them (fight::GameTables enters them): read from the content
    /// folder at the first use and kept for the server's life; never current outside such a scope. Throws, and reads
    /// them again at the next use, when a table is missing or damaged.
    Game& tables();
    /// The content's tables as the stand-in's handlers read them, each at its first use and kept for this server's
    /// life (common/ContentRows.h).
    ContentRows& rows() const { return *rows_; }
    /// The server's clock in seconds (the test's clock when one was given).
    double now() const;
    /// The session of this id, while it is open; nullptr after it closed.
    Session* session(int id);
    /// Sessions logged in to this account (the one that just logged in included).
    std::vector<Session*> sessionsOf(std::int64_t account);
    /// Ends every connection, as a network fault would (tests).
    void dropAll();
    /// The open, logged-in sessions.
    std::vector<Session*> loggedIn();
    /// When this server started, on its clock.
    double startedAt() const { return startedAt_; }
    /// Refuses the next request of this code (kAnyRequest: whatever comes next) with the error code instead of
    /// handling it (tests).
    void refuseNext(std::uint16_t code, int errorCode) { refusals_[code] = errorCode; }
    /// Ends the connection that sends the next request of this code (kAnyRequest: whatever comes next), unanswered
    /// (tests).
    void dropNext(std::uint16_t code) { drops_.insert(code); }
    /// Loses the next message of this code that the server sends on the way: its request was handled, and its
    /// answer never arrives (tests).
    void withholdNext(std::uint16_t code) { withheld_.insert(code); }
    /// Ends the connection as soon as the next message of this code has left, so that what the same request sends
    /// after it finds the connection closed (tests).
    void dropAfterNext(std::uint16_t code) { dropsAfter_.insert(code); }
    static constexpr std::uint16_t kAnyRequest = 0;
    /// Database changes made once messages had been delivered (Session::whenDelivered), which forget what the client
    /// now has and are no change the client was told of (tests).
    std::int64_t changesOnDelivery() const { return changesOnDelivery_; }
    /// Holds every request that arrives before this time on the server's clock, and answers them after (tests).
    void stallUntil(double time) { stallUntil_ = time; }
    /// One message through the server: a request read or a message sent.
    struct Traffic {
        int session;
        bool request;
        std::uint16_t code;
        std::string_view body;
    };
    /// Sees every request as it is read and every message as it is sent (tests keep the conversation).
    void setObserver(std::function<void(const Traffic&)> observer) { observer_ = std::move(observer); }

private:
    void accept(std::unique_ptr<host::Socket> socket);
    void receive(Session& session, int n);
    /// What a poll does once the sockets have run.
    void afterNet();
    void handle(Session& session, std::uint16_t code, std::string_view body);
    const std::shared_ptr<host::RsaKey>& key() const;

    ServerConfig config_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<net::MessageCodec> codec_;
    // The key, or the making of a new data folder's key, which the first use waits for.
    mutable std::shared_ptr<host::RsaKey> rsa_;
    mutable std::future<std::shared_ptr<host::RsaKey>> keyMaking_;
    std::unique_ptr<host::NetLoop> loop_;
    std::unique_ptr<host::SocketListener> listener_;
    std::unique_ptr<ContentRows> rows_;
    // The world before the HTTP services: their thread may reach it until they stop.
    std::unique_ptr<world::World> world_;
    std::unique_ptr<Game> tables_;
    std::unique_ptr<HttpServices> http_;
    std::map<int, std::unique_ptr<Session>> sessions_;
    int nextSession_ = 1;
    double startedAt_ = 0;
    std::map<std::uint16_t, int> refusals_;
    std::set<std::uint16_t> drops_, withheld_, dropsAfter_;
    std::function<void(const Traffic&)> observer_;
    double stallUntil_ = 0;
    std::int64_t changesOnDelivery_ = 0;
    struct Held {
        int session;
        std::uint16_t code;
        std::string body;
    };
    std::vector<Held> held_;
    friend class Session;
};

template <class T>
void Session::push(const T& message) {
    const auto body = server_.codec().encode(net::Direction::S2C, message);
    if (body) sendBody(T::code, *body);
}

template <class T>
bool Handlers::decode(Call& call, std::string_view body, T& request) {
    if (call.server.codec().decode(net::Direction::C2S, body, request)) return true;
    call.refuse(errors::kBadRequest);
    return false;
}

}  // namespace nf::server
