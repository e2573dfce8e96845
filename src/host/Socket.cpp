/*
 * Runs framed TCP connections on one asio loop, whose handlers run only inside NetLoop's poll and
 * wait. A Socket is a thin front for a shared State, which the handlers under way also hold, so it
 * can outlive the Socket. Bytes read go through the frame decoder and reach onReceive one message
 * at a time; sends are framed, enciphered and queued for a single write under way. Ending a
 * connection raises the generation, and handlers that carry an older number return without acting.
 * The listener makes a State for each connection and lets a Socket adopt it.
 */
#include "host/Socket.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <vector>

#if defined(__linux__)
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif

#include "host/SocketFrames.h"
#include "host/SocketRsa.h"

namespace nf::host {
namespace {

// The default clock. It is steady, so setting the system's time neither fires nor delays a
// time-out.
double steadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The socket layer's own lines go to standard error; the framework routes the game's log.
void netLog(const std::string& line) { std::fprintf(stderr, "[net] %s\n", line.c_str()); }

}  // namespace

struct NetLoop::Impl {
    asio::io_context io;
    // Weak, so that this list keeps no connection alive; poll sweeps out the expired entries.
    std::vector<std::weak_ptr<Socket::State>> sockets;
};

struct Socket::State : std::enable_shared_from_this<Socket::State> {
    enum class Phase { Idle, Connecting, Open };

    // The frame decoder takes its limit from options, which must therefore stay declared before
    // it.
    State(asio::io_context& io, SocketOptions opts)
        : socket(io), resolver(io), options(std::move(opts)), frames(options.maxMessage) {
        if (!options.now) options.now = steadyNow;
        // The limit given at construction, to which setMaxMessage(0) returns.
        madeLimit = options.maxMessage;
    }

    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    SocketOptions options;
    Phase phase = Phase::Idle;
    unsigned generation = 0;  // bumped whenever a connection or attempt ends, so late handlers see they are stale
    Callback onConnect, onReceive, onClose;

    SocketFrames frames;  // incoming: framing and its cipher
    SocketCipher outCipher;
    bool encode = true;
    int netType = 0;
    // Zero switches either limit off: by default an idle connection is never closed, while
    // connecting gets 10 seconds.
    double maxCloseSec = 0, maxConnectSec = 10, started = 0, lastHeard = 0;
    bool log = false;
    std::shared_ptr<const RsaKey> rsa;
    std::function<void(std::string_view)> onError;
    std::size_t madeLimit = 0;
    std::optional<SocketKey> newKey;
    std::string rsaData;  // what unpackDataByRsa recovered last

    void error(std::string_view text) {
        if (onError) {
            // A copy is called, because the callback may replace the handle while it runs.
            const auto callback = onError;
            callback(text);
        }
    }

    std::array<char, 16384> chunk{};
    // A write under way points into these strings. Appending to a deque leaves its elements where
    // they are, so send may queue more meanwhile; a vector could move them.
    std::deque<std::string> out;  // frames waiting to be written
    bool writing = false;
    // The message handed on last; messageCode, messageBody and unpackDataByRsa read it until the
    // next one takes its place.
    SocketFrames::Message message;
    // Running totals of the state: ending a connection does not reset them.
    std::uint64_t received = 0, sent = 0;

    // Resets everything before it calls onClose, so the callback finds an idle socket and may
    // connect again. Only a connection that was open is reported; on an idle state nothing is
    // called.
    void end(int result, bool notify) {
        const bool wasOpen = phase == Phase::Open;
        ++generation;
        phase = Phase::Idle;
        asio::error_code ignored;
        resolver.cancel();
        socket.close(ignored);
        frames.clear();
        out.clear();
        writing = false;
        if (wasOpen && notify && onClose) {
            const auto callback = onClose;  // the callback may start a new connection
            callback(result);
        }
    }

    // An attempt that fails is reported to onConnect, not onClose, and again after the state is
    // idle, so the callback may try anew.
    void failConnect(int result) {
        ++generation;
        phase = Phase::Idle;
        asio::error_code ignored;
        socket.close(ignored);
        if (onConnect) {
            const auto callback = onConnect;
            callback(result);
        }
    }

    void opened() {
        phase = Phase::Open;
        lastHeard = options.now();
        read();
    }

