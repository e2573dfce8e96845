#include "game/features/travel/AdventureManager.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/EventTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mall/MallManager.h"
#include "game/features/travel/AdventureMissionLayer.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/model/MainPlayer.h"
#include "messages/travel.h"

namespace nf::travel {

AdventureManager::AdventureManager() { addProto(&AdventureManager::onShopBuy); }

void AdventureManager::buyTianShu(const data::AdventureShopRow& row, int count) {
    showLoading();
    send(c2s::ADVENTURE_SHOP_BUY{row.type, row.id, count});
}

void AdventureManager::onShopBuy(const s2c::ADVENTURE_SHOP_BUY& reply) {
    hideLoading();
    dispatch(adventureShopBuy, reply);
}

void AdventureManager::openAdventureMallLayer() {
    const int level = data::FunctionOpenConfigure().getOpenLevel(kTravelFunction).value_or(0);
    if (the<model::MainPlayer>().getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::AdventureMall, 1);
}

AdventureMissionLayer* AdventureManager::openMissLayer() {
    if (!the<AdventureMissionManager>().getCurrAcrossMission()) {
        toastMessage(data::text("youli_openmission_text"));
        return nullptr;
    }
    auto layer = makeLayer<AdventureMissionLayer>();
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
    return layer.get();
}

}  // namespace nf::travel
