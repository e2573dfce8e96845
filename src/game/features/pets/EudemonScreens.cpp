// The openers of the pet screens.
#include "game/common/NotBuilt.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

BaseLayer* EudemonManager::OpemEudemonMainLayer(std::optional<std::int64_t>, std::optional<int>, bool,
                                                std::optional<int>) {
    notBuiltOpener("pets");
    return nullptr;
}

void EudemonManager::OpemEudemonTrainingLayer(std::int64_t, int, int) { notBuiltOpener("pets"); }
void EudemonManager::OpemEudemonXunHuaLayer(std::int64_t, int, int) { notBuiltOpener("pets"); }
void EudemonManager::openSkillInfo(int) { notBuiltOpener("pets"); }
void EudemonManager::openPreviewLayer(int, int) { notBuiltOpener("pets"); }
void EudemonManager::openRoleEudemonInfoLayer(int) { notBuiltOpener("pets"); }
void EudemonManager::openEudemonListLayer() { notBuiltOpener("pets"); }
void EudemonManager::openEudemonFreeListLayer() { notBuiltOpener("pets"); }
void EudemonManager::openEudemonExchangeLayer() { notBuiltOpener("pets"); }
void EudemonManager::openEudemonListExchangeLayer(std::int64_t, int, std::function<void(std::int64_t)>) {
    notBuiltOpener("pets");
}
void EudemonManager::openEudemonRoleSelectLayer(std::int64_t, model::HeroGmId, int) { notBuiltOpener("pets"); }

QKArray<int> EudemonManager::trainerCandidates(model::HeroGmId, int) { return {}; }

}  // namespace nf::pets
