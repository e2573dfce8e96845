/*
 * Fits the shared betting screen to the incense sacrifice: the overrides supply prices, balances
 * and slot drawing, and turn button presses into JiSiManager requests. The answers return as
 * manager events, which redraw the screen, start the devour or open the reward popup. During a
 * devour playeffect holds back bag redraws, so the stones can fly from where they lie. The end of
 * the flight clears that flag first and redraws the bag afterwards.
 */
#include "game/features/encounters/JiSiMainLayer.h"

#include <cmath>
#include <tuple>
#include <variant>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/DestinyTables.h"
#include "game/data/EncounterTables.h"
#include "game/data/ItemTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/TimeUtil.h"
#include "game/features/encounters/RewardListMessageJiSi.h"
#include "game/features/growth/TianMingManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::encounters {
namespace {

ScreenRegistration<JiSiMainLayer> jiSiMainLayerRegistration{std::string(JiSiManager::kMainLayer)};

constexpr const char* kEat = "effect/eat_JiSi.xml";
constexpr const char* kEatName = "eat_JiSi";
constexpr Vec2 kEatAt{70, 270};
constexpr float kEatScale = 1.25f;
constexpr Vec2 kRedPointOffset{10, 10};
// The devour is animated if its first eligible stone lies at this position or before it; from 24
// on, the bag is redrawn at once.
constexpr int kLastFirstPosition = 23;

}  // namespace

JiSiMainLayer::JiSiMainLayer()
    : BettingScreen(std::string(kLayout), the<JiSiManager>(),
                    {.slotLayout = std::string(kSlotLayout),
                     .module = data::ModuleType::jiSi,
                     .heads = {data::HeadResType::SPECIAL_QI, data::HeadResType::SYCEE},
                     .rule = "tianmingjisi",
                     .pickMessage = "JiSiMainLayer_text3",
                     .pickMissing = "檀香炉数据有错误",
                     .maxRows = 0,
                     .bagCaption = "JiSi_bag"}) {
    setClassName("JiSiMainLayer");
}

// With room for 60, a bag of 40 gives 20, a bag of 45 gives the 15 free places, and 60 or more
// gives 0, which oneKey takes as full.
int JiSiMainLayer::batchSizeFor(int count) {
    if (count >= JiSiManager::bagMaxNum) return 0;
    return count + kBatch <= JiSiManager::bagMaxNum ? kBatch : JiSiManager::bagMaxNum - count;
}

// Compares calendar days, not elapsed time: a claim at 23:59 is due again two minutes later. The
// tuple order puts year before month before day, so 1 February follows 31 January. An equal or
// earlier day is not due.
bool JiSiMainLayer::claimDue(double now, std::int64_t lastClaimMs) {
    const auto today = data::GetCorrectDateRecord(now);
    // The claim's time comes in milliseconds and the date helper is given seconds, as for now.
    const auto claimed = data::GetCorrectDateRecord(double(lastClaimMs) * 0.001);
    return std::tie(today.year, today.month, today.day) > std::tie(claimed.year, claimed.month, claimed.day);
}

void JiSiMainLayer::registerEvents() {
    BettingScreen::registerEvents();
    listenToManager(JiSiManager::ItemChange, JiSiManager::StateChangeMessage);
    listen(JiSiManager::PickUp, [this](const JiSiRewardList& list) { showRewardList(list); });
    listen(JiSiManager::TunShiMessage, [this] { playeEatEffect(); });
    onClick("btn_yjjs", [this] { oneKey(); });
    // The answer comes back as TunShiMessage, which starts playeEatEffect.
    onClick("btn_yjts", [] { the<JiSiManager>().requestMergAuto(); });
    onClick("btn_mrlq", [] { the<JiSiManager>().requestEveryDayQi(); });
    onClick("btn_tmbb", [] { the<growth::TianMingManager>().openTianMingBagLayer(); });
    refreshButtoState();  // the daily claim, bound above, takes touches only when due
}

// Looks the price up under the same drawKindId that requestBetByType sends, so the price shown and
// the offering made belong to one kind.
std::optional<LevelPrice> JiSiMainLayer::priceOf(int level) const {
    return priceOfRow(data::JiSiTypeData().objectByID(data::drawKindId(level)));
}

