// The settings file (the player may edit it) and the socket's sealed texts (what comes under the RSA key). Whatever
// the bytes, the settings read over the defaults with each unusable line reported at a line the text has; a sealed
// text opens or is refused, and what opens seals and opens again to the same bytes.
#include <algorithm>
#include <string>

#include "framework/core/Settings.h"
#include "fuzz/FuzzTarget.h"
#include "host/SocketRsa.h"

namespace {

std::vector<std::string> settingsSeeds() {
    return {
        "# comment\n server.host = example.test \nserver.port=9000\nnet.login_key = 1,2,3,4,5,6,7,8\n"
        "debug.version = true\nrandom.seed = 42\nlogin.default_token = a = b\n",
        "server.port = 99999999999999999999\nwindow.width=-0\nunknown.key=1\nno equals sign\n=\n"};
}

NF_FUZZ_TARGET(settings_file, settingsSeeds) {
    std::vector<nf::Settings::Problem> problems;
    const auto settings = nf::Settings::parse(input, &problems);
    const auto lines = static_cast<int>(std::count(input.begin(), input.end(), '\n')) + 1;
    for (const auto& problem : problems)
        if (problem.line < 1 || problem.line > lines)
            throw nf::fuzz::Fault{"a problem at a line the text does not have: " + std::to_string(problem.line)};
    if (settings.serverPort < 0 || settings.serverPort > 65535) throw nf::fuzz::Fault{"a port out of range"};
}

const nf::host::RsaKey& key() {
    static const nf::host::RsaKey made = nf::host::RsaKey::generate(1024);  // made once, for every run
    return made;
}

std::vector<std::string> sealedSeeds() { return {key().seal("江湖再见"), key().seal(std::string(200, 'x')), ""}; }

NF_FUZZ_TARGET(sealed_text, sealedSeeds) {
    if (const auto opened = key().open(input)) {
        const auto again = key().open(key().seal(*opened));
        if (again != opened) throw nf::fuzz::Fault{"a text that opened does not seal and open again the same"};
    }
    (void)key().recover(input);
}

}  // namespace
