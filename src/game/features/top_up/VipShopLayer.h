#pragma once
// The VIP shop: ten goods the server picks, priced in VIP points, each bought once until the goods are drawn anew;
// the refresh within the VIP level's daily allowance, and the ways to the privileges and the top-up list.
#include <array>
#include <memory>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::top_up {

class VipShopLayer;

/// One good of the VIP shop, drawn from its place in the manager's list.
class VipGoodsCell final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mall/ShopItemCell";

    VipGoodsCell();
    void initUI(const WidgetPtr& ui) override;
    void setLogic(VipShopLayer* screen) { logic_ = screen; }
    void setData(int place);
    Size getSize() const;

private:
    VipShopLayer* logic_ = nullptr;
    int place_ = 0;
};

class VipShopLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/VipShopLayer";
    static constexpr int maxGoodsNum = 10, kPerRow = 5;
    static constexpr float kColumnGap = 25, kRowGap = 10;

    VipShopLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void refreshUI();
    /// A good's purchase: the confirmation, then the request.
    void buy(int place);
    /// The refresh: within the day's allowance a confirmation, beyond it the way to a higher VIP level.
    void refresh();
    VipGoodsCell* cell(int place) const;

private:
    std::array<std::shared_ptr<VipGoodsCell>, maxGoodsNum> cells_{};
};

}  // namespace nf::top_up
