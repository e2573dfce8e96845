/*
 * Sells one tier of an activity and then lets its rows be claimed. The state turns on bought_,
 * read from the record's shopType: at 0 the tiers can be browsed and rows have no buttons,
 * otherwise the tier and buy buttons are locked and rows show their claim state. showTier picks
 * the tier, drawList sorts its entries into entries_, and fillRow draws from there. A confirmed
 * purchase only sends a request; onProgress picks up the new shopType and unlocks the claims.
 */
#include "game/features/events/Activity_MoneyShop.h"

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/features/events/EventsShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;
using kit::part;

constexpr Color3 kBlack{0, 0, 0}, kShortRed{255, 0, 0};
constexpr int kClaimable = 2, kNotDue = 1, kRewardClaimed = 0;

std::string tierButton(int tier) { return "btn_type" + std::to_string(tier); }
std::string tierPicture(int tier, bool highlighted) {
    return "ui_new/operatingactivities/btnshop" + std::to_string(tier) + (highlighted ? "h.png" : ".png");
}

}  // namespace

Activity_MoneyShop::Activity_MoneyShop(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_MoneyShop");
}

// An entry's id is also its goal, and the goal is tested before the status. At a value of 300,
// goal 500 is not due whatever its status, and goal 300 is claimable with status 1 and claimed
// with status 0.
int Activity_MoneyShop::sortCode(const MoneyShopTier::Entry& entry, std::int64_t value) {
    if (entry.id > value) return kNotDue;
    return entry.status > 0 ? kClaimable : kRewardClaimed;
}

void Activity_MoneyShop::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    list_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
    for (int tier = 1; tier <= kTiers; ++tier) {
        onClick(tierButton(tier), [this, tier] {
            if (!bought_) showTier(tier);
        });
        // A tier the activity does not sell has no button.
        find(tierButton(tier))->setVisible(events().moneyShopTier(id_, tier) != nullptr);
    }
    const auto* record = events().getActivityInfo(id_);
    bought_ = record ? record->shopType : 0;
    showTier(bought_ ? bought_ : 1);
    // Has to follow the onClick loop, since binding makes a button touchable and would undo the
    // lock.
    setTierButtons();
}

void Activity_MoneyShop::registerEvents() {
    onClick("btn_buy", [this] { buy(); });
    listen(M::MSG_ACTIVITY_PROGRESS_UPDATE, [this] { onProgress(); });
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); });
}

void Activity_MoneyShop::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_MoneyShop::showTier(int tier) {
    if (tier == shown_) return;
    // Nothing is highlighted before the first call, so there is no button to set back then.
    if (highlighted_)
        part<QKButton>(*ui(), tierButton(highlighted_))->setTextureNormal(tierPicture(highlighted_, false));
    if (tier >= 1 && tier <= kTiers) {
        find<QKButton>(tierButton(tier))->setTextureNormal(tierPicture(tier, true));
        highlighted_ = tier;
    }
    shown_ = tier;
    drawList();
}

void Activity_MoneyShop::drawList() {
    // A tier that is not found shows a price of 0 and an empty list.
    const auto* tier = events().moneyShopTier(id_, shown_);
    price_ = tier ? tier->shopCost : 0;
    auto* cost = find<QKLabel>("txt_cost");
    cost->setText(std::to_string(price_));
    auto* player = Game::current().find<model::MainPlayer>();
    cost->setColor(player && price_ > player->getSycee() ? kShortRed : kBlack);
    const std::int64_t value = events().getActivityVaule(id_);
    QKArray<MoneyShopTier::Entry> sorted;
    if (tier)
        for (const auto& entry : tier->rewardData) sorted.pushBack(entry);
    // Claimable first, then not yet due, claimed last; equal codes by the goal.
    sorted.sort([value](const MoneyShopTier::Entry& a, const MoneyShopTier::Entry& b) {
        const int ca = sortCode(a, value), cb = sortCode(b, value);
        return ca != cb ? ca > cb : a.id < b.id;
    });
    // At a value of 300, a claimed goal 100, an unclaimed 200 and a goal 500 come out as 200, 500,
    // 100.
    entries_.assign(sorted.begin(), sorted.end());
    list_.setCount(int(entries_.size()));
}

