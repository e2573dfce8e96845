#pragma once
// The limited hot shop page: goods for sycee at a price beside the list price, each with a server-wide stock and a
// per-player limit, a countdown to the activity's end, and a buy dialog choosing how many within both stocks. The
// dialog closes after its own purchase, on the goods update that follows; a refused purchase leaves it open.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/kit/QuantityPicker.h"
#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events {

class Activity_limitshop final : public ShopPage {
public:
    static constexpr std::string_view kLayout = "events/LimitShop";

    explicit Activity_limitshop(int activityId);

private:
    void bindPage() override;
    void fillRow(QKWidget& row, const ActivityRewardEntry& entry) override;
};

/// How many units of a limited hot shop's goods to buy: at most the smaller of what the server and the player have
/// left, the total red beyond the player's sycee.
class CommShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.CommShoppingLayer";
    static constexpr std::string_view kLayout = "mall/ShoppingLayer";

    struct Goods {
        int activityId = 0, goodsId = 0;
    };
    CommShoppingLayer();
    explicit CommShoppingLayer(Goods goods);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    int stock() const { return stock_; }
    int quantity() const { return picker_.count(); }
    void setQuantity(int count);
    /// The buy button: a toast for nothing chosen or too little sycee, else the purchase behind the veil.
    void buy();

private:
    void readGoods();
    void showGoods();
    void showTotal();

    Goods goods_;
    int itemId_ = 0, stock_ = 0, nowPrice_ = 0;
    bool read_ = false, shown_ = false;
    kit::QuantityPicker picker_;
};

}  // namespace nf::events
