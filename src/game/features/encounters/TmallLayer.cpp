/*
 * Registers the store tab under its path and binds btn_go, whose handler captures nothing and asks
 * the shared MallManager to open the gift shop.
 */
#include "game/features/encounters/TmallLayer.h"

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/features/mall/MallManager.h"

namespace nf::encounters {
namespace {
ScreenRegistration<TmallLayer> tmallLayerRegistration{std::string(TmallLayer::kPath)};
}  // namespace

TmallLayer::TmallLayer() : QiyuTabScreen("encounters/TmallLayer") { setClassName("TmallLayer"); }

void TmallLayer::registerEvents() {
    onClick("btn_go", [] { the<mall::MallManager>().openGiftsShop(); });
}

}  // namespace nf::encounters
