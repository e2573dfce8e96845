/*
 * Turns the server's raw reward entries into display records, one per entry and in the same order,
 * and hands them to the common reward popup.
 */
#include "game/features/encounters/RewardListMessageJiSi.h"

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/ResourceUtil.h"

namespace nf::encounters {
namespace {
ScreenRegistration<RewardListMessageJiSi> rewardListMessageJiSiRegistration{std::string(RewardListMessageJiSi::kPath)};
}  // namespace

data::RewardDisplay RewardListMessageJiSi::displayOf(const JiSiReward& entry) {
    const int goods = int(data::EnumDropType::GOODS);
    // The item table is asked first, whatever entry.type says; if getReward gives nothing for the
    // goods, the lookup by the entry's own type follows.
    if (data::ItemData().objectByID(entry.id)) {
        if (auto shown = data::getReward(data::DropRecord{goods, entry.id, entry.number})) return *shown;
    }
    // A failed lookup leaves a default record, so type, count and icon are set from the entry
    // either way.
    data::RewardDisplay shown =
        data::getReward(data::DropRecord{entry.type, entry.id, entry.number}).value_or(data::RewardDisplay{});
    shown.type = entry.type;
    shown.number = entry.number;
    shown.path = data::GetResourceIcon(entry.type);
    shown.itemid.reset();
    return shown;
}

void RewardListMessageJiSi::loadData(const std::vector<JiSiReward>& entries, bool showCount) {
    QKArray<data::RewardDisplay> rewards;
    for (const auto& entry : entries) rewards.push(displayOf(entry));
    RewardListMessage::loadData(rewards, showCount);
}

}  // namespace nf::encounters
