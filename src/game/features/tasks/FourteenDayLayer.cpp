/*
 * Shows the gifts for cumulative login days in fixed slots under a progress bar, and the gift of
 * each single day in a horizontal list. SevenDaysManager owns the data, and refresh reads it anew
 * on every show and on every UPDATETASK. A gift's state drives both views: 0 cannot be claimed
 * yet, 1 can be claimed now and 2 has been taken. Claims from either view go through claim, which
 * sends a request and leaves the redraw to the next update.
 */
#include "game/features/tasks/FourteenDayLayer.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::tasks {
namespace {

ScreenRegistration<FourteenDayLayer> fourteenDayLayerRegistration{std::string(SevenDaysManager::kGiftLayer)};

constexpr float kPieceScale = 1.011f, kScrollSeconds = 0.1f;
constexpr float kMaxScrollCells = 10, kMaxScrollExtra = 85;
constexpr std::string_view kToday = "ui_new/sevendays/img_di2.png", kOtherDay = "ui_new/sevendays/img_di1.png";

using kit::part;

// Slots and day cells share these child names, so one function fills both. Without a reward the
// picture and number are cleared, while a reward lacking a number shows 0.
void showReward(QKWidget& holder, const std::optional<data::RewardDisplay>& reward, std::string frame) {
    part<QKImage>(holder, "bg_icon")->setTexture(std::move(frame));
    part<QKImage>(holder, "img_icon")->setTexture(reward && reward->path ? *reward->path : std::string());
    part<QKLabel>(holder, "txt_num")->setText(reward ? std::to_string(reward->number.value_or(0)) : std::string());
    kit::addPieceImg(*part(holder, "bg_icon"), reward ? std::optional(kit::MarkedGoods(*reward)) : std::nullopt,
                     std::nullopt, kPieceScale);
}

}  // namespace

FourteenDayLayer::FourteenDayLayer() : BaseLayer(std::string(kLayout)) { setClassName("FourteenDayLayer"); }

void FourteenDayLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLoadingBar>("load_bar")->setDirection(LoadingBarDirection::Left);
    find<QKLoadingBar>("load_bar")->setPercent(0);
    // Kept because refresh turns a day number into a scroll distance with it.
    cellWidth_ = find("img_zc")->getSize().width;
    days_ = kit::RowList(*find("panel_jiangli"), *find("img_zc"), [this](QKWidget& cell, int i) { fillCell(cell, i); },
                         {.direction = ScrollDirection::Horizontal});
}

void FourteenDayLayer::registerEvents() {
    onClick("btn_close", [this] {
        // The red points elsewhere are told to update as the panel closes, when claims made here
        // may have changed them.
        the<Director>().dispatch(SevenDaysManager::UpdateRedPoint);
        the<AlertManager>().closeLayer(*this);
    });
    listen(SevenDaysManager::UPDATETASK, [this](int) { refresh(); });
}

void FourteenDayLayer::onShow() {
    BaseLayer::onShow();
    refresh();
}

void FourteenDayLayer::removeUI() {
    // The list is released before the base class removes the widgets it was built on.
    days_ = {};
    BaseLayer::removeUI();
}

void FourteenDayLayer::refresh() {
    auto& manager = the<SevenDaysManager>();
    const auto [days, loginGifts] = manager.get14DaysLeiJiInfo();
    const auto gifts = manager.get14DaysJiangliInfo();
    // Converting to double before dividing keeps the fraction; a whole-number division would give
    // 0 for every count below TotleDays.
    find<QKLoadingBar>("load_bar")->setPercent(float(double(days) / TotleDays * 100));
    find<QKLabel>("panel_count.txt_num")->setText(std::to_string(days));
    // A goal table with fewer cumulative gifts than slots leaves the rest of the slots empty and out of sight.
    for (int i = 0; i < JiangLiMuBiao; ++i) {
        const bool present = i < int(loginGifts.size());
        find("panel_item" + std::to_string(i + 1))->setVisible(present);
        if (present) fillSlot(i, loginGifts[std::size_t(i)]);
    }
    days_.setCount(TotleDays);
    // The list is positioned once for this screen object. Later refreshes, such as the one after a
    // claim, leave it where the player has scrolled.
    if (scrolled_) return;
    scrolled_ = true;
    if (auto day = manager.currOpenServerDayS(); day && days_.view()) {
        // The list opens on the current day, or on an earlier day whose gift still waits, so that no claim is left
        // out of sight to the left.
        for (const auto& [giftDay, gift] : gifts)
            if (gift.state == 1 && giftDay < *day) {
                // The loop stops at the first claimable gift before the current day, which is the
                // earliest one as long as the gifts run in day order.
                day = giftDay;
                break;
            }
        // Day 1 needs no shift, hence the minus one, and the cap stops the list from running past
        // its end. With cells 100 wide, day 5 gives 400, and day 14 gives 1085 instead of 1300.
        const float x = std::min(cellWidth_ * float(*day - 1), cellWidth_* kMaxScrollCells + kMaxScrollExtra);
        days_.view()->setContentOffset({-x, 0}, kScrollSeconds);
    }
}

