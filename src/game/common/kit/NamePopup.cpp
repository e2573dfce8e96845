/*
 * Takes a name from the text field to the subclass that acts on it. The OK button goes through
 * btnOkClickHandle to submit, which stops an empty name and passes a typed one to submitName. The
 * cost methods share syceeCost_: showCost sets it while writing the label and syceeCovered tests
 * it, so showCost has to run first for a price to count.
 */
#include "game/common/kit/NamePopup.h"

#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::kit {

NamePopup::NamePopup(std::string layout, Field field) : BaseLayer(std::move(layout)), spec_(field) {}

void NamePopup::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    field_ = find<QKTextField>(spec_.widget);
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(spec_.maxLength);
    field_->setPlaceHolder(data::text(spec_.placeholder));
    content_ = find("content");
}

void NamePopup::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_ok", [this] { btnOkClickHandle(); });
    // Dereferences the field and the box, so initUI must have found both before this runs.
    kit::liftWithKeyboard(*field_, *content_, kKeyboardLift);
}

void NamePopup::submit() {
    const std::string name = field_->getText();
    if (name.empty()) return (void)toastMessage(data::text(spec_.placeholder));
    submitName(name);
}

void NamePopup::showCost(std::string_view tokenConstant, std::string_view syceeConstant) {
    const auto& constants = data::ConstantData();
    const int itemId = static_cast<int>(constants.getValue(tokenConstant));
    auto* bag = Game::current().find<model::BagManager>();
    // No bag, or a constant of 0 or less, gives no item, and the sycee price below applies.
    const auto item = bag && itemId > 0 ? bag->getItemById(itemId) : nullptr;
    auto* cost = find<QKLabel>("txt_cost");
    if (item) {
        const std::string name = item->itemdata ? item->itemdata->name : std::string();
        cost->setText(data::stringUtils::format(data::text("factionRename_rename"), name, item->getNum()).value_or(""));
        // A negative price lets syceeCovered pass without asking for the player's sycee.
        syceeCost_ = -1;
        return;
    }
    syceeCost_ = static_cast<std::int64_t>(constants.getValue(syceeConstant));
    cost->setText(data::stringUtils::format(data::text("factionRename_rename_gold"), syceeCost_).value_or(""));
}

bool NamePopup::syceeCovered() const {
    // -1 (the token pays, or showCost never ran) and 0 pass at once; a price of 200 is put to
    // isEnoughSycee.
    return syceeCost_ <= 0 || the<model::MainPlayer>().isEnoughSycee(syceeCost_, true);
}

}  // namespace nf::kit
