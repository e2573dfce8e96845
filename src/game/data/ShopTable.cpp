#include "game/data/ShopTable.h"

#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::data {

std::optional<int> ShopRow::getMaxNum(int vipLevel) const {
    if (!isLimited()) return 0;
    if (!isVipBuyCount()) return max_num;
    const auto it = max_num_table.find(vipLevel);
    return it == max_num_table.end() ? std::nullopt : std::optional<int>(it->second);
}

// The counts reach up to the highest VIP level, each level without an entry carrying the one below.
void ShopRow::initMaxNum() {
    max_num_table.clear();
    if (!isVipBuyCount()) return;
    const AttrMap counts = GetAttrByString(vip_max_num_map);
    int last = 0;
    for (int vip = 0; vip <= kVipMax; ++vip) {
        if (const auto it = counts.find(vip); it != counts.end()) last = static_cast<int>(it->second);
        max_num_table[vip] = last;
    }
}

bool ShopRow::isVipLevelUpIncreaseNum(int vipLevel) const {
    if (vipLevel >= kVipMax || !isVipBuyCount()) return false;
    const auto here = max_num_table.find(vipLevel);
    if (here == max_num_table.end()) return false;
    for (auto it = std::next(here); it != max_num_table.end(); ++it)
        if (it->second > here->second) return true;
    return false;
}

bool ShopRow::isGoods() const { return res_type == toInt(EnumDropType::GOODS); }
bool ShopRow::isRole() const { return res_type == toInt(EnumDropType::ROLE); }
const ItemRow* ShopRow::goodsTemplate() const { return isGoods() ? ItemData().objectByID(res_id) : nullptr; }
const RoleRow* ShopRow::roleTemplate() const { return isRole() ? RoleData().objectByID(res_id) : nullptr; }

void ShopTable::BindShopData() {
    for (ShopRow& row : rows_) row.initMaxNum();
}

ShopTable& ShopData() { return db().table<ShopTable>(); }

}  // namespace nf::data
