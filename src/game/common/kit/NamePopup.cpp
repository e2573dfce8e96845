#include "game/common/kit/NamePopup.h"

#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/data/Texts.h"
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
    kit::liftWithKeyboard(*field_, *content_, kKeyboardLift);
}

void NamePopup::submit() {
    const std::string name = field_->getText();
    if (name.empty()) return (void)toastMessage(data::text(spec_.placeholder));
    submitName(name);
}

}  // namespace nf::kit
