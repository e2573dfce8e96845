#pragma once
// The book pavilion: the travel shop's goods, one tab for each grade of sky-book pages it is priced in, four to a
// row; a tile opens a dialog that buys one or more purchases at once, as many as the bag pays for, through the
// travel manager. The mall hosts the page on its book-pavilion group; the same view is a screen of its own too.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/GameEnums.h"
#include "game/features/mall/ShopGoodsView.h"

namespace nf::data {
struct AdventureShopRow;
}

namespace nf::mall {

/// The currency of each of the five tabs, in tab order.
inline constexpr data::HeadResType kAdventureCurrencies[] = {data::HeadResType::ZHENBCY, data::HeadResType::SHANBCY,
                                                             data::HeadResType::QUANBCY, data::HeadResType::CHAOBCY,
                                                             data::HeadResType::CANBCY};
inline constexpr int kAdventureTabs = 5;

/// The rows of each tab (1 to 5), in table order.
std::vector<std::vector<const data::AdventureShopRow*>> adventureRowsByTab();
/// The icon of a row's currency, and the scale it is drawn at.
std::pair<std::string, float> adventureCurrencyIcon(int consumeId, data::HeadResType tabCurrency);
/// The most purchases the dialog offers: what the bag pays for, at least 1; 1 for a free row.
int adventureMostPurchases(int price, int held);

class AdventureShopPage final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mall/GiftsShopPage";
    static constexpr int kPerRow = 4;

    AdventureShopPage();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void onShow() override;

    /// Shows the rows priced in that currency, from the top.
    void setData(data::HeadResType currency, std::vector<const data::AdventureShopRow*> rows);
    void refreshUI();
    const std::vector<const data::AdventureShopRow*>& itemList() const { return itemlist_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void fillCell(QKWidget& cell, int index);

    data::HeadResType type_ = data::HeadResType::ZHENBCY;
    std::vector<const data::AdventureShopRow*> itemlist_;
    kit::RowList rows_;
};

/// Buying one or more purchases of a book-pavilion row.
class AdventureShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mall/ShoppingLayer";

    AdventureShoppingLayer(const data::AdventureShopRow& row, data::HeadResType currency);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void setCommodityData(const data::AdventureShopRow& row);
    int getRemainingNumber() const;
    void setShopNum(int count);
    int count() const { return picker_.count(); }
    void buy();

private:
    const data::AdventureShopRow* row_;
    data::HeadResType type_;
    kit::QuantityPicker picker_;
    PurchaseVeil veil_;
};

/// The book pavilion as a screen of its own, with its own top bar and tabs.
class AdventureMallLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.mall.AdventureMallLayer";
    static constexpr std::string_view kLayout = "mall/AdventureMall";

    AdventureMallLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void select(int tab);
    int tab() const { return tab_; }

private:
    std::vector<std::vector<const data::AdventureShopRow*>> dataList_;
    std::shared_ptr<AdventureShopPage> page_;
    int tab_ = 0;
};

}  // namespace nf::mall
