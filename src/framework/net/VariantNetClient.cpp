#include "framework/net/VariantNetClient.h"

#include "framework/core/Director.h"

namespace nf::net {

VariantNetClient::VariantNetClient(Protocol& protocol, std::function<double()> now)
    : client_(MessageTables{}, protocol, std::move(now)) {
    client_.setErrorHandle([this](std::string_view text) { errorHandle(text); });
}

int VariantNetClient::connect(const std::string& host, int port, NetClient::Callback onConnect,
                              NetClient::Callback onReceive, NetClient::Callback onClose, std::optional<int> netType) {
    const int type = netType.value_or(client_.connectType());
    return client_.connect(host, port, std::move(onConnect), std::move(onReceive), std::move(onClose), type);
}

void VariantNetClient::errorHandle(std::string_view text) {
    if (text == "msg0" && Game::exists())
        if (auto* director = Game::current().find<Director>()) director->dispatch(QKSESSION_TIMEOUT);
    if (errorCallback_) errorCallback_(text);
}

}  // namespace nf::net
