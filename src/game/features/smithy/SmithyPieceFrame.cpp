/*
 * Draws one piece and its operation panel for the screens derived from it, and pages through a
 * list of pieces. It keeps the piece's id and looks the piece up at each redraw, so a change or
 * loss of the piece shows at the next refreshUI. That method fills the shared part through
 * fillPiece and then hands the same piece to the derived class's fillPanel. Derived classes join
 * in through bindPanel as well, which registerEvents calls before adding the frame's own
 * listeners.
 */
#include "game/features/smithy/SmithyPieceFrame.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/GameLabels.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

// A zero value gets no line, and the line break goes in front of every line but the first, so the
// text neither starts nor ends with one. Values are rounded down: 12.9 prints as 12, and a
// negative -0.5 as -1.
std::string attributeLines(const model::GameAttributeData& attributes) {
    std::string out;
    for (const auto& [kind, value] : attributes.attribute) {
        if (value == 0) continue;
        if (!out.empty()) out += "\n";
        out += data::stringUtils::format(data::text("smithy_attr_line"), data::AttributeTypeStr(kind),
                                         static_cast<long long>(std::floor(value)))
                   .value_or("");
    }
    return out;
}

// The panel is fixed for the screen's life. className serves as both class name and widget name,
// so a derived screen passes its own.
SmithyPieceFrame::SmithyPieceFrame(std::int64_t instanceId, Panel panel, std::string className)
    : BaseLayer(std::string(kLayout)), id_(instanceId), panel_(panel) {
    setClassName(className);
    setName(className);
}

model::EquipmentManager& SmithyPieceFrame::manager() const { return the<model::EquipmentManager>(); }

// Looked up afresh on each call; callers must expect null.
model::EquipPtr SmithyPieceFrame::piece() const { return manager().getEquipByGmid(id_); }

void SmithyPieceFrame::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Panel has three values and each line tests a different one, so exactly one panel shows.
    find("panel_ops")->setVisible(panel_ == Panel::Ops);
    find("panel_grow")->setVisible(panel_ == Panel::Grow);
    find("panel_gem")->setVisible(panel_ == Panel::Gem);
}

void SmithyPieceFrame::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_prev", [this] { page(-1); });
    onClick("btn_next", [this] { page(1); });
    bindPanel();  // first: an owner keeps its first listener of an event, and the panel's also redraw
    auto redraw = [this](const auto&...) { refreshUI(); };
    listen(model::EquipmentManager::EQUIPMENT_INTENSIFY_RESULT, redraw);
    listen(model::EquipmentManager::EQUIPMENT_STAR_UP_RESULT, redraw);
    listen(model::EquipmentManager::EQUIPMENT_REFINING_RESULT, redraw);
    listen(model::EquipmentManager::GEM_MOSAIC_RESULT, redraw);
    listen(model::EquipmentManager::GEM_UN_MOSAIC_RESULT, redraw);
    listen(model::EquipmentManager::UNLOCK_EQUIPMENT_HOLE_RESULT, redraw);
    listen(model::EquipmentManager::EquipmentChangeEnd, redraw);
    listen(model::EquipmentManager::DEL_EQUIP, redraw);
    listen(model::BagManager::EQUIP_UPDATE, redraw);
    listen(model::BagManager::ItemChange, redraw);
}

void SmithyPieceFrame::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Does not redraw: the arrows follow the new list at the next refreshUI.
void SmithyPieceFrame::setPages(model::EquipList pages) { pages_ = std::move(pages); }

// Before the ui exists this just stores the id, as refreshUI returns early; onShow then draws the
// piece.
void SmithyPieceFrame::showPiece(std::int64_t instanceId) {
    id_ = instanceId;
    refreshUI();
}

// Steps from the shown piece to its neighbour in pages_, going round at both ends.
void SmithyPieceFrame::page(int step) {
    if (pages_.empty()) return;
    int at = 0;
    for (int i = 1; i <= pages_.length(); ++i)
        if ((*pages_.objectAt(i))->gmId == id_) at = i;
    const int n = pages_.length();
    // at counts from 1, and % keeps the sign of a negative left side, hence the added n. With
    // three pieces, going back from the first: (1 - 1 - 1) % 3 is -1, plus 3 is 2, % 3 is 2, plus
    // 1 gives the third. Going on from the third: 3 % 3 is 0, which gives the first. If the shown
    // piece is not in the list, at stays 0 and a step forward lands on the first.
    const int next = ((at - 1 + step) % n + n) % n + 1;
    showPiece((*pages_.objectAt(next))->gmId);
}

void SmithyPieceFrame::refreshUI() {
    if (!ui()) return;
    const model::EquipPtr shown = piece();
    if (!shown) {
        // The piece was sold, broken up or taken away: nothing is left to show.
        the<AlertManager>().closeGivenOrTop(this);
        // Must leave here, since fillPiece and fillPanel take the piece by reference.
        return;
    }
    // A list of one would page back to the same piece, so it hides the arrows just as an empty
    // list does.
    const bool paging = pages_.length() > 1;
    find("btn_prev")->setVisible(paging);
    find("btn_next")->setVisible(paging);
    fillPiece(*shown);
    fillPanel(*shown);
}

void SmithyPieceFrame::fillPiece(const model::CardEquipment& p) {
    using data::stringUtils::format;
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(p.quality));
    find<QKImage>("img_icon")->setTexture(p.GetTextrue());
    manager().BindEffectOnEquip(find<QKImage>("img_icon"), &p);
    find<QKLabel>("txt_name")->setText(p.name);
    find<QKLabel>("txt_level")->setText(format(data::text("smithy_level"), p.level).value_or(""));
    find<QKLabel>("txt_star")->setText(format(data::text("smithy_star"), p.star).value_or(""));
    find<QKLabel>("txt_power")->setText(format(data::text("smithy_power"), p.getpower()).value_or(""));
    std::string wearer = data::text("smithy_wear_free");
    // The hero manager is looked up with find and tested, so the piece can be drawn where there is
    // none; the wearer then reads as for an unworn piece.
    if (p.equip)
        if (auto* heroes = Game::current().find<model::CardRoleManager>())
            if (const auto hero = heroes->getRoleById(p.equip.templateId))
                wearer = format(data::text("smithy_worn_by"), hero->name).value_or("");
    find<QKLabel>("txt_wearer")->setText(wearer);
    find<QKLabel>("txt_attr")->setText(attributeLines(p.GetTotalAttrArray()));
}

}  // namespace nf::smithy