    // Keeps one read under way at a time, as they all fill the same chunk. The next is requested
    // only when the generation is unchanged, because a callback in deliverAll may have closed or
    // reconnected.
    void read() {
        auto self = shared_from_this();
        const unsigned gen = generation;
        socket.async_read_some(asio::buffer(chunk), [self, gen](const asio::error_code& ec, std::size_t n) {
            if (gen != self->generation) return;
            if (ec) {
                // An end of stream is the peer's orderly close and gives no error text, though the
                // connection ends with the same result.
                if (ec != asio::error::eof) self->error("read: " + ec.message());
                return self->end(kClosedByPeer, true);
            }
            self->received += n;
            self->lastHeard = self->options.now();
            self->frames.append(self->chunk.data(), n);
            self->deliverAll();
            if (gen == self->generation) self->read();
        });
    }

    // A positive result is a message's size; the drop codes use the same callback, so the receiver
    // can tell that something was skipped.
    void deliver(int result) {
        if (log && result > 0) netLog(fmt::format("recv 0x{:04x} {} bytes", message.code, result));
        if (onReceive) {
            const auto callback = onReceive;
            callback(result);
        }
    }

    // Hands on what has arrived, one message at a time; a callback may change keys or close between messages.
    void deliverAll() {
        const unsigned gen = generation;
        // A callback that closes or reconnects changes the generation, which stops the loop before
        // it touches the new connection's frames.
        while (gen == generation) {
            switch (frames.next(message)) {
                case SocketFrames::Next::NeedMore:
                    return;
                case SocketFrames::Next::Dropped:
                    netLog(fmt::format("message of {} bytes dropped (limit {})", frames.droppedLength(),
                                       frames.maxMessage()));
                    deliver(kDroppedOversized);
                    continue;
                case SocketFrames::Next::Message:
                    break;
            }
            if (message.flags & SocketFrames::kSealedBody) {
                // Without a key a sealed body is treated like one that fails to open: it is
                // dropped with a code and the connection goes on.
                auto opened = rsa ? rsa->open(message.body) : std::nullopt;
                if (!opened) {
                    netLog(fmt::format("sealed message 0x{:04x} could not be opened; dropped", message.code));
                    deliver(kDroppedUnreadable);
                    continue;
                }
                message.body = std::move(*opened);
            }
            // This is the size the decoder set; opening a sealed body changes the body's length
            // but not this number.
            deliver(static_cast<int>(message.size));
        }
    }

    // Everything waiting leaves in one write, so that the frames one handler queued are on the wire together.
    void write() {
        // Only one write runs at a time; frames queued meanwhile wait for its handler, which calls
        // write again.
        if (writing || out.empty() || phase != Phase::Open) return;
        writing = true;
        auto self = shared_from_this();
        const unsigned gen = generation;
        std::vector<asio::const_buffer> buffers;
        for (const auto& frame : out) buffers.push_back(asio::buffer(frame));
        // Remembered because the queue may grow during the write. If 3 frames go out and 2 are
        // added, the handler erases 3 and the next write takes the 2.
        const std::size_t count = out.size();
        asio::async_write(socket, buffers, [self, gen, count](const asio::error_code& ec, std::size_t n) {
            if (gen != self->generation) return;
            self->writing = false;
            if (ec) {
                self->error("write: " + ec.message());
                return self->end(kClosedByPeer, true);
            }
            self->sent += n;
            self->out.erase(self->out.begin(), self->out.begin() + static_cast<std::ptrdiff_t>(count));
            self->write();
        });
    }

    // Includes the frames of a write under way, since they leave the queue only when it completes.
    std::uint64_t waiting() const {
        std::uint64_t bytes = 0;
        for (const auto& frame : out) bytes += frame.size();
        return bytes;
    }

    /// Written bytes the peer's side has not yet acknowledged, where the system tells; else none.
    std::uint64_t unacknowledged() {
#ifdef SIOCOUTQ
        int pending = 0;
        if (phase == Phase::Open && ::ioctl(socket.native_handle(), SIOCOUTQ, &pending) == 0 && pending > 0)
            return static_cast<std::uint64_t>(pending);
#endif
        return 0;
    }

    /// Seconds until checkTime has something to do, on the socket's own clock; none when it waits for nothing.
    std::optional<double> untilTimeOut() const {
        // Must use the same conditions as checkTime, or wait would sleep past a time-out. The
        // result is negative once the time-out is overdue.
        if (phase == Phase::Connecting && maxConnectSec > 0) return started + maxConnectSec - options.now();
        if (phase == Phase::Open && maxCloseSec > 0) return lastHeard + maxCloseSec - options.now();
        return std::nullopt;
    }

