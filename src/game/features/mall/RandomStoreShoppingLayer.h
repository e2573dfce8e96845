#pragma once
// Buying units of one random-store commodity: the item, what the player holds, the units left, how many with "-",
// a slider and "+", and the total. The commodity is the store's own entry, so a refresh while the dialog is open
// shows what now stands in its place.
#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"
#include "game/features/mall/RandomStore.h"
#include "game/features/mall/ShopGoodsView.h"

namespace nf::mall {

class RandomStoreShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mall.RandomStoreShoppingLayer";
    static constexpr std::string_view kLayout = "mall/ShoppingLayer";

    RandomStoreShoppingLayer() : RandomStoreShoppingLayer(0, nullptr) {}
    RandomStoreShoppingLayer(int storeType, CommodityPtr commodity);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void setCommodityData(CommodityPtr commodity);
    void refreshUI();
    void setShopNum(int count);
    /// Buy carries its highlight only while it can be pressed.
    void setButtonState(bool buyOn);
    void buy();
    int count() const { return picker_.count(); }
    /// The heart item has been drawn: its slider counts to 99 at most.
    bool huixin() const { return HUIXIN_; }
    /// The slider's drag scale: 99 for the heart item with more left, else the units left.
    static int sliderScale(bool heartItem, int left);
    const CommodityPtr& commodity() const { return commodity_; }

private:
    int type_ = 0;
    CommodityPtr commodity_;
    kit::QuantityPicker picker_;
    PurchaseVeil veil_;
    bool HUIXIN_ = false;
};

}  // namespace nf::mall
