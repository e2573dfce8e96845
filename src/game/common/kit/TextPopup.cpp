/*
 * Runs a popup around one text field: the opener's byte limit is applied by keepCut as the
 * keyboard reports changes, and the buttons hand the result to the stored handlers. initUI must
 * come first, since the limit, the events and the text all go through the field it finds.
 */
#include "game/common/kit/TextPopup.h"

#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/common/kit/TypedText.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::kit {

TextPopup::TextPopup(std::string layout, Field field) : BaseLayer(std::move(layout)), spec_(field) {}

void TextPopup::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    field_ = find<QKTextField>(spec_.widget);
    field_->setCursorEnabled(true);
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(kFieldBytes);
}

void TextPopup::registerEvents() {
    // Each closes the popup first; the handler is copied, as closing lets the popup go at the end of the frame.
    onClick("btn_ok", [this] {
        // The text is read while the popup is still open.
        const std::string said = text();
        const auto keep = onOk_;
        the<AlertManager>().closeGivenOrTop(this);
        if (keep) keep(said);
    });
    onClick("btn_cancel", [this] {
        const auto keep = onCancel_;
        the<AlertManager>().closeGivenOrTop(this);
        if (keep) keep();
    });
    kit::liftWithKeyboard(
        *field_, *find(spec_.box), spec_.lift, [this] { keepCut(false); }, [this] { keepCut(true); });
}

void TextPopup::keepCut(bool filter) {
    std::string cut = kit::cutText(field_->getText(), limit_);
    if (filter) cut = kit::printByte(cut);
    // The field is written only if cutting or cleaning changed the text; onCut runs either way.
    if (cut != field_->getText()) field_->setText(cut);
    onCut(cut);
}

void TextPopup::setHandlers(OkHandler onOk, std::function<void()> onCancel) {
    onOk_ = std::move(onOk);
    onCancel_ = std::move(onCancel);
}

void TextPopup::setTitle(const std::optional<std::string>& text) {
    // Without a text the layout's own title stays.
    if (text) find<QKLabel>("txt_title")->setText(*text);
}

void TextPopup::setContectMaxLength(std::optional<int> bytes) {
    // Absent, zero and negative limits all become 40.
    limit_ = bytes && *bytes > 0 ? *bytes : kDefaultLimit;
    field_->setMaxLength(kFieldBytes);
}

std::string TextPopup::text() const { return field_->getText(); }

}  // namespace nf::kit