void FourteenDayLayer::fillSlot(int index, const SevenDaysGift& gift) {
    auto* slot = find("panel_item" + std::to_string(index + 1));
    showReward(*slot, gift.itemInfo,
               data::GetColorIconByQuality(gift.itemInfo ? gift.itemInfo->quality.value_or(1) : 1));
    part(*slot, "img_hei")->setVisible(gift.state == 2);
    // Each slot says the days it asks for, and one that can be claimed now wears the red point of a claim.
    part<QKLabel>(*slot, "txt_need")
        ->setText(data::stringUtils::format(data::text("time_day_txt"), gift.need).value_or(""));
    setRedPoint(*slot, gift.state == 1);
    // The listener keeps its own copy of the gift, because the list it came from ends with
    // refresh. The click therefore judges the state as last drawn.
    onClick(*part(*slot, "bg_icon"), [gift] { claim(gift); });
}

void FourteenDayLayer::fillCell(QKWidget& cell, int index) {
    auto& manager = the<SevenDaysManager>();
    // Read again here rather than handed over by refresh, because the list calls this function for
    // its cells on its own. Index 0 stands for day 1.
    const auto gifts = manager.get14DaysJiangliInfo();
    const auto it = gifts.find(index + 1);
    if (it == gifts.end()) return;  // a day without its gift leaves the cell as it was
    const SevenDaysGift& gift = it->second;
    // If the manager has no current day the comparison is false, and the cell gets the ordinary
    // background.
    part<QKImage>(cell, "img_bg")
        ->setTexture(std::string(manager.currOpenServerDayS() == gift.day ? kToday : kOtherDay));
    // All four state marks are hidden first, so a cell drawn again does not keep the mark of its
    // former state.
    for (std::string_view name : {"img_hui", "btn_lingqu", "img_ylq", "btn_get"}) part(cell, name)->setVisible(false);
    if (gift.state == 0) {
        part(cell, "img_hui")->setVisible(true);
        part(cell, "btn_get")->setVisible(true);
        // The button is only a picture of the coming claim here, so it takes no touches.
        part(cell, "btn_get")->setTouchEnabled(false);
    } else if (gift.state == 1) {
        part(cell, "btn_lingqu")->setVisible(true);
        onClick(*part(cell, "btn_lingqu"), [gift] { claim(gift); });
    } else {
        part(cell, "img_ylq")->setVisible(true);
    }
    part<QKLabel>(cell, "txt_day")->setText(gift.title);
    showReward(cell, gift.itemInfo,
               data::GetColorIconByQuality_118(gift.itemInfo ? gift.itemInfo->quality.value_or(1) : 1));
    // The tip is bound only when there is a reward to describe, and the reward is copied since the
    // gifts read above are local.
    if (gift.itemInfo)
        onClick(*part(cell, "bg_icon"),
                [reward = *gift.itemInfo] { ShowItemTipLayer(reward.itemid, reward.type.value_or(0)); });
}

void FourteenDayLayer::claim(const SevenDaysGift& gift) {
    // Slots bind this for every state, so taps on a gift that is not ready or already taken end in
    // a message. Day cells bind it only for state 1.
    if (gift.state == 0) return (void)toastMessage(data::text("CollectRoleCell_Condition_Fail"));
    if (gift.state == 2) return (void)toastMessage(data::text("common_get_award"));
    the<SevenDaysManager>().getSevenDaysReward(gift.id);
}

}  // namespace nf::tasks
