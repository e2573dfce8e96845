#pragma once
// The second socket client, over a socket of its own, with its own description tables (empty until filled) and the
// socket's error texts: a time-out raises QKSESSION_TIMEOUT, and every error text reaches the error callback. The
// default client routes to it while setUseNewNet(true) holds; nothing in the game selects it yet.
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "framework/net/NetClient.h"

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

private:
    NetClient client_;
    std::function<void(std::string_view)> errorCallback_;
};

}  // namespace nf::net
