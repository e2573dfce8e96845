/*
 * Carries requests from a struct to the socket and received bodies from the socket to their
 * handlers. A send looks up the binding, encodes the body and passes it to the socket; poll() runs
 * the loop, whose receive callback looks up the code's description and passes the body to the hook
 * or the Protocol. Connecting and several settings first go through active(), so while the variant
 * is selected they act on its socket instead of this one.
 */
#include "framework/net/NetClient.h"

#include <fmt/format.h>

#include "framework/core/Log.h"
#include "framework/net/Protocol.h"
#include "host/Socket.h"
#include "host/SocketRsa.h"

namespace nf::net {

// The socket is built on a reference to the loop, so loop_ must stay declared before socket_: it
// is then created first and destroyed last.
NetClient::NetClient(MessageTables tables, Protocol& protocol, std::function<double()> now, std::size_t maxMessage)
    : codec_(std::move(tables)),
      protocol_(protocol),
      loop_(std::make_unique<host::NetLoop>()),
      socket_(std::make_unique<host::Socket>(*loop_, host::SocketOptions{maxMessage, std::move(now)})) {}

NetClient::~NetClient() = default;

std::optional<int> NetClient::sendRecord(std::uint16_t code, const Binding& binding, const void* request, bool rsa) {
    EncodeContext context;
    // Lets the encoder seal text while it writes the body, with the key held by this client's own
    // socket.
    context.rsa = [this](std::string_view text) { return sealText(text); };
    const auto body = MessageCodec::encodeBound(binding, request, context);
    if (!body) return std::nullopt;
    return sendBody(code, *body, rsa);
}

int NetClient::sendBody(std::uint16_t code, const std::string& body, bool rsa) {
    return socket_->send(code, body, rsa);
}

std::string NetClient::sealText(std::string_view text) const { return socket_->sealText(text); }

int NetClient::connect(const std::string& host, int port, Callback onConnect, Callback onReceive, Callback onClose,
                       int netType) {
    // Forwarded before the defaults below are filled in, because the default receive callback
    // captures this. The variant thus supplies its own and reads from its own socket.
    if (&active() != this) return active().connect(host, port, onConnect, onReceive, onClose, netType);
    setConnectType(netType);
    if (!onConnect) onConnect = [](int result) { logInfo(fmt::format("ConnectCallback {}", result)); };
    if (!onReceive) onReceive = [this](int n) { recvCallback(n); };
    if (!onClose) onClose = [](int result) { logInfo(fmt::format("CloseCallback {}", result)); };
    return socket_->connect(host, port, std::move(onConnect), std::move(onReceive), std::move(onClose));
}

void NetClient::recvCallback(int n) {
    // Only a positive n announces a message; zero or less is logged and the socket's current
    // message is not touched.
    if (n <= 0) return logError(fmt::format("net Recv error nRet = {}", n));
    const auto code = socket_->messageCode();
    // Runs before the description lookup, so the hook also sees codes that are then rejected as
    // unknown.
    if (recvHead_) recvHead_(code);
    if (!codec_.find(Direction::S2C, code)) return logError(fmt::format("[error]no this protocol 0x{:04x}", code));
    if (recvHook_) return recvHook_(code, socket_->messageBody());
    protocol_.receive(codec_, code, socket_->messageBody());
}

void NetClient::closeSocket() {
    useNewNet_ = false;
    socket_->close();
}
bool NetClient::isConnected() const { return socket_->isConnected(); }
bool NetClient::isConnecting() const { return socket_->isConnecting(); }
void NetClient::poll() { loop_->poll(); }

void NetClient::setEncodeKeys(const EncodeKey& key, std::optional<bool> outgoing) {
    if (&active() != this) return active().setEncodeKeys(key, outgoing);
    // With no direction given both conditions hold and both keys are set; true sets only the
    // outgoing key, false only the incoming one.
    if (!outgoing || *outgoing) socket_->setEncodeKey(key, true);
    if (!outgoing || !*outgoing) socket_->setEncodeKey(key, false);
}

void NetClient::setEncodeEnable(bool on) { socket_->setEncodeEnable(on); }
void NetClient::setConnectType(int type) {
    if (&active() != this) return active().setConnectType(type);
    // Any non-zero type becomes 1, so 5 is stored as 1.
    socket_->setNetType(type == 0 ? 0 : 1);
}
int NetClient::connectType() const { return socket_->netType(); }
void NetClient::setMaxCloseSec(double seconds) {
    if (&active() != this) return active().setMaxCloseSec(seconds);
    socket_->setMaxCloseSec(seconds);
}
void NetClient::setMaxConnectSec(double seconds) { socket_->setMaxConnectSec(seconds); }
void NetClient::setNetLogEnable(bool on) {
    if (&active() != this) return active().setNetLogEnable(on);
    netLog_ = on;
    socket_->setNetLogEnable(on);
}

void NetClient::setErrorHandle(std::function<void(std::string_view)> handle) {
    socket_->setErrorHandle(std::move(handle));
}

bool NetClient::setRsaPublicKey(std::string_view pem) {
    // Parsed before the socket is touched, so text without a key leaves the current key in place.
    auto key = host::RsaKey::fromPem(pem);
    if (!key) return false;
    socket_->setRsaKey(std::make_shared<const host::RsaKey>(std::move(*key)));
    return true;
}

std::uint64_t NetClient::recvFlow() const { return socket_->recvFlow(); }
std::uint64_t NetClient::sendFlow() const { return socket_->sendFlow(); }

}  // namespace nf::net
