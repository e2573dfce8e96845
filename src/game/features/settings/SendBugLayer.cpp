#include "game/features/settings/SendBugLayer.h"

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/settings/SettingManager.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::settings {
namespace {
ScreenRegistration<SendBugLayer> sendBugLayerRegistration{std::string(SendBugLayer::kPath)};

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

SendBugLayer::SendBugLayer() : BaseLayer(std::string(kLayout)) { setClassName("SendBugLayer"); }

void SendBugLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    input_ = find<QKTextField>("input_bug");
    input_->setMaxLengthEnabled(true);
    input_->setMaxLength(kMaxCharacters);
    input_->setFontSize(20);
    input_->setFontFillColor({43, 36, 32});
    input_->setPlaceHolder(data::text("sendBug_hint"));
    input_->setTextVerticalAlignment(TextVAlign::Top);
    input_->setTextAreaSize(input_->getContentSize());  // a long report wraps inside the field
    showCount();
}

void SendBugLayer::showCount() {
    find<QKLabel>("txt_count")
        ->setText(
            data::stringUtils::format(data::text("sendBug_count"), text::utf8len(input_->getText()), kMaxCharacters)
                .value_or(""));
}

void SendBugLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_send", [this] { send(); });
    const auto alive = scope().weak();
    input_->addZQListener(QKTEXTFIELD_TEXTCHANGE, [this, alive](QKWidget&) {
        if (!alive.expired()) showCount();
    });
}

void SendBugLayer::removeEvents() {
    if (input_) input_->removeZQListener(QKTEXTFIELD_TEXTCHANGE);
    BaseLayer::removeEvents();
}

void SendBugLayer::send() {
    const std::string text = input_->getText();
    if (blank(text)) return (void)toastMessage(data::text("sendBug_empty"));
    // The reply closes the top screen (this one) and thanks the player.
    the<SettingManager>().sendBug(text);
}

}  // namespace nf::settings
