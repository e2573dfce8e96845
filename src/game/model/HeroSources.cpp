#include "game/model/HeroSources.h"

#include "game/common/AlertManager.h"
#include "game/common/FateMessage.h"
#include "game/model/FateManager.h"

namespace nf::model {

void HeroSources::showFateTitle(const std::string& title) {
    if (Game::exists() && Game::current().find<AlertManager>()) fateMessage(title);
}

std::optional<FateItem> HeroSources::fateItem(int heroId, int fateId) const {
    const auto* fates = Game::exists() ? Game::current().find<model::FateManager>() : nullptr;
    const auto* record = fates ? fates->getFateItemInfo(heroId, fateId) : nullptr;
    if (!record) return std::nullopt;
    return FateItem{record->forever, static_cast<double>(record->endTime)};
}

void HeroSources::removeFateItem(int heroId, int fateId) {
    if (auto* fates = Game::exists() ? Game::current().find<model::FateManager>() : nullptr)
        fates->removeFateItemInfo(heroId, fateId);
}

HeroSources& heroSources() {
    // The closed answers hold no state, so one instance serves every game that registers none.
    static HeroSources closed;
    if (Game::exists())
        if (auto* sources = Game::current().find<HeroSources>()) return *sources;
    return closed;
}

}  // namespace nf::model
