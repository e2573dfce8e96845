/*
 * Lists the manuals of one equipment slot, with the player's level from the record deciding each
 * row's colour. The constructor only keeps the record; initUI collects the entries and sets up the
 * row list, and onShow gives the list its count, upon which fillRow can serve the rows. The
 * entries are pointers into the forging table, so the rows read the level and ids straight from
 * there.
 */
#include "game/features/forging/BuildHomeLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::forging {

namespace {
ScreenRegistration<BuildHomeLayer> buildHomeLayerRegistration{std::string(BuildHomeLayer::kPath)};
constexpr Color3 kReached{0x5a, 0x3a, 0x1e}, kAbove{0x9a, 0x9a, 0x9a};
}  // namespace

BuildHomeLayer::BuildHomeLayer(BuildHomeRecord record) : BaseLayer(std::string(kLayout)), record_(record) {
    setClassName("BuildHomeLayer");
}

void BuildHomeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Collected before the empty notice and the rows, which both depend on it; a slot without
    // manuals shows the notice and has a row count of 0.
    entries_ = EquipmentBuildManager::entriesOfType(record_.type);
    const std::string slot = "forging_slot_" + std::to_string(record_.type);
    find<QKLabel>("txt_slot")->setText(data::text(slot));
    find<QKLabel>("txt_level")
        ->setText(data::stringUtils::format(data::text("forging_my_level"), record_.level).value_or(""));
    find("txt_empty")->setVisible(entries_.empty());
    // The callback captures this and reads entries_ by index, so entries_ must not shrink without
    // a new setCount.
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 6});
}

void BuildHomeLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void BuildHomeLayer::onShow() {
    BaseLayer::onShow();
    rows_.setCount(static_cast<int>(entries_.size()));
}

void BuildHomeLayer::fillRow(QKWidget& row, int index) {
    // The index counts from 0; at() throws on one outside the list instead of reading past its
    // end.
    const ForgingEntry& entry = *entries_.at(static_cast<std::size_t>(index));
    const auto* manual = data::ItemData().objectByID(entry.id);
    // An entry holds two goods ids, the manual's own and its product's; either may be missing from
    // the item table, so both are tested before use.
    const auto* product = data::ItemData().objectByID(entry.product_id);
    auto child = [&row](const char* name) { return row.getChildByName(name); };
    // Without a product the icon and frame keep their present texture, whereas the name below is
    // emptied.
    if (auto* icon = dynamic_cast<QKImage*>(child("img_icon")); icon && product) icon->setTexture(product->GetPath());
    if (auto* frame = dynamic_cast<QKImage*>(child("img_quality")); frame && product)
        frame->setTexture(data::GetColorIconByQuality(product->quality));
    if (auto* name = dynamic_cast<QKLabel*>(child("txt_name"))) name->setText(product ? product->name : std::string());
    if (auto* from = dynamic_cast<QKLabel*>(child("txt_manual")))
        from->setText(
            data::stringUtils::format(data::text("forging_from_manual"), manual ? manual->name : "").value_or(""));
    if (auto* need = dynamic_cast<QKLabel*>(child("txt_need"))) {
        need->setText(data::stringUtils::format(data::text("forging_need_level"), entry.level).value_or(""));
        // The needed level itself counts as reached: at level 5, a manual for 5 gets the normal
        // colour and one for 6 the grey.
        need->setColor(entry.level <= record_.level ? kReached : kAbove);
    }
}

}  // namespace nf::forging
