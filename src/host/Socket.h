#pragma once
// The game socket: one TCP connection carrying framed messages, with the keyed stream encoding, the RSA forms,
// time-outs and byte counters. Nothing blocks: the frame polls the NetLoop, and every callback runs inside that poll.
// The wire form is described in docs/protocol.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/SocketCipher.h"

namespace nf::host {

class RsaKey;
class Socket;

/// The event loop that sockets and listeners run on, polled once a frame (or by a test, as often as it likes).
class NetLoop {
public:
    NetLoop();
    ~NetLoop();
    NetLoop(const NetLoop&) = delete;
    NetLoop& operator=(const NetLoop&) = delete;

    /// Runs whatever is ready, then the sockets' time-outs; never waits.
    void poll();
    /// Sleeps until a socket has something to run, wake() is called, a socket's time-out falls due or `seconds`
    /// pass, whichever comes first; then polls.
    void wait(double seconds);
    /// Ends a wait early; callable from any thread.
    void wake();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

struct SocketOptions {
    /// The largest message accepted or sent, header included; larger ones are logged and dropped.
    std::size_t maxMessage = 1 << 20;
    /// Seconds on the game's clock, for the time-outs; the system's steady clock when empty.
    std::function<double()> now;
};

class Socket {
public:
    /// Connect results.
    static constexpr int kConnected = 1, kFailed = -1, kTimedOut = -2;
    /// Close results: asked for by this side, ended by the peer or an error, or silent for too long.
    static constexpr int kClosedHere = 0, kClosedByPeer = -1, kClosedIdle = -3;
    /// Receive results other than a whole message: one was dropped (too large; sealed but unreadable).
    static constexpr int kDroppedOversized = -1, kDroppedUnreadable = -2;

    using Callback = std::function<void(int result)>;

    Socket(NetLoop& loop, SocketOptions options = {});
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// Starts a connection attempt (closing any current connection) and returns 0; later, inside a poll,
    /// onConnect(kConnected | kFailed | kTimedOut). Then onReceive(n) for each whole message (n its size; n <= 0
    /// for a dropped one) and onClose(result) once when the connection ends.
    int connect(const std::string& host, int port, Callback onConnect, Callback onReceive, Callback onClose);
    /// Ends the connection. A live connection calls onClose(kClosedHere) before this returns, exactly once; closing a
    /// socket that is not connected calls nothing (a pending attempt is dropped without a result).
    void close();
    bool isConnected() const;
    /// An attempt is under way (the name lookup or the connection); it ends in onConnect.
    bool isConnecting() const;

    void setEncodeKey(const SocketKey& key, bool outgoing);
    void setEncodeEnable(bool on);
    /// 0: IPv4 addresses only; 1: any address family.
    void setNetType(int type);
    int netType() const;
    /// A connection that has received nothing for this long is closed with kClosedIdle; 0 (the default) never.
    void setMaxCloseSec(double seconds);
    /// An attempt that has not connected after this long fails with kTimedOut (default 10).
    void setMaxConnectSec(double seconds);
    /// Logs each message sent and received, by code and size.
    void setNetLogEnable(bool on);
    /// Receives the socket's error texts: "msg0" when a connection timed out (silent too long, or an attempt that
    /// took too long), otherwise a description of the failure.
    void setErrorHandle(std::function<void(std::string_view)> handle);
    static constexpr std::string_view kTimeoutError = "msg0";
    /// The public key (client) that seals, or the private key (server) that also opens sealed bodies.
    void setRsaKey(std::shared_ptr<const RsaKey> key);
    /// The largest message (header included) this socket sends or accepts from now on; 0 restores the limit it was
    /// made with.
    void setMaxMessage(std::size_t bytes);
    std::size_t maxMessage() const;

    /// The second key: it takes over the stream encoding of both directions from each one's next whole frame on
    /// (the next frame sent; the frame after the one being read). Both ends set it at the same point of the stream.
    void setNewEncryptKey(const SocketKey& key);
    std::optional<SocketKey> getNewEncryptKey() const;
    /// Recovers the data the server signed with its private key (RsaKey::sign) from `length` bytes of the message
    /// being received, from byte `offset` of its body, with the RSA key set. The number of bytes recovered, kept
    /// for getRsaDecryptData; -1 (and nothing kept) when the range leaves the body, no key is set or the bytes are
    /// not such a signing.
    int unpackDataByRsa(std::size_t offset, std::size_t length);
    const std::string& getRsaDecryptData() const;

    /// The text in the socket's RSA form (the client's srsa fields); throws when no key is set.
    std::string sealText(std::string_view text) const;
    /// Frames and sends one message, its body sealed with the RSA key when asked. Returns the bytes queued, or a
    /// negative number when it cannot be sent (not connected; too large).
    int send(std::uint16_t code, std::string_view body, bool sealBody = false);

    /// The message being received, valid during onReceive.
    std::uint16_t messageCode() const;
    std::string_view messageBody() const;

    std::uint64_t recvFlow() const;
    std::uint64_t sendFlow() const;
    std::uint64_t totalFlow() const { return recvFlow() + sendFlow(); }
    /// Where the stream stands once everything handed to send is written: the end of the last message sent.
    std::uint64_t queuedFlow() const;
    /// How far the peer's side has acknowledged the stream, where the system tells (else how far it was written):
    /// a message that ends at or before it has reached the peer's machine, whatever becomes of this process.
    std::uint64_t deliveredFlow() const;

    /// Starts reading on a socket that a listener accepted.
    void start(Callback onReceive, Callback onClose);

    struct State;
    /// Adopts a connection the listener accepted (used by SocketListener).
    void adopt(std::shared_ptr<State> state);

private:
    NetLoop& loop_;
    SocketOptions options_;
    std::shared_ptr<State> state_;
    friend class NetLoop;
};

/// Accepts connections on a loopback port (0 leaves the choice to the system).
class SocketListener {
public:
    using AcceptFn = std::function<void(std::unique_ptr<Socket>)>;

    SocketListener(NetLoop& loop, SocketOptions options = {});
    ~SocketListener();

    /// False when the port cannot be had. An accepted socket is connected; call start() on it.
    bool listen(const std::string& host, int port, AcceptFn onAccept);
    int port() const;
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nf::host
