/*
 * Holds what the activity pages share: filling reward rows, showing claim state, rank and time,
 * and running a shop. Page helpers look up the manager's record at each call and show empty texts
 * when there is none. A purchase passes through two functions: startBuying checks the count and
 * the price and raises the loading veil, and the update listener set by bindBuyDialog lowers it
 * and closes the dialog. ShopPage copies its goods in initUI, binds rows, listeners and countdown
 * in registerEvents, and undoes the binding in removeEvents, so the same page can be bound again
 * later.
 */
#include "game/features/events/ActivityPage.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/DropRecord.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/Activity_scoreexchange.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

constexpr float kBuyDialogCloseArea = 100;
constexpr Color3 kRed{255, 0, 0}, kWhite{255, 255, 255};

// Without a player the balance counts as 0, so anything with a price is beyond it.
std::int64_t syceeHeld() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getSycee() : 0;
}

constexpr int kSlots = 3;
constexpr float kSlotScale = 0.9f;

}  // namespace

// The slot widget is made once per holder and found again by its name, so filling a row a second
// time adds no second child. With first = 2, reward 0 goes to img_bg_2 and reward 1 to img_bg_3;
// rewards beyond the last slot are not shown.
void fillRewardSlots(QKWidget& row, const std::vector<data::RewardDisplay>& rewards, int first) {
    for (int k = first; k <= kSlots; ++k) {
        QKWidget* holder = kit::part(row, "img_bg_" + std::to_string(k));
        if (!holder) continue;  // a row of one slot (the shops' goods)
        const int n = k - first;
        const bool has = n < int(rewards.size());
        holder->setVisible(has);
        if (!holder->getChildByName("reward")) {
            auto slot = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            slot->setName("reward");
            slot->setScale(kSlotScale);
            slot->setAnchorPoint({0, 0});
            holder->addChild(slot);
        }
        kit::loadIconNode(*dynamic_cast<QKWidget*>(holder->getChildByName("reward")),
                          has ? std::optional(rewards[std::size_t(n)]) : std::nullopt);
    }
}

std::vector<data::RewardDisplay> underscoreRewards(std::string_view text) {
    std::vector<data::RewardDisplay> out;
    if (text.empty()) return out;
    for (const auto& piece : text::split(text, "|").value_or(std::vector<std::string>{})) {
        const auto parts = text::split(piece, "_").value_or(std::vector<std::string>{});
        // In "1_20_5|2_7" the first piece gives kind 1, item 20, count 5; the second has only two
        // fields and is skipped.
        if (parts.size() < 3) continue;
        data::DropRecord drop;
        drop.type = std::atoi(parts[0].c_str());
        drop.itemId = std::atoi(parts[1].c_str());
        drop.number = std::atoll(parts[2].c_str());
        if (auto shown = data::getReward(drop)) out.push_back(*shown);
    }
    return out;
}

void showClaimState(QKWidget& row, int status, std::string_view name) {
    // Two statuses count as claimed: the entry's own, and the one for all online rewards taken.
    const bool claimed = status == Status_AllOnlineGot || status == Status_Got;
    auto* button = kit::part<QKButton>(row, name);
    button->setTouchEnabled(status == Status_CanGet);
    button->setGrayEnabled(status != Status_CanGet);
    button->setVisible(!claimed);
    kit::part(row, "img_ylq")->setVisible(claimed);
}

void showTimeAndDetails(BaseLayer& page, int activityId) {
    const auto* record = the<OperationActivitiesManager>().getActivityInfo(activityId);
    page.find<QKLabel>("txt_time")
        ->setText(record ? OperationActivitiesManager::getDateString(record->beginTime, record->endTime, record->status)
                         : "");
    page.find<QKLabel>("txt_content")->setText(record ? record->details : "");
}

