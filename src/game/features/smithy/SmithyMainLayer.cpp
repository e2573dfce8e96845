/*
 * Lists the player's pieces in two tabs, worn and loose, two to a line, and opens a piece's
 * operations from its row. onShow settles which tab is up; after that redraws go through
 * refreshUI, which rebuilds pieces_ from EquipmentManager, looks for the guide's row and sets the
 * row count, while fillRow reads both results by index. order_ carries the row order from one
 * redraw to the next and is reset where a tab is chosen. Equipment and bag events call refreshUI
 * directly, so they redraw without sorting anew.
 */
#include "game/features/smithy/SmithyMainLayer.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<SmithyMainLayer> smithyMainLayerRegistration{std::string(SmithyMainLayer::kPath)};
using data::stringUtils::format;
constexpr int kPerRow = 2;
}  // namespace

SmithyMainLayer::SmithyMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("SmithyMainLayer");
    setName("SmithyMainLayer");
}

void SmithyMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The index handed to fillRow counts pieces, not lines: with kPerRow at 2, five pieces take
    // three lines.
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.perRow = kPerRow, .rowGap = 8, .itemGap = 8});
}

void SmithyMainLayer::registerEvents() {
    // The front is a cached screen: its taps end when it closes and are bound again as it reopens, the tabs' too.
    tabs_ = kit::Tabs(*this, {find<QKButton>("tab_worn"), find<QKButton>("tab_loose")}, [this](int i) { showTab(i); });
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_gembuild", [] { the<model::EquipmentManager>().OpenGemBuildLayer(); });
    // The generic parameter pack lets one lambda serve events that carry different arguments.
    auto redraw = [this](const auto&...) { refreshUI(); };
    listen(model::EquipmentManager::EquipmentChangeEnd, redraw);
    listen(model::EquipmentManager::DEL_EQUIP, redraw);
    listen(model::EquipmentManager::EQUIPMENT_INTENSIFY_RESULT, redraw);
    listen(model::EquipmentManager::EQUIP_OPERATION, redraw);
    listen(model::BagManager::EQUIP_UPDATE, redraw);
}

// Stores the choice and draws nothing itself; the empty tab_ is what makes the next onShow choose
// again.
void SmithyMainLayer::openOn(std::optional<int> tab) {
    selectedTab = tab;
    tab_.reset();
    order_.reset();
}

void SmithyMainLayer::onShow() {
    BaseLayer::onShow();
    if (!tab_) {
        const auto& manager = the<model::EquipmentManager>();
        // An explicit tab wins. Otherwise the worn tab opens if at least one piece is worn, and
        // the bag's tab if none is.
        tab_ = selectedTab.value_or(manager.GetEquipByUsed(true).empty() ? kTabLoose : kTabWorn);
        order_.reset();
    }
    tabs_.show(*tab_);
    refreshUI();
}

void SmithyMainLayer::showTab(int tab) {
    // Dropping the kept order makes the coming refreshUI sort the tab afresh, even when the same
    // tab is chosen again.
    tab_ = tab;
    order_.reset();
    refreshUI();
}

void SmithyMainLayer::refreshUI() {
    if (!ui()) return;
    // Sorted as the tab opens; after that a piece keeps its row as it grows, and one new to the tab comes last, so
    // that the piece the player just strengthened is where he left it.
    pieces_ = {};
    order_.arrange(
        the<model::EquipmentManager>().GetEquipByUsed(tab() == kTabWorn),
        [](const model::EquipPtr& piece) { return piece->gmId; },
        [this](const model::EquipPtr& piece) { pieces_.push(piece); });
    // Cleared on every redraw, because the guide's piece may have changed or left the tab since
    // the last one.
    intensifyRow_.reset();
    const model::EquipPtr growing =
        tab() == kTabWorn
            ? the<model::EquipmentManager>().pieceToStrengthen(the<lineup::StrategyManager>().getRoleTemplateIdTable())
            : model::EquipPtr{};
    // objectAt counts from 1 and rows from 0, so a match at position 3 gives row 2. The comparison
    // is between the EquipPtr handles, not the gmIds. A null growing skips the loop and no row
    // gets the guide's name.
    for (int i = 1; growing && !intensifyRow_ && i <= pieces_.length(); ++i)
        if (*pieces_.objectAt(i) == growing) intensifyRow_ = i - 1;
    find("txt_empty")->setVisible(pieces_.empty());
    find("txt_pieces")->setVisible(the<model::BagManager>().isHaveCanEquipPiece());
    // Comes last, since fillRow depends on pieces_ and intensifyRow_ being complete.
    rows_.setCount(pieces_.length());
}

void SmithyMainLayer::fillRow(QKWidget& row, int index) {
    const auto* slot = pieces_.objectAt(index + 1);
    // An index past the list leaves the row as it was.
    if (!slot) return;
    const model::EquipPtr piece = *slot;
    // An empty intensifyRow_ equals no index, so without a guide's piece the rows are plainly
    // numbered: index 0 is "piece1". With the guide on index 2, that row is named kIntensifyRow
    // and "piece3" is skipped.
    row.setName(index == intensifyRow_ ? std::string(kIntensifyRow) : "piece" + std::to_string(index + 1));
    auto child = [&row](const char* name) { return Director::getChildByName(&row, name); };
    if (auto* frame = dynamic_cast<QKImage*>(child("img_quality")))
        frame->setTexture(data::GetColorIconByQuality(piece->quality));
    if (auto* icon = dynamic_cast<QKImage*>(child("img_icon"))) icon->setTexture(piece->GetTextrue());
    if (auto* name = dynamic_cast<QKLabel*>(child("txt_name"))) name->setText(piece->name);
    if (auto* level = dynamic_cast<QKLabel*>(child("txt_level")))
        level->setText(format(data::text("smithy_row_level"), piece->level, piece->getpower()).value_or(""));
    // The text for an unworn piece also stands when the wearer's id finds no hero.
    std::string wearer = data::text("smithy_wear_free");
    if (piece->equip)
        if (const auto hero = the<model::CardRoleManager>().getRoleById(piece->equip.templateId))
            wearer = format(data::text("smithy_worn_by"), hero->name).value_or("");
    if (auto* who = dynamic_cast<QKLabel*>(child("txt_wearer"))) who->setText(wearer);
    // The tap copies the id and the slot kind, so it depends neither on the piece object nor on
    // the row's index, which may mean another piece after a redraw.
    if (auto* view = dynamic_cast<QKWidget*>(child("btn_view")))
        onClick(*view, [id = piece->gmId, slotKind = piece->equipType] {
            the<model::EquipmentManager>().openSmithyLayer(id, std::nullopt, slotKind);
        });
}

}  // namespace nf::smithy
