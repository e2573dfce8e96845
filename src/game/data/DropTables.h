#pragma once
// Drop entries and groups, reward configurations and their items, and recharge tickets: the lists that reward
// previews and prize screens show, each entry turned into a display record.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StaticTable.h"
#include "tables/DropDataColumns.h"
#include "tables/DropGroupDataColumns.h"
#include "tables/RechargeTicketDataColumns.h"
#include "tables/RewardConfigureDataColumns.h"
#include "tables/RewardItemDataColumns.h"

namespace nf::data {

struct DropRow : DropDataColumns {
    /// The entry shown with its highest count.
    std::optional<RewardDisplay> GetBaseItem() const { return getReward({type, itemid, maxamount}); }
};
class DropTable final : public StaticTable<DropRow> {};

struct DropGroupRow : DropGroupDataColumns {
    void finish();
    QKArray<RewardDisplay> GetDropItemList() const;
    std::optional<RewardDisplay> GetShowDropItem() const;
    std::vector<int> dropIds;  // `dropidmakeup` read once
};
class DropGroupTable final : public StaticTable<DropGroupRow> {
public:
    /// The entries of the groups of a "," text, one group after another; ids without a group add nothing.
    QKArray<RewardDisplay> GetDropItemListByIdsStr(std::string_view groupIds) const;
    std::optional<RewardDisplay> GetShowDropItemByIdsStr(std::string_view groupIds) const;
};

struct RewardItemRow : RewardItemDataColumns {};
class RewardItemTable final : public StaticTable<RewardItemRow> {};

struct RewardConfigureRow : RewardConfigureDataColumns {
    void finish();
    QKArray<RewardDisplay> getReward() const;
    std::vector<int> itemIds;  // `reward_conf` read once
};
class RewardConfigureTable final : public StaticTable<RewardConfigureRow> {
public:
    /// The configuration's rewards; absent when the id has no row.
    std::optional<QKArray<RewardDisplay>> GetRewardItemListById(int id) const;
};

struct RechargeTicketRow : RechargeTicketDataColumns {};
class RechargeTicketTable final : public StaticTable<RechargeTicketRow> {};

const DropTable& DropData();
const DropGroupTable& DropGroupData();
const RewardConfigureTable& RewardConfigureData();
const RewardItemTable& RewardItemData();

}  // namespace nf::data
