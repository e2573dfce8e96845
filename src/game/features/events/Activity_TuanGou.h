#pragma once
// The group buy's screens: the page (per goods its ladder against the whole server's units, what the player may still
// buy, a countdown to the activity's end), the buy dialog (how many, with the bar, the tier marks and the sycee a fall
// of the price would return as a preview), the player's own group buys, and a goods' buyers. The dialog closes after
// its own purchase, on the goods update that follows; a refused purchase leaves it open.
#include <string_view>
#include <vector>

#include "game/common/kit/QuantityPicker.h"
#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::events {

/// The group buy's goods and activity a popup is opened for.
struct GrouponGoodsRef {
    int activityId = 0, goodsId = 0;
};

class Activity_TuanGou final : public ShopPage {
public:
    static constexpr std::string_view kLayout = "events/TuanGou";

    explicit Activity_TuanGou(int activityId);

private:
    void bindPage() override;
    void fillRow(QKWidget& row, const ActivityRewardEntry& entry) override;
};

/// How many units of a group buy's goods to buy (at most what the player may still hold, and 99), the total at the
/// base price, red beyond the player's sycee.
class TuangouShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.TuangouShoppingLayer";
    static constexpr std::string_view kLayout = "events/TuanGouBuy";
    static constexpr int kMostUnits = 99;

    TuangouShoppingLayer();
    explicit TuangouShoppingLayer(GrouponGoodsRef goods);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    int stockNum() const { return stockNum_; }
    int quantity() const { return picker_.count(); }
    void setQuantity(int count);
    /// The buy button: a toast for nothing chosen or too little sycee, else the purchase behind the veil.
    void buy();

private:
    void readGoods();
    void redraw();
    void showCount();

    GrouponGoodsRef ref_;
    int itemId_ = 0, stockNum_ = 0, nowPrice_ = 0;
    GrouponGoods goods_;
    bool shown_ = false;
    kit::QuantityPicker picker_;
};

/// The goods the player holds units of: what may still be bought, the bar with its marks and the sycee returned.
class MyTuanGouLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.MyTuanGouLayer";
    static constexpr std::string_view kLayout = "events/TuanGouHistory";

    MyTuanGouLayer();
    explicit MyTuanGouLayer(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    const std::vector<ActivityRewardEntry>& goods() const { return rewardList_; }
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }

private:
    void reload();
    void fillRow(QKWidget& row, int place);

    int id_ = 0;
    std::vector<ActivityRewardEntry> rewardList_;
    kit::RowList rows_;
};

/// A goods' buyers as they stood when the list opened.
class TuanGouHistoryLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.TuangouHistoryLayer";
    static constexpr std::string_view kLayout = "events/TuanGouPaiHang";

    TuanGouHistoryLayer();
    explicit TuanGouHistoryLayer(GrouponGoodsRef goods);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    const std::vector<GrouponBuyer>& buyers() const { return playerList_; }

private:
    GrouponGoodsRef ref_;
    std::vector<GrouponBuyer> playerList_;
    kit::RowList rows_;
};

}  // namespace nf::events
