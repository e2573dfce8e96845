/*
 * Answers whether a VIP level's limits leave the player another use, and tells them by a toast
 * when they do not. The limits come from the VIP table and the counts from the caller or the
 * player's record.
 */
#include "game/features/top_up/VipRuleManager.h"

#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/model/MainPlayer.h"

namespace nf::top_up {

int VipRuleManager::allowedUses(int code, int vipLevel) {
    const auto* row = data::VipData().getVipItemByTypeAndVip(code, vipLevel);
    // A level without a row for the code is allowed no uses.
    return row ? static_cast<int>(row->benefit_value) : 0;
}

bool VipRuleManager::showUsedGoldTimeLayer(int used, int code, std::string_view /*title*/) {
    const int vip = the<model::MainPlayer>().getVipLevel();
    // With 3 uses allowed, a count of 2 passes silently and a count of 3 is refused. The toast
    // then names the next level that allows more, or says that the uses are gone when there is
    // none.
    if (used < allowedUses(code, vip)) return true;
    if (const auto* next = data::VipData().getVipNextAddValueVip(code, vip))
        toastMessage(data::stringUtils::format(data::text("VipRuleManager_next_vip"), next->vip_level).value_or(""));
    else
        toastMessage(data::text("VipRuleManager_used_up"));
    return false;
}

void VipRuleManager::showReplyLayer(data::EnumRecoverableResType counter, bool asked) {
    the<connection::CommonManager>().showReplyLayer(counter, asked);
}

bool VipRuleManager::showMineTimesLayer() {
    const auto* record = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::MINE);
    // Without a record the answer is no.
    return record && record->dailyBuyTimes < record->dailyMaxBuyTimes;
}

int VipRuleManager::getFriendNum() const { return static_cast<int>(data::ConstantData().getValue("Friend.Max.Num")); }

}  // namespace nf::top_up