    void checkTime() {
        const double now = options.now();
        if (phase == Phase::Connecting && maxConnectSec > 0 && now - started >= maxConnectSec) {
            // failConnect closes only the socket, so a name lookup still running is cancelled
            // here.
            resolver.cancel();
            error(Socket::kTimeoutError);
            failConnect(kTimedOut);
        } else if (phase == Phase::Open && maxCloseSec > 0 && now - lastHeard >= maxCloseSec) {
            netLog(fmt::format("nothing heard for {} s; closing", maxCloseSec));
            error(Socket::kTimeoutError);
            end(kClosedIdle, true);
        }
    }
};

NetLoop::NetLoop() : impl_(std::make_unique<Impl>()) {}
NetLoop::~NetLoop() = default;

void NetLoop::poll() {
    // An asio context that ran out of work stays stopped, and without the restart later polls
    // would run nothing.
    impl_->io.restart();
    impl_->io.poll();
    auto sockets = impl_->sockets;  // a time-out's callback may make or drop sockets
    for (const auto& weak : sockets)
        if (const auto state = weak.lock()) state->checkTime();
    std::erase_if(impl_->sockets, [](const auto& w) { return w.expired(); });
}

// Sleeps until a handler runs, the time is up or the nearest time-out is due, then polls. Asked
// for 5 seconds with a socket due in 1.5, it sleeps at most about 1.5; an overdue socket skips the
// sleep.
void NetLoop::wait(double seconds) {
    for (const auto& weak : impl_->sockets)
        if (const auto state = weak.lock())
            if (const auto due = state->untilTimeOut()) seconds = std::min(seconds, *due);
    if (seconds > 0) {
        // Held so that a loop with nothing under way still sleeps rather than returning at once.
        const auto work = asio::make_work_guard(impl_->io);
        impl_->io.restart();
        // One handler is enough to wake; poll runs the rest. The added microsecond makes up for
        // the fraction cut off, so the sleep does not end just short of a time-out: 0.25 s gives
        // 250001.
        impl_->io.run_one_for(std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6) + 1));
    }
    poll();
}

// An empty handler is enough to end the sleep in wait. Asio allows posting from another thread.
void NetLoop::wake() {
    asio::post(impl_->io, [] {});
}

Socket::Socket(NetLoop& loop, SocketOptions options)
    : loop_(loop), options_(std::move(options)), state_(std::make_shared<State>(loop.impl().io, options_)) {
    loop_.impl().sockets.push_back(state_);
}

Socket::~Socket() {
    // Cleared first, so that ending the connection cannot call into an owner that is being
    // destroyed. Handlers still under way keep the state, see the new generation and return.
    state_->onConnect = state_->onReceive = state_->onClose = nullptr;
    state_->end(kClosedHere, false);
}

// Replaces this socket's state with one whose connection already exists. The old state is silenced
// and ended, and the new one is registered so that poll checks its time-outs.
void Socket::adopt(std::shared_ptr<State> state) {
    state_->onConnect = state_->onReceive = state_->onClose = nullptr;
    state_->end(kClosedHere, false);
    state_ = std::move(state);
    loop_.impl().sockets.push_back(state_);
}

// Returns at once; the outcome comes to onConnect from a later poll or wait.
int Socket::connect(const std::string& host, int port, Callback onConnect, Callback onReceive, Callback onClose) {
    // Comes before the callbacks are replaced, so the previous connection's close goes to its own
    // onClose.
    close();
    auto& s = *state_;
    s.onConnect = std::move(onConnect);
    s.onReceive = std::move(onReceive);
    s.onClose = std::move(onClose);
    s.phase = State::Phase::Connecting;
    s.started = s.options.now();
    // Taken after close has raised the number; the lookup and the connect handler both compare
    // against it.
    const unsigned gen = s.generation;
    auto self = state_;
    const auto protocol = s.netType == 0 ? asio::ip::tcp::v4() : asio::ip::tcp::v6();
    auto onResolved = [self, gen](const asio::error_code& ec, asio::ip::tcp::resolver::results_type endpoints) {
        if (gen != self->generation) return;
        if (ec) {
            self->error("resolve: " + ec.message());
            return self->failConnect(kFailed);
        }
        asio::async_connect(self->socket, endpoints,
                            [self, gen](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                                if (gen != self->generation) return;
                                if (error) {
                                    self->error("connect: " + error.message());
                                    return self->failConnect(kFailed);
                                }
                                asio::error_code ignored;
                                // Sends small frames at once rather than holding them back to be
                                // gathered.
                                self->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                                // This only requests the first read, whose handler runs later, so
                                // onConnect comes before any onReceive.
                                self->opened();
                                if (self->onConnect) {
                                    const auto callback = self->onConnect;
                                    callback(kConnected);
                                }
                            });
    };
    // Type 0 looks up IPv4 addresses only; otherwise the family is left open and async_connect
    // tries the addresses in turn.
    if (s.netType == 0)
        s.resolver.async_resolve(protocol, host, std::to_string(port), onResolved);
    else
        s.resolver.async_resolve(host, std::to_string(port), onResolved);
    return 0;
}