void fillEntryRow(BaseLayer& page, QKWidget& row, int activityId, int position, const std::string& title,
                  const std::string& desc) {
    auto& events = the<OperationActivitiesManager>();
    const auto& entries = events.getActivityRewardList(activityId);
    // Positions start at 1. One outside the list leaves the row exactly as it was, so the caller
    // must not count on it being cleared.
    if (position < 1 || position > int(entries.size())) return;
    const auto& entry = entries[std::size_t(position - 1)];
    fillRewardSlots(row, entry.reward);
    kit::part<QKLabel>(row, "txt_title")->setText(title);
    kit::part<QKLabel>(row, "txt_desc1")->setText(desc);
    kit::part<QKLabel>(row, "txt_desc2")->setText("");
    kit::part(row, "panel_rewardnum")->setVisible(false);
    kit::part(row, "txt_maxwarning")->setVisible(false);
    // Bound before its state: binding makes a button touchable.
    page.onClick(*kit::part<QKButton>(row, "btn_get"), [activityId, position] {
        // The tap comes after this call has returned, so the handler holds plain numbers and not
        // the local references.
        the<OperationActivitiesManager>().sendMsgToGetActivityReward(activityId, position);
    });
    // The status is looked up by the entry's key, while the claim above is sent by position; the
    // two must not be swapped.
    showClaimState(row, events.getActivityRewardStatus(activityId, entry.key));
}

float descriptionExcess(const QKLabel& details) {
    constexpr float kRoom = 100;
    // A height of 140 gives 40; one of 80 is raised to 100 first and gives 0.
    return std::max(details.getContentSize().height, kRoom) - kRoom;
}

void showValueAndRank(BaseLayer& page, int activityId) {
    auto& events = the<OperationActivitiesManager>();
    const auto* record = events.getActivityInfo(activityId);
    page.find<QKLabel>("txt_jifen")->setText(record ? std::to_string(events.getActivityVaule(activityId)) : "");
    const auto rank = record ? record->rank : std::nullopt;
    auto* shown = page.find<QKLabel>("txt_paiming");
    // The rank has three cases: unset shows an empty rank, 0 hides it in favour of the not-ranked
    // label, and any other number is shown as it is.
    shown->setVisible(!rank || *rank != 0);
    shown->setText(rank ? std::to_string(*rank) : "");
    page.find("txt_weirubang")->setVisible(rank && *rank == 0);
}

bool showBandHolder(BaseLayer& page, QKWidget& row, int activityId, const std::string& headLine,
                    const ScoreBand& band) {
    const auto* record = the<OperationActivitiesManager>().getActivityInfo(activityId);
    // The holder's name and server are the server's texts: values in the line, never its format.
    kit::part<QKLabel>(row, "txt_username")->setText(band.userName.empty() ? "" : headLine);
    auto* server = kit::part<QKLabel>(row, "txt_server");
    const bool withServer = record && record->multiSever && !band.serverName.empty();
    server->setVisible(withServer);
    if (withServer) server->setText(pageText("activity_server_name", band.serverName));
    auto* extra = kit::part<QKButton>(row, "btn_extraReward");
    extra->setVisible(band.extraStatus != 0);
    // Rewards and number are copied into the handler, because the band is only borrowed for this
    // call.
    page.onClick(*extra,
                 [rewards = band.extraReward, number = band.extraStatus] { ExtraReward::open(rewards, number); });
    return withServer;
}

// --- the shops' countdown ------------------------------------------------------------------------------------------

ShopCountdown::ShopCountdown(BaseLayer& owner, QKLabel* label, int activityId)
    : label_(label), activityId_(activityId), count_(owner, label) {}

void ShopCountdown::start() {
    // Stopped first, so that a call during a running count, or from a finished one, does not leave
    // an old count behind on any of the early returns.
    count_.stop();
    auto& events = the<OperationActivitiesManager>();
    const auto* record = events.getActivityInfo(activityId_);
    if (!record || !record->endTime) {
        if (label_) label_->setText("");
        return;
    }
    const auto left = *record->endTime - static_cast<std::int64_t>(data::GetGameTime());
    if (left <= 0) {
        if (label_) label_->setText(data::clockText(0));
        // No new count starts on this path, which ends the chain of restarts that the callback
        // below would otherwise continue.
        events.closeAllForTimeout();
        return;
    }
    // At zero the count starts again from the clock: the end is passed then, or a tick was lost.
    count_.start(left, [this] { start(); });
}

