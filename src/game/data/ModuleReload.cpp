/*
 * Checks whether a reload is permitted, then reloads either the tables or the layouts. Each check
 * answers false before anything has been changed.
 */
#include "game/data/ModuleReload.h"

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/ui/QKUIBase.h"
#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
constexpr int kDesktopPlatform = 3;
}  // namespace

bool ResetLoadModuleFile(bool fight, bool tables) {
    // Must come first, since the next line fetches the current game.
    if (!Game::exists()) return false;
    Game& game = Game::current();
    const auto* settings = game.find<Settings>();
    if (!settings || !settings->versionDebug || settings->platformId != kDesktopPlatform) return false;
    if (fight) return false;
    if (tables) {
        auto* data = game.find<BaseDataManager>();
        if (!data) return false;
        data->reload();
        return true;
    }
    auto* ui = game.find<QKUIBase>();
    // A refusal by forgetReadDocuments() also answers false, so the log line marks a reload that
    // was accepted.
    if (!ui || !ui->forgetReadDocuments()) return false;
    logDebug("ResetLoadModuleFile: layouts are read again on their next use");
    return true;
}

}  // namespace nf::data
