/*
 * Reports a failed opening in the log and, where possible, to the player.
 */
#include "game/common/NothingOpened.h"

#include <string>

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/common/LoadingView.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"

namespace nf {

void nothingOpened(std::string_view what) {
    logError("nothing to open for " + std::string(what));
    // Lowers one count only; a veil raised more than once stays up.
    if (auto* veil = loadingView()) veil->hideLoading();
    if (Game::exists() && Game::current().find<data::Texts>()) toastMessage(data::text("common_nothing_opened"));
}

}  // namespace nf
