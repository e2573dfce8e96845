/*
 * Builds the two purchase dialogs, fixed store and random store, from the caller's arguments and
 * hands each to openOverFrame, keeping no reference to them.
 */
#include "game/features/mall/MallScreens.h"

#include "game/common/kit/FramedDialog.h"
#include "game/features/mall/RandomStoreShoppingLayer.h"
#include "game/features/mall/ShoppingLayer.h"

namespace nf::mall {

void openShoppingScreen(int rowId) { kit::openOverFrame(makeLayer<ShoppingLayer>(rowId)); }

void openRandomShoppingScreen(int storeType, const CommodityPtr& commodity) {
    kit::openOverFrame(makeLayer<RandomStoreShoppingLayer>(storeType, commodity));
}

}  // namespace nf::mall
