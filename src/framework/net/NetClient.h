#pragma once
// The game's one way to the server: the socket client, which frames requests encoded by their description and hands
// every received body to the Protocol, and the connection operations the connection manager drives. The frame calls
// poll(); every socket callback runs inside it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "framework/net/MessageCodec.h"

namespace nf::host {
class NetLoop;
class RsaKey;
class Socket;
struct SocketOptions;
}  // namespace nf::host

namespace nf::net {

class Protocol;

using EncodeKey = std::array<std::uint8_t, 8>;

class NetClient final : public Service {
public:
    using Callback = std::function<void(int result)>;
    /// Hooks run right after a header is read (received) or written (sent).
    using HeadHook = std::function<void(std::uint16_t code)>;
    /// Takes the place of the Protocol for every received message with a description.
    using RecvHook = std::function<void(std::uint16_t code, std::string_view body)>;

    /// maxMessage: the socket's size limit; now: the game clock in seconds (the steady clock when empty).
    NetClient(MessageTables tables, Protocol& protocol, std::function<double()> now = {},
              std::size_t maxMessage = 1 << 20);
    ~NetClient() override;

    // --- sending ---------------------------------------------------------------------------------------------
    /// Encodes and sends a request. The result is the socket's (negative: could not be sent), or nullopt when the
    /// codec refused the message. Every call counts in sendCount().
    template <class T>
    std::optional<int> send(const T& request, bool rsa = false) {
        ++sendCount_;
        return active().sendNow(request, rsa);
    }
    int sendCount() const { return sendCount_; }

    // --- the active client -----------------------------------------------------------------------------------
    /// The second client that setUseNewNet(true) selects for sending, connecting and the connection settings.
    void setVariant(NetClient* variant) { variant_ = variant; }
    void setUseNewNet(bool on) { useNewNet_ = on; }
    bool useNewNet() const { return useNewNet_; }
    /// The variant while it is selected, else this client.
    NetClient& active() { return useNewNet_ && variant_ ? *variant_ : *this; }

    /// This client's own send, uncounted: the hook, then the body by the code's request description.
    template <class T>
    std::optional<int> sendNow(const T& request, bool rsa) {
        if (sendHead_) sendHead_(T::code);
        return sendRecord(T::code, codec_.binding<T>(Direction::C2S), &request, rsa);
    }

    // --- connection ------------------------------------------------------------------------------------------
    /// Starts connecting; empty callbacks are replaced by the client's own (which log). Net type 0 or 1.
    int connect(const std::string& host, int port, Callback onConnect, Callback onReceive, Callback onClose,
                int netType = 0);
    /// The receive callback: reads the current message from the socket and hands it on.
    void recvCallback(int n);
    /// Selects this client again and closes its socket.
    void closeSocket();
    bool isConnected() const;
    /// A connection attempt is under way.
    bool isConnecting() const;
    void poll();

    /// Sets the key of both directions, or of one (true outgoing, false incoming).
    void setEncodeKeys(const EncodeKey& key, std::optional<bool> outgoing = std::nullopt);
    void setDecodeKeys(const EncodeKey& key) { setEncodeKeys(key, false); }
    void setEncodeEnable(bool on);
    void setConnectType(int type);
    int connectType() const;
    void setMaxCloseSec(double seconds);
    void setMaxConnectSec(double seconds);
    void setNetLogEnable(bool on);
    bool netLogEnabled() const { return netLog_; }
    /// The server's public key in PEM form; false when the text holds no key.
    bool setRsaPublicKey(std::string_view pem);

    /// The socket's error texts ("msg0": timed out).
    void setErrorHandle(std::function<void(std::string_view)> handle);
    /// Adds a description to this client's tables.
    void addDescription(Direction d, Description description) { codec_.add(d, std::move(description)); }

    void setRecvHeadHook(HeadHook hook) { recvHead_ = std::move(hook); }
    void setSendHeadHook(HeadHook hook) { sendHead_ = std::move(hook); }
    void setRecvCallBack(RecvHook hook) { recvHook_ = std::move(hook); }

    std::uint64_t recvFlow() const;
    std::uint64_t sendFlow() const;
    std::uint64_t totalFlow() const { return recvFlow() + sendFlow(); }

    const MessageCodec& codec() const { return codec_; }
    /// The socket itself, for the second client's own operations.
    host::Socket& socket() { return *socket_; }
    const host::Socket& socket() const { return *socket_; }

private:
    /// Encodes a request by its binding and sends it: what every request's send shares.
    std::optional<int> sendRecord(std::uint16_t code, const Binding& binding, const void* request, bool rsa);
    int sendBody(std::uint16_t code, const std::string& body, bool rsa);
    std::string sealText(std::string_view text) const;

    MessageCodec codec_;
    Protocol& protocol_;
    std::unique_ptr<host::NetLoop> loop_;
    std::unique_ptr<host::Socket> socket_;
    int sendCount_ = 0;
    NetClient* variant_ = nullptr;
    bool useNewNet_ = false;
    bool netLog_ = false;
    HeadHook recvHead_, sendHead_;
    RecvHook recvHook_;
};

}  // namespace nf::net
