/*
 * Registers the reward tables for loading and gives access to each of them, and follows the
 * references that shop goods and funds hold into other tables.
 */
#include "game/data/RewardTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<RandomShopTable, GiftPackTable, ChampionsAwardTable, ChampionsBoxTable, FundTable> rewardStartTables;
}  // namespace

// Searches on each call, so the row keeps no pointer into the item table.
const ItemRow* RandomShopRow::goodsTemplate() const { return ItemData().objectByID(goods_id); }

// return_reward is a text; when it does not read as a number the result is absent and the reward
// configurations are not consulted.
std::optional<QKArray<RewardDisplay>> FundRow::getReward() const {
    const auto id = toNumber(return_reward);
    if (!id) return std::nullopt;
    return RewardConfigureData().GetRewardItemListById(static_cast<int>(*id));
}

const RandomShopTable& RandomShopData() { return db().table<RandomShopTable>(); }
const GiftPackTable& GiftPackData() { return db().table<GiftPackTable>(); }
const ChampionsAwardTable& ChampionsAwardData() { return db().table<ChampionsAwardTable>(); }
const ChampionsBoxTable& ChampionsBoxData() { return db().table<ChampionsBoxTable>(); }
const FundTable& FundData() { return db().table<FundTable>(); }

}  // namespace nf::data
