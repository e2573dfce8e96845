/*
 * Draws the fund page for one selected tier and sends its buy and claim requests. Choosing a tab
 * or hearing the fund's update refills tabViewDataList_ from the manager; the head, the rows and
 * the buy handler then read that one list, its first row standing for the whole tier. The list
 * must therefore be replaced before anything is drawn from it. Buying and claiming change nothing
 * here: they send a request, and the page redraws when the update message comes.
 */
#include "game/features/events/Activity_jianghumoney.h"

#include <fmt/format.h>
#include <cmath>

#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;
using kit::part;

// With 0 the row's claim is locked and the buy button stays up; with 1 the row can be claimed once
// the level is reached. Any other value draws the row as claimed, and the head as bought.
constexpr int kNotBought = 0, kBought = 1;
constexpr float kAfterGap = 4;
// Indexed by tier - 1, as tiers count from 1, then by 0 for a plain tab or 1 for the selected one.
constexpr const char* kTabPictures[M::kFundTiers][2] = {
    {"ui_new/operatingactivities/tab_lptb.png", "ui_new/operatingactivities/tab_lptbh.png"},
    {"ui_new/operatingactivities/tab_jptb.png", "ui_new/operatingactivities/tab_jptbh.png"},
    {"ui_new/operatingactivities/tab_jiptb.png", "ui_new/operatingactivities/tab_jiptbh.png"},
};

model::MainPlayer& player() { return the<model::MainPlayer>(); }

std::string tabName(int tier) { return "btn_type" + std::to_string(tier); }

// Touch and grey go together here, so a button that looks dead also takes no tap.
void setInert(QKButton& button, bool inert) {
    button.setGrayEnabled(inert);
    button.setTouchEnabled(!inert);
}

/// Places a label's neighbour right after the label's text.
void placeAfter(const QKLabel& label, QKWidget& next) {
    // Uses the width the label has now, so the text must be set first. A label at x 100 with a
    // width of 60 puts its neighbour at 164.
    next.setPositionX(label.getPositionX() + label.getContentSize().width + kAfterGap);
}

}  // namespace

Activity_jianghumoney::Activity_jianghumoney(int activityId)
    : ActivityPage(std::string(kLayout)), activityId_(activityId) {
    setClassName("Activity_jianghumoney");
}

// The value is cut to an int before the test, so anything below 1 falls back to the default and
// the cap is at least 1.
int Activity_jianghumoney::levelCap() {
    const int cap = int(data::ConstantData().getValue("FundBuyLevel"));
    return cap > 0 ? cap : kDefaultLevelCap;
}

// The division is done in double, since an integer one would drop the remainder before the
// rounding up. 9999 gives "X9999", 10000 is counted as 1 ten-thousand and 10001 already as 2.
std::string Activity_jianghumoney::countText(std::int64_t number) {
    if (number <= 1) return "";
    if (number < std::int64_t(kTenThousand)) return "X" + std::to_string(number);
    return "X" + pageText("rewardItemcommmon_wan", std::int64_t(std::ceil(double(number) / kTenThousand)));
}

void Activity_jianghumoney::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    // Read once, so the page's text and the check in buyBtnClick use the same cap for as long as
    // the page lives.
    cap_ = levelCap();
    find<QKLabel>("txt_tips")->setText(data::text("Activity_jianghumoney_des"));
    find<QKLabel>("txt_time")->setText(data::text("Activity_jianghumoney_ExpiryDate"));
    find<QKLabel>("txt_content")->setText(pageText("Activity_jianghumoney_Content", cap_));
    for (int tier = 1; tier <= M::kFundTiers; ++tier)
        find<QKButton>(tabName(tier))->setTextureNormal(kTabPictures[tier - 1][0]);
    setTabPoints();
    // An index outside the tiers returns at once and leaves no tier chosen: the tabs stay plain
    // and the list unbuilt until a tab is tapped.
    drawSelectTabBtn(events().getFundDataActivityIndex());
}

void Activity_jianghumoney::registerEvents() {
    for (int tier = 1; tier <= M::kFundTiers; ++tier) onClick(tabName(tier), [this, tier] { drawSelectTabBtn(tier); });
    onClick("btn_buy", [this] { buyBtnClick(); });
    listen(M::MSG_ACTIVITY_FUND_DATA_UPDATE, [this] { onFundUpdate(); });
}

void Activity_jianghumoney::setTabPoints() {
    for (int tier = 1; tier <= M::kFundTiers; ++tier)
        setRedPoint(*find(tabName(tier)), events().getFundDataRedPointByType(tier), "fundDataRedPoint", {0, 0});
}

void Activity_jianghumoney::drawSelectTabBtn(int tier) {
    // currTabBtnIndex_ starts at 0, so the first valid tier always passes. The range test also
    // keeps the picture table from being read out of bounds.
    if (tier == currTabBtnIndex_ || tier < 1 || tier > M::kFundTiers) return;
    for (int k = 1; k <= M::kFundTiers; ++k)
        find<QKButton>(tabName(k))->setTextureNormal(kTabPictures[k - 1][k == tier ? 1 : 0]);
    // Set before the call below, because onFundUpdate loads the rows of this tier; set later, an
    // update raised by that call would still draw the tier just left.
    currTabBtnIndex_ = tier;
    // Re-evaluating the tier raises the fund's update, which this page hears once its events are bound.
    events().resetFundDataRedPointInVisible(tier);
    setRedPoint(*find(tabName(tier)), events().getFundDataRedPointByType(tier), "fundDataRedPoint", {0, 0});
    // Built at the first selection and kept for later ones, which just swap the data behind it.
    if (!list_)
        list_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                             {.rowGap = 6});
    // Replaced before the count is set, as fillRow looks its place up in this list.
    tabViewDataList_ = events().getfundDataByType(tier);
    drawTitleDetail();
    list_.setCount(int(tabViewDataList_.size()));
    list_.refresh();
    list_.scrollToIndex(0);
}

