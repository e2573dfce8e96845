/*
 * Remembers in a service of the current Game which features were already asked for, so that the
 * log names each once while the player's message is repeated.
 */
#include "game/common/NotBuilt.h"

#include <set>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"

namespace nf {

namespace {
// The features already reported, per game: a restart reports them again.
struct NotBuiltReports final : Service {
    std::set<std::string, std::less<>> features;
};
}  // namespace

void notBuilt(std::string_view feature) {
    if (!Game::exists()) return;
    // The record is created on first use.
    auto& reports = Game::current().find<NotBuiltReports>() ? Game::current().get<NotBuiltReports>()
                                                            : Game::current().emplace<NotBuiltReports>();
    // insert reports true only for a new name, so a second call with the same feature logs
    // nothing.
    if (reports.features.insert(std::string(feature)).second) logInfo("not built yet: " + std::string(feature));
}

void notBuiltOpener(std::string_view feature) {
    notBuilt(feature);
    // Without the texts there is nothing to show, so only the log entry remains.
    if (Game::exists() && Game::current().find<data::Texts>()) toastMessage(data::text("common_function_will_open"));
}

}  // namespace nf
