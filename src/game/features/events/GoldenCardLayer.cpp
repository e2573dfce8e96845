/*
 * Draws the gold card's popup from the record GoldenCardManager holds, without keeping a copy of
 * the card. Showing the screen and the manager's RefreshLayer event both end in refreshUI, which
 * picks the sale or the bought view and starts or stops the single countdown timer to match. The
 * arena rank arrives by its own event and waits in qhpRank_ until claimText works out the amounts.
 * A claim first opens a confirm box, whose callback has the manager send the request.
 */
#include "game/features/events/GoldenCardLayer.h"

#include <cmath>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/RewardSlot.h"
#include "game/connection/CommonManager.h"
#include "game/data/GoldenCardTerms.h"
#include "game/data/QualityColours.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

ScreenRegistration<GoldenCardLayer> goldenCardLayerRegistration{std::string(GoldenCardLayer::kPath)};

GoldenCardManager& cards() { return the<GoldenCardManager>(); }

// A format that gives no value ends as an empty string, so callers always have a text to set.
std::string fill(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

std::string qualityColour(std::optional<int> quality) {
    return data::qualityRichColour(quality.value_or(0), "#333333");
}

/// The sales window's end: the first gold-card activity's, or none.
std::optional<std::int64_t> salesEnd() {
    const auto* sales =
        the<OperationActivitiesManager>().getActivityInfoByType(OperationActivitiesManager::Type_GoldenCard);
    return sales ? sales->endTime : std::nullopt;
}

}  // namespace

GoldenCardLayer::GoldenCardLayer() : BaseLayer(std::string(kLayout)) { setClassName("GoldenCardLayer"); }

// With 2.5 days to the end the ceiling is 3: the result is 3 while today's reward still waits and
// 2 once it is claimed. Both times are in seconds.
int GoldenCardLayer::daysLeft(double endSeconds, double now, bool claimable) {
    const int days = int(std::ceil((endSeconds - now) / data::kSecondsPerDay));
    return claimable ? days : days - 1;
}

void GoldenCardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    countdown_ = find<QKLabel>("txt_num");
}

void GoldenCardLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    onClick("btn_xiang", [] { cards().showRuleLayer(); });
    // The purchase needs the card record for its commodity id; without one the tap does nothing.
    onClick("btn_goumai", [] {
        if (const auto& card = cards().getGoldenCardInfo()) the<top_up::PayManager>().pay(card->commodityId, 0);
    });
    onClick("btn_lingqu", [this] { claim(); });
    listen(GoldenCardManager::RefreshLayer, [this] { refreshUI(); });
    // The event serves only as a signal: its payload is left unread and the rank is asked from the
    // arena manager.
    listen(arena::ArenaManager::updateHomeInfoEvent, [this](const arena::ArenaHomeInfo&) {
        qhpRank_ = data::golden_card::qhpRank(
            askFeature<arena::ArenaManager>(std::optional<int>{}, [](auto& arena) { return arena.getMyRank(); }));
    });
}

void GoldenCardLayer::removeEvents() {
    BaseLayer::removeEvents();  // the scope ends the countdown with the listeners
    // The id must be forgotten too: refreshUI starts a countdown only when timer_ is empty, so a
    // stale id would leave the label frozen when the screen comes back.
    timer_.reset();
}

void GoldenCardLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void GoldenCardLayer::refreshUI() {
    const auto& card = cards().getGoldenCardInfo();
    const auto rows = data::RechargeRows();
    const auto* row = card ? rows.objectByID(card->commodityId) : nullptr;
    // Asks for fresh arena data on each redraw. Until the updateHomeInfoEvent listener runs,
    // qhpRank_ keeps its earlier value, 0 at first.
    if (auto* arena = Game::current().find<arena::ArenaManager>()) arena->updateHomeInfo();
    // A record alone does not mean a purchase: an absent end and an end of 0 both select the sale
    // view.
    const bool bought = card && card->endTime.value_or(0) != 0;
    // Without a card record there are no terms to show and nothing to buy.
    find("btn_goumai")->setVisible(card && !bought);
    find("txt_price")->setVisible(card && !bought);
    countdown_->setVisible(card && !bought);
    find("btn_lingqu")->setVisible(bought);
    find("img_huise")->setVisible(bought);
    find("txt_dq")->setVisible(bought);
    if (row) find<QKLabel>("txt_price")->setText(fill("GoldenCard_price", row->price));
    find<QKLabel>("txt_yb")->setText(row ? fill("GoldenCard_tip5", row->sycee) : "");
    if (card && !bought) {
        // Refreshes can come many times while the sale view is up, so a running timer is kept
        // rather than doubled. The direct call below fills the label at once instead of after the
        // first tick.
        if (!timer_) timer_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { refreshCountdown(); });
        refreshCountdown();
    } else if (timer_) {
        the<Director>().removeTimer(*timer_);
        timer_.reset();
    }
    if (bought) {
        // The same test that drives the town's red point decides whether the claim button can be
        // tapped, and it feeds daysLeft below.
        const bool claimable = cards().isRedPoint();
        auto* button = find<QKButton>("btn_lingqu");
        button->setTouchEnabled(claimable);
        button->setTextureNormal(claimable ? "ui_new/qiyu/yk_lingqu.png" : "ui_new/pay/btn_lingqu2.png");
        // The card's end is in milliseconds while daysLeft and the game clock use seconds, hence
        // the division.
        find<QKLabel>("txt_dq")->setText(
            fill("GoldenCard_tip4", daysLeft(double(*card->endTime) / kMs, data::GetGameTime(), claimable)));
    }
    for (int n = 1; n <= maxType; ++n) {
        const std::string k = std::to_string(n);
        // The server may send fewer than three terms; a slot without one hides both its frame and
        // its ratio. A term without a displayable item hides the frame alone and still shows its
        // ratio.
        const auto* term = card && n <= int(card->rewardInfo.size()) ? &card->rewardInfo[std::size_t(n - 1)] : nullptr;
        const auto shown = term && !term->item.empty() ? data::getReward(term->item.front()) : std::nullopt;
        auto* frame = find("btn_tool" + k);
        frame->setVisible(shown.has_value());
        find("txt_num" + k)->setVisible(term != nullptr);
        if (term) find<QKLabel>("txt_num" + k)->setText(fill("GoldenCard_ratio", term->radio));
        if (!shown) continue;
        // The slot is built once and found again by name, so later redraws reload its icon instead
        // of stacking new children on the frame.
        if (!frame->getChildByName("reward")) {
            auto slot = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            slot->setName("reward");
            slot->setAnchorPoint({0, 0});
            frame->addChild(slot);
        }
        kit::loadIconNode(*dynamic_cast<QKWidget*>(frame->getChildByName("reward")), shown);
        const auto itemId = shown->itemid;
        const int kind = shown->type.value_or(0);
        onClick(*frame, [itemId, kind] { ShowItemTipLayer(itemId, kind); });
    }
}

void GoldenCardLayer::refreshCountdown() {
    const auto end = salesEnd();
    QKLabel* label = countdown_;
    // The sales end is already in seconds and is not divided by kMs as the card's end is. The
    // floor makes the last fraction of a second count as over.
    const double left = end ? std::floor(double(*end) - data::GetGameTime()) : 0;
    if (!end || left <= 0) {
        label->setText(data::text("treasureMain_tiemout"));
        if (timer_) the<Director>().removeTimer(*timer_);
        timer_.reset();
        return;
    }
    // 93784 seconds reads as 1 day, 2 hours, 3 minutes and 4 seconds: each unit is an integer
    // division, cut by the modulus of the next larger unit.
    const auto whole = std::int64_t(left);
    label->setText(data::text("GoldenCard_sales") +
                   fill("common_time_5", whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60));
}

std::string GoldenCardLayer::claimText() const {
    const auto& card = cards().getGoldenCardInfo();
    if (!card) return "";
    const auto* player = Game::current().find<model::MainPlayer>();
    const int vip = player ? player->getVipLevel() : 0, level = player ? player->getLevel() : 0;
    std::string runs;
    for (int n = 1; n <= maxType && n <= int(card->rewardInfo.size()); ++n) {
        const auto& term = card->rewardInfo[std::size_t(n - 1)];
        const auto shown = term.item.empty() ? std::nullopt : data::getReward(term.item.front());
        // A term without a displayable reward is left out before the separator is added, so commas
        // stand only between rewards that are named.
        if (!shown) continue;
        const int factor = data::golden_card::factor(term.type, vip, level, qhpRank_);
        const auto amount = data::golden_card::amount(shown->number.value_or(0), term.radio, factor);
        // The name is a value filled into the run, never the run's format.
        const std::string run =
            data::stringUtils::format("<font color=\"{p1}\" fontSize=\"26\">{p2}</font>", qualityColour(shown->quality),
                                      shown->name.value_or("") + "x" + std::to_string(amount))
                .value_or("");
        runs += (runs.empty() ? "" : ", ") + run;
    }
    return fill("GoldenCard_richtip", runs);
}

// The text is built as the box opens, so its amounts use the VIP level, level and rank known at
// that moment. It carries font tags, which is why isRich is set. The callback goes through the
// manager and captures nothing of this layer, so it does not depend on the layer still being open.
void GoldenCardLayer::claim() {
    SureOptions options;
    options.msg = claimText();
    options.isRich = true;
    the<connection::CommonManager>().showOperateSureLayer([](const auto&) { cards().requestGoldenCardReward(); },
                                                          nullptr, std::move(options));
}

}  // namespace nf::events
