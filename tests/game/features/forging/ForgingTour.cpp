// The forging screens in the tour: a manual's popup and the forging home it leads to.
#include "game/common/AlertManager.h"
#include "game/features/forging/AtlasInfoLayer.h"
#include "game/features/forging/EquipmentBuildManager.h"
#include "support/Tour.h"

namespace nf::test::forging_tour {
namespace {

constexpr int kArmourManual = 2107;

TOUR_ENTRY("logic.message.AtlasInfoLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<forging::AtlasInfoLayer>(forging::AtlasInfoLayer::kPath, LayerMode::BlockAndGrayClose)
        .setItemid(kArmourManual);
    alerts.show();
}

TOUR_ENTRY("logic.equipmentbuild.BuildHomeLayer") { forging::EquipmentBuildManager::openBuildHome({30, 1}); }

}  // namespace
}  // namespace nf::test::forging_tour
