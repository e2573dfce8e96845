#pragma once
// The second socket client, over a socket of its own, with its own description tables (empty until filled) and the
// socket's error texts: a time-out raises QKSESSION_TIMEOUT, and every error text reaches the error callback. It also
// offers its socket's size limit, second stream key and signed data, and 64-bit integers written from decimal text
// (docs/protocol.md, "The second socket"). The default client routes to it while setUseNewNet(true) holds; nothing in
// the game selects it yet.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "framework/net/NetClient.h"
#include "framework/net/Wire.h"

namespace nf::net {

class VariantNetClient final : public Service {
public:
    static constexpr Event<> QKSESSION_TIMEOUT{"QKSESSION_TIMEOUT"};

    /// Received messages go to the same Protocol as the default client's.
    explicit VariantNetClient(Protocol& protocol, std::function<double()> now = {});

    NetClient& client() { return client_; }
    /// Connects; the net type is set only when one is given.
    int connect(const std::string& host, int port, NetClient::Callback onConnect, NetClient::Callback onReceive,
                NetClient::Callback onClose, std::optional<int> netType = std::nullopt);
    void setErrorCallBack(std::function<void(std::string_view)> callback) { errorCallback_ = std::move(callback); }
    /// A socket error text: "msg0" raises QKSESSION_TIMEOUT first; then the callback gets the text.
    void errorHandle(std::string_view text);

    void SetNetType(int type);
    int GetNetType() const;
    /// The largest message (header included) the socket sends or accepts; 0 restores the default.
    void SetVarFieldLen(std::size_t bytes);
    /// The second stream key, in force for both directions from each one's next whole frame.
    void setNewEncryptKey(const EncodeKey& key);
    std::optional<EncodeKey> getNewEncryptKey() const;
    /// Recovers server-signed data from bytes [offset, offset + length) of the body being received (inside a
    /// receive callback): the bytes recovered, or -1 (out of the body, no key, not signed by the server).
    int UnpackDataByRsa(std::size_t offset, std::size_t length);
    /// What UnpackDataByRsa recovered last (empty after a failure).
    const std::string& getRsaDecryptData() const;

    /// A signed 64-bit integer given as decimal text ("-12"), written as 8 bytes, little-endian. False, and nothing
    /// written, when the text is not a whole number in range.
    static bool PackInt64(Writer& out, std::string_view decimal);
    /// The 8 bytes that PackInt64 writes; nullopt (the reader failed) when fewer are left.
    static std::optional<std::int64_t> UnpackInt64(Reader& in);

private:
    NetClient client_;
    std::function<void(std::string_view)> errorCallback_;
};

}  // namespace nf::net