std::optional<LevelPrice> JiSiMainLayer::pickPrice() const { return priceOfRow(data::JiSiZxData().objectByID(1)); }

// The lookup returns a variant; anything but a number counts as holding nothing.
double JiSiMainLayer::held(int type) const {
    const auto value = data::getResValueByTypeForGH(data::HeadResType(type));
    const double* number = std::get_if<double>(&value);
    return number ? *number : 0;
}

void JiSiMainLayer::sendBet(int level) { the<JiSiManager>().requestBetByType(level); }
void JiSiMainLayer::sendPick() { the<JiSiManager>().requestPick(); }
void JiSiMainLayer::sendPickup() { the<JiSiManager>().requestPickup(0); }

// Stops a single offering before it is sent when the 60 places are taken. The level plays no part,
// since each level needs a place.
bool JiSiMainLayer::mayBet(int) {
    if (the<JiSiManager>().getBagNum() < JiSiManager::bagMaxNum) return true;
    toastMessage(kFullText);
    return false;
}

// Only the token's question tells the uses left; the ingots' has no such line.
std::optional<std::string> JiSiMainLayer::usesLine(int level, bool tokenRoad) const {
    return tokenRoad ? vipUsesLine(level) : std::nullopt;
}

void JiSiMainLayer::oneKey() {
    const int size = batchSizeFor(the<JiSiManager>().getBagNum());
    if (size == 0) {
        toastMessage(kFullText);
        return;
    }
    the<JiSiManager>().requestBatchBetAuto(size);
}

// Runs at registration and again on refreshes, so the claim button follows both a new day and a
// fresh claim time. Red point, gray state and touch all hang on the one due value and cannot
// disagree.
void JiSiMainLayer::refreshButtoState() {
    BettingScreen::refreshButtoState();
    const auto& last = the<JiSiManager>().everyDayGetTime;
    if (!last) return;  // the button keeps its layout's state until the claim's time is known
    auto* claim = find("btn_mrlq");
    const bool due = claimDue(the<model::MainPlayer>().getNowtime(), *last);
    the<connection::CommonManager>().updateRedPoint(claim, due, kRedPointOffset);
    claim->setGrayEnabled(!due);
    claim->setTouchEnabled(due);
}

// Slots whose widget is already gone fail the lock and are passed over.
void JiSiMainLayer::stopDevour() {
    for (const auto& slot : allPanels())
        if (auto widget = slot.widget.lock<QKWidget>()) widget->stopAllActions();
}

void JiSiMainLayer::refreshBagView() {
    if (playeffect) return;  // drawn when the devour ends
    // A stone still moving or shrinking would go on changing its slot after the redraw, so the
    // actions stop first.
    stopDevour();
    BettingScreen::refreshBagView();
    const bool any = the<JiSiManager>().getBagNum() > 0;
    find("btn_yjts")->setVisible(any);
    find("btn_qbsq")->setVisible(any);
}

// An empty place returns at once and leaves the widgets and state untouched. Parts are looked up
// one by one and skipped when the layout lacks them.
void JiSiMainLayer::fillSlot(QKWidget& slot, BetSlot& state, const BetBagItem* item) {
    if (!item) return;
    const auto* row = data::ItemData().objectByID(item->resId);
    auto* price = kit::part<QKLabel>(slot, "txt_price");
    // Ash alone shows a price and the spirit icon; both are hidden for other stones, because a
    // reused slot may still show them.
    const bool ash = row && row->itemType() == data::EnumGameItemType::TMRubbish;
    if (price) {
        price->setVisible(ash);
        if (ash) price->setText(double(row->price));
    }
    if (auto* icon = kit::part<QKImage>(slot, "Image_DushiIcon_1")) {
        icon->setVisible(ash);
        if (ash) icon->setTexture(data::GetResourceIcon(data::EnumDropType::SPECIAL_QI));
    }
    const int level = item->level.value_or(0), exp = item->exp.value_or(0);
    if (auto* grade = kit::part(slot, "panel_dengji")) {
        grade->setVisible(exp != 0);
        if (auto* label = kit::part<QKLabel>(slot, "levelLabel")) label->setText(double(level));
    }
    auto* bar = kit::part<QKLoadingBar>(slot, "expBar");
    // The bar's background appears for a level or any experience, while the grade panel above
    // needs experience other than 0.
    const bool grown = level != 0 || exp != 0;
    for (const char* name : {"expBarBg", "img_bg1"})
        if (auto* part = kit::part(slot, name)) part->setVisible(grown);
    // playeEatEffect later picks the stones to fly by this quality; without an item row it stays
    // empty and the stone does not fly.
    state.quality = row ? std::optional<int>(row->quality) : std::nullopt;
    state.level = item->level;
    state.exp = item->exp;
    if (!bar) return;
    bar->setDirection(LoadingBarDirection::Left);
    bar->setPercent(0);
    bar->setVisible(true);
    // The percentage is of the experience needed for the next level, rounded down: 50 of 120 gives
    // 41. A need of 0 or less leaves the bar at 0 and avoids the division.
    if (item->exp && state.quality) {
        const double need = data::DesTinyExpData().getExpBylevelandQuality(level + 1, *state.quality);
        if (need > 0) bar->setPercent(float(std::floor(exp * 100.0 / need)));
    }
}

