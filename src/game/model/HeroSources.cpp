#include "game/model/HeroSources.h"

#include "game/common/AlertManager.h"
#include "game/common/FateMessage.h"

namespace nf::model {

void HeroSources::showFateTitle(const std::string& title) {
    if (Game::exists() && Game::current().find<AlertManager>()) fateMessage(title);
}

HeroSources& heroSources() {
    // The closed answers hold no state, so one instance serves every game that registers none.
    static HeroSources closed;
    if (Game::exists())
        if (auto* sources = Game::current().find<HeroSources>()) return *sources;
    return closed;
}

}  // namespace nf::model
