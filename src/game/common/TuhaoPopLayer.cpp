/*
 * Sets up the text dialog and switches its cost display between three states. The constructor
 * hands TextPopup the widget names and the keyboard lift, initUI starts in the None state, and the
 * opener then calls setTimesInfo with the real cost.
 */
#include "game/common/TuhaoPopLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf {

namespace {
ScreenRegistration<TuhaoPopLayer> tuhaoPopLayerRegistration{std::string(TuhaoPopLayer::kPath)};

constexpr float kItemScale = 0.5f;

}  // namespace

TuhaoPopLayer::TuhaoPopLayer() : TextPopup(std::string(kLayout), {"input_content", "panel_frame", kKeyboardLift}) {
    setClassName("TuhaoPopLayer");
}

void TuhaoPopLayer::initUI(const WidgetPtr& ui) {
    TextPopup::initUI(ui);
    field().setPlaceHolder(data::text("tuhao_pop_placeholder"));
    find("img_item")->setScale(kItemScale);
    setTimesInfo(Cost::None);
}

void TuhaoPopLayer::setMsg(const std::optional<std::string>& text) { field().setText(text.value_or("")); }

// Visibility is reset before a case is chosen, so a later call with another cost leaves nothing
// behind from the earlier one. None and Free write the text line; Item hides it and uses the icon
// and number.
void TuhaoPopLayer::setTimesInfo(Cost cost, int count, std::optional<int> itemId) {
    auto* line = find<QKLabel>("txt_times");
    auto* icon = find<QKImage>("img_item");
    auto* owned = find<QKLabel>("txt_item");
    line->setVisible(cost != Cost::Item);
    icon->setVisible(false);
    owned->setVisible(false);
    if (cost == Cost::None) return line->setText(data::text("common_vip_not_tuhao1"));
    if (cost == Cost::Free)
        return line->setText(data::stringUtils::format(data::text("tuhao_pop_free_times"), count).value_or(""));
    // Without an id, or with one the item table lacks, the icon stays hidden but the count still
    // shows.
    if (const auto* item = itemId ? data::ItemData().objectByID(*itemId) : nullptr) {
        icon->setTexture(item->GetPath());
        icon->setVisible(true);
    }
    owned->setText(std::to_string(count));
    owned->setVisible(true);
}

}  // namespace nf
