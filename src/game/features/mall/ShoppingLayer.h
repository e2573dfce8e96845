#pragma once
// Buying units of one fixed-store row: the goods (or a gift pack's contents), what the player holds, the units
// left under the row's limit, how many (1 to 99, or to what is left), the total under the rising price with the
// crossed-out old total, and the buy button, which checks the VIP level, the limit and the currency first.
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"
#include "game/common/kit/RewardStrip.h"
#include "game/features/mall/ShopGoodsView.h"

namespace nf::mall {

class ShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mall.ShoppingLayer";
    static constexpr std::string_view kLayout = "mall/ShoppingLayer";
    static constexpr int kMost = 99;

    explicit ShoppingLayer(int rowId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void setShopid(int rowId);
    void refreshUI();
    int rowId() const { return id_; }
    int count() const { return picker_.count(); }
    int maxNum() const { return maxNum_; }
    /// Draws the price of a count (its own handler calls it when the count changes).
    void setShopNum(int count);
    /// The crossed-out total beside the actual one, and the discount mark, for a row with an old price.
    void setOldPrice(int rowId, int count);
    /// Plus and minus follow the picker; buy carries its highlight only while it can be pressed.
    void setButtonState(bool buyOn);
    /// Nothing can be bought: every button off, zeros in red.
    void toCanNotBuy();
    void buy();

private:
    void drawLimits();
    void drawShare(const std::string& goods);
    void drawGift(int itemId);

    int id_ = 0;
    int maxNum_ = kMost;
    /// The purchase's veil is up; a refusal takes it down on the error road, the notice here.
    PurchaseVeil veil_;
    kit::QuantityPicker picker_;
    kit::RewardStrip gift_;
};

}  // namespace nf::mall
