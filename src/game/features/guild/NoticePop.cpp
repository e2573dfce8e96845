/*
 * Keeps a label in step with the popup's text field, through the onCut override, and gives the
 * label's text as the result.
 */
#include "game/features/guild/NoticePop.h"

#include "game/common/AlertManager.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::guild {
namespace {

const ScreenRegistration<NoticePop> noticePopRegistration{std::string(NoticePop::kPath)};

}  // namespace

NoticePop::NoticePop() : TextPopup(std::string(kLayout), {"playernameInput", "bg", kKeyboardLift}) {
    setClassName("NoticePop");
}

void NoticePop::initUI(const WidgetPtr& ui) {
    TextPopup::initUI(ui);
    shown_ = find<QKLabel>("txt_contect");
}

void NoticePop::onCut(const std::string& text) { shown_->setText(text); }

// Needs initUI first, which finds the label. Label and field are set alike, so text() is right
// before anything is typed.
void NoticePop::setMsg(const std::optional<std::string>& text) {
    shown_->setText(text.value_or(""));
    field().setText(text.value_or(""));
}

std::string NoticePop::text() const { return shown_->getText(); }

}  // namespace nf::guild
