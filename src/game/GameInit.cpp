#include "game/GameInit.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Settings.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "framework/platform/QKNativeBridge.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/QKPushServer.h"
#include "framework/ui/QKUIBase.h"
#include "game/StartSteps.h"
#include "game/common/AlertManager.h"
#include "game/common/DeviceAdpter.h"
#include "game/common/DialogHost.h"
#include "game/common/GameConfig.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"
#include "game/model/PlayerDialogHost.h"

namespace nf {

namespace {

// What screens stand on: their numbering, their layouts, the screen stack and the loading veil.
void startScreens(Game& game) {
    game.emplace<LayerCounter>();
    game.emplace<ScreenLayouts>().load = [](std::string_view path) -> WidgetPtr {
        return Game::current().find<QKUIBase>() ? createUIByLayoutNew(path) : nullptr;
    };
    game.emplace<AlertManager>();
    game.emplace<LoadingService, LoadingView>();
    game.emplace<ViewDataCache>();
    // The display configuration sets the frame rate again: the desktop build runs at 60 frames a second.
    const auto* settings = game.find<Settings>();
    constexpr int kDesktopPlatform = 3;
    auto* scenes = game.find<SceneManager>();
    GameConfig::load(game, !settings || settings->platformId == kDesktopPlatform,
                     scenes ? scenes->stack().getWinSize() : engine::Size{960, 640});
}

// The socket client on the message tables, timed by the game clock, with the server's public key when one is set.
void startNetwork(Game& game, const std::filesystem::path& contentDir) {
    auto& protocol = game.emplace<net::Protocol>();
    const Clock* clock = game.find<Director>() ? &game.get<Director>().clock() : nullptr;
    auto& client = game.emplace<net::NetClient>(net::MessageTables::load((contentDir / "messages.json").string()),
                                                protocol, [clock] { return clock ? clock->now() : 0.0; });
    const auto* settings = game.find<Settings>();
    if (settings && !settings->rsaPublicKeyFile.empty()) {
        std::ifstream in(settings->rsaPublicKeyFile, std::ios::binary);
        std::stringstream pem;
        pem << in.rdbuf();
        if (!client.setRsaPublicKey(pem.str())) logError("net.rsa_public_key_file holds no public key");
    }
}

/// The role report goes to a platform plugin only where one exists; push reminders and tags to the push service.
model::PlayerPlatform playerPlatform(Game& game) {
    model::PlayerPlatform platform;
    platform.setRole = [&game](const PluginRole& role) {
        if (auto* plugin = game.find<QKPlugins>(); plugin && plugin->isPluginExist()) plugin->setRole(role);
    };
    auto* push = game.find<QKPushServer>();
    if (!push) return platform;
    platform.setPushAccount = [push](const std::string& account) { push->setAccount(account); };
    platform.setPushTags = [push](const std::string& tags) { push->setTags(tags); };
    platform.setLocalTimer = [push](double time, const std::string& text, const std::string& key) {
        push->setLocalTimer(static_cast<std::int64_t>(time), text, key);
    };
    platform.cancelLocalTimer = [push](double time, const std::string& text, const std::string& key) {
        push->cancelLocalTimer(static_cast<std::int64_t>(time), text, key);
    };
    const auto* bridge = game.find<QKNativeBridge>();
    const TargetPlatform target = bridge ? bridge->platform() : TargetPlatform::Other;
    platform.pushPlatformTag = target == TargetPlatform::Ios       ? ",ios"
                               : target == TargetPlatform::Android ? ",android"
                                                                   : "";
    return platform;
}

// The feature managers, each area's step in the order of their places (see StartSteps.h); each manager is
// registered under its class name for the player model's fan-outs. The player model comes last, so its message
// handlers run after every manager's.
void startManagers(Game& game) {
    auto& registry = game.emplace<model::ManagerRegistry>();
    registry.add("AlertManager", game.get<AlertManager>());
    registry.add("ViewDataCache", game.get<ViewDataCache>());
    init::runStartSteps(game, registry);

    game.emplace<DeviceAdpter>();
    const auto* settings = game.find<Settings>();
    model::MainPlayerOptions options;
    options.deviceClock = init::deviceClock(game);
    options.heartbeat = settings && settings->heartbeat;
    options.userDir = init::userDir();
    auto& player = game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>(std::move(options));
    player.setPlatform(playerPlatform(game));
    game.emplace<model::PlayerDialogHost, DialogHost>();
}

}  // namespace

void gameInit(Game& game, const std::filesystem::path& contentDir) {
    // The message tables first, then static data: every manager after them may send, read texts and tables.
    startNetwork(game, contentDir);
    game.emplace<data::Texts>(data::Texts::load(contentDir));
    game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(contentDir));
    startScreens(game);
    startManagers(game);
}

}  // namespace nf
