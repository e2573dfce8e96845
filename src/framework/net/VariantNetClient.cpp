/*
 * Wraps a second NetClient that has its own socket and starts with empty description tables. Most
 * methods pass straight to that socket. Error texts come back through errorHandle(), which may
 * raise an event before calling the error callback, and the two static functions convert 64-bit
 * integers without using any client state.
 */
#include "framework/net/VariantNetClient.h"

#include <charconv>

#include "framework/core/Director.h"
#include "host/Socket.h"

namespace nf::net {

VariantNetClient::VariantNetClient(Protocol& protocol, std::function<double()> now)
    : client_(MessageTables{}, protocol, std::move(now)) {
    client_.setErrorHandle([this](std::string_view text) { errorHandle(text); });
}

int VariantNetClient::connect(const std::string& host, int port, NetClient::Callback onConnect,
                              NetClient::Callback onReceive, NetClient::Callback onClose, std::optional<int> netType) {
    // NetClient::connect always sets a net type, so the current one is passed back when none is
    // given: a client at type 1 stays at 1 instead of falling to the default 0.
    const int type = netType.value_or(client_.connectType());
    return client_.connect(host, port, std::move(onConnect), std::move(onReceive), std::move(onClose), type);
}

void VariantNetClient::errorHandle(std::string_view text) {
    // The event needs a running game with a Director; without either, the text still reaches the
    // callback.
    if (text == "msg0" && Game::exists())
        if (auto* director = Game::current().find<Director>()) director->dispatch(QKSESSION_TIMEOUT);
    if (errorCallback_) errorCallback_(text);
}

void VariantNetClient::SetNetType(int type) { client_.socket().setNetType(type); }
int VariantNetClient::GetNetType() const { return client_.socket().netType(); }
void VariantNetClient::SetVarFieldLen(std::size_t bytes) { client_.socket().setMaxMessage(bytes); }
void VariantNetClient::setNewEncryptKey(const EncodeKey& key) { client_.socket().setNewEncryptKey(key); }
std::optional<EncodeKey> VariantNetClient::getNewEncryptKey() const { return client_.socket().getNewEncryptKey(); }
int VariantNetClient::UnpackDataByRsa(std::size_t offset, std::size_t length) {
    return client_.socket().unpackDataByRsa(offset, length);
}
const std::string& VariantNetClient::getRsaDecryptData() const { return client_.socket().getRsaDecryptData(); }

bool VariantNetClient::PackInt64(Writer& out, std::string_view decimal) {
    std::int64_t value = 0;
    const char* end = decimal.data() + decimal.size();
    const auto [stop, error] = std::from_chars(decimal.data(), end, value);
    // Parsing must consume the whole text: "12x" stops at the x and is refused, as is a value out
    // of range. Nothing has been written by then.
    if (decimal.empty() || error != std::errc{} || stop != end) return false;
    // The cast keeps the two's complement bits, so -12 goes out as F4 followed by seven FF bytes.
    out.fixed(static_cast<std::uint64_t>(value), 8);
    return true;
}

std::optional<std::int64_t> VariantNetClient::UnpackInt64(Reader& in) {
    const std::uint64_t bits = in.fixed(8);
    // The value means something only if the read succeeded, so the reader's state is checked
    // before converting.
    if (in.failed()) return std::nullopt;
    return static_cast<std::int64_t>(bits);
}

}  // namespace nf::net
