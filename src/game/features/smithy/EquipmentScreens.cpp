// The equipment manager's screen openers, kept beside the screens they open.
#include <functional>
#include <memory>
#include <optional>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/smithy/EquipmentRefining.h"
#include "game/features/smithy/EquipmentStarUp.h"
#include "game/features/smithy/SmithyBaseLayer.h"
#include "game/features/smithy/SmithyGem.h"
#include "game/features/smithy/SmithyGemBuild.h"
#include "game/features/smithy/SmithyIntensify.h"
#include "game/features/smithy/SmithyMainLayer.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/EquipmentManager.h"

namespace nf::model {

void EquipmentManager::OpenSmithyMainLaye() {
    if (!levelGate()) return;
    auto& alerts = the<AlertManager>();
    // A popup over the town: its veil keeps the town's buttons from taps beside it.
    alerts
        .addLayerToQueueAndCacheByFile<smithy::SmithyMainLayer>(smithy::SmithyMainLayer::kPath, LayerMode::BlockAndGray)
        .openOn(std::nullopt);
    alerts.show();
}

bool EquipmentManager::openSmithyLayer(std::int64_t id, std::optional<EquipList> list, std::optional<int> slot,
                                       bool lineUp, const std::function<void()>& beforeOpen) {
    if (!levelGate()) return false;
    if (!list) {
        const auto piece = getEquipByGmid(id);
        if (!piece) {
            logInfo("equipment not found .");
            return false;
        }
        if (lineUp) {
            list = GetAllEquipInWarSideFirst(slot);
        } else if (const auto wearer = wearerOf(*piece)) {
            list = wearer->getEquipment().allAsArray();
        } else {
            list = GetAllEquipInWarSideFirst(slot);
        }
    }
    if (beforeOpen) beforeOpen();
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerToQueueAndCacheByFile<smithy::SmithyBaseLayer>(smithy::SmithyBaseLayer::kPath, LayerMode::BlockAndGray)
        .loadData(id, *list, slot, lineUp);
    alerts.show();
    return true;
}

namespace {
template <class L, class... A>
void openDirect(A&&... args) {
    auto& alerts = the<AlertManager>();
    // The popups' usual mode: over the piece's screen it takes the taps beside it and stands on the stacked veil, and
    // opened straight over the town it dims the town, whose buttons would open more popups beside it.
    alerts.addLayer(makeLayer<L>(std::forward<A>(args)...), LayerMode::BlockAndGray);
    alerts.show();
}
}  // namespace

void EquipmentManager::OpenEquipmentIntensify(std::int64_t id) { openDirect<smithy::SmithyIntensify>(id); }
std::shared_ptr<smithy::SmithyBaseLayer> EquipmentManager::OpenOperationLayer(std::int64_t id) {
    auto layer = makeLayer<smithy::SmithyBaseLayer>(id);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer);
    alerts.show();
    return layer;
}
void EquipmentManager::OpenEquipmentStarUp(std::int64_t id) { openDirect<smithy::EquipmentStarUp>(id); }

void EquipmentManager::OpenEquipmentRefining(std::int64_t id) {
    if (const auto piece = getEquipByGmid(id); piece && piece->quality <= 1)
        toastMessage(data::text("EquipmentManager_equip_wufaxilian"));
    openDirect<smithy::EquipmentRefining>(id);
}

void EquipmentManager::OpenGemMosaicLayer(std::int64_t id) { openDirect<smithy::SmithyGem>(id); }
void EquipmentManager::OpenGemBuildLayer() { openDirect<smithy::SmithyGemBuild>(); }

}  // namespace nf::model
