/*
 * Shows all cards as a list beside the details of the selected one, and leads on to the panels
 * that intensify, star up, deduce, exchange or sell it. The selection is kept as an instance id,
 * not a row, so it survives reordering. Clicks and manager events all end in refreshUI, which
 * first settles the selection, then fills the rows, then the details. The card drawing here is
 * shared with the other card list.
 */
#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::formation_card {

namespace {

ScreenRegistration<ZhenFaMainLayer> zhenFaMainLayerRegistration{std::string(ZhenFaMainLayer::kPath)};

/// The line-up types a card can be worn by, as the details name them.
constexpr int kNamedTypes[] = {1, 2, 5, 6, 7, 10, 11, 12, 13};

}  // namespace

// Each widget is optional: a view lacking one of these children just skips that part, so rows and
// detail panels with different layouts can share this.
void drawCard(QKWidget& view, const CardStrategy& card) {
    if (auto* frame = kit::namedChild<QKImage>(&view, "img_quality"))
        frame->setTexture(data::GetColorIconByQuality(card.getQuality()));
    if (auto* icon = kit::namedChild<QKImage>(&view, "img_icon")) icon->setTexture(card.getPath());
    if (auto* name = kit::namedChild<QKLabel>(&view, "txt_name")) name->setText(card.getName());
    if (auto* level = kit::namedChild<QKLabel>(&view, "txt_level")) level->setText(cardLevelText(card));
}

std::string cardLevelText(const CardStrategy& card) {
    return data::stringUtils::format(data::text("zhenfa_level_star"), card.getLevel(), card.getStarLevel())
        .value_or("");
}

ZhenFaMainLayer::ZhenFaMainLayer(std::int64_t instanceId) : BaseLayer(std::string(kLayout)), selected_(instanceId) {
    setClassName("ZhenFaMainLayer");
}

void ZhenFaMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(*find("panel_list"), *find("row_card"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void ZhenFaMainLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    // The buttons read selected_ when clicked, so they act on the card selected then and need no
    // new binding when it changes.
    onClick("btn_intensify", [this] {
        the<StrategyCardManager>().openEquipOperationLayer(selected_, StrategyCardManager::handleIntensify);
    });
    onClick("btn_starup", [this] {
        the<StrategyCardManager>().openEquipOperationLayer(selected_, StrategyCardManager::handleStarUp);
    });
    onClick("btn_deduce",
            [this] { the<StrategyCardManager>().openEquipOperationLayer(selected_, StrategyCardManager::handDeduce); });
    onClick("btn_exchange", [this] { the<StrategyCardManager>().openZhihuanLayer(selected_); });
    onClick("btn_sale", [this] {
        const CardPtr card = the<StrategyCardManager>().getStrategyCardByGmid(selected_);
        if (!card) return;
        // A worn card is refused here without asking the server; it must be taken off every type
        // first. The cast to void lets the lambda return early and still have no result.
        if (card->checkInStrategy()) return void(toastMessage(data::text("zhenfa_sale_dressed")));
        the<StrategyCardManager>().sendSaleBattleArrayMsg(selected_);
    });
    listen(StrategyCardManager::UpdateStrategyCardMessage, [this](int, int) { refreshUI(); });
    listen(StrategyCardManager::UpdateStrategyMessage, [this](int) { refreshUI(); });
    // After a sale selected_ may name a card that is gone; refreshUI replaces it.
    listen(StrategyCardManager::SaleStrategyMessage, [this] { refreshUI(); });
}

void ZhenFaMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ZhenFaMainLayer::select(std::int64_t instanceId) {
    selected_ = instanceId;
    // Redraws everything, so the mark on the rows and the details move together. An id the manager
    // does not know ends up as the first card.
    refreshUI();
}

void ZhenFaMainLayer::refreshUI() {
    auto& manager = the<StrategyCardManager>();
    cards_ = manager.getAllCardEquippedFirst(StrategyCardManager::sortByIntensify);
    // Keeps a valid selection and otherwise takes place 1 of the sorted list. With cards 7 and 9,
    // selling the selected 7 selects 9; with no card left it becomes 0. This has to precede
    // setCount, because fillRow compares against selected_.
    if (!manager.getStrategyCardByGmid(selected_))
        selected_ = cards_.length() > 0 ? (*cards_.objectAt(1))->getGmId() : 0;
    list_.setCount(cards_.length());
    // Fetched anew because the id may just have changed.
    const CardPtr card = manager.getStrategyCardByGmid(selected_);
    find("txt_empty")->setVisible(!card);
    auto* detail = find("panel_detail");
    detail->setVisible(card != nullptr);
    if (!card) return;
    drawCard(*detail, *card);
    find<QKLabel>("panel_detail.txt_desc")->setText(card->getConfigDetails());
    std::string worn;
    // Joins the names of the types wearing the card, so types 1 and 5 give two names with one
    // separator between. A type missing from kNamedTypes is not shown, even if it wears the card.
    for (const int type : kNamedTypes)
        if (card->checkInStrategyByType(type))
            worn += (worn.empty() ? "" : "、") + data::textAt("zhenfa_lineup_type", type);
    find<QKLabel>("panel_detail.txt_dress")
        ->setText(worn.empty() ? data::text("zhenfa_not_dressed")
                               : data::stringUtils::format(data::text("zhenfa_dressed_on"), worn).value_or(""));
    std::string cells;
    // Only the cell numbers are listed: cells 1, 4 and 7 read "1 4 7", and a card without
    // positions shows a dash.
    for (const auto& [cell, slot] : card->getSrategyPos()) cells += (cells.empty() ? "" : " ") + std::to_string(cell);
    find<QKLabel>("panel_detail.txt_pos")
        ->setText(data::stringUtils::format(data::text("zhenfa_positions"), cells.empty() ? "-" : cells).value_or(""));
}

void ZhenFaMainLayer::fillRow(QKWidget& row, int index) {
    const CardPtr* card = cards_.objectAt(index + 1);
    if (!card) return;
    drawCard(row, **card);
    if (auto* mark = kit::namedChild(&row, "img_dressed")) mark->setVisible((*card)->checkInStrategy());
    if (auto* chosen = kit::namedChild(&row, "img_selected")) chosen->setVisible((*card)->getGmId() == selected_);
    // The click keeps the card's id instead of the row number, so it still selects the card that
    // was drawn even if cards_ has been reordered since.
    const std::int64_t id = (*card)->getGmId();
    onClick(*kit::namedChild(&row, "btn_row"), [this, id] { select(id); });
}

}  // namespace nf::formation_card