// An attempt still under way is dropped silently, an open connection reports kClosedHere to
// onClose, and an idle socket reports nothing.
void Socket::close() {
    if (state_->phase == State::Phase::Connecting) {
        ++state_->generation;  // dropped without a result
        state_->phase = State::Phase::Idle;
        asio::error_code ignored;
        state_->resolver.cancel();
        state_->socket.close(ignored);
        return;
    }
    state_->end(kClosedHere, true);
}

// Begins reading on an accepted socket, which the listener hands over without a read so that no
// message arrives before there are callbacks. Call it once: each call on an open socket requests a
// read, and connect already does so itself.
void Socket::start(Callback onReceive, Callback onClose) {
    state_->onReceive = std::move(onReceive);
    state_->onClose = std::move(onClose);
    if (state_->phase == State::Phase::Open) state_->read();
}

bool Socket::isConnected() const { return state_->phase == State::Phase::Open; }
bool Socket::isConnecting() const { return state_->phase == State::Phase::Connecting; }

void Socket::setEncodeKey(const SocketKey& key, bool outgoing) {
    (outgoing ? state_->outCipher : state_->frames.cipher).setKey(key);
}
// Covers both directions, so the two ends have to switch at the same point of the stream.
void Socket::setEncodeEnable(bool on) { state_->encode = state_->frames.encode = on; }
void Socket::setNetType(int type) { state_->netType = type == 0 ? 0 : 1; }
int Socket::netType() const { return state_->netType; }
void Socket::setMaxCloseSec(double seconds) { state_->maxCloseSec = seconds > 0 ? seconds : 0; }
void Socket::setMaxConnectSec(double seconds) { state_->maxConnectSec = seconds > 0 ? seconds : 0; }
void Socket::setNetLogEnable(bool on) { state_->log = on; }
void Socket::setErrorHandle(std::function<void(std::string_view)> handle) { state_->onError = std::move(handle); }
void Socket::setRsaKey(std::shared_ptr<const RsaKey> key) { state_->rsa = std::move(key); }

void Socket::setMaxMessage(std::size_t bytes) {
    // Zero brings back the limit from construction. The new limit holds for sending as well as for
    // incoming frames.
    state_->options.maxMessage = bytes > 0 ? bytes : state_->madeLimit;
    state_->frames.setMaxMessage(state_->options.maxMessage);
}
std::size_t Socket::maxMessage() const { return state_->options.maxMessage; }

void Socket::setNewEncryptKey(const SocketKey& key) {
    state_->newKey = key;
    // Frames already queued were enciphered when they were sent, so they keep the old key.
    state_->outCipher.setKey(key);  // sends are whole frames: the next one is the next frame
    state_->frames.setKeyAtNextFrame(key);
}
std::optional<SocketKey> Socket::getNewEncryptKey() const { return state_->newKey; }

int Socket::unpackDataByRsa(std::size_t offset, std::size_t length) {
    auto& s = *state_;
    // Cleared first, so a failed call leaves no earlier result to be read by mistake.
    s.rsaData.clear();
    const std::string& body = s.message.body;
    // Subtracting cannot wrap once the offset is known to fit, whereas adding offset and length
    // could. In a body of 10 bytes, offset 4 allows a length of up to 6.
    if (!s.rsa || offset > body.size() || length > body.size() - offset) return -1;
    auto plain = s.rsa->recover(std::string_view(body).substr(offset, length));
    if (!plain) return -1;
    s.rsaData = std::move(*plain);
    return static_cast<int>(s.rsaData.size());
}
const std::string& Socket::getRsaDecryptData() const { return state_->rsaData; }

std::string Socket::sealText(std::string_view text) const {
    // A sealed send without a key throws from here too, while its other refusals are return
    // values.
    if (!state_->rsa) throw std::logic_error("socket: no RSA key is set");
    return state_->rsa->seal(text);
}

