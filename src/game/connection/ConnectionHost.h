#pragma once
// What the connection manager needs of the rest of the game: the chosen server and the login data (saved account,
// device and platform plugin), the screens it looks at and opens, and the few actions of other features it
// triggers. The game registers one implementation in the Game under this type; tests give their own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nf::connection {

/// The server the player chose: its id and its "host:port" address.
struct ServerChoice {
    int id = 0;
    std::string address;
};

/// Where the thirteen login fields come from; absent is "not known".
struct LoginSources {
    std::optional<std::string> pluginUserId, savedUserName;
    std::optional<std::string> savedToken, pluginServerToken;
    std::optional<std::string> pushToken;
    std::optional<std::string> machineName, systemName, systemVersion, machineId;
    std::optional<std::string> sdkName, sdkVersion;
};

class ConnectionHost {
public:
    virtual ~ConnectionHost() = default;

    virtual std::optional<ServerChoice> currentServer() = 0;
    virtual LoginSources loginSources() = 0;

    /// Shows a text as a toast.
    virtual void toast(std::string_view text) = 0;
    /// The class name of the current scene's top screen ("LoginNoticePage", "CreatePlayerNew", "ReconnectLayer"
    /// ...), empty without a scene or screen.
    virtual std::string topLayerName() = 0;
    /// Opens the reconnect dialog over the current scene.
    virtual void openReconnectLayer() = 0;
    /// The dialog for a login from another device: not closable, counted as a reconnect dialog; onOk on its button.
    virtual void openOtherLoginDialog(std::function<void()> onOk) = 0;
    /// Closes the top screen.
    virtual void closeTopLayer() = 0;
    /// The current scene's screens ask for their data again (onShow, then reShow).
    virtual void reshowScene() = 0;
    /// Clears the screen stack and goes to the login scene.
    virtual void backToLogin() = 0;
    /// Restarts the game with a start-up mode word.
    virtual void restartGame(std::string_view mode) = 0;
    /// The first tutorial fight is being played (fight type 1 with the guide flag).
    virtual bool inTutorialFight() = 0;
    /// The player model has entered the game (the server's enter-game message, and no logout or reset since).
    virtual bool playerEnteredGame() = 0;
    /// Resets the fight controller.
    virtual void resetFight() = 0;
    /// Lets the tutorial check its next step.
    virtual void runGuide() = 0;
};

}  // namespace nf::connection
