/*
 * Works out how many units of a gift-shop row a player may buy, when the row is on sale and what
 * it sells. initMaxNum expands the VIP text into one count per level, and getMaxNum and
 * isVipLevelUpIncreaseNum read only that map. BindShopData must therefore run after rows are added
 * or their limit fields change.
 */
#include "game/data/ShopTable.h"

#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/TimeUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<ShopTable, BuyCoinTable> shopStartTables;
}  // namespace

std::optional<int> ShopRow::getMaxNum(int vipLevel) const {
    if (!isLimited()) return 0;
    if (!isVipBuyCount()) return max_num;
    const auto it = max_num_table.find(vipLevel);
    return it == max_num_table.end() ? std::nullopt : std::optional<int>(it->second);
}

// The counts reach up to the highest VIP level, each level without an entry carrying the one below.
void ShopRow::initMaxNum() {
    // Cleared before the check, so a row that no longer has a VIP limit does not keep its old
    // counts.
    max_num_table.clear();
    if (!isVipBuyCount()) return;
    const AttrMap counts = GetAttrByString(vip_max_num_map);
    int last = 0;
    // With entries 2 -> 3 and 5 -> 10, levels 0 and 1 get 0, levels 2 to 4 get 3, and 5 to 18 get
    // 10.
    for (int vip = 0; vip <= kVipMax; ++vip) {
        if (const auto it = counts.find(vip); it != counts.end()) last = static_cast<int>(it->second);
        max_num_table[vip] = last;
    }
}

bool ShopRow::isVipLevelUpIncreaseNum(int vipLevel) const {
    if (vipLevel >= kVipRaiseTop || !isVipBuyCount()) return false;
    const auto here = max_num_table.find(vipLevel);
    if (here == max_num_table.end()) return false;
    // Looks at all levels up to 15, not just the next one. With counts of 3 at levels 2 to 4 and
    // 10 from 5 on, level 2 gives true and level 5 false.
    for (int vip = vipLevel + 1; vip <= kVipRaiseTop; ++vip)
        if (const auto it = max_num_table.find(vip); it != max_num_table.end() && it->second > here->second)
            return true;
    return false;
}

std::optional<std::int64_t> ShopRow::beginSeconds() const { return timestampTodata(begin_time); }

std::optional<std::int64_t> ShopRow::endSeconds() const { return timestampTodata(end_time); }

bool ShopRow::inWindow(double now) const {
    const auto begin = beginSeconds();
    const auto end = endSeconds();
    // The end is exclusive, so of two windows that meet at one second only the later one holds it.
    return (!begin || double(*begin) <= now) && (!end || now < double(*end));
}

bool ShopRow::isGoods() const { return res_type == toInt(EnumDropType::GOODS); }
bool ShopRow::isRole() const { return res_type == toInt(EnumDropType::ROLE); }
// The kind is tested first because res_id is an item id for goods and a hero id for heroes.
const ItemRow* ShopRow::goodsTemplate() const { return isGoods() ? ItemData().objectByID(res_id) : nullptr; }
const RoleRow* ShopRow::roleTemplate() const { return isRole() ? RoleData().objectByID(res_id) : nullptr; }

void ShopTable::BindShopData() {
    for (ShopRow& row : rows_) row.initMaxNum();
}

void ShopTable::sortByOrder() {
    // The comparison must stay strict; with >= two equal rows would each claim to come first.
    rows_.sort([](const ShopRow& a, const ShopRow& b) { return a.orderNo > b.orderNo; });
}

ShopTable& ShopData() { return db().table<ShopTable>(); }
const BuyCoinTable& BuyCoinData() { return db().table<BuyCoinTable>(); }

}  // namespace nf::data
