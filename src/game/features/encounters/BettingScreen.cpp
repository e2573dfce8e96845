/*
 * Draws the betting screen from its manager and turns taps into requests. The manager's two events
 * drive it: a bag change refills the slots and then plays an arrival effect on the new ones, while
 * a state change redraws prices and buttons. A priced tap passes the guards, then settles on token
 * or currency, then puts a question where one is due, and only then is sent. allPanels_ ties slot
 * widgets to the bag positions they show; the arrival effects rely on it, so the bag must be
 * filled before they start.
 */
#include "game/features/encounters/BettingScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/GameConfig.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/OperateSure.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/features/encounters/GambleZXSure.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::encounters {

namespace {

using data::EnumDropType;

constexpr const char* kOkPicture = "ui_new/common/btn_ok.png";
constexpr const char* kTokenPicture = "ui_new/qiyu/dushi/img_sl.png";
constexpr const char* kPickOkPicture = "ui_new/qiyu/dushi/btn_zhenxuan.png";
constexpr const char* kPickTokenPicture = "ui_new/qiyu/dushi/img_js.png";
constexpr const char* kArrival = "gamble_stone";
constexpr Color3 kEnough{255, 255, 255}, kShort{255, 0, 0};
constexpr int kEffectZ = 10;
constexpr float kEffectAt = 55;

std::string itemName(int id) {
    const auto* row = data::ItemData().objectByID(id);
    return row ? row->name : std::string();
}

std::string format(std::string_view key, auto... args) {
    return data::stringUtils::format(data::text(std::string(key)), args...).value_or("");
}

// Gray and touch change together, so a button that looks closed also takes no tap.
void setButtonLive(QKWidget* button, bool live) {
    if (!button) return;
    button->setGrayEnabled(!live);
    button->setTouchEnabled(live);
}

}  // namespace

// The token counts only when it is an item and the bag covers its whole number: with 3 asked and 2
// held the price falls back to the currency. The price labels and both taps ask this same
// function, so what is shown and what is charged for follow one rule.
bool takesToken(const LevelPrice& price) {
    return price.token && price.token->type == int(EnumDropType::GOODS) &&
           the<model::BagManager>().getItemNumById(price.token->itemId.value_or(0)) >= price.token->number.value_or(0);
}

BettingScreen::BettingScreen(std::string layout, BettingManager& manager, BettingLook look)
    : TopBarScreen(std::move(layout)), manager_(manager), look_(std::move(look)) {}

void BettingScreen::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    getItemNum = 0;
    addTopBar(look_.module, look_.heads);
    for (int level = 1; level <= BettingManager::kLevels; ++level)
        if (auto* mark = findOptional("img_res_bg" + std::to_string(level) + ".img_js")) mark->setVisible(false);
    // The template must be loaded before the list is built, because the list's factory clones it
    // and its size gives the cell width. The list in turn must exist before refreshBagView sets
    // its count.
    slotTemplate_ = the<ScreenLayouts>().load(look_.slotLayout);
    const Size slot = slotTemplate_->getSize();
    auto* area = find("Panel_baoshi");
    rows_ = kit::RowList(
        *area,
        [this] {
            WidgetPtr copy = slotTemplate_->clone();
            copy->setScale(kSlotScale);
            return copy;
        },
        {slot.width * kSlotScale, kRowHeight}, [this](QKWidget& item, int index) { fillItem(item, index); },
        {.perRow = kPerRow});
    refreshBagView();
    refreshButtoState();
}

void BettingScreen::registerEvents() {
    TopBarScreen::registerEvents();
    for (int level = 1; level <= BettingManager::kLevels; ++level)
        onClick("btn_" + std::to_string(level), [this, level] { tapLevel(level); });
    onClick("btn_zhenxuan", [this] { tapPick(); });
    onClick("btn_qbsq", [this] {
        if (!blocked()) sendPickup();
    });
    onClick("btn_help", [this] {
        if (!blocked()) the<connection::CommonManager>().showRuleLyaer(look_.rule);
    });
    refreshButtoState();  // binding a button makes it take touches: closed levels take none again
}

