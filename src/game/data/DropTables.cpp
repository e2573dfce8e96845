/*
 * Turns id lists from the drop and reward tables into display records for previews. The comma
 * texts are parsed once at load, but the ids are resolved through the other tables at each call,
 * so those must be loaded by then. An id without a row, or an entry without a display form, is
 * left out, so a list can be shorter than its ids.
 */
#include "game/data/DropTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<DropTable, DropGroupTable, RewardConfigureTable, RewardItemTable> dropStartTables;

std::vector<int> idList(std::string_view text) {
    std::vector<int> ids;
    for (const std::string& piece : splitAll(text, ","))
        if (const auto id = toNumber(piece); id && *id != 0) ids.push_back(static_cast<int>(*id));
    return ids;
}
}  // namespace

void DropGroupRow::finish() { dropIds = idList(dropidmakeup); }

QKArray<RewardDisplay> DropGroupRow::GetDropItemList() const {
    QKArray<RewardDisplay> list;
    for (int dropId : dropIds)
        if (const DropRow* drop = DropData().objectByID(dropId))
            if (auto shown = drop->GetBaseItem()) list.pushBack(std::move(*shown));
    return list;
}

std::optional<RewardDisplay> DropGroupRow::GetShowDropItem() const {
    const auto list = GetDropItemList();
    // Takes the first entry that could be shown, not necessarily the first id. It is copied out
    // because the list ends with this call.
    return list.empty() ? std::nullopt : std::optional<RewardDisplay>(*list.front());
}

QKArray<RewardDisplay> DropGroupTable::GetDropItemListByIdsStr(std::string_view groupIds) const {
    QKArray<RewardDisplay> list;
    for (int groupId : idList(groupIds))
        if (const DropGroupRow* group = objectByID(groupId)) list.pushBack(group->GetDropItemList());
    return list;
}

std::optional<RewardDisplay> DropGroupTable::GetShowDropItemByIdsStr(std::string_view groupIds) const {
    const auto list = GetDropItemListByIdsStr(groupIds);
    return list.empty() ? std::nullopt : std::optional<RewardDisplay>(*list.front());
}

void RewardConfigureRow::finish() { itemIds = idList(reward_conf); }

QKArray<RewardDisplay> RewardConfigureRow::getReward() const {
    QKArray<RewardDisplay> list;
    for (int itemId : itemIds)
        if (const RewardItemRow* item = RewardItemData().objectByID(itemId))
            if (auto shown = data::getReward({item->type, item->item_id, item->number}))
                list.pushBack(std::move(*shown));
    return list;
}

std::optional<QKArray<RewardDisplay>> RewardConfigureTable::GetRewardItemListById(int id) const {
    const RewardConfigureRow* row = objectByID(id);
    // Keeps an unknown id apart from a known configuration whose list comes out empty.
    if (!row) return std::nullopt;
    return row->getReward();
}

const DropTable& DropData() { return db().table<DropTable>(); }
const DropGroupTable& DropGroupData() { return db().table<DropGroupTable>(); }
const RewardConfigureTable& RewardConfigureData() { return db().table<RewardConfigureTable>(); }
const RewardItemTable& RewardItemData() { return db().table<RewardItemTable>(); }

}  // namespace nf::data
