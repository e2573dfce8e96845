/*
 * Holds a percent in a quantity picker, mirrors it in a label and passes it to the caller's
 * callback when the player confirms. initUI builds the picker, so setData must come after it. The
 * close button runs no callback, which leaves the caller's value as it was.
 */
#include "game/fight/strategy/CustomBloodChoseLayer.h"

#include "game/common/AlertManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::fight {

namespace {
ScreenRegistration<CustomBloodChoseLayer> customBloodChoseLayerRegistration{std::string(CustomBloodChoseLayer::kPath)};
}  // namespace

CustomBloodChoseLayer::CustomBloodChoseLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CustomBloodChoseLayer");
}

void CustomBloodChoseLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("btn_close")->setClickAreaLength(kCloseArea);
    picker_ = kit::QuantityPicker(*this,
                                  {.plus = find<QKButton>("btn_add"),
                                   .minus = find<QKButton>("btn_reduce"),
                                   .slider = find<QKSlider>("slider_shop"),
                                   .count = find<QKLabel>("txt_num"),
                                   .bubble = find("bg_jindushuzhi")},
                                  kMaxNum, [this](int value) { showValue(value); }, {.least = 0, .step = kStep});
}

void CustomBloodChoseLayer::removeUI() {
    // The picker's callback captures this and its parts are widgets of the layout, so it goes
    // before the base class takes the UI down.
    picker_ = {};
    BaseLayer::removeUI();
}

void CustomBloodChoseLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_buy", [this] {
        // The callback and the count belong to this layer, so both are copied before closeLayer,
        // and nothing after that call touches the layer.
        const auto done = done_;
        const int value = choiceNum();
        the<AlertManager>().closeLayer(*this);
        if (done) done(value);
    });
}

void CustomBloodChoseLayer::setData(std::string title, int value, std::function<void(int)> done) {
    title_ = std::move(title);
    done_ = std::move(done);
    // showValue prints title_, so the title is stored before the count is set.
    picker_.setCount(value);
}

void CustomBloodChoseLayer::showValue(int value) {
    if (auto* label = findOptional<QKLabel>("txt_numnow")) label->setText(title_ + std::to_string(value) + "%");
}

}  // namespace nf::fight
