#pragma once
// The shops: the fixed gift shop, the random stores and the mall screens. What others ask of them is declared here;
// until the mall is built its screens do not open and no random store runs. The gift shop's rows are static data.
#include <map>
#include <optional>
#include <vector>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"
#include "game/data/GameEnums.h"
#include "game/data/ShopTable.h"

namespace nf::mall {

/// A commodity a random store offers now: its goods and how many are left.
struct RandomCommodity {
    int goodsId = 0;
    int number = 0;
    int getNumber() const { return number; }
};

/// A random store: open or not by its own rules, and what it offers now.
struct RandomStore {
    bool open = false;
    std::vector<RandomCommodity> commodities;
    bool isOpen() const { return open; }
    const std::vector<RandomCommodity>& getCommodityList() const { return commodities; }
};

/// What a lookup of the gift shop names: the goods and their kind.
struct ShopGoods {
    int res_id = 0;
    int res_type = 0;
};

class MallManager final : public Manager {
public:
    /// The gift-shop rows that a where-to-get list may sell directly.
    static constexpr int kDirectSale = 2;
    /// The first gift-shop row of the type selling those goods, in table order.
    static const data::ShopRow* getShopByData(const ShopGoods& goods, int type) {
        for (const data::ShopRow& row : data::ShopData())
            if (row.res_id == goods.res_id && row.res_type == goods.res_type && row.type == type) return &row;
        return nullptr;
    }
    /// The random stores by type.
    const std::map<int, RandomStore>& getrandomStoreTable() {
        notBuilt("mall");
        return randomStores_;
    }
    /// The purchase dialog of a gift-shop row.
    void openShoppingLayer(int /*shopRowId*/) { notBuiltOpener("mall"); }
    /// The purchase dialog of a random store's commodity.
    void openRandomStoreShoppingLayer(int /*storeType*/, const RandomCommodity& /*commodity*/) {
        notBuiltOpener("mall");
    }
    /// The mall at a mall type and tab.
    void openMallLayerByType(data::EnumMallType /*type*/, int /*tab*/ = 1) { notBuiltOpener("mall"); }
    /// The mall at its first page.
    void openMallLayer() { notBuiltOpener("mall"); }
    void openRecruitLayer() { notBuiltOpener("mall"); }

private:
    std::map<int, RandomStore> randomStores_;
};

}  // namespace nf::mall
