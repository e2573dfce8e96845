#include "game/GameInit.h"

#include "framework/core/Game.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"

namespace nf {

void gameInit(Game& game, const std::filesystem::path& contentDir) {
    // Static data first: every manager after it may read texts and tables.
    game.emplace<data::Texts>(data::Texts::load(contentDir));
    game.emplace<data::BaseDataManager>(data::BaseDataManager::folder(contentDir));
}

}  // namespace nf
