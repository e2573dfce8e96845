/*
 * Shows one strategy card and lets the player intensify it, raise its star or deduce it, depending
 * on which of three tabs is chosen. The layer keeps the card's instance id and the chosen
 * operation, and looks the card up in StrategyCardManager again both to draw and to act. refreshUI
 * draws the costs, text and button caption of that operation; onOperate checks its condition and
 * sends the request. The layer changes no card itself: the manager's update message brings the
 * redraw.
 */
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::formation_card {

namespace {

ScreenRegistration<ZhenFaPanelLayer> zhenFaPanelLayerRegistration{std::string(ZhenFaPanelLayer::kPath)};

constexpr float kCostGap = 10;
// Runs parallel to kTabNames: the same index gives a tab's operation and its widget, so a new tab
// needs an entry in both, in the same place.
constexpr int kTabs[] = {StrategyCardManager::handleIntensify, StrategyCardManager::handleStarUp,
                         StrategyCardManager::handDeduce};
constexpr const char* kTabNames[] = {"tab_intensify", "tab_starup", "tab_deduce"};

long long held(int itemId) { return the<model::MainPlayer>().bagCount(itemId); }

// Puts one cost slot at x and moves x past it, so calls sharing the same x build a row from left
// to right. With slots 80 wide, x goes 0, 90, 180. An item without a reward display is skipped
// before x moves and leaves no gap.
void addCost(QKWidget& panel, float& x, int itemId, long long need) {
    auto reward = data::getReward({int(data::EnumDropType::GOODS), itemId, need});
    if (!reward) return;
    auto node = kit::RewardSlot::createWithOwned(*reward);
    node->setAnchorPoint({0, 0});
    node->setPosition(x, 0);
    panel.addChild(node);
    x += node->getSize().width + kCostGap;
}

}  // namespace

ZhenFaPanelLayer::ZhenFaPanelLayer() : BaseLayer(std::string(kLayout)) { setClassName("ZhenFaPanelLayer"); }

// Stores the values without drawing; onShow draws from them, so they should be set before the
// layer is shown.
void ZhenFaPanelLayer::loadData(std::int64_t instanceId, QKArray<CardPtr> cards, int operation) {
    instanceId_ = instanceId;
    cards_ = std::move(cards);
    operation_ = operation;
}

void ZhenFaPanelLayer::initUI(const WidgetPtr& ui) { BaseLayer::initUI(ui); }

void ZhenFaPanelLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    // op copies the table entry into the handler, because i is gone by the time a tab is clicked.
    for (std::size_t i = 0; i < std::size(kTabs); ++i)
        onClick(kTabNames[i], [this, op = kTabs[i]] { setOperation(op); });
    onClick("btn_operate", [this] { onOperate(); });
    // The two values sent with the message are ignored; the redraw reads the card afresh from the
    // manager.
    listen(StrategyCardManager::UpdateStrategyCardMessage, [this](int, int) { refreshUI(); });
}

void ZhenFaPanelLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ZhenFaPanelLayer::setOperation(int operation) {
    operation_ = operation;
    refreshUI();
}

// Looked up on each call instead of being kept, so a card replaced or removed in the manager is
// noticed. Callers must handle null.
CardPtr ZhenFaPanelLayer::card() const { return the<StrategyCardManager>().getStrategyCardByGmid(instanceId_); }

// Picks the slot with the lowest level, counted from 1. min_element returns the first of equal
// minima, so levels 2, 1, 1 give slot 2 and 1, 1, 1 give slot 1.
int ZhenFaPanelLayer::deduceSlot(const CardStrategy& card) const {
    const auto levels = card.deduceLevels();
    return int(std::min_element(levels.begin(), levels.end()) - levels.begin()) + 1;
}

