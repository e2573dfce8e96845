#include "game/features/mall/MallScreens.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/mall/RandomStoreShoppingLayer.h"
#include "game/features/mall/ShoppingLayer.h"
#include "widgets/QKWidget.h"

namespace nf::mall {
namespace {

constexpr std::string_view kFrame = "panel_frame", kRibbon = "img_title_bg";
/// How far the dialog's title stands below the top of the shop's frame.
constexpr float kBelowShopTop = 6;

/// A purchase dialog opened over a shop stands over the shop's frame, where the goods it sells are shown: centred
/// across it, its title a little below the frame's top, so that its foot stays clear of the marquee's band along the
/// window's foot. Centred on the window it ran past that frame, over the group tabs above it and the side column
/// beside it. Over a screen whose frame cannot hold it (or that has none) it keeps the window's middle.
void standOverShop(BaseLayer& dialog, BaseLayer* shop) {
    auto* frame = dynamic_cast<QKWidget*>(dialog.ui() ? dialog.ui()->findDescendant(kFrame) : nullptr);
    const auto* ground =
        dynamic_cast<const QKWidget*>(shop && shop->ui() ? shop->ui()->findDescendant(kFrame) : nullptr);
    const auto* root = frame ? dynamic_cast<const QKWidget*>(frame->getParent()) : nullptr;
    if (!ground || !root || !ground->isVisible()) return;
    // Sizes at rest: the dialog is still growing out of the window's middle. Its title ribbon rises above it.
    const Size size = frame->getContentSize();
    float above = 0;
    if (const auto* ribbon = frame->getChildByName(kRibbon))
        above = std::max(0.f, ribbon->getBoundingBox().maxY() - size.height);
    const engine::Rect area = ground->getWorldBoundingBox();
    if (size.width > area.size.width || size.height + above + kBelowShopTop > area.size.height) return;
    // Both screens span the window from its corner, so the shop's world place is the dialog's own.
    const Vec2 centre{area.minX() + area.size.width / 2, area.maxY() - kBelowShopTop - above - size.height / 2};
    const Size room = root->getContentSize();
    if (room.width <= 0 || room.height <= 0) return;
    frame->setPositionType(PositionType::Percent);
    frame->setPositionPercent({centre.x / room.width, centre.y / room.height});
}

void openPurchaseDialog(const LayerPtr& dialog) {
    auto& alerts = the<AlertManager>();
    BaseLayer* shop = alerts.getTopLayer();
    alerts.addLayer(dialog, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    if (alerts.getTopLayer() == dialog.get()) standOverShop(*dialog, shop);
}

}  // namespace

void openShoppingScreen(int rowId) { openPurchaseDialog(makeLayer<ShoppingLayer>(rowId)); }

void openRandomShoppingScreen(int storeType, const CommodityPtr& commodity) {
    openPurchaseDialog(makeLayer<RandomStoreShoppingLayer>(storeType, commodity));
}

}  // namespace nf::mall