// The order inside the bag listener matters: the count of new records is stored first, the refill
// then gives the slots their positions, and only after that can addAllEffect tell which slots are
// new.
void BettingScreen::listenToManager(const Event<int>& itemChange, const Event<>& stateChange) {
    listen(itemChange, [this](int added) {
        getItemNum = added;
        refreshBagView();
        addAllEffect();
    });
    listen(stateChange, [this] { refreshButtoState(); });
}

// Clearing allPanels_ also silences late effects: an arrival callback that still comes finds no
// slot for its widget and does nothing.
void BettingScreen::removeUI() {
    slotTemplate_.reset();
    allPanels_.clear();
    TopBarScreen::removeUI();
}

void BettingScreen::refreshButtoState() {
    for (int level = 1; level <= BettingManager::kLevels; ++level) {
        setButtonLive(find("btn_" + std::to_string(level)), manager_.getStateByIndex(level));
        const auto price = priceOf(level);
        // A level without a price still has its button opened or closed above, but its labels stay
        // as they are.
        if (!price) continue;
        if (auto* name = findOptional<QKLabel>("btn_" + std::to_string(level) + ".txt_name"))
            name->setText(price->title);
        const std::string box = "img_res_bg" + std::to_string(level) + ".";
        auto* label = find<QKLabel>(box + "txt_price");
        auto* currency = find<QKImage>(box + "img_res_icon");
        auto* token = find(box + "img_sl");
        // No red case is needed here, since takesToken has already checked that enough tokens are
        // held.
        if (takesToken(*price)) {
            label->setText(double(price->token->number.value_or(0)));
            label->setColor(kEnough);
            currency->setVisible(false);
            token->setVisible(true);
            continue;
        }
        currency->setVisible(true);
        token->setVisible(false);
        const int type = price->consume.type.value_or(0);
        const double cost = double(price->consume.number.value_or(0));
        label->setText(cost);
        currency->setTexture(data::GetResourceIcon(type));
        // An exact amount is enough: a cost of 100 with 100 held stays white, with 99 held it
        // turns red.
        label->setColor(cost <= held(type) ? kEnough : kShort);
    }
    // The pick works only while level 4 is closed; tapPick checks the same condition.
    setButtonLive(find("btn_zhenxuan"), !manager_.getStateByIndex(4));
}

std::optional<std::string> BettingScreen::usesLine(int, bool) const { return std::nullopt; }

// The uses a VIP level still has for levels 4 and 5; lower levels have no such line, nor has a VIP
// level without a row for the benefit.
std::optional<std::string> BettingScreen::vipUsesLine(int level) const {
    if (level < 4) return std::nullopt;
    auto& player = the<model::MainPlayer>();
    // The benefit codes follow each other: level 4 gives kFirstUsesBenefit, level 5 the one after
    // it.
    const int code = kFirstUsesBenefit + level - 4;
    const auto* vip = data::VipData().getVipItemByTypeAndVip(code, player.getVipLevel());
    if (!vip) return std::nullopt;
    const auto price = priceOf(level);
    // With a benefit of 10 uses and 3 already made, the line says 7.
    const double left = vip->benefit_value - player.getVipRuleTimesByCode(code);
    return format("GambleMainLayer_text4", price ? price->title : std::string(), left);
}

