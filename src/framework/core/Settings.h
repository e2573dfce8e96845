#pragma once
// The client's settings: where the server is, the connection keys and default login token, the platform it reports
// and the debug switches. They come from one file of "key = value" lines (docs/settings.md lists every key and its
// default); what the file leaves out keeps its default. A damaged file is reported with its line, is not changed,
// and the defaults stand for what it would have set.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Game.h"

namespace nf {

struct Settings final : Service {
    std::string serverHost = "127.0.0.1";
    int serverPort = 8420;
    /// The socket's encode key from connecting on, and the one after the login request.
    std::array<std::uint8_t, 8> connectKey{61, 32, 250, 18, 95, 140, 7, 222};
    std::array<std::uint8_t, 8> loginKey{9, 4, 7, 2, 8, 5, 3, 6};
    std::string defaultToken = "Gate Open?";
    /// The game server's RSA public key (PEM file) for the socket's sealed forms; empty: none.
    std::string rsaPublicKeyFile;
    /// The login request always sends the default token (a test server).
    bool testGame = false;
    /// The platform id reported to the server (1 iOS, 2 Android, 3 desktop).
    int platformId = 3;
    /// The heartbeat that finds a silent connection (phones always; the desktop when this is on).
    bool heartbeat = false;
    /// The tutorial leads new players; off, no guide starts and every function counts as open.
    bool guides = true;
    /// The town greets a player after login with its popups (notices, pictures); off, it opens none.
    bool loginPopups = true;

    /// Debug level: 0 off; any level loads the debug tools; 1 also opens the debugger panel.
    int debugLevel = 0;
    /// With a debug level, mirror console lines to the developer log service.
    bool debugHttpMessages = false;
    /// Set for the rest of the run once the developer updater's screen opened: no version gate at login.
    bool debugUpdate = false;
    bool adaptor = false;
    bool scriptDebug = false;
    /// Development build: the error trap logs instead of opening the restart-warning screen; on the desktop
    /// platform each client-computed fight also writes its debug logs into the user folder.
    bool versionDebug = false;
    /// The automated UI test mode (desktop platform only): every fight runs on auto, the fight engine keeps its
    /// fight logs, and reports go to the test console (the log).
    bool autoTest = false;
    std::string devLogHost = "127.0.0.1";
    int devLogPort = 8094;

    double ptmRatio = 128;
    /// The build has the zip-package updater (and its update screen); the classic updater is always there.
    bool zipUpdater = true;
    /// Where the expansion file would be downloaded from (empty: none).
    std::string obbUrl;
    /// The publisher's resource server: the server list, the notice and the updates lie below it.
    std::string resourceUrl = "http://127.0.0.1:8421/";
    /// Which login and payment plugin serves: "stub" (the desktop's typed account) or "quick" (the platform's own,
    /// through the native bridge).
    std::string platformPlugin = "stub";
    /// The player feedback service; empty: "feedback/" below the resource server.
    std::string feedbackUrl;
    /// The publisher's strategy page that the town's guide button opens.
    std::string strategyUrl = "http://127.0.0.1:8421/curinfo/index";
    /// The customer-service contact that the feedback form copies.
    std::string feedbackContact = "800012345";
    /// The customer-service contact of the VIP guest screen.
    std::string vipServiceContact = "800066688";
    /// The seed of both generators; empty: from the clock.
    std::optional<std::uint64_t> seed;
    int windowWidth = 1280, windowHeight = 720;

    struct Problem {
        int line;
        std::string reason;
    };
    /// Reads settings text over the defaults; each line that cannot be used is reported and skipped.
    static Settings parse(std::string_view text, std::vector<Problem>* problems = nullptr);
    /// Reads a settings file; a missing file gives the defaults quietly, a damaged one logs each problem with the
    /// file and line and keeps the file as it is.
    static Settings load(const std::filesystem::path& file);
};

/// The user's data folder: $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold, else ./ninefold-data.
std::filesystem::path defaultUserDir();

}  // namespace nf
