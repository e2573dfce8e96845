/*
 * Runs the game server on a polled loop: sockets deliver requests to receive(), which applies the
 * test settings (drop, refuse, stall) and passes the rest to handle(). That finds the registered
 * handler, checks the login, runs it and then the after-request notices, turning an exception into
 * a refusal. Answers leave through Session::sendBody(). Closed sessions are only marked, and
 * afterNet() removes them once the sockets have run, then runs delivery callbacks and tickers.
 * start() must succeed before poll() or wait(), since it creates the database, codec and loop they
 * use.
 */
#include "Server.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "common/AfterRequests.h"
#include "common/ContentRows.h"
#include "fight/TeamSources.h"
#include "framework/core/EnteredGame.h"
#include "framework/core/Game.h"
#include "game/data/BaseDataManager.h"
#include "heroes/Heroes.h"
#include "host/Socket.h"
#include "host/SocketRsa.h"
#include "http/HttpServices.h"
#include "login/Players.h"
#include "messages/common.h"
#include "world/SharedState.h"
#include "world/World.h"

namespace nf::server {
namespace {

void say(const std::string& line) { std::fprintf(stderr, "[server] %s\n", line.c_str()); }

// A file that cannot be opened reads as an empty string.
std::string serverReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The private key stays in the data folder; the public one is written beside it for the client's settings.
std::shared_ptr<host::RsaKey> readKey(const std::filesystem::path& data) {
    const auto privatePath = data / "rsa_private.pem";
    // A null result tells start() to have a new key made, whether the file is missing or holds no
    // private key.
    if (!std::filesystem::exists(privatePath)) return nullptr;
    auto key = host::RsaKey::fromPem(serverReadFile(privatePath));
    if (key && key->isPrivate()) return std::make_shared<host::RsaKey>(std::move(*key));
    say("rsa_private.pem holds no private key; making a new one");
    return nullptr;
}

// start() runs this on a thread of its own, so it works only from the folder it is given and
// touches no server state; key() collects the result.
std::shared_ptr<host::RsaKey> makeKey(const std::filesystem::path& data) {
    const auto privatePath = data / "rsa_private.pem";
    auto key = std::make_shared<host::RsaKey>(host::RsaKey::generate());
    {
        std::ofstream out(privatePath, std::ios::binary | std::ios::trunc);
        out << key->privatePem();
    }
    std::filesystem::permissions(privatePath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ofstream(data / "rsa_public.pem", std::ios::binary | std::ios::trunc) << key->publicPem();
    return key;
}

}  // namespace

// --- sessions -------------------------------------------------------------------------------------------------------

Session::Session(Server& server, std::unique_ptr<host::Socket> socket, int id)
    : server_(server), socket_(std::move(socket)), id_(id) {}

// Defined here, where host::Socket is a complete type, as the unique_ptr to it needs for deletion.
Session::~Session() = default;

std::unique_ptr<Session> Session::detached(Server& server, std::int64_t account) {
    // Connections are numbered from 1, so -1 matches none of them. Marking the session closed
    // makes sendBody(), whenDelivered() and close() return before they reach the null socket.
    auto session = std::make_unique<Session>(server, nullptr, -1);
    session->account = account;
    session->closed_ = true;
    return session;
}

void Session::sendBody(std::uint16_t code, const std::string& body) {
    // Each withheld code works once, as erase() removes it and reports whether it was there. A
    // closed session is tested first and so does not use one up. The observer does not see a
    // withheld message.
    if (closed_ || server_.withheld_.erase(code)) return;
    if (server_.observer_) server_.observer_({id_, false, code, body});
    socket_->send(code, body);
    // Closing after the send lets this message into the socket, while later pushes of the same
    // request stop at the closed_ test.
    if (server_.dropsAfter_.erase(code)) close();
}

void Session::whenDelivered(std::function<void()> then) {
    if (closed_) return;
    // Remembers how far the outgoing flow stands now. If 500 is queued at this point, the callback
    // runs once delivered() reads 500 or more.
    waitingForDelivery_.emplace_back(socket_->queuedFlow(), std::move(then));
}

void Session::delivered() {
    if (closed_ || waitingForDelivery_.empty()) return;
    const std::uint64_t reached = socket_->deliveredFlow();
    auto& db = server_.db();
    while (!waitingForDelivery_.empty() && waitingForDelivery_.front().first <= reached) {
        // The callback is moved out and its entry erased before it runs, because it may call
        // whenDelivered() itself, and that can reallocate the vector.
        const auto then = std::move(waitingForDelivery_.front().second);
        waitingForDelivery_.erase(waitingForDelivery_.begin());
        const auto before = db.totalChanges();
        then();
        // Only what this callback changed is added: a total of 40 before and 43 after counts 3.
        server_.changesOnDelivery_ += db.totalChanges() - before;
    }
}

// Both of the socket's key slots get the same key: connectKey when the connection is accepted,
// loginKey when a request that switches keys is read.
void Session::setKeys(const Key& key) {
    socket_->setEncodeKey(key, true);
    socket_->setEncodeKey(key, false);
}

void Session::close() {
    if (closed_) return;
    // The Session object stays in the server's map until afterNet(), so a handler that closes its
    // own session can still use its reference.
    closed_ = true;
    socket_->close();
}

// --- calls ----------------------------------------------------------------------------------------------------------

int errors::shortOf(int kind) {
    if (kind == players::kCoin) return kNotEnoughCoin;
    return kind == players::kSycee ? kNotEnoughSycee : kNotEnough;
}

// This only sends the message; the handler has to return by itself.
void Call::refuse(int errorCode) { push(s2c::ERROR_CODE{code, errorCode}); }

// An account without a row for this kind holds 0.
std::int64_t Call::balance(int kind) {
    return server.db()
        .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {session.account, std::int64_t{kind}})
        .value_or(0);
}

// Sends the refusal itself, so a caller that gets false just returns. Holding exactly the amount
// is enough.
bool Call::holds(int kind, std::int64_t amount) {
    if (balance(kind) >= amount) return true;
    refuse(errors::shortOf(kind));
    return false;
}

// The unnamed parameter makes the caller show an open transaction; the statements join it by
// running on the same connection. The balance is read and lowered inside it, so a handler that
// later throws takes the payment back.
bool Call::pay(Database::Transaction&, int kind, std::int64_t amount) {
    // A negative amount would pass the balance test and then add: paying -5 would raise the
    // balance by 5.
    if (amount < 0) {
        refuse(errors::kNotEnough);
        return false;
    }
    if (!holds(kind, amount)) return false;
    server.db().exec("UPDATE resources SET amount = amount - ? WHERE account = ? AND kind = ?",
                     {amount, session.account, std::int64_t{kind}});
    return true;
}

void Call::grant(Database::Transaction&, int kind, std::int64_t amount) {
    // Team experience is the player's level and experience, not an amount held.
    if (kind == players::kExp) {
        players::addExperience(*this, amount);
        return;
    }
    // Adds to the row or creates it: with 100 held, granting 30 gives 130; with no row, a row of
    // 30 is made.
    server.db().exec(
        "INSERT INTO resources (account, kind, amount) VALUES (?, ?, ?) "
        "ON CONFLICT (account, kind) DO UPDATE SET amount = amount + excluded.amount",
        {session.account, std::int64_t{kind}, amount});
}

std::optional<std::string> Call::unseal(const std::optional<std::string>& sealed) const {
    if (!sealed) return std::nullopt;
    return server.rsaKey().open(*sealed);
}

// --- handlers -------------------------------------------------------------------------------------------------------

InFileOrder<LoginPushes::Push>& LoginPushes::list(bool late) {
    // Function-local statics are built at first use, so a feature's file can register from its
    // static initialiser whatever order those run in. The other lists below and the handler table
    // rely on the same.
    static InFileOrder<Push> pushes, latePushes;
    return late ? latePushes : pushes;
}

// The constant true lets a registration stand as the initialiser of a variable.
bool LoginPushes::add(Push push, bool late, std::source_location where) {
    list(late).add(std::move(push), where);
    return true;
}

void LoginPushes::run(Call& call) {
    // The whole ordinary list runs first, then the late one.
    for (const bool late : {false, true})
        for (const Push& push : list(late).all()) push(call);
}

InFileOrder<AfterRequests::Notice>& AfterRequests::list() {
    static InFileOrder<Notice> notices;  // filled once, at start-up, by the features' files
    return notices;
}

bool AfterRequests::add(Notice notice, std::source_location where) {
    list().add(std::move(notice), where);
    return true;
}

void AfterRequests::run(Call& call) {
    for (const Notice& notice : list().all()) notice(call);
}

InFileOrder<Tickers::Tick>& Tickers::list() {
    static InFileOrder<Tick> ticks;  // filled once, at start-up, by the features' files
    return ticks;
}

bool Tickers::add(Tick tick, std::source_location where) {
    list().add(std::move(tick), where);
    return true;
}

// afterNet() calls these on every poll, whether or not a request came.
const std::vector<Tickers::Tick>& Tickers::all() { return list().all(); }

std::map<std::uint16_t, Handlers::Entry>& Handlers::table() {
    // Registering a code again replaces its earlier entry. The map keeps codes in ascending order,
    // which codes() passes on.
    static std::map<std::uint16_t, Entry> handlers;  // filled once, at start-up, by each feature's handler file
    return handlers;
}

const Handlers::Entry* Handlers::find(std::uint16_t code) {
    const auto& t = table();
    const auto it = t.find(code);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::uint16_t> Handlers::codes() {
    std::vector<std::uint16_t> out;
    for (const auto& [code, entry] : table()) out.push_back(code);
    return out;
}

// --- the server -----------------------------------------------------------------------------------------------------

Server::Server(ServerConfig config)
    : config_(std::move(config)),
      rows_(std::make_unique<ContentRows>(config_.content)),
      world_(std::make_unique<world::World>(*this)) {
    // The database is not open yet at this point; start() opens it.
    if (config_.castLife) world_->live(*config_.castLife, config_.castLifePeriod);
}

// The HTTP services stop first because their thread may still reach the world. Left to the
// members' own order, sessions_ would go before http_, being declared after it. The loop goes
// last, after the sessions and the listener made on it.
Server::~Server() {
    http_.reset();
    sessions_.clear();
    listener_.reset();
}

const std::shared_ptr<host::RsaKey>& Server::key() const {
    // A future can be read once: get() waits for makeKey() and leaves the future invalid, so later
    // calls return the stored key directly. An exception from the making comes out here.
    if (keyMaking_.valid()) rsa_ = keyMaking_.get();
    return rsa_;
}

Game& Server::tables() {
    if (!tables_) {
        // Built outside whatever game is current (a test's client runs in the same process), and left current for
        // no one once built.
        const EnteredGame outside(nullptr);
        auto game = std::make_unique<Game>();
        game->emplace<data::BaseDataManager>(data::BaseDataManager::folder(config_.content));
        // The heroes weighed in them ask their line-up's team sources of it (fight/TeamSources.h).
        game->emplace<fight::StandInSources, model::HeroSources>();
        // Stored only when complete, so a throw while loading leaves tables_ empty and the next
        // call starts afresh.
        tables_ = std::move(game);
    }
    return *tables_;
}

// Failures of the first block, the seeding and the ports stop the start. The two repairs of old
// records are only logged, and the server runs on without them.
bool Server::start() {
    try {
        std::filesystem::create_directories(config_.data);
        db_ = std::make_unique<Database>((config_.data / "accounts.sqlite").string());
        codec_ =
            std::make_unique<net::MessageCodec>(net::MessageTables::load((config_.content / "messages.json").string()));
        rsa_ = readKey(config_.data);
        // A new data folder's key is made beside the rest of the start: the first connection is the first to need
        // it, and making one takes from a tenth of a second to half a second, longer than all the rest of a start.
        if (!rsa_) keyMaking_ = std::async(std::launch::async, makeKey, config_.data);
        world_->readClock();
    } catch (const std::exception& e) {
        say(e.what());
        return false;
    }
    // Taken after readClock(), since now() adds the world's clockAhead().
    startedAt_ = now();
    try {
        players::mendOldClockTimes(*this);
    } catch (const std::exception& e) {
        say(std::string("old times not mended: ") + e.what());
    }
    try {
        heroes::moveOldLeadingHeroes(*this);
    } catch (const std::exception& e) {
        say(std::string("old leading heroes not moved: ") + e.what());
    }
    try {
        world::seed(*this);
    } catch (const std::exception& e) {
        say(std::string("the world's cast is not in: ") + e.what());
        return false;
    }
    // The ports open last, so no client can connect before the records are mended and the world is
    // seeded.
    loop_ = std::make_unique<host::NetLoop>();
    listener_ = std::make_unique<host::SocketListener>(*loop_, host::SocketOptions{1 << 20, config_.now});
    if (!listener_->listen(config_.host, config_.port, [this](auto socket) { accept(std::move(socket)); })) {
        say(fmt::format("cannot listen on {}:{}", config_.host, config_.port));
        return false;
    }
    if (config_.httpPort >= 0) {
        http_ = std::make_unique<HttpServices>(*this);
        if (!http_->start(config_.host, config_.httpPort)) {
            say(fmt::format("cannot serve HTTP on {}:{}", config_.host, config_.httpPort));
            return false;
        }
    }
    return true;
}

// 0 until start() has created the listener.
int Server::port() const { return listener_ ? listener_->port() : 0; }
int Server::httpPort() const { return http_ ? http_->port() : 0; }

void Server::poll() {
    loop_->poll();
    afterNet();
}

void Server::wait(double longest) {
    // Delivery is seen by asking the system how far the peer acknowledged, which no socket event tells: while a
    // session waits for it, the loop looks again soon.
    constexpr double kDeliveryLook = 0.002;
    double seconds = longest;
    // With requests held until 100 and the clock at 99.5, the sleep is at most 0.5 seconds, even
    // when the caller allows more.
    if (!held_.empty()) seconds = std::min(seconds, stallUntil_ - now());
    for (const auto& [id, session] : sessions_)
        if (!session->closed() && !session->waitingForDelivery_.empty()) seconds = std::min(seconds, kDeliveryLook);
    loop_->wait(seconds);
    afterNet();
}

void Server::wake() {
    if (loop_) loop_->wake();
}

void Server::afterNet() {
    if (!held_.empty() && now() >= stallUntil_) {
        // The held requests go straight to handle(): receive() has already shown them to the
        // observer and applied drops, refusals and the key switch. Each session is looked up again
        // by id because it may have closed and been removed while its request waited.
        auto held = std::move(held_);
        held_.clear();
        for (const auto& h : held) {
            const auto it = sessions_.find(h.session);
            if (it != sessions_.end() && !it->second->closed()) handle(*it->second, h.code, h.body);
        }
    }
    // The one place where single sessions leave the map. It runs after the sockets and handlers
    // are done, so no reference they hold is left dangling.
    std::erase_if(sessions_, [](const auto& s) { return s.second->closed(); });
    for (auto& [id, session] : sessions_) session->delivered();
    for (const auto& tick : Tickers::all()) tick(*this);
}

// The pointers hold until a later afterNet() removes a closed session; keep the id across polls
// and ask session() again.
std::vector<Session*> Server::loggedIn() {
    std::vector<Session*> out;
    for (auto& [id, s] : sessions_)
        if (!s->closed() && s->account != 0) out.push_back(s.get());
    return out;
}

void Server::dropAll() {
    // Closing only marks the sessions, so the map does not change under this loop.
    for (auto& [id, s] : sessions_) s->close();
}

Session* Server::session(int id) {
    const auto it = sessions_.find(id);
    // A session that closed during this poll may still be in the map, yet it counts as gone.
    return it == sessions_.end() || it->second->closed() ? nullptr : it->second.get();
}

// Account 0 would match every open connection that has not logged in.
std::vector<Session*> Server::sessionsOf(std::int64_t account) {
    std::vector<Session*> out;
    for (auto& [id, s] : sessions_)
        if (!s->closed() && s->account == account) out.push_back(s.get());
    return out;
}

void Server::accept(std::unique_ptr<host::Socket> socket) {
    // Ids only go up, so a held request can never reach a later connection.
    const int id = nextSession_++;
    auto session = std::make_unique<Session>(*this, std::move(socket), id);
    Session& s = *session;
    // May wait here for a key still being made. The key and the connection key are both set before
    // start() lets messages in.
    s.socket_->setRsaKey(key());
    s.setKeys(config_.connectKey);
    // The callbacks keep a reference to the session, which stays valid because moving the
    // unique_ptr into the map does not move the object. On closing, the socket only sets the flag,
    // and removal is left to afterNet().
    s.socket_->start([this, &s](int n) { receive(s, n); }, [&s](int) { s.closed_ = true; });
    sessions_.emplace(id, std::move(session));
}

double Server::now() const {
    // The world's offset applies to either clock: a test clock at 1000 with 60 ahead reads 1060.
    const double ahead = world_->clockAhead();
    if (config_.now) return config_.now() + ahead;
    // The date, since days, month cards and resets are counted from it and must outlive a restart of the machine.
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() + ahead;
}

void Server::receive(Session& session, int n) {
    if (n <= 0 || session.closed()) return;
    const auto code = session.socket_->messageCode();
    if (observer_) observer_({session.id(), true, code, session.socket_->messageBody()});
    const auto* handler = Handlers::find(code);
    // Switching comes before the drop, refusal and stall below, so a request stopped by one of
    // them has still changed the keys.
    if (handler && handler->options.switchesKeys) session.setKeys(config_.loginKey);
    // The exact code is used up before kAnyRequest. When both are set, this request takes the
    // first and the next request, whatever it is, takes the other.
    if (drops_.erase(code) || drops_.erase(kAnyRequest)) return session.close();
    auto refusal = refusals_.find(code);
    if (refusal == refusals_.end()) refusal = refusals_.find(kAnyRequest);
    if (refusal != refusals_.end()) {
        // Copied out first, because erasing the entry invalidates the iterator.
        const int errorCode = refusal->second;
        refusals_.erase(refusal);
        Call(*this, session, code).refuse(errorCode);
        return;
    }
    if (now() < stallUntil_) {
        // The body is copied, as the socket's view of it does not last until the stall ends.
        held_.push_back({session.id(), code, std::string(session.socket_->messageBody())});
        return;
    }
    handle(session, code, session.socket_->messageBody());
}

void Server::handle(Session& session, std::uint16_t code, std::string_view body) {
    Call call(*this, session, code);
    const auto* handler = Handlers::find(code);
    // A request needs both a registered handler and an entry in the message tables for client
    // requests. The code is logged as four hex digits, 26 as 0x001a.
    if (!handler || !codec_->find(net::Direction::C2S, code)) {
        say(fmt::format("unknown request 0x{:04x} refused", code));
        return call.refuse(errors::kUnknownRequest);
    }
    if (handler->options.needsLogin && session.account == 0) return call.refuse(errors::kNotLoggedIn);
    try {
        handler->run(call, body);
        // The account is tested after the handler has run, so the request that logs in gets its
        // notices too. They also run when the handler refused and returned normally, but not when
        // it threw.
        if (session.account != 0 && !session.closed()) AfterRequests::run(call);
    } catch (const std::exception& e) {
        say(fmt::format("request 0x{:04x} failed: {}", code, e.what()));
        // By now unwinding has rolled back any transaction the handler left uncommitted. Messages
        // already pushed are not recalled, and the connection stays open. A throwing notice ends
        // here as well, skipping the notices after it.
        call.refuse(errors::kBadRequest);
    }
}

}  // namespace nf::server
