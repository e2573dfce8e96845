#pragma once
// A connection host that answers nothing and shows nothing: for tests that need the connection manager but no
// screens. Override what a test watches.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "game/connection/ConnectionHost.h"

namespace nf::test {

struct QuietConnectionHost : Service, connection::ConnectionHost {
    std::optional<connection::ServerChoice> currentServer() override { return std::nullopt; }
    connection::LoginSources loginSources() override { return {}; }
    void toast(std::string_view) override {}
    std::string topLayerName() override { return {}; }
    void openReconnectLayer() override {}
    void openOtherLoginDialog(std::function<void()>) override {}
    void closeTopLayer() override {}
    void reshowScene() override {}
    void backToLogin() override {}
    void restartGame(std::string_view) override {}
    bool inTutorialFight() override { return false; }
    bool playerEnteredGame() override { return false; }
    void resetFight() override {}
    void runGuide() override {}
};

}  // namespace nf::test
