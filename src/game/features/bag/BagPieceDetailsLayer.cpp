/*
 * Draws one stack of pieces and sends its merge request. The pane keeps only the goods id and asks
 * the bag manager for the stack at each redraw and each tap, so it doesn't hold on to a stack that
 * has since changed or gone.
 */
#include "game/features/bag/BagPieceDetailsLayer.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/EventTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/bag/BagShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {}

BagPieceDetailsLayer::BagPieceDetailsLayer() : BagPane(std::string(kLayout)) { setClassName("BagPieceDetailsLayer"); }

void BagPieceDetailsLayer::registerEvents() {
    onClick("btn_use", [this] { mergeButtonClickHandle(); });
}

void BagPieceDetailsLayer::setData(const model::ItemPtr& item) {
    if (!item) return;
    id_ = item->id;
    showItemHead(*item);
    refreshUI();
}

void BagPieceDetailsLayer::refreshUI() {
    // Id 0 means that no entry was given yet, which happens when the screen redraws a new pane.
    if (id_ == 0) return;
    const model::ItemPtr item = the<model::BagManager>().getItemById(id_);
    if (!item) return;
    find("img_res_bg")->setVisible(false);
    setUsable(*find("btn_use"), the<model::BagManager>().isCanMerge(*item));
}

void BagPieceDetailsLayer::mergeButtonClickHandle() {
    const model::ItemPtr item = the<model::BagManager>().getItemById(id_);
    if (!item) return;
    auto& bag = the<model::BagManager>();
    // A key piece is merged by the id of its merge row, not by its own id. Without a row for the
    // piece nothing is sent.
    if (item->kind == kKeyPieceKind) {
        // One key a tap; the bag's updates bring the result.
        if (const auto* merge = data::ItemPieceMergeData().getObjectByPieceId(id_)) bag.requestItemMerge(merge->id, 1);
        return;
    }
    bag.requestEquipMerge(id_);
}

}  // namespace nf::bag
