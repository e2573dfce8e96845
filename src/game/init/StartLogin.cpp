// The start's first step: the connection, its error codes and settings, and the login road with the player's saved
// account and profile pictures.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Settings.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKPlugins.h"
#include "game/StartSteps.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/DeviceInfo.h"
#include "game/features/login/LoginManager.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/ManagerRegistry.h"
#include "game/model/PlayerHeadIconManager.h"
#include "game/model/RedPointManager.h"

namespace nf::init {
namespace {

// Order matters here: the connection host is built first, and its two callbacks are set after
// SaveManager exists, because they capture it by reference.
void startLogin(Game& game, model::ManagerRegistry& registry) {
    // Built as the concrete host and offered under the ConnectionHost interface; further down the
    // concrete type is fetched again to set its callbacks.
    game.emplace<connection::GameConnectionHost, connection::ConnectionHost>();
    const auto* settings = game.find<Settings>();
    const std::string dir = userDir();

    // The log folder follows the user directory: "/data" gives "/data/log/", while an empty
    // directory gives the relative "log/". The first argument is an empty function, not a clock.
    registry.add("ErrorCodeManager", game.emplace<connection::ErrorCodeManager>(std::function<double()>{},
                                                                                dir.empty() ? "log/" : dir + "/log/"));
    auto& settingManager = registry.add("SettingManager", game.emplace<settings::SettingManager>());
    // The platform's own logout returns to the update screen; its account switch to the login notice page.
    if (auto* quick = dynamic_cast<QKPluginsQuick*>(game.find<QKPlugins>())) {
        // The cast yields null both without a plugin and for a plugin of another class, so these
        // handlers are set for QKPluginsQuick alone. They hold a reference, so the setting manager
        // must outlive them.
        quick->onLoggedOut = [&settingManager] { settingManager.gotoUpdateLayer(); };
        quick->onAccountSwitched = [&settingManager] { settingManager.gotoLoginLayer(); };
    }
    // Without a Settings service the manager starts from default connection settings.
    registry.add("CommonManager",
                 game.emplace<connection::CommonManager>(settings ? connection::ConnectionSettings::from(*settings)
                                                                  : connection::ConnectionSettings{}));
    registry.add("RedPointManager", game.emplace<model::RedPointManager>());
    // The login road's device store (in memory where no application runs) and the server-list download.
    auto& save =
        registry.add("SaveManager", game.emplace<login::SaveManager>(dir.empty() ? std::string() : dir + "/login.db"));
    game.emplace<login::LogonHelper>();
    // The connection logs in to the chosen server with the saved account.
    auto& host = game.get<connection::GameConnectionHost>();
    // The selection is read on each call, so a server chosen later is picked up. No selection
    // gives nullopt, not an empty choice.
    host.chosenServer = [&save]() -> std::optional<connection::ServerChoice> {
        const auto* server = save.getCurrentSelectedServer();
        if (!server) return std::nullopt;
        return connection::ServerChoice{server->serverId, server->address};
    };
    // Sources are gathered afresh per call, so a changed account or a service added later is seen.
    host.loginData = [&save, &game] {
        connection::LoginSources sources;
        const auto& user = save.getUserInfo();
        // An empty saved name leaves savedUserName as it was built, while the token is copied even
        // when empty.
        if (!user.userName.empty()) sources.savedUserName = user.userName;
        sources.savedToken = user.validateToken;
        sources.pushToken = data::getIOSDeviceTokens();
        // Device and plugin are both optional; the fields of an absent one keep their defaults.
        if (const auto* device = game.find<QKDeviceInfo>()) {
            sources.machineName = device->getMachineName();
            sources.systemName = device->getSystemName();
            sources.systemVersion = device->getSystemVersion();
            sources.machineId = device->getMachineOnlyID();
        }
        if (const auto* plugin = game.find<QKPlugins>()) {
            sources.pluginUserId = plugin->getUserID();
            sources.pluginServerToken = plugin->getCheckServerToken();
            sources.sdkName = plugin->getSdkName();
            sources.sdkVersion = plugin->getSdkVersion();
        }
        return sources;
    };
    registry.add("PlayerHeadIconManager", game.emplace<model::PlayerHeadIconManager>());
    registry.add("HeadPicFrameManager", game.emplace<profile::HeadPicFrameManager>());
    registry.add("LoginManager", game.emplace<login::LoginManager>());
}

// Number 100 is below heroes at 200, whose BagManager looks up the ErrorCodeManager built here.
const StartStep login{100, "login", &startLogin};

}  // namespace
}  // namespace nf::init