// Marks the current tab first, then stops if the card is gone, which leaves the previous card,
// costs and texts in place.
void ZhenFaPanelLayer::refreshUI() {
    for (std::size_t i = 0; i < std::size(kTabs); ++i)
        if (auto* mark = findOptional(std::string(kTabNames[i]) + ".img_on")) mark->setVisible(kTabs[i] == operation_);
    const CardPtr c = card();
    if (!c) return;
    drawCard(*find("panel_card"), *c);
    auto* costs = find("panel_cost");
    // The slots of the previous draw must go first, since addCost only adds and x starts from 0
    // again.
    costs->removeAllChildren();
    float x = 0;
    std::string info, caption;
    auto& manager = the<StrategyCardManager>();
    if (operation_ == StrategyCardManager::handleIntensify) {
        // The second number of the text comes from the row of the card's current star, or is 0
        // without such a row.
        const auto* star = data::BattleArrayStarData().getItemInfo(c->id, c->getStarLevel());
        info = data::stringUtils::format(data::text("zhenfa_intensify_info"), c->getLevel(),
                                         star ? star->intensify_level : 0)
                   .value_or("");
        // The materials belong to the next level at the card's quality; without such a row the
        // cost panel stays empty. They are alternatives rather than a sum: each is shown with a
        // need of 1, and onOperate spends the first one held.
        if (const auto* next =
                data::BattleArrayLevelData().getItemByLevelAndQuality(c->getLevel() + 1, c->getQuality()))
            for (const auto& item : next->getConsumeTab())
                if (item) addCost(*costs, x, int(*item), 1);
        caption = data::text("zhenfa_intensify");
    } else if (operation_ == StrategyCardManager::handleStarUp) {
        info = data::stringUtils::format(data::text("zhenfa_star_info"), c->getStarLevel(), CardStrategy::kMaxStarLevel)
                   .value_or("");
        // Unlike the other two operations, a star costs the whole list in the row's own amounts,
        // so a card at star 2 shows the costs of star 3.
        if (const auto* next = data::BattleArrayStarData().getItemInfo(c->id, c->getStarLevel() + 1))
            for (const auto& cost : next->consumeList())
                addCost(*costs, x, cost.itemId.value_or(0), cost.number.value_or(0));
        caption = data::text("zhenfa_starup");
    } else {
        const auto levels = c->deduceLevels();
        info =
            data::stringUtils::format(data::text("zhenfa_deduce_info"), levels[0], levels[1], levels[2]).value_or("");
        // These goods are alternatives too; onOperate sends one unit of the first one held.
        for (const int goods : manager.getDeduceConsumesData()) addCost(*costs, x, goods, 1);
        caption = data::text("zhenfa_deduce");
    }
    find<QKLabel>("txt_info")->setText(info);
    find<QKButton>("btn_operate")->setText(caption);
}

// Mirrors the branches of refreshUI, so what is sent has to stay in step with the costs drawn
// there. A failed condition shows a toast and sends nothing.
void ZhenFaPanelLayer::onOperate() {
    const CardPtr c = card();
    if (!c) return;
    auto& manager = the<StrategyCardManager>();
    if (operation_ == StrategyCardManager::handleIntensify) {
        if (!c->canInstenify()) return void(toastMessage(data::text("zhenfa_cannot_intensify")));
        const auto* next = data::BattleArrayLevelData().getItemByLevelAndQuality(c->getLevel() + 1, c->getQuality());
        // Table order decides which material is used: if the first is not in the bag and the
        // second is, the second is sent. The return ends the search, so one click sends one
        // request.
        for (const auto& item : next->getConsumeTab())
            if (item && held(int(*item)) >= 1) return manager.sendIntensifyMsg(c->getGmId(), int(*item));
        return;
    }
    if (operation_ == StrategyCardManager::handleStarUp) {
        if (!c->canStarUp()) return void(toastMessage(data::text("zhenfa_cannot_starup")));
        return manager.sendStarUpMsg(c->getGmId());
    }
    if (!c->canTuiYan()) return void(toastMessage(data::text("zhenfa_cannot_deduce")));
    // Same search as for intensifying, with the target slot worked out at the moment of sending
    // from the card's current levels.
    for (const int goods : manager.getDeduceConsumesData())
        if (held(goods) >= 1) return manager.sendDeduceMsg(c->getGmId(), deduceSlot(*c), goods, 1);
}

}  // namespace nf::formation_card
