#pragma once
// The gift shop: its rows ship with the game and are replaced by the server's list at run time (the shop manager
// clears the table, files each row it receives and runs BindShopData), so this is the one table whose rows change.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "game/data/StaticTable.h"
#include "tables/BuyCoinDataColumns.h"
#include "tables/ShopDataColumns.h"

namespace nf::data {

struct ItemRow;
struct RoleRow;

struct ShopRow : ShopDataColumns {
    static constexpr int kVipMax = 18;
    /// The highest VIP level whose maximum a higher level may raise.
    static constexpr int kVipRaiseTop = 15;

    bool isLimited() const { return is_limited != 0 && limit_type != 0 && max_type != 0; }
    bool isLimiteCount() const { return isLimited() && (limit_type & 1); }
    bool isLimiteTime() const { return isLimited() && (limit_type & 2); }
    bool isLimiteVip() const { return isLimited() && (limit_type & 4); }
    /// A count limit that depends on the VIP level.
    bool isVipBuyCount() const { return isLimiteCount() && (max_type == 3 || max_type == 4); }
    /// 0 when unlimited, `max_num` when not limited by VIP, else the count of the VIP level (absent outside 0 to 18).
    std::optional<int> getMaxNum(int vipLevel) const;
    /// Reads `vip_max_num_map`; a VIP level without an entry takes the count of the level below (0 before the first).
    void initMaxNum();
    /// Whether some higher VIP level, up to 15, allows more than this one.
    bool isVipLevelUpIncreaseNum(int vipLevel) const;
    bool isGoods() const;
    bool isRole() const;
    const ItemRow* goodsTemplate() const;
    const RoleRow* roleTemplate() const;
    /// The window bounds on the server's clock (seconds), read from the UTC+8 texts; absent for an empty text.
    std::optional<std::int64_t> beginSeconds() const;
    std::optional<std::int64_t> endSeconds() const;
    /// Inside the window: begin <= now < end (a missing bound does not limit).
    bool inWindow(double now) const;

    std::map<int, int> max_num_table;
};

class ShopTable final : public StaticTable<ShopRow, true> {
public:
    void bind(BaseDataManager&) override { BindShopData(); }
    /// Rebuilds every row's VIP limits from its current fields; run after each change of the list.
    void BindShopData();

    void clear() { rows_.clear(); }
    /// Larger orderNo first (the game's own sort decides among equal ones).
    void sortByOrder();
    ShopRow& pushbyid(int id, std::shared_ptr<ShopRow> row) { return rows_.pushbyid(id, std::move(row)); }
    void removeById(int id) { rows_.removeById(id); }
};

/// The gift shop of the running game; the shop manager changes it.
ShopTable& ShopData();

/// Coin buying: one row per purchase of the day, with its price, yield and place in its price step.
struct BuyCoinRow : BuyCoinDataColumns {};
class BuyCoinTable final : public StaticTable<BuyCoinRow> {};
const BuyCoinTable& BuyCoinData();

}  // namespace nf::data