// Does nothing until a tier has been chosen. After that it keeps the tier, takes its rows afresh
// and goes back to the top; the points of all tabs are set again, not just the selected one's.
void Activity_jianghumoney::onFundUpdate() {
    if (!list_ || currTabBtnIndex_ == 0) return;
    tabViewDataList_ = events().getfundDataByType(currTabBtnIndex_);
    drawTitleDetail();
    list_.setCount(int(tabViewDataList_.size()));
    list_.refresh();
    list_.scrollToIndex(0);
    setTabPoints();
}

// Price, VIP level and return are taken from the tier's first row. With an empty list the head
// keeps what it showed before.
void Activity_jianghumoney::drawTitleDetail() {
    if (tabViewDataList_.empty()) return;
    const data::FundRow& first = *tabViewDataList_.front();
    auto* buy = find<QKButton>("btn_buy");
    const bool bought = events().fundStatus(first.id) != kNotBought;
    find("img_buy")->setVisible(bought);
    buy->setVisible(!bought);
    if (!bought) setInert(*buy, events().isBuyOtherFundData(currTabBtnIndex_));
    find<QKLabel>("txt_numb")->setText(std::to_string(first.price));
    auto* vip = find<QKLabel>("txt_vip");
    vip->setText(pageText("Activity_jianghumoney_vip_num", first.vip_level));
    auto* vipTier = find<QKLabel>("txt_tips1");
    vipTier->setText(std::string(data::textListAt("Activity_jianghumoney_vip_des", currTabBtnIndex_)));
    placeAfter(*vip, *vipTier);
    auto* back = find<QKLabel>("txt_num");
    back->setText(std::to_string(first.reward_multiple));
    placeAfter(*back, *find("img_bfb"));
}

void Activity_jianghumoney::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(tabViewDataList_.size())) return;
    const data::FundRow& fund = *tabViewDataList_[std::size_t(place)];
    part<QKLabel>(row, "txt_desc1")->setText(data::text("GameActivitiesManager_dengji"));
    part<QKLabel>(row, "txt_title")->setText(std::to_string(fund.return_level));
    for (const char* hidden : {"txt_desc2", "txt_maxwarning"})
        if (auto* w = part(row, hidden)) w->setVisible(false);
    const auto status = events().fundStatus(fund.id);
    auto* get = part<QKButton>(row, "btn_get");
    // A row the server left out has no status: it shows as claimed.
    const bool open = status == kNotBought || status == kBought;
    get->setVisible(open);
    part(row, "img_ylq")->setVisible(!open);
    // The claim is live with status 1 and the level reached: for a return level of 30 it is grey
    // at 29 and live at 30.
    if (open) setInert(*get, status == kNotBought || player().getLevel() < fund.return_level);
    const auto rewards = fund.getReward();
    std::vector<data::RewardDisplay> shown;
    if (rewards) shown.assign(rewards->begin(), rewards->end());
    fillRewardSlots(row, shown);
    // Counts are written for at most three slots, img_bg_1 to img_bg_3. A reward without a number
    // counts as 1, whose text is empty, so its label is hidden.
    for (std::size_t k = 0; k < shown.size() && k < 3; ++k)
        if (auto* count = part<QKLabel>(*part(row, "img_bg_" + std::to_string(k + 1)), "txt_num")) {
            const auto text = countText(shown[k].number.value_or(1));
            count->setText(text);
            count->setVisible(!text.empty());
        }
    // The rows keep their claims while the page's events are off: the centre only hides the page then.
    get->addZQListener(QKWIDGET_CLICK, [id = fund.id] {
        play_press();
        events().requestRewardFundDataEvent(id);
    });
}

// The checks run in order, level cap, VIP level, then sycee, and the first to fail ends the
// purchase. The cap itself still passes: with a cap of 40, level 40 may buy and level 41 gets the
// toast.
void Activity_jianghumoney::buyBtnClick() {
    if (tabViewDataList_.empty()) return;
    const data::FundRow& first = *tabViewDataList_.front();
    auto& me = player();
    if (me.getLevel() > cap_) {
        toastMessage(pageText("Activity_jianghumoney_Limit", cap_));
        return;
    }
    auto& common = the<connection::CommonManager>();
    if (me.getVipLevel() < first.vip_level) {
        // Confirming this dialog leads to the top-up screen; the purchase is not resumed
        // afterwards and needs a new tap.
        common.showOperateSureLayer([](auto&&...) { the<top_up::PayManager>().showPayLayer(); }, nullptr,
                                    {.uiconfig = std::string("common/NeedTpPayLayer"),
                                     .title = std::string(data::text("youli_text2")),
                                     .msg = pageText("common_todo_vip", first.vip_level)});
        return;
    }
    if (!me.isEnoughSycee(first.price, true)) return;
    // Copied out of the row, because the list may be replaced by an update while the dialog waits
    // for its answer.
    const int tier = first.type;
    // The request goes out from the confirm callback alone. A text that cannot be formatted with
    // the price leaves the message empty.
    common.showOperateSureLayer(
        [tier](auto&&...) { events().requestBuyFundDataEvent(tier); }, nullptr,
        {.title = std::string(data::text("common_tips")),
         .msg = data::stringUtils::format(data::textListAt("Activity_jianghumoney_Tips", tier), first.price)
                    .value_or("")});
}

}  // namespace nf::events
