/*
 * Takes a gift code from the player and hands it to the platform SDK. An empty code or an absent
 * SDK is answered with a toast and leaves the popup open for another try; otherwise the popup
 * closes without waiting for a result.
 */
#include "game/features/settings/ExchangeLayer.h"

#include "framework/core/StringUtils.h"
#include "framework/platform/SorvelSdk.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "widgets/QKTextField.h"

namespace nf::settings {
namespace {
ScreenRegistration<ExchangeLayer> exchangeLayerRegistration{std::string(ExchangeLayer::kPath)};
}

ExchangeLayer::ExchangeLayer() : BaseLayer(std::string(kLayout)) { setClassName("ExchangeLayer"); }

void ExchangeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* input = find<QKTextField>("input_code");
    input->setMaxLengthEnabled(true);
    input->setMaxLength(kMaxCharacters);
    input->setFontSize(24);
    input->setFontFillColor({43, 36, 32});
    input->setPlaceHolder(data::text("exchange_hint"));
    input->setTextVerticalAlignment(TextVAlign::Center);
}

void ExchangeLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_exchange", [this] { redeem(); });
}

void ExchangeLayer::redeem() {
    auto* input = find<QKTextField>("input_code");
    // Spaces around a pasted code are dropped before the test, so a field holding only spaces
    // counts as empty.
    const std::string code = text::trim(input->getText());
    if (code.empty()) return (void)toastMessage(data::text("exchange_empty"));
    // Looked up with find(), which may give null, so that a game running without the SDK gets a
    // message.
    auto* sdk = Game::current().find<SorvelSdkAndroid>();
    if (!sdk) return (void)toastMessage(data::text("exchange_no_service"));
    // The platform redeems the code and delivers what it gives; the popup has done its part.
    sdk->onUseGiftCode(code);
    // Says only that the code was sent; whether it was accepted isn't known at this point.
    toastMessage(data::text("exchange_sent"));
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::settings
