#pragma once
// The start-up road, run at the first start and after every restart: the design resolution, the game's
// initialisation, then the first scene, chosen by a mode word that the restart passes on.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "framework/core/Event.h"

namespace nf {

class Game;

/// The module paths of the scenes the start-up opens.
struct StartupScenes {
    std::string login = "logic.login.LoginScene";
    std::string splash = "logic.default.DefaultScene";
    std::string update = "logic.login.UpdateLayer";
    std::string updateWithResources = "logic.login.UpdateLayer_new";
    std::string loginNotice = "logic.login.LoginNoticePage";
    /// Where a logout through the platform lands.
    std::string platformLogout = "logic.login.LoginNoticeScene";
};

struct StartupEnvironment {
    /// A resource updater is built in (the newer update screen is used).
    bool hasResourceUpdater = false;
    /// Whether a data file exists in the search paths (the splash list).
    std::function<bool(std::string_view)> dataFileExists;
    StartupScenes scenes;
};

class Startup {
public:
    /// The mode words that restarts pass.
    static constexpr std::string_view kCompleteUpdate = "CompleteUpdate";
    static constexpr std::string_view kEnterGame = "EnterGame";
    static constexpr std::string_view kLoginOut = "loginOut";
    static constexpr std::string_view kObbDownload = "ObbDownload";
    /// The data file listing the splash pictures.
    static constexpr std::string_view kDefaultDisplay = "tables/defultdisplay.nft";

    explicit Startup(StartupEnvironment environment) : env_(std::move(environment)) {}

    /// The console line a mode prints.
    static std::string_view consoleLine(std::string_view mode);
    /// The module path of the first scene of a mode; any unknown word (or none) is the default mode.
    std::string firstScene(std::string_view mode) const;

    /// The road: touch on and single, the platform's handlers (initSDK), console line, game initialisation (the
    /// callback), then the first scene through the game's scene manager. Errors pass to the caller, which runs this
    /// inside the error trap.
    void run(Game& game, std::string_view mode, const std::function<void()>& initGame) const;

    /// Hands the platform plugin, when there is one, the handlers of its initialisation, logout and leave, then
    /// starts it. The initialisation handler runs the game's initialisation again and opens the login scene.
    void initSDK(Game& game, std::function<void()> initGame) const;
    /// The global event of the player leaving through the platform.
    static constexpr Event<> kSdkPlatformLeave{"onSdkPlatformLeave"};

private:
    std::string updateScene() const;
    StartupEnvironment env_;
};

}  // namespace nf
