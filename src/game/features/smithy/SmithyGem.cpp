/*
 * Draws the gem holes of one piece and turns taps into set, take-out and unlock requests. Holes
 * are numbered from 1, and the piece's maxGem says how many are open, so drawing and tapping both
 * compare the hole number with it. A tap on an open hole does the opposite of its present state.
 */
#include "game/features/smithy/SmithyGem.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/EquipTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<SmithyGem> smithyGemRegistration{std::string(SmithyGem::kPath)};

// Builds the dotted path to a widget inside one hole's panel: hole 2 with "btn_hole" gives
// "panel_hole2.btn_hole".
std::string holePath(int hole, const char* child) { return "panel_hole" + std::to_string(hole) + "." + child; }
}  // namespace

SmithyGem::SmithyGem(std::int64_t instanceId) : SmithyPieceFrame(instanceId, Panel::Gem, "SmithyGem") {}

void SmithyGem::onShow() {
    manager().onIntoGemLayer();
    SmithyPieceFrame::onShow();
}

int SmithyGem::fittingGem(const model::CardEquipment& piece, int hole) {
    const int gemType = static_cast<int>(data::EnumGameItemType::Gem);
    // Bag order decides, not quality or level: the first gem with a count above zero that the
    // piece accepts for this hole is taken.
    for (const auto& item : the<model::BagManager>().bag())
        if (item->type == gemType && item->num > 0 && piece.isCanMosaicStone(item->id, hole)) return item->id;
    return 0;
}

void SmithyGem::bindPanel() {
    for (int hole = 1; hole <= kHoles; ++hole) onClick(holePath(hole, "btn_hole"), [this, hole] { tapHole(hole); });
    onClick("btn_unlock", [this] { unlockNextHole(); });
}

void SmithyGem::unlockNextHole() {
    const auto p = piece();
    if (!p) return;
    // Below the next hole's level nothing is asked: the player is told the level, not the server's bare refusal.
    const auto* next = data::GemPosData().getConfigByTypeAndPos(p->equipType, p->maxGem + 1);
    if (next && the<model::MainPlayer>().getLevel() < next->open_level) {
        toastMessage(data::stringUtils::format(data::text("smithy_gem_unlock_level"), next->open_level).value_or(""));
        return;
    }
    manager().UnlockEquipmentHole(instanceId());
}

void SmithyGem::tapHole(int hole) {
    const auto p = piece();
    // With two holes open, a tap on the third ends here.
    if (!p || hole > p->maxGem) return;
    // A filled hole is always emptied first; replacing a gem therefore takes two taps, with the
    // first request answered in between.
    if (p->getGemPos(hole)) return manager().GemUnMosaic(p->gmId, hole);
    const int gem = fittingGem(*p, hole);
    if (gem == 0) {
        toastMessage(data::text("smithy_gem_no_fit"));
        return;
    }
    manager().GemMosaic(p->gmId, hole, gem);
}

void SmithyGem::fillPanel(const model::CardEquipment& p) {
    for (int hole = 1; hole <= kHoles; ++hole) {
        const auto gem = p.getGemPos(hole);
        const auto* row = gem ? data::ItemData().objectByID(*gem) : nullptr;
        // Open and filled are separate states: an open hole without a gem shows the empty text,
        // and a closed one shows the lock and hides its button.
        const bool open = hole <= p.maxGem;
        find<QKImage>(holePath(hole, "img_gem"))->setVisible(row != nullptr);
        find<QKImage>(holePath(hole, "img_lock"))->setVisible(!open);
        if (row) {
            find<QKImage>(holePath(hole, "img_gem"))->setTexture(row->GetPath());
            find<QKImage>(holePath(hole, "img_hole"))->setTexture(data::GetColorIconByQuality(row->quality));
        } else {
            find<QKImage>(holePath(hole, "img_hole"))->setTexture(std::string("theme/slot_q0.png"));
        }
        find<QKLabel>(holePath(hole, "txt_hole"))
            ->setText(row ? row->name : data::text(open ? "smithy_gem_empty" : "smithy_gem_closed"));
        auto* button = find<QKButton>(holePath(hole, "btn_hole"));
        button->setVisible(open);
        button->setText(data::text(row ? "smithy_gem_take" : "smithy_gem_set"));
    }
    // Goes away once all three holes are open, so no unlock is asked beyond the last one.
    find("btn_unlock")->setVisible(p.maxGem < kHoles);
}

}  // namespace nf::smithy
