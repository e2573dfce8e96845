/*
 * Shows the cards a line-up type may wear and turns each row's button into a dress or undress
 * request. refreshUI takes a fresh sorted list from StrategyCardManager, and fillRow and
 * onDressClick both read that copy by row number. A click changes nothing locally: the reply
 * updates the manager, whose event leads back to refreshUI.
 */
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::formation_card {

namespace {

ScreenRegistration<EquipZhenFaLayer> equipZhenFaLayerRegistration{std::string(EquipZhenFaLayer::kPath)};

}  // namespace

EquipZhenFaLayer::EquipZhenFaLayer(int strategyType) : BaseLayer(std::string(kLayout)), strategyType_(strategyType) {
    setClassName("EquipZhenFaLayer");
}

void EquipZhenFaLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(*find("panel_list"), *find("row_card"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void EquipZhenFaLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_manage", [] { the<StrategyCardManager>().openZhenFaMainLayer(); });
    listen(StrategyCardManager::UpdateStrategyMessage, [this](int) { refreshUI(); });
    listen(StrategyCardManager::UpdateStrategyCardMessage, [this](int, int) { refreshUI(); });
}

void EquipZhenFaLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void EquipZhenFaLayer::refreshUI() {
    // Replaced before setCount below, because fillRow looks its card up in cards_. The card now
    // worn by this type comes first, whatever its level.
    cards_ = the<StrategyCardManager>().getCardList(StrategyCardManager::sortByIntensify, strategyType_);
    find<QKLabel>("txt_lineup")->setText(data::textAt("zhenfa_lineup_type", strategyType_));
    find("txt_empty")->setVisible(cards_.length() == 0);
    list_.setCount(cards_.length());
}

void EquipZhenFaLayer::fillRow(QKWidget& row, int index) {
    // Rows count from 0 but QKArray places from 1, so row 0 reads place 1.
    const CardPtr* card = cards_.objectAt(index + 1);
    if (!card) return;
    drawCard(row, **card);
    const bool worn = (*card)->checkInStrategyByType(strategyType_);
    kit::namedChild(&row, "img_dressed")->setVisible(worn);
    auto* button = kit::namedChild<QKButton>(&row, "btn_dress");
    button->setText(data::text(worn ? "zhenfa_undress" : "zhenfa_dress"));
    onClick(*button, [this, index] { onDressClick(index); });
}

void EquipZhenFaLayer::onDressClick(int index) {
    // Looked up again at click time, since a refresh may have replaced cards_ after the row was
    // filled; a row past the end does nothing.
    const CardPtr* card = cards_.objectAt(index + 1);
    if (!card) return;
    auto& manager = the<StrategyCardManager>();
    // Taking off needs only the type, as a type wears one card at a time; putting on must also
    // name the card.
    if ((*card)->checkInStrategyByType(strategyType_)) return manager.sendUnDressHandleMsg(strategyType_);
    manager.sendDressHandleMsg((*card)->getGmId(), strategyType_);
}

}  // namespace nf::formation_card
