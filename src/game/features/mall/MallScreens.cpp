#include "game/features/mall/MallScreens.h"

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/mall/RandomStoreShoppingLayer.h"
#include "game/features/mall/ShoppingLayer.h"

namespace nf::mall {

void openShoppingScreen(int rowId) {
    auto layer = makeLayer<ShoppingLayer>(rowId);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void openRandomShoppingScreen(int storeType, const CommodityPtr& commodity) {
    auto layer = makeLayer<RandomStoreShoppingLayer>(storeType, commodity);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace nf::mall