// Gives the frame's size with its header, -1 when the connection is not open and -2 when the frame
// exceeds the limit. Success means queued, not delivered.
int Socket::send(std::uint16_t code, std::string_view body, bool sealBody) {
    auto& s = *state_;
    if (s.phase != State::Phase::Open) return -1;
    // Declared outside the block because body, a view, points into it until the frame is built.
    std::string sealed;
    if (sealBody) {
        sealed = sealText(body);
        body = sealed;
    }
    const std::size_t total = SocketFrames::kHeaderBytes + body.size();
    if (total > s.options.maxMessage) {
        netLog(fmt::format("message 0x{:04x} of {} bytes not sent (limit {})", code, total, s.options.maxMessage));
        return -2;
    }
    std::string frame = SocketFrames::frame(code, sealBody ? SocketFrames::kSealedBody : 0, body);
    // Applied after the limit check, so only frames that are really queued pass through the
    // cipher, in sending order.
    if (s.encode) s.outCipher.apply(frame.data(), frame.size());
    if (s.log) netLog(fmt::format("send 0x{:04x} {} bytes", code, total));
    s.out.push_back(std::move(frame));
    s.write();
    return static_cast<int>(total);
}

std::uint16_t Socket::messageCode() const { return state_->message.code; }
std::string_view Socket::messageBody() const { return state_->message.body; }
std::uint64_t Socket::recvFlow() const { return state_->received; }
std::uint64_t Socket::sendFlow() const { return state_->sent; }
std::uint64_t Socket::queuedFlow() const { return state_->sent + state_->waiting(); }
std::uint64_t Socket::deliveredFlow() const {
    const std::uint64_t pending = state_->unacknowledged();
    // The system may already hold bytes of a write that sent does not count yet, so pending can
    // exceed it and the result stops at 0. With 1000 sent and 300 pending it is 700.
    return state_->sent > pending ? state_->sent - pending : 0;
}

// --- accepting ------------------------------------------------------------------------------------------------------

struct SocketListener::Impl {
    Impl(NetLoop& l, SocketOptions o) : loop(l), options(std::move(o)), acceptor(l.impl().io) {}
    NetLoop& loop;
    SocketOptions options;
    asio::ip::tcp::acceptor acceptor;
    AcceptFn onAccept;
    // Handlers keep a weak pointer to this and can tell that the listener is gone without touching
    // it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Keeps one accept under way, straight into the socket of a state made for it; its handler
    // asks for the next, after an error as well.
    void accept() {
        auto state = std::make_shared<Socket::State>(loop.impl().io, options);
        std::weak_ptr<bool> guard = alive;
        acceptor.async_accept(state->socket, [this, guard, state](const asio::error_code& ec) {
            // The guard is tested first, since the acceptor is a member of the listener and may be
            // gone.
            if (guard.expired() || !acceptor.is_open()) return;
            if (!ec) {
                asio::error_code ignored;
                state->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                state->phase = Socket::State::Phase::Open;
                state->lastHeard = state->options.now();
                // Starts with a state of its own, which adopt ends and replaces with the accepted
                // one.
                auto socket = std::make_unique<Socket>(loop, options);
                socket->adopt(state);
                if (onAccept) onAccept(std::move(socket));
            }
            accept();
        });
    }
};

SocketListener::SocketListener(NetLoop& loop, SocketOptions options)
    : impl_(std::make_unique<Impl>(loop, std::move(options))) {}

SocketListener::~SocketListener() { close(); }

bool SocketListener::listen(const std::string& host, int port, AcceptFn onAccept) {
    asio::error_code ec;
    // Takes a numeric address only; a host name makes listen return false.
    const auto address = asio::ip::make_address(host, ec);
    if (ec) return false;
    const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    // Each step runs only while the earlier ones succeeded. Reusing the address lets a restarted
    // server bind while old connections still linger.
    if (!ec) a.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        // Leaves the acceptor closed, so that a later listen can open it again.
        a.close(ec);
        return false;
    }
    impl_->onAccept = std::move(onAccept);
    impl_->accept();
    return true;
}

// Tells the port really bound, which matters after listening on port 0, where the system picks
// one; 0 when there is none.
int SocketListener::port() const {
    asio::error_code ec;
    const auto endpoint = impl_->acceptor.local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

// Stops accepting only: sockets already handed out go on, and the pending handler sees the closed
// acceptor and asks for no more.
void SocketListener::close() {
    asio::error_code ignored;
    impl_->acceptor.close(ignored);
}

}  // namespace nf::host
