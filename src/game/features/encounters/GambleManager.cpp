#include "game/features/encounters/GambleManager.h"

#include "game/common/AlertManager.h"
#include "game/data/EncounterTables.h"

namespace nf::encounters {

void GambleManager::restart() {
    itemArray.clear();
    levelState = 0;
}

bool GambleManager::getStateByIndex(int level) const {
    return level >= 1 && level <= kLevels && (levelState & data::drawKindId(level)) != 0;
}

void GambleManager::openGambleMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainLayer, LayerMode::BlockAndGray, LayerTween::Tween0);
    alerts.show();
}

}  // namespace nf::encounters