void Activity_MoneyShop::setTierButtons() {
    for (int tier = 1; tier <= kTiers; ++tier) {
        auto* button = find<QKButton>(tierButton(tier));
        button->setTouchEnabled(!bought_);
        // The tier bought stays in colour although it can no longer be tapped.
        button->setGrayEnabled(bought_ && tier != bought_);
    }
}

void Activity_MoneyShop::refreshUI() {
    // showTier returns early for the tier already shown, so this is what brings new claim states
    // and a new balance into the list.
    drawList();
    const auto* record = events().getActivityInfo(id_);
    find<QKLabel>("txt_time")
        ->setText(record ? M::getDateString(record->beginTime, record->endTime, record->status) : "");
    find<QKLabel>("txt_content")->setText(record ? record->details : "");
    auto* buy = find<QKButton>("btn_buy");
    buy->setTouchEnabled(!bought_);
    buy->setGrayEnabled(bought_ != 0);
}

void Activity_MoneyShop::onProgress() {
    const auto* record = events().getActivityInfo(id_);
    bought_ = record ? record->shopType : 0;
    // Empty until buy() sets it to 0, so a purchase already there when the page opens raises no
    // toast. After buying tier 2 the values 0 and 2 differ once; storing 2 keeps later progress
    // messages quiet.
    if (CurShopType && *CurShopType != bought_) {
        // The purchase made here has come back in the progress.
        CurShopType = bought_;
        if (auto* view = loadingView()) view->hideLoading();
        toastMessage(pageText("activity_moneyshop_buy_suc", data::textListAt("activity_moneyshop_desc", bought_)));
    }
    showTier(bought_ ? bought_ : 1);
    setTierButtons();
    refreshUI();
}

void Activity_MoneyShop::buy() {
    CurShopType = 0;
    // Copied so the confirmation buys the tier and price it named, even if the page shows another
    // tier by then.
    const int tier = shown_, price = price_, id = id_;
    SureOptions options;
    options.msg = pageText("activity_moneyshop_buy_tips", price, data::textListAt("activity_moneyshop_desc", tier));
    the<connection::CommonManager>().showOperateSureLayer(
        [id, tier, price](const auto&) {
            // The balance is tested on confirmation, not at the tap, and before the loading view
            // goes up, which onProgress takes down.
            if (!the<model::MainPlayer>().isEnoughSycee(price, true)) return;
            if (auto* view = loadingView()) view->showLoading();
            events().sendMsgToBuyMoneyShop(id, tier);
        },
        nullptr, std::move(options));
}

void Activity_MoneyShop::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(entries_.size())) return;
    const auto entry = entries_[std::size_t(place)];
    part<QKLabel>(row, "txt_title")->setText(std::to_string(entry.id));
    fillRewardSlots(row, entry.reward);
    auto* button = part<QKButton>(row, "btn_get");
    auto* stamp = part(row, "img_ylq");
    // Bound before its state: binding makes a button touchable.
    const int id = id_, goal = entry.id;
    onClick(*button, [id, goal] { events().sendMsgToGetActivityReward(id, goal); });
    // The full preview state is set first, because a reused row may still carry another entry's
    // stamp or grey button.
    button->setVisible(false);
    button->setTouchEnabled(true);
    button->setGrayEnabled(false);
    stamp->setVisible(false);
    // Before a purchase the rows are a preview of the tier.
    if (bought_) {
        // A claimed row swaps its button for the stamp; one not yet due keeps a grey button that
        // takes no taps.
        const int code = sortCode(entry, events().getActivityVaule(id_));
        stamp->setVisible(code == kRewardClaimed);
        button->setVisible(code != kRewardClaimed);
        button->setTouchEnabled(code == kClaimable);
        button->setGrayEnabled(code != kClaimable);
    }
}

}  // namespace nf::events