// Checks run from cheap refusals to the question: whether betting is allowed, whether the level is
// open, the gate, then the price. A level without a price is sent before the gate is asked.
void BettingScreen::tapLevel(int level) {
    if (!mayBet(level) || blocked() || !manager_.getStateByIndex(level)) return;
    const auto price = priceOf(level);
    if (!price) return sendBet(level);
    if (!passesGate(level)) return;
    // The dialog's callbacks hold the screen through this reference and lock it when they run, so
    // an answer given after the screen is gone sends nothing.
    const engine::NodeRef self = shared();
    auto& common = the<connection::CommonManager>();
    if (takesToken(*price)) {
        // The token and the currency have separate flags, so silencing one question leaves the
        // other in place.
        if (manager_.costTokenTip()[level]) return sendBet(level);
        const long long value = price->token->number.value_or(0);
        SureOptions options;
        options.title = data::text("TreasureMain_tips1");
        options.msg = format("GambleMainLayer_text2", price->title, value, itemName(price->token->itemId.value_or(0)));
        options.btnPic = kOkPicture;
        options.costType = kTokenPicture;
        options.costValue = double(value);
        options.showtype = LayerMode::BlockAndGray;
        auto& dialog = common.showOperateCostSureTipLayer(
            [self, level](const std::any&, bool ticked) {
                auto screen = self.lock<BettingScreen>();
                if (!screen) return;
                screen->manager_.costTokenTip()[level] = ticked;
                screen->sendBet(level);
            },
            [self, level](const std::any&, bool ticked) {
                // The tick is kept on refusal too: refusing with the box ticked means the next tap
                // on this level bets without asking.
                if (auto screen = self.lock<BettingScreen>()) screen->manager_.costTokenTip()[level] = ticked;
                the<AlertManager>().close();
            },
            options);
        if (const auto line = usesLine(level, true)) dialog.showSureTip(*line);
        return;
    }
    const int type = price->consume.type.value_or(0);
    const long long value = price->consume.number.value_or(0);
    // A shortage ends the tap before any question, even when the reminder flag is set.
    if (held(type) < double(value)) {
        toastMessage(format("GambleMainLayer_text1", data::GetResourceName(EnumDropType(type))));
        return;
    }
    // Only a price in SYCEE is confirmed; any other currency is spent without a question.
    if (type != int(EnumDropType::SYCEE) || manager_.costTip()[level]) return sendBet(level);
    SureOptions options;
    options.title = data::text("TreasureMain_tips1");
    options.msg = format("GambleMainLayer_text2", price->title, value, data::GetResourceName(EnumDropType(type)));
    options.showtype = LayerMode::BlockAndGray;
    auto& dialog = common.showOperateSureTipLayer(
        [self, level](const std::any&, bool ticked) {
            auto screen = self.lock<BettingScreen>();
            if (!screen) return;
            screen->manager_.costTip()[level] = ticked;
            screen->sendBet(level);
        },
        [self, level](const std::any&, bool ticked) {
            if (auto screen = self.lock<BettingScreen>()) screen->manager_.costTip()[level] = ticked;
            the<AlertManager>().close();
        },
        options);
    if (const auto line = usesLine(level, false)) dialog.showFreshTip(*line);
}