void bindBuyDialog(BaseLayer& dialog, const Event<>& update, std::function<bool()> closeAfterBuy,
                   std::function<void()> buy, std::function<void()> redraw) {
    ADD_ALERT_CLOSE_LISTENER(dialog, *dialog.find("btn_close"));
    dialog.find("btn_close")->setClickAreaLength(kBuyDialogCloseArea);
    dialog.onClick("btn_buy", std::move(buy));
    // The listener keeps a reference to the dialog and owns both callbacks. An update that does
    // not follow the dialog's own purchase only leads to a redraw.
    dialog.listen(update, [&dialog, closeAfterBuy = std::move(closeAfterBuy), redraw = std::move(redraw)] {
        // Asked just once per update, because a true answer uses up the flag.
        if (closeAfterBuy()) {
            if (auto* view = loadingView()) view->hideLoading();
            the<AlertManager>().closeGivenOrTop(&dialog);
            // The dialog has been closed by now, so it must not be redrawn.
            return;
        }
        redraw();
    });
}

void showBuyTotal(BaseLayer& dialog, int stock, int count, int price) {
    auto* total = dialog.find<QKLabel>("img_newprice_bg.txt_price");
    auto* buyButton = dialog.find<QKButton>("btn_buy");
    const auto usable = [](QKButton& button, bool on) {
        button.setTouchEnabled(on);
        button.setGrayEnabled(!on);
    };
    const bool any = stock > 0;
    // Widened before multiplying: 50000 units at 50000 each make 2500000000, more than an int
    // holds.
    const std::int64_t cost = any ? std::int64_t(price) * count : 0;
    total->setText(std::to_string(cost));
    total->setColor(!any || cost > syceeHeld() ? kRed : kWhite);
    // Only the stock decides whether the button takes taps. With too little sycee it stays active,
    // and startBuying answers the tap with a toast.
    usable(*buyButton, any);
    kit::addBtnWaterEffect(*buyButton, any);
    // The count buttons are only switched off here; with stock left, their state is up to the
    // caller.
    if (!any)
        for (const char* b : {"btn_add", "btn_reduce"}) usable(*dialog.find<QKButton>(b), false);
}

// A true result means the veil is already up, so the caller has to send the purchase; the update
// that follows is what lowers the veil again. Both refusals return before the veil is touched.
bool startBuying(int count, int price) {
    if (count < 1) {
        toastMessage(data::text("AdventureShop_text1"));
        return false;
    }
    if (std::int64_t(price) * count > syceeHeld()) {
        toastMessage(data::text("common_your_yuanbao"));
        return false;
    }
    if (auto* view = loadingView()) view->showLoading();
    return true;
}

ShopPage::ShopPage(std::string layout, int activityId) : ActivityPage(std::move(layout)), id_(activityId) {}

// Defined here because the header only declares ActivityRewardEntry, and destroying goods_ needs
// the complete type.
ShopPage::~ShopPage() = default;

void ShopPage::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    // Copied before the rows are built, since their fill callback reads goods_ by index.
    goods_ = the<OperationActivitiesManager>().getRewardItemByActivityType(id_);
    rows_ = kit::RowList(*find("Panel_cell"), *find("img_allbg"),
                         [this](QKWidget& row, int i) {
                             if (i >= 0 && i < int(goods_.size())) fillRow(row, goods_[std::size_t(i)]);
                         },
                         {.rowGap = 6});
    countdown_ = ShopCountdown(*this, find<QKLabel>("txt_shengyunumber"), id_);
}

void ShopPage::registerEvents() {
    // Without this guard a second call would run bindPage again and add its listeners twice.
    if (registered_) return;
    registered_ = true;
    rows_.setCount(int(goods_.size()));
    rows_.scrollToIndex(0);
    bindPage();
    countdown_.start();
}

void ShopPage::removeEvents() {
    countdown_.stop();
    // Cleared so that the next registerEvents binds the page again instead of returning at once.
    registered_ = false;
    ActivityPage::removeEvents();
}

// The goods are replaced before the count is set, so rows are filled from the new list. Unlike
// registerEvents, this does not scroll back to the top.
void ShopPage::reloadGoods() {
    goods_ = the<OperationActivitiesManager>().getRewardItemByActivityType(id_);
    rows_.setCount(int(goods_.size()));
}

}  // namespace nf::events
