#include "framework/net/DevLogMirror.h"

#include <fmt/format.h>

#include <cctype>

#include "framework/net/HttpService.h"

namespace nf::net {
namespace {

// Every byte but letters, digits and "-._~" as %XX, so that a line's own quotes and ampersands stay inside it.
std::string percentEncoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", b);
    }
    return out;
}

}  // namespace

DevLogMirror::DevLogMirror(std::string host, int port) : base_(fmt::format("http://{}:{}/", host, port)) {}

std::string DevLogMirror::urlFor(std::string_view line) const {
    return base_ + "log?op=1&message=" + percentEncoded("\"" + std::string(line) + "\"");
}

void DevLogMirror::mirror(std::string_view line) {
    if (auto* http = Game::current().find<HttpService>()) http->get(scope_, urlFor(line), nullptr);
}

}  // namespace nf::net
