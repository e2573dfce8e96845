// ninefold-server: the stand-in game server on loopback. --port 0 leaves the port to the system; --port-file writes
// the chosen one (a line "game http") once both listen.
#include <CLI/CLI.hpp>

#include <csignal>
#include <exception>
#include <fstream>
#include <utility>
#include <vector>

#include "Server.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;  // set by SIGINT/SIGTERM; the loop ends after the wait it is in
}

int main(int argc, char** argv) {
    CLI::App app{"The stand-in game server"};
    nf::server::ServerConfig config;
    std::string portFile;
    const std::filesystem::path exe = std::filesystem::absolute(argv[0]).parent_path();
    config.data = "server-data";
    config.content = exe.parent_path() / "content";
    app.add_option("--port", config.port, "game port (0: any free one)");
    app.add_option("--http-port", config.httpPort, "HTTP port (0: any free one, -1: none)");
    app.add_option("--port-file", portFile, "write the chosen ports to this file");
    app.add_option("--data", config.data, "folder of accounts, keys, server list and notice");
    app.add_option("--content", config.content, "the built content folder");
    app.add_option("--token", config.loginToken, "the login token a login must carry");
    std::uint32_t life = 0;
    auto* lifeOption = app.add_option("--cast-life", life, "the cast lives on its own, its choices seeded by this");
    app.add_option("--cast-life-period", config.castLifePeriod, "seconds between two acts of the cast's own life");
    app.add_flag("--debug-requests", config.debugRequests,
                 "serve the debug requests that make the cast act (HTTP /debug/...); for one's own machine only");
    std::vector<int> connectKey, loginKey;
    const auto keyCheck = CLI::Range(0, 255);
    app.add_option("--connect-key", connectKey, "the encode key from connecting on: eight bytes")
        ->delimiter(',')
        ->expected(8)
        ->check(keyCheck);
    app.add_option("--login-key", loginKey, "the encode key after the login request: eight bytes")
        ->delimiter(',')
        ->expected(8)
        ->check(keyCheck);
    CLI11_PARSE(app, argc, argv);
    if (lifeOption->count() > 0) config.castLife = life;
    for (auto [given, key] : {std::pair{&connectKey, &config.connectKey}, std::pair{&loginKey, &config.loginKey}})
        for (std::size_t i = 0; i < given->size(); ++i) (*key)[i] = static_cast<std::uint8_t>((*given)[i]);

    nf::server::Server server(config);
    if (!server.start()) return 1;
    if (!portFile.empty()) {
        const std::string tmp = portFile + ".tmp";
        std::ofstream(tmp) << server.port() << " " << server.httpPort() << "\n";
        std::filesystem::rename(tmp, portFile);
    }
    std::fprintf(stderr, "[server] listening on %s:%d (http %d)\n", config.host.c_str(), server.port(),
                 server.httpPort());
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    try {
        // The tickers (a new day, the cast's own life) look at the clock: a tenth of a second is as late as one
        // of them may notice its time, while an idle stand-in sleeps.
        constexpr double kTickSeconds = 0.1;
        while (!g_stop) server.wait(kTickSeconds);
    } catch (const std::exception& e) {
        // Such as a new key that could not be made or kept private, found at the first connection.
        std::fprintf(stderr, "[server] stopped: %s\n", e.what());
        return 1;
    }
    return 0;
}
