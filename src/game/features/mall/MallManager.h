#pragma once
// The shops: the fixed store (the catalogue the server pushes, the player's purchase counts, limits and rising
// prices), the random stores, the travelling merchant, the floor-breaking purchase and coin buying, with the openers
// of every shop screen. Every purchase is the server's: the manager sends it and changes only what the answer says.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/FeatureCalls.h"
#include "game/common/Manager.h"
#include "game/data/GameEnums.h"
#include "game/data/ShopTable.h"
#include "game/features/mall/RandomStore.h"
#include "messages/mall.h"

namespace nf::mall {

/// What a lookup of the catalogue names: the goods and their kind.
struct ShopGoods {
    int res_id = 0;
    int res_type = 0;
};

/// The price rules of a catalogue row, given the units already bought.
struct ShopPrices {
    static std::int64_t unitPrice(const data::ShopRow& row, int bought);
    static std::int64_t totalPrice(const data::ShopRow& row, int bought, int count);
    /// Absent for a row without an old price.
    static std::optional<std::int64_t> totalOldPrice(const data::ShopRow& row, int bought, int count);
    /// The most units held pays for (0 for a base price below 1).
    static int maxAffordable(const data::ShopRow& row, int bought, std::int64_t held);
};

/// The next coin purchase: its price and yield, and how many one "buy many" makes.
struct CoinStep {
    int leftToday = 0;
    /// Absent when the table has no row for the next purchase.
    std::optional<int> price, coin;
    int leftInStep = 0;
    int buyMany = 0;
};
/// From today's purchases and the day's allowance (absent without a VIP row).
CoinStep coinStep(int used, std::optional<int> allowedToday);

class MallManager final : public Manager {
public:
    /// A fixed-store purchase went through (shop type, row id), or the catalogue changed (0, 0).
    static constexpr Event<int, int> BuySuccessFromFixedStore{"MallManager.BuySuccessFromFixedStore"};
    static constexpr Event<s2c::RANDOM_STORE> RefreshSingleRandomStore{"MallManager.RefreshSingleRandomStore"};
    static constexpr Event<> RefreshAllRandomStore{"MallManager.RefreshAllRandomStore"};
    static constexpr Event<s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY> BuySuccessFromRandomStore{
        "MallManager.BuySuccessFromRandomStore"};
    static constexpr Event<> ReceiveTraveBusiness{"MallManager.ReceiveTraveBusiness"};
    static constexpr Event<int> ReceiveTraveBusinessBuyResult{"MallManager.ReceiveTraveBusinessBuyResult"};
    /// state, item id
    static constexpr Event<int, int> ReceiveBuyLongMenPoResult{"MallManager.ReceiveBuyLongMenPoResult"};
    static constexpr Event<> BuyCoinCallBackEvent{"MallManager.BuyCoinCallBackEvent"};

    /// The catalogue rows that a where-to-get list may sell directly.
    static constexpr int kDirectSale = static_cast<int>(data::EnumShopType::Item);
    /// Function new-marks of the mall's tabs.
    static constexpr int NewGiftType = 6401, NewGoodsType = 6402, NewXiyouType = 6403, NewZhenBaoType = 6404;
    static constexpr int kMallFunction = 106;

    MallManager();

    void restart() override;
    void dailyReset() override { resetBuyCoinNum(); }
    void requestAtLogin() override { loadingMyPurchasedLogs(nullptr); }

    // --- fixed store ------------------------------------------------------------------------------------------
    /// Asks for the purchase counts under the veil; then runs when the answer has come (not on a refusal).
    void loadingMyPurchasedLogs(std::function<void()> then);
    const std::optional<std::map<int, int>>& getPurchasedLogs() const { return purchasedLogs_; }
    /// Units bought; 0 while the counts are not loaded (and then asks for them unless a load is under way).
    int getPurchasedCount(int id);
    /// Absent for an id without a row.
    std::optional<std::int64_t> getNowPrice(int id);
    std::optional<std::int64_t> getTotalPrice(int id, int count);
    std::optional<std::int64_t> getTotalOldPrice(int id, int count);
    int calculateMaxNumberCanBuy(int id);
    bool isSellBox(const data::ShopRow& row);
    /// Row ids, in catalogue order: of a shop type on sale now; of a type inside their windows; the boxes on offer.
    QKArray<int> getFixedStoreCommodityList(int type = 1);
    QKArray<int> getFixedStoreCommodityListByType(int type);
    QKArray<int> getFixedSotreForGiftsOnly();
    /// Units left to buy of a limited row at the player's VIP level (absent for a row without limits).
    std::optional<int> unitsLeft(int id);
    void buyCommodityForFixedStore(int id, int count);
    /// The first catalogue row selling the item, or nullptr.
    static const data::ShopRow* getShopByResId(int itemId);
    static const data::ShopRow* getShopByData(const ShopGoods& goods, std::optional<int> type = std::nullopt);
    bool checkShopOneKey(int itemId);
    void checkVipLimited(int id, std::function<void()> callback, bool reopen);
    bool isHaveNewGif() const;
    bool isShowMallRedPointState() const { return isShowHomeMallRedPoint_; }
    void setShowMallRedPointState(bool flag) { isShowHomeMallRedPoint_ = flag; }

