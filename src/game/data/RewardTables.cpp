#include "game/data/RewardTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/ItemTable.h"

namespace nf::data {

const ItemRow* RandomShopRow::goodsTemplate() const { return isGoods() ? ItemData().objectByID(res_id) : nullptr; }

const RandomShopTable& RandomShopData() { return db().table<RandomShopTable>(); }
const GiftPackTable& GiftPackData() { return db().table<GiftPackTable>(); }
const ChampionsAwardTable& ChampionsAwardData() { return db().table<ChampionsAwardTable>(); }
const ChampionsBoxTable& ChampionsBoxData() { return db().table<ChampionsBoxTable>(); }
const FundTable& FundData() { return db().table<FundTable>(); }

}  // namespace nf::data
