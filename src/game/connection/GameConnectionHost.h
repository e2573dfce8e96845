#pragma once
// The game's side of what the connection manager asks for: the chosen server and login data, the screens it looks at
// and opens (the reconnect dialog, the screen stack, toasts) and the restart. The login screens hand it the saved
// account and server list; until they do, the server of the settings is the one chosen.
#include <functional>

#include "framework/core/Game.h"
#include "game/connection/ConnectionHost.h"

namespace nf::connection {

class GameConnectionHost final : public Service, public ConnectionHost {
public:
    /// The server the player chose; empty: the settings' server, as server 1.
    std::function<std::optional<ServerChoice>()> chosenServer;
    /// The saved account, the platform plugin and the device; empty: nothing known.
    std::function<LoginSources()> loginData;
    /// Whether the first tutorial fight is running, and how to reset the fight controller and run the guide.
    std::function<bool()> tutorialFight;
    std::function<void()> fightReset, guide;

    std::optional<ServerChoice> currentServer() override;
    LoginSources loginSources() override;
    void toast(std::string_view text) override;
    std::string topLayerName() override;
    void openReconnectLayer() override;
    void openOtherLoginDialog(std::function<void()> onOk) override;
    void closeTopLayer() override;
    void reshowScene() override;
    void backToLogin() override;
    void restartGame(std::string_view mode) override;
    bool inTutorialFight() override { return tutorialFight && tutorialFight(); }
    bool playerEnteredGame() override;
    void resetFight() override {
        if (fightReset) fightReset();
    }
    void runGuide() override {
        if (guide) guide();
    }
};

}  // namespace nf::connection