    // --- openers ----------------------------------------------------------------------------------------------
    /// The normal mall at a sub-tab once the purchase counts have come.
    void openMallLayer(int subIndex = 1);
    void openGiftsShop() { openMallLayer(2); }
    /// The mall on a group and sub-tab at once.
    void openMallLayerByType(data::EnumMallType type, int subIndex = 1);
    void openQunHaoShopHome() { openMallLayerByType(data::EnumMallType::QunHaoMall); }
    void openFactionMallLayer() { openMallLayerByType(data::EnumMallType::FactionMall); }
    void openCardRoleMallLayer() { openMallLayerByType(data::EnumMallType::CardRoleMall); }
    void openRecruitLayer();
    /// The fixed-store purchase dialog of a row; bought runs after its purchase.
    void openShoppingLayer(int id, std::function<void()> bought = nullptr);
    /// The purchase dialog of the first row selling an item, after fresh counts and the VIP-limit check.
    void openItemShoppingLayer(int itemId, std::function<void()> bought, bool reopen);
    /// The floor-breaking event's item purchase; onBuy runs just before the request, onClose when the player leaves.
    void showBuyLMPItem(int itemId, std::function<void()> onBuy = nullptr, std::function<void()> onClose = nullptr);

    // --- random stores ----------------------------------------------------------------------------------------
    std::map<int, RandomStore>& getrandomStoreTable() { return randomStores_; }
    RandomStore* getRandomStoreByType(int type);
    /// Whether a store is open for the player now.
    bool isStoreOpen(int type);
    StoreOpenContext openContext() const;
    void addRandomStore(const s2c::RandomStoreRecord& record);
    void requestRefreshRandomStoreByType(int type);
    void requestGetAllRandomStore();
    void requestGetRandomStoreByType(int type);
    void buyCommodityForRandomStore(int type, int commodityId, int count);
    void openRandomStoreShoppingLayer(int type, const CommodityPtr& commodity);
    /// Offers to pay a refresh with tokens of a configuration row; true when the offer is open (yes runs callback).
    bool isEnoughRefrshTool(std::function<void()> callback, int configurationId);
    bool isHaveNewGoods();
    bool isHaveXiyouNewGoods();
    bool isHaveZhenBaoNewGoods();
    void onIntoGoodsLayer();
    void onIntoXiyouLayer();
    void onIntoZhenBaoLayer();

    // --- the travelling merchant and the floor-breaking purchase -------------------------------------------------
    const std::optional<s2c::MYSTERY_SHOP_LIST>& travelBusiness() const { return travelBusiness_; }
    /// The current offer, strictly inside its window.
    std::optional<s2c::MysteryOffer> getTravelBusinessData() const;
    std::optional<std::int64_t> getTravelBusinessLeftTime() const;
    void openYouFangLayer();
    void buyYouFang(int offerId);
    /// Set by each merchant list; the sweep results take it.
    bool bYouFangSweep = false;
    void buyLongMenPo(int itemId, int count);

    // --- coin buying ------------------------------------------------------------------------------------------
    int buyCoinNum() const { return buyCoinNum_; }
    /// Newest first.
    const std::vector<s2c::CoinPurchase>& buyCoinResultList() const { return buyCoinResultList_; }
    void resetBuyCoin() { buyCoinResultList_.clear(); }
    void BuyCoin(int count);
    void resetBuyCoinNum() { buyCoinNum_ = 0; }
    /// Purchases allowed a day at the player's VIP level; absent without a VIP row.
    std::optional<int> buyCoinAllowedToday() const;
    CoinStep coinStepNow() const { return coinStep(buyCoinNum_, buyCoinAllowedToday()); }

private:
    void onPurchased(const s2c::GET_HAS_PURCHASED& reply);
    void onBuySuccess(const s2c::BUY_SUCCESS_NOTIFY& notice);
    void onGiftInfo(const s2c::SHOP_GIFT_INFO& message);
    void onGiftInfoList(const s2c::SHOP_GIFT_INFO_LIST& message);
    void applyGiftInfo(const s2c::GiftInfo& info);
    void catalogueChanged();
    void onRandomStore(const s2c::RANDOM_STORE& record);
    void onAllRandomStore(const s2c::ALL_RANDOM_STORE& message);
    void onRandomMallOpen(const s2c::RANDOM_MALL_OPEN& message);
    void onRandomBuySuccess(const s2c::RANDOM_STORE_BUY_SUCCESS_NOTIFY& notice);
    void onMysteryList(const s2c::MYSTERY_SHOP_LIST& message);
    void onMysteryBuyResult(const s2c::MYSTERY_SHOP_BUY_RESULT& message);
    void onLongMenPoResult(const s2c::LONG_MEN_BREAK_BUY_RESULT& message);
    void onBuyCoinResult(const s2c::COUNT_BUY_COIN_RESULT& message);
    void onUsedBuyCoinCount(const s2c::USED_BUY_COIN_COUNT& message);
    bool newGoodsMark(int mark, int storeType, bool needOpen);
    void clearNewGoodsMark(int mark, int storeType, bool needOpen);
    void openMallNow(data::EnumMallType type, int subIndex);
    int vipLevel() const;
    double serverNow() const;

    /// Each count load waits for its own answer, in order; a refusal drops the oldest.
    struct CountWaiter {
        std::function<void()> then;
        /// The answer opens the normal mall at this sub-tab.
        std::optional<int> openMallAt;
    };
    std::optional<std::map<int, int>> purchasedLogs_;
    std::deque<CountWaiter> countWaiters_;
    std::function<void()> buySuccessFromFixedStoreCallBack_;
    bool isShowHomeMallRedPoint_ = true;
    std::map<int, RandomStore> randomStores_;
    std::optional<s2c::MYSTERY_SHOP_LIST> travelBusiness_;
    int buyCoinNum_ = 0;
    std::vector<s2c::CoinPurchase> buyCoinResultList_;
};

}  // namespace nf::mall
