// The fund: which rows of the fund table the player bought and claimed, one red point per tier (a row bought and
// reached, or the invitation to buy while nothing is bought), and the buy and claim requests.
#include <fmt/format.h>

#include "framework/core/QKArray.h"
#include "game/common/ToastMessage.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "messages/events.h"

namespace nf::events {
namespace {

// The states a fund row passes through, in this order. A row the server did not mention has none
// of them, which fundStatus reports as an empty optional.
constexpr int kFundNotBought = 0, kFundBought = 1, kFundClaimed = 2;
// The tier whose red point invites the player to buy while every row of the table is reported as
// not bought.
constexpr int kInvitedTier = 3;

// Gives 0 when no game or player exists yet, so rows that need level 1 or more do not count as
// reached.
int playerLevel() {
    auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    return player ? player->getLevel() : 0;
}

// Guards the index into fundRedPoint_, where tier t sits at t - 1.
bool validTier(int tier) { return tier >= 1 && tier <= OperationActivitiesManager::kFundTiers; }

}  // namespace

// An empty result differs from kFundNotBought, and fundDataEvent relies on that difference when it
// looks for bought rows.
std::optional<int> OperationActivitiesManager::fundStatus(int fundId) const {
    const auto it = fundStatus_.find(fundId);
    if (it == fundStatus_.end()) return std::nullopt;
    return it->second;
}

void OperationActivitiesManager::fundDataEvent(const s2c::FUND_DATA& message) {
    // The message replaces the whole state, so rows it no longer names lose their status.
    fundStatus_.clear();
    // An entry without an id is dropped; one without a status is kept as not bought.
    for (const auto& info : message.fundInfo.value_or(std::vector<s2c::FundInfo>{}))
        if (info.fundId) fundStatus_[*info.fundId] = info.status.value_or(kFundNotBought);
    for (bool& lit : fundRedPoint_) lit = false;
    bool anyBought = false;
    const int level = playerLevel();
    for (const auto& row : data::FundData()) {
        const auto status = fundStatus(row.id);
        // Comparing an empty optional with a number gives unequal, so an unmentioned row never
        // lights a point here. A bought row with return level 30 lights its tier at player level
        // 30, not at 29.
        if (status == kFundBought && row.return_level <= level && validTier(row.type))
            fundRedPoint_[row.type - 1] = true;
        // A row the message left out counts as bought: it is not 0.
        if (status != kFundNotBought) anyBought = true;
    }
    if (!anyBought) fundRedPoint_[kInvitedTier - 1] = true;
}

std::vector<const data::FundRow*> OperationActivitiesManager::getfundDataByType(int tier) const {
    QKArray<const data::FundRow*> rows;
    for (const auto& row : data::FundData())
        if (row.type == tier) rows.pushBack(&row);
    // Claimed last, then by id: a strict order even for rows without a status.
    rows.sort([this](const data::FundRow* a, const data::FundRow* b) {
        // With row 1 claimed, row 2 bought and row 3 claimed, the order is 2, 1, 3.
        const bool ca = fundStatus(a->id) == kFundClaimed, cb = fundStatus(b->id) == kFundClaimed;
        if (ca != cb) return cb;
        return a->id < b->id;
    });
    return {rows.begin(), rows.end()};
}

void OperationActivitiesManager::requestBuyFundDataEvent(int tier) {
    showLoading();
    // The handler of the answer reads nothing from it, so the tier is kept here until
    // buyFundDataEvent uses it.
    buyFundTier_ = tier;
    send(c2s::BUY_FUND_REQUEST{tier});
}

void OperationActivitiesManager::requestRewardFundDataEvent(int fundId) {
    showLoading();
    // Kept for the same reason, for rewardFundDataEvent to mark the right row as claimed.
    rewardFundId_ = fundId;
    send(c2s::REWARD_FUND_REQUEST{fundId});
}

bool OperationActivitiesManager::getFundDataRedPointForMenuLayer() const {
    for (const bool lit : fundRedPoint_)
        if (lit) return true;
    return false;
}

bool OperationActivitiesManager::getFundDataRedPointByType(int tier) const {
    return validTier(tier) && fundRedPoint_[tier - 1];
}

// Works one tier's point out afresh from bought and reached rows alone; the invitation is lit only
// by fundDataEvent. The message goes out even for a tier outside the range, where no point
// changes.
void OperationActivitiesManager::resetFundDataRedPointInVisible(int tier) {
    if (validTier(tier)) {
        bool lit = false;
        const int level = playerLevel();
        for (const auto& row : data::FundData())
            if (row.type == tier && fundStatus(row.id) == kFundBought && row.return_level <= level) lit = true;
        fundRedPoint_[tier - 1] = lit;
    }
    dispatch(MSG_ACTIVITY_FUND_DATA_UPDATE);
}

bool OperationActivitiesManager::isBuyOtherFundData(int tier) const {
    // Looks for rows in the bought state, so a tier whose rows are all claimed does not count.
    for (const auto& row : data::FundData())
        if (row.type != tier && fundStatus(row.id) == kFundBought) return true;
    return false;
}

// Gives the tier of the first table row still in the bought state, or tier 1 when there is none.
int OperationActivitiesManager::getFundDataActivityIndex() const {
    for (const auto& row : data::FundData())
        if (fundStatus(row.id) == kFundBought) return row.type;
    return 1;
}

void OperationActivitiesManager::buyFundDataEvent(const s2c::BUY_FUND_RESPONSE&) {
    hideLoading();
    // Every row of the tier becomes bought at once. Without a remembered tier no status changes,
    // though the toast and the messages still go out.
    if (buyFundTier_)
        for (const auto& row : data::FundData())
            if (row.type == *buyFundTier_) fundStatus_[row.id] = kFundBought;
    buyFundTier_.reset();
    toastMessage(data::text("Activity_jianghumoney_Buy_Success"));
    // Must follow the new statuses, from which the points are worked out.
    for (int tier = 1; tier <= kFundTiers; ++tier) resetFundDataRedPointInVisible(tier);
    dispatch(MSG_ACTIVITY_FUND_DATA_UPDATE);
}

void OperationActivitiesManager::rewardFundDataEvent(const s2c::REWARD_FUND_RESPONSE&) {
    hideLoading();
    // The claimed row leaves the bought state, so the points worked out below no longer count it.
    if (rewardFundId_) fundStatus_[*rewardFundId_] = kFundClaimed;
    rewardFundId_.reset();
    for (int tier = 1; tier <= kFundTiers; ++tier) resetFundDataRedPointInVisible(tier);
    dispatch(MSG_ACTIVITY_FUND_DATA_UPDATE);
}

}  // namespace nf::events