// Works like tapLevel with one price and one pair of flags, but a shortage of currency is treated
// differently: the question is still shown, and the shortage is told only after it is accepted.
void BettingScreen::tapPick() {
    if (blocked() || manager_.getStateByIndex(4)) return;
    const auto price = pickPrice();
    if (!price) return logWarning(look_.pickMissing);
    const engine::NodeRef self = shared();
    auto& common = the<connection::CommonManager>();
    if (takesToken(*price)) {
        if (manager_.zhenxuan_cost_token_tip) return sendPick();
        const long long value = price->token->number.value_or(0);
        SureOptions options;
        options.title = data::text("TreasureMain_tips1");
        options.msg = format(look_.pickMessage, value, itemName(price->token->itemId.value_or(0)));
        options.btnPic = kPickOkPicture;
        options.costType = kPickTokenPicture;
        options.costValue = double(value);
        options.showtype = LayerMode::BlockAndGray;
        common.showOperateCostSureTipLayer(
            [self](const std::any&, bool ticked) {
                auto screen = self.lock<BettingScreen>();
                if (!screen) return;
                screen->manager_.zhenxuan_cost_token_tip = ticked;
                screen->sendPick();
            },
            [self](const std::any&, bool ticked) {
                if (auto screen = self.lock<BettingScreen>()) screen->manager_.zhenxuan_cost_token_tip = ticked;
                the<AlertManager>().close();
            },
            options);
        return;
    }
    const int type = price->consume.type.value_or(0);
    const long long value = price->consume.number.value_or(0);
    // The amount is read at the tap, as the question shows it.
    const bool enough = held(type) >= double(value);
    // With the question silenced nothing else would report a shortage, so it is told here at once.
    if (manager_.zhenxuan_cost_tip) {
        if (enough) return sendPick();
        toastMessage(data::text("common_your_yuanbao"));
        return;
    }
    SureOptions options;
    options.title = data::text("TreasureMain_tips1");
    options.msg = format(look_.pickMessage, value, data::GetResourceName(EnumDropType(type)));
    options.showtype = LayerMode::BlockAndGray;
    common.showOperateSureTipLayer(
        [self, enough](const std::any&, bool ticked) {
            auto screen = self.lock<BettingScreen>();
            if (!screen) return;
            screen->manager_.zhenxuan_cost_tip = ticked;
            if (enough) return screen->sendPick();
            toastMessage(data::text("common_your_yuanbao"));
        },
        [self](const std::any&, bool ticked) {
            if (auto screen = self.lock<BettingScreen>()) screen->manager_.zhenxuan_cost_tip = ticked;
            the<AlertManager>().close();
        },
        options);
}

// Sets the list to whole rows, which makes it fill its cells through fillItem, then shows the end
// of the bag, where appended records are.
void BettingScreen::refreshBagView() {
    const int count = manager_.getBagNum();
    // Slots that the new count leaves out of view are not filled again: they show nothing now.
    for (auto& slot : allPanels_) slot.stone_index = 0;
    // Rounds up to full rows. If a row held 4, then 9 records would give (9 + 3) / 4 = 3 rows and
    // 12 cells, and fillItem would hide the last 3.
    int rowCount = (count + kPerRow - 1) / kPerRow;
    // A maxRows of 0 means no limit. With a limit, records past the last row get no slot, while
    // the caption still counts the whole bag.
    if (look_.maxRows > 0) rowCount = std::min(rowCount, look_.maxRows);
    rows_.setCount(rowCount * kPerRow);
    if (auto* view = rows_.view()) view->scrollToBottom(0);
    if (auto* line = findOptional<QKLabel>("txt_bag"))
        line->setText(format(look_.bagCaption, count, manager_.bagMax()));
}

// Matches by widget identity. A slot whose widget is gone locks to null and so matches nothing.
BetSlot* BettingScreen::slotOf(const QKWidget& widget) {
    for (auto& slot : allPanels_)
        if (slot.widget.lock().get() == &widget) return &slot;
    return nullptr;
}