// Raises playeffect before anything else, so bag updates that arrive during the flight do not
// redraw the slots under the moving stones.
void JiSiMainLayer::playeEatEffect() {
    playeffect = true;
    auto* grid = rows().view();
    if (grid) grid->scrollToTop(0);
    stopDevour();
    auto* panel = find("Panel_baoshi");
    kit::EffectPlayer::stop(*panel, kEatName);
    auto* sacrifice = find("btn_yjjs");
    // No new one-key sacrifice may start during the flight; eatEnded or the branch without stones
    // gives the touch back.
    sacrifice->setTouchEnabled(false);
    const engine::NodeRef self = shared();
    bool any = false;
    for (const auto& slot : allPanels()) {
        const int p = slot.stone_index;
        const int quality = slot.quality.value_or(0);
        // Position 1 is the stone that devours, so it stays; of the rest only qualities 2 and 3
        // fly.
        if (p == 1 || (quality != 2 && quality != 3)) continue;
        if (!any && p > kLastFirstPosition) break;
        auto widget = slot.widget.lock<QKWidget>();
        if (!widget) continue;
        any = true;
        const float width = widget->getSize().width;
        const double column = double(p - 1) / kPerRow;
        // Counts the full rows before the stone: position kPerRow + 1 gives row 1 and an end
        // height of kRowHeight + 40.
        const double row = std::floor(double(p - 1) / kPerRow);
        const Vec2 half{float((width * 0.2 * column + 40) / 2), float((row * kRowHeight + 40) / 2)};
        const Vec2 end{40, float(row * kRowHeight + 40)};
        widget->runAction(engine::Sequence::create(
            engine::FiniteActionPtr(
                engine::Spawn::create(engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.3f, 0.5f)),
                                      engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(0.3f, half)))),
            engine::FiniteActionPtr(
                engine::Spawn::create(engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.2f, 0.2f)),
                                      engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(0.2f, end)))),
            engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([self] {
                // The screen may close within the half second of flight, so the callback locks a
                // reference instead of using this.
                if (auto screen = self.lock<JiSiMainLayer>()) screen->eatEnded();
            }))));
    }
    // Nothing flew, so no callback will come: the flag is cleared here, and before the refresh,
    // which would otherwise return without drawing.
    if (any) return;
    stopDevour();
    playeffect = false;
    refreshBagView();
    sacrifice->setTouchEnabled(true);
}

// Runs from the first stone that lands. Its refreshBagView stops the other stones' actions, so the
// whole flight ends together.
void JiSiMainLayer::eatEnded() {
    playeffect = false;
    find("btn_yjjs")->setTouchEnabled(true);
    auto* panel = find("Panel_baoshi");
    // A landing that comes while the effect is still on the panel does not start a second one.
    if (!panel->getChildByName(kEatName))
        kit::EffectPlayer::play(*panel, kEat, {.at = kEatAt, .loop = false, .scale = kEatScale, .name = kEatName});
    refreshBagView();
}

void JiSiMainLayer::showRewardList(const JiSiRewardList& list) {
    auto& alerts = the<AlertManager>();
    auto& popup =
        alerts.addLayerByFile<RewardListMessageJiSi>(kRewardPath, LayerMode::BlockAndGrayClose, LayerTween::Tween0);
    popup.loadData(list.item);
    alerts.show();
}

}  // namespace nf::encounters
