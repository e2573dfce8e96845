#pragma once
// Buying the floor-breaking event's items (reveal, revive, reset) for ingots: 1 to 99 at the event's unit price,
// the total red beyond the player's ingots. Drawn on the shared buying layout without its limit, discount and time.
#include <functional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"
#include "game/features/mall/ShopGoodsView.h"

namespace nf::mall {

class LongMenPoShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.longmenpo.LongMenPoShoppingLayer";
    static constexpr std::string_view kLayout = "mall/ShoppingLayer";
    static constexpr int max_num = 99;

    LongMenPoShoppingLayer() : LongMenPoShoppingLayer(0) {}
    explicit LongMenPoShoppingLayer(int itemId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    /// Adds the dialog for the item over what is open (modal, grey) and shows it.
    static LongMenPoShoppingLayer& open(int itemId, std::function<void()> onBuy = nullptr,
                                        std::function<void()> onClose = nullptr);
    /// The first runs as the purchase goes out, the second when the player leaves by the close button.
    void setBuyClickCallFunc(std::function<void()> onBuy, std::function<void()> onClose);
    /// Shows a count (cut to 1..99) with its total.
    void setShopNum(int count);
    int count() const { return picker_.count(); }
    int unitPrice() const { return consume_number_; }
    /// Too few ingots: the top-up offer and nothing sent; else the purchase behind the veil.
    void buy();

private:
    void drawItem();

    int id_ = 0;
    int consume_number_ = 0;
    std::function<void()> buyClickCallFunc_, closeCallFunc_;
    kit::QuantityPicker picker_;
    PurchaseVeil veil_;
};

}  // namespace nf::mall
