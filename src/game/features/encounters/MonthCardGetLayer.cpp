/*
 * Draws the claim state of the contract card from the record QiyuManager holds and sends the claim
 * when the button is tapped. redraw() recomputes everything from the current time, and it runs
 * again after a successful claim and on each card update.
 */
#include "game/features/encounters/MonthCardGetLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {
ScreenRegistration<MonthCardGetLayer> monthCardGetLayerRegistration{std::string(QiyuManager::kMonthCardGetLayer)};
constexpr std::int64_t kMs = 1000;
}  // namespace

MonthCardGetLayer::MonthCardGetLayer() : BaseLayer(std::string(kLayout)) { setClassName("MonthCardGetLayer"); }

// Compares day numbers, not elapsed hours, so the claim renews at the day change. With today 100
// and an end day of 103, 2 days are left, as neither today nor the end day counts; an end day of
// 100 gives -1, raised to 0. A last claim on day 100 or later means claimed.
ContractDays MonthCardGetLayer::daysOf(std::int64_t nowSeconds, std::int64_t endTimeMs,
                                       std::int64_t lastGotRewardTimeMs) {
    const std::int64_t today = top_up::serverDay(nowSeconds);
    const std::int64_t lastDay = top_up::serverDay(lastGotRewardTimeMs / kMs);
    const std::int64_t endDay = top_up::serverDay(endTimeMs / kMs);
    return {today <= lastDay, std::max<std::int64_t>(0, endDay - today - 1)};
}

void MonthCardGetLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    redraw();
}

void MonthCardGetLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_get", [this] { claim(); });
    listen(QiyuManager::GetMonthCardPrize, [this] {
        play_chongzhichenggong();
        toastMessage(data::text("monthCard_text1"));
        redraw();
    });
    listen(QiyuManager::monthCardUpdate, [this] { redraw(); });
    redraw();  // binding the claim made it touchable
}

void MonthCardGetLayer::redraw() {
    const ContractRecord& card = the<QiyuManager>().ContractInfo();
    // The clock is in seconds with a possible fraction, while the card's times are in
    // milliseconds; daysOf() brings them to one unit.
    const auto now = std::int64_t(std::floor(the<model::MainPlayer>().getNowtime()));
    const ContractDays days = daysOf(now, card.endTime, card.lastGotRewardTime);
    getReward_ = days.claimed;
    find<QKLabel>("txt_num")->setText(std::to_string(days.left));
    find<QKLabel>("txt_wenben1")->setText(data::text(getReward_ ? "monthCard_text2" : "monthCard_text3"));
    auto* get = find<QKButton>("btn_get");
    get->setTouchEnabled(!getReward_);
    get->setGrayEnabled(getReward_);
}

void MonthCardGetLayer::claim() {
    // Repeats the check behind the disabled button, using the state of the last redraw.
    if (getReward_) return (void)toastMessage(data::text("monthCartGet_already"));
    the<QiyuManager>().GetContractPrize();
}

}  // namespace nf::encounters
