/*
 * Shows one secret key from the bag and opens the key screen on it. setEntry() remembers the key's
 * instance id, and refreshUI() looks that key up afresh each time, so the pane follows its current
 * level and empties when the lookup no longer finds it. The id given and the id shown are kept
 * apart for that reason.
 */
#include "game/features/bag/MiYaoDetails.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/growth/SkyBookManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {

MiYaoDetails::MiYaoDetails() : BagPane(std::string(kLayout)) { setClassName("MiYaoDetails"); }

void MiYaoDetails::registerEvents() {
    onClick("btn_yanxi", [this] { yanxiButtonClickHandle(); });
}

void MiYaoDetails::setEntry(const model::BagEntry& entry) {
    const auto* key = entry.keyRecord();
    // Entries that carry no key record are ignored, leaving the pane as it was.
    if (!key) return;
    find("panel_details")->setVisible(true);
    given_ = (*key)->instanceId;
    refreshUI();
}

void MiYaoDetails::refreshUI() {
    const auto key = given_ ? the<model::BagManager>().getMiYaoByType(std::nullopt, *given_) : nullptr;
    const data::ItemRow* row = key ? key->itemdata : nullptr;
    if (!row) {
        find("panel_details")->setVisible(false);
        // Just the shown id is cleared; the given one stays, so a later refresh brings the details
        // back if the key can be found again.
        shown_.reset();
        return;
    }
    find("panel_details")->setVisible(true);
    find<QKLabel>("txt_name")->setText(row->name);
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(row->GetPath());
    find<QKButton>("btn_node")->setTextureNormal(data::GetColorIconByQuality(row->quality));
    find("txt_number")->setVisible(false);
    find("panel_elements")->setVisible(false);
    find<QKLabel>("txt_description")->setText(row->details);
    kit::addPieceImg(*icon, kit::MarkedGoods(1, row->id), std::nullopt, 1);
    auto* level = find<QKLabel>("txt_qianghualv");
    // The level is written as a Chinese numeral; if the text cannot be formatted the label is left
    // empty.
    level->setText(
        data::stringUtils::format(data::text("Tianshu_MiYai_Tips1"), data::numberToChinese(key->level)).value_or(""));
    level->setVisible(true);
    shown_ = key->instanceId;
}

void MiYaoDetails::yanxiButtonClickHandle() {
    // Passes the key on display, not the one given, so after the details are hidden the call
    // carries kNoKey.
    the<growth::SkyBookManager>().OpenMiYaoLayer(std::nullopt, std::nullopt, 0, shown_.value_or(kNoKey));
}

}  // namespace nf::bag