// Cells can be filled again for another index, so everything an earlier fill left behind has to be
// set anew: the effect, the scale, the visibility and the position.
void BettingScreen::fillItem(QKWidget& widget, int index) {
    BetSlot* state = slotOf(widget);
    if (!state) {
        allPanels_.push_back(BetSlot{engine::NodeRef(widget.shared()), 0, {}, {}, {}, {}});
        state = &allPanels_.back();
    }
    // The effect hangs on the row, not on the slot, so refilling the slot would leave it playing
    // over the new content.
    if (auto effect = state->effect.lock()) effect->removeFromParent();
    state->effect = {};
    widget.setScale(kSlotScale);
    const int position = index + 1;
    const BetBagItem* item = position <= manager_.getBagNum() ? manager_.getItemByIndex(position) : nullptr;
    widget.setVisible(item != nullptr);
    // Positions count from 1, so index 0 shows position 1; 0 marks a slot without a record, which
    // addAllEffect skips.
    state->stone_index = item ? position : 0;
    if (item) {
        const auto reward = data::getReward(data::DropRecord{item->resType, item->resId, item->resNum});
        const int quality = reward ? reward->quality.value_or(1) : 1;
        if (auto* frame = kit::part<QKButton>(widget, "bg_icon")) {
            frame->setTextureNormal(data::GetColorIconByQuality_118(quality));
            // Copied by value because the record lives in the manager's bag, which may change
            // before the click.
            const int id = item->resId, type = item->resType;
            frame->addZQListener(QKWIDGET_CLICK, [id, type] { ShowItemTipLayer(id, type); });
        }
        if (auto* icon = kit::part<QKImage>(widget, "img_icon"); icon && reward && reward->path)
            icon->setTexture(*reward->path);
        auto* price = kit::part<QKLabel>(widget, "txt_price");
        const auto* row =
            item->resType == int(EnumDropType::GOODS) ? data::ItemData().objectByID(item->resId) : nullptr;
        if (price) {
            const bool rubbish = row && row->itemType() == data::EnumGameItemType::Rubbish;
            // Only items of the Rubbish type show a price; for others the label is hidden, as the
            // cell may have shown one before.
            price->setVisible(rubbish);
            if (rubbish) price->setText(double(row->price));
        }
    }
    fillSlot(widget, *state, item);
}

// Adds nothing here. fillItem calls it last, after the shared parts are set, and also for an empty
// slot, with a null item.
void BettingScreen::fillSlot(QKWidget&, BetSlot&, const BetBagItem*) {}

// Starts the effect on the slots of the last getItemNum positions.
void BettingScreen::addAllEffect() {
    const int added = getItemNum, count = manager_.getBagNum();
    for (auto& slot : allPanels_)
        if (slot.stone_index != 0 && slot.stone_index + added > count && slot.stone_index <= count) addGetEffect(slot);
    // Used up here, so the same arrivals are not played a second time.
    getItemNum = 0;
}

void BettingScreen::onArrivalEffect(BetSlot&, bool) {}

// Hides the slot and plays the effect in its row at the slot's place. It needs the slot to be in a
// row already, so it does nothing for a slot whose widget or parent is missing.
void BettingScreen::addGetEffect(BetSlot& slot) {
    auto widget = slot.widget.lock<QKWidget>();
    if (!widget) return;
    auto* row = dynamic_cast<QKWidget*>(widget->getParent());
    if (!row) return;
    // An effect still running on this slot is removed first, as the slot keeps track of only one.
    if (auto old = slot.effect.lock()) old->removeFromParent();
    widget->setVisible(false);
    // Read at the start and handed on at the end, so onArrivalEffect learns whether a batch was
    // running when the stone arrived, even if it has ended since.
    const bool batchRunning = manager_.batchBetAuto;
    const engine::NodeRef self = shared();
    const engine::NodeRef shown = widget;
    auto* effect = kit::EffectPlayer::play(*row, kArrival,
                                           {.at = {widget->getPosition().x + kEffectAt, kEffectAt},
                                            .z = kEffectZ,
                                            .loop = false,
                                            .onEnd = [self, shown, batchRunning] {
                                                auto screen = self.lock<BettingScreen>();
                                                if (!screen) return;
                                                auto slotWidget = shown.lock<QKWidget>();
                                                if (!slotWidget) return;
                                                // The slot is looked up again by its widget rather
                                                // than captured, since allPanels_ may have grown or
                                                // been cleared while the effect played.
                                                if (auto* state = screen->slotOf(*slotWidget))
                                                    screen->onArrivalEffect(*state, batchRunning);
                                            }});
    slot.effect = effect ? engine::NodeRef(effect->shared()) : engine::NodeRef{};
    // The slot shows again at the effect's fourteenth update.
    addTimer(1000.0 / the<GameConfig>().ANIM_FPS, kShownAtUpdate - 1, [shown](double) {
        if (auto w = shown.lock<QKWidget>()) w->setVisible(true);
    });
}

}  // namespace nf::encounters
