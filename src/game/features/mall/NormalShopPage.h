#pragma once
// A random store's page: its goods four to a row, the time of its next refresh and the refresh button (the day's
// allowance, then refresh tokens, then sycee behind a do-not-remind confirm). It keeps no goods of its own: it reads
// the store from the shop manager at every redraw. Any feature hosts it in a panel with its store type (the mall's
// groups, the guild shop, the hero-soul shop); the rare and treasure stores add the countdown to their closing.
//
//     auto page = makeLayer<mall::NormalShopPage>(int(data::RandomStoreType::QunHao));
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/GameEnums.h"
#include "game/features/mall/RandomStore.h"

namespace nf::mall {

/// How a page differs by store: which refresh-token row it offers and whether it counts down to a closing.
struct ShopPageOptions {
    int tokenRow = 1;
    bool closingCountdown = false;
    /// Names scroll (the heart-method store).
    bool scrollNames = false;
    /// The hero-soul stores mark their first four goods as recommended, and goods whose hero fights in the main
    /// line-up.
    bool heroMarks = false;
};

class NormalShopPage : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mall/ShopPage";
    static constexpr int kPerRow = 4;
    static constexpr const char* kRefreshTipKey = "mall_refresh_tip";

    explicit NormalShopPage(int storeType = 1, std::optional<ShopPageOptions> options = std::nullopt);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

    int type() const { return type_; }
    void setType(int storeType);
    /// The currency that pays a refresh when no token does (sycee unless a host says otherwise).
    void setCostType(data::EnumDropType resource) { costType_ = resource; }
    /// The refresh button takes taps and is in colour when on, grey and deaf when off.
    void setRefreshButtonEnabled(bool on);
    void setRefreshButtonVisiable(bool on);
    void refreshUI();
    /// The refresh button's road: the day's allowance, tokens, sycee, the confirm.
    void refresh();
    const kit::RowList& rows() const { return rows_; }
    /// The minutes and seconds of a closing countdown ("75:30"); a negative time shows 00:00.
    static std::string closingText(std::int64_t secondsLeft);
    /// The VIP-rule code that counts a store's manual refreshes.
    static int refreshRuleCode(int storeType);

private:
    void fillCell(QKWidget& cell, int index);
    void writeRefreshTime();
    void refreshOpenState();
    void sendRefresh();

    int type_;
    data::EnumDropType costType_ = data::EnumDropType::SYCEE;
    ShopPageOptions options_;
    std::vector<CommodityPtr> itemlist_;
    kit::RowList rows_;
    bool mallRefreshTip_ = false;
    std::optional<TimerId> endTimer_;
    /// The closing countdown runs from the page's building to its disposal, hidden or not.
    Scope countdown_;
};

/// A hero-soul store's page (the hero shop group's two stores).
class RoleShopPage final : public NormalShopPage {
public:
    explicit RoleShopPage(int storeType = int(data::RandomStoreType::Role));
};

/// A guild store's page (the guild group's three stores, and the guild shop's own frame).
class FactionShopPage final : public NormalShopPage {
public:
    explicit FactionShopPage(int storeType = int(data::RandomStoreType::Gang_Normal));
};

/// Whether the hero that goods stand for (a soul's hero; the main hero's for goods 2000) fights in the main line-up.
bool isGoodsHeroInLineup(int goodsId);

/// Binds a goods cell of the page layout to a commodity: icon, name, price (red when short), the sold-out state;
/// a tap on a commodity that can be bought opens its purchase dialog. Shared by every store page. Scrolling names pass
/// through a narrow strip (the heart-method store's long names).
void bindShopItemCell(QKWidget& cell, const CommodityPtr& commodity, int storeType, bool scrollName = false);

}  // namespace nf::mall
