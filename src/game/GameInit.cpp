#include "game/GameInit.h"

#include "game/App.h"

#include <fstream>
#include <sstream>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"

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

}  // namespace

void gameInit(Game& game, const std::filesystem::path& contentDir) {
    // The message tables first, then static data: every manager after them may send, read texts and tables.
    startNetwork(game, contentDir);
    game.emplace<data::Texts>(data::Texts::load(contentDir));
    game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(contentDir));
    startScreens(game);
    // The login road's device store (in memory where no application runs) and the server-list download.
    const auto* app = App::current();
    game.emplace<login::SaveManager>(app ? (app->options().userDir / "login.db").string() : std::string());
    game.emplace<login::LogonHelper>();
}

}  // namespace nf
