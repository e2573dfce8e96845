/*
 * Fills a popup for one goods id from two lookups: the item table gives the icon, frame and name,
 * and the forging table gives the level and the product whose attribute ranges are listed.
 * setItemid must run before the button is of use, because openBuildHome looks the manual up again
 * by the stored id. Goods that forge nothing show no level and no attribute lines, and their
 * button does nothing.
 */
#include "game/features/forging/AtlasInfoLayer.h"

#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/data/EquipTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/forging/EquipmentBuildManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::forging {

namespace {
ScreenRegistration<AtlasInfoLayer> atlasInfoLayerRegistration{std::string(AtlasInfoLayer::kPath)};
constexpr float kGap = 6;  // between a figure and the arrow

std::string figure(double value) {
    const double whole = std::floor(value);
    return whole == value ? std::to_string(static_cast<long long>(whole)) : std::to_string(value);
}
}  // namespace

AtlasInfoLayer::AtlasInfoLayer() : BaseLayer(std::string(kLayout)) {
    setName("AtlasInfoLayer");
    setClassName("AtlasInfoLayer");
}

void AtlasInfoLayer::registerEvents() {
    onClick("btn_open", [this] { openBuildHome(); });
}

void AtlasInfoLayer::setItemid(int itemId) {
    itemId_ = itemId;
    // An unknown id leaves the icon, frame and name as they were.
    if (const auto* item = data::ItemData().objectByID(itemId)) {
        find<QKImage>("img_icon")->setTexture(item->GetPath());
        find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(item->quality));
        find<QKLabel>("txt_name")->setText(item->name);
    }
    // The next free attribute line, from 1; whatever is left from here to kLines is hidden at the
    // end.
    int line = 1;
    const ForgingEntry* entry = EquipmentBuildManager::forgingEntry(itemId);
    if (entry) find<QKLabel>("txt_level")->setText(std::to_string(entry->level));
    find("txt_level")->setVisible(entry != nullptr);
    if (const auto* product = entry ? data::EquipmentTemplateData().objectByID(entry->product_id) : nullptr) {
        // The range as the forged piece has it, grown by its template's factor as the codex and the tips show it.
        const auto [low, high] = product->getNewPieceAttribute();
        for (const auto& [type, minimum] : low) {  // ascending type
            // Types beyond the third are dropped, since the layout is only addressed up to kLines.
            if (line > kLines) break;
            const std::string n = std::to_string(line++);
            find("bg_attr_" + n)->setVisible(true);
            find<QKLabel>("txt_attr_" + n)->setText(data::AttributeTypeStr(type));
            auto* min = find<QKLabel>("txt_attrMin_" + n);
            min->setText(figure(minimum));
            // The arrow right after the minimum, the maximum right after the arrow.
            auto* arrow = find("img_attrTo_" + n);
            // The width is read after the text is set. The arrow is placed by its centre: a
            // minimum at 100 and 40 wide gives arrowX 146, a 20 wide arrow goes to 156, and the
            // maximum starts at 172.
            const float arrowX = min->getPositionX() + min->getAutoSize().width + kGap;
            arrow->setPositionX(arrowX + arrow->getContentSize().width / 2);
            auto* max = find<QKLabel>("txt_attrMax_" + n);
            const auto top = high.find(type);
            // A type without an upper value shows its minimum on both sides of the arrow.
            max->setText(figure(top == high.end() ? minimum : top->second));
            max->setPositionX(arrowX + arrow->getContentSize().width + kGap);
        }
    }
    // Two attributes leave line at 3, so only the third row is hidden; without a product all three
    // are.
    for (; line <= kLines; ++line) find("bg_attr_" + std::to_string(line))->setVisible(false);
}

void AtlasInfoLayer::openBuildHome() {
    const ForgingEntry* entry = EquipmentBuildManager::forgingEntry(itemId_);
    if (!entry) return;
    // The level and slot are copied before the layers close, and nothing of this popup is used
    // afterwards.
    const BuildHomeRecord record{entry->level, entry->product_type};
    auto& alerts = the<AlertManager>();
    // The popup and the screen it was opened from make way for the forging home.
    alerts.close();
    alerts.close();
    EquipmentBuildManager::openBuildHome(record);
}

}  // namespace nf::forging
