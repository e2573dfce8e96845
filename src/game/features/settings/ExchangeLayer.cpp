#include "game/features/settings/ExchangeLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/NotBuilt.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/Texts.h"
#include "widgets/QKTextField.h"

namespace nf::settings {
namespace {
ScreenRegistration<ExchangeLayer> registration{std::string(ExchangeLayer::kPath)};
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
    onClick("btn_exchange", [] { notBuiltOpener("gift_codes"); });
}

}  // namespace nf::settings
