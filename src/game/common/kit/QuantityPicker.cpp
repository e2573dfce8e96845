/*
 * Keeps one chosen count in step with buttons, slider, labels and a callback. The picker and its
 * copies share one state, which the widget handlers hold only weakly. Buttons and setters change
 * the count and redraw everything through show(); a drag goes through follow() on each touch event
 * and ends in release(). The stored count is what holds, and the slider's position is derived from
 * it except during a drag.
 */
#include "game/common/kit/QuantityPicker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/BaseLayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::kit {
namespace {

constexpr int kFull = 100;

void setUsable(QKButton* button, bool usable) {
    if (!button) return;
    button->setEnabled(usable);
    button->setGrayEnabled(!usable);
}

}  // namespace

QuantityPicker::Widgets QuantityPicker::inShoppingLayout(const BaseLayer& screen) {
    return {.plus = screen.find<QKButton>("btn_add"),
            .minus = screen.find<QKButton>("btn_reduce"),
            .slider = screen.find<QKSlider>("slider_shop"),
            .count = screen.find<QKLabel>("txt_numnow"),
            .bubble = screen.find("bg_jindushuzhi"),
            .countAgain = screen.find<QKLabel>("txt_num")};
}

QuantityPicker::Widgets QuantityPicker::inCountLayout(const BaseLayer& screen) {
    return {.plus = screen.find<QKButton>("btn_jia"),
            .minus = screen.find<QKButton>("btn_jian"),
            .slider = screen.find<QKSlider>("Slider_OpenMore"),
            .count = screen.find<QKLabel>("txt_num"),
            .countOfMax = screen.find<QKLabel>("txt_numnow"),
            .bubble = screen.find("bg_jindushuzhi")};
}

QuantityPicker::QuantityPicker(BaseLayer& owner, Widgets widgets, int max, std::function<void(int)> changed,
                               Steps steps)
    : state_(std::make_shared<State>(State{widgets, steps.least, std::max(max, 0), std::move(changed), steps})) {
    const std::weak_ptr<State> weak = state_;
    // A step that overshoots stops at the bound: with step 10 and maximum 100, 95 goes to 100, and
    // 5 goes down to a least count of 1.
    const auto step = [weak](int by) {
        return [weak, by] {
            if (auto s = weak.lock(); s && s->max >= 1) {
                s->count = std::clamp(s->count + by * s->steps.step, s->steps.least, s->max);
                s->show();
            }
        };
    };
    if (widgets.plus) owner.onClick(*widgets.plus, step(1));
    if (widgets.minus) owner.onClick(*widgets.minus, step(-1));
    if (auto* slider = widgets.slider) {
        slider->setTouchEnabled(true);
        // The slider's listeners are added to the slider itself rather than through the owner, so
        // each checks that the owner's scope still lives.
        const auto alive = owner.scope().weak();
        const auto on = [weak, alive](void (State::*what)(), bool showBubble) {
            return [weak, alive, what, showBubble] {
                auto s = weak.lock();
                if (!s || alive.expired()) return;
                play_press();
                if (showBubble && s->widgets.bubble) s->widgets.bubble->setVisible(true);
                ((*s).*what)();
            };
        };
        slider->addZQListener(QKWIDGET_TOUCHBEGAN, on(&State::follow, true));
        slider->addZQListener(QKWIDGET_TOUCHMOVED, on(&State::follow, false));
        slider->addZQListener(QKWIDGET_TOUCHENDED, on(&State::release, false));
    }
    // Runs the callback from inside the constructor, before the caller's field holds this picker.
    state_->show();
}

int QuantityPicker::countAt(int percent, int max, int least) {
    // Whole-number ceiling: in doubles 28 % of 25 would come out as 8.
    const long long scaled = static_cast<long long>(std::clamp(percent, 0, kFull)) * max;
    // Adding 99 before dividing rounds up: 33 % of 10 gives (330 + 99) / 100 = 4. Position 0 gives
    // the least count.
    return std::max(static_cast<int>((scaled + kFull - 1) / kFull), least);
}

// Rounding up here and in countAt does not round-trip: 3 of 7 gives 43, and 43 % of 7 reads back
// as 4. The count must therefore not be recomputed from a position set here.
int QuantityPicker::percentOf(int count, int max) {
    if (max <= 0) return 0;
    const long long scaled = static_cast<long long>(count) * kFull;
    return static_cast<int>((scaled + max - 1) / max);
}

void QuantityPicker::setLimit(int max) {
    if (!state_) return;
    // The maximum is stored first because setCount clamps against it. A count of 8 under a new
    // limit of 5 becomes 5; a limit of 0 makes it 0, and a later limit raises it to the least
    // count.
    state_->max = std::max(max, 0);
    setCount(state_->count);
}

void QuantityPicker::setCount(int count) {
    if (!state_) return;
    state_->count = state_->max >= 1 ? std::clamp(count, state_->steps.least, state_->max) : 0;
    state_->show();
}

void QuantityPicker::setSliderScale(std::optional<int> scale) {
    // Nothing is redrawn; the scale takes effect with the next drag.
    if (state_) state_->sliderScale = scale;
}

// The callback comes last, when the widgets already show the count, and runs even if the count did
// not change. A callback that sets the count each time would re-enter this without end.
void QuantityPicker::State::show() {
    if (widgets.count) widgets.count->setText(std::to_string(count));
    if (widgets.countAgain) widgets.countAgain->setText(std::to_string(count));
    if (widgets.countOfMax) widgets.countOfMax->setText(std::to_string(count) + "/" + std::to_string(max));
    if (widgets.slider) widgets.slider->setPercent(percentOf(count, max));
    if (widgets.bubble) widgets.bubble->setVisible(false);
    setButtonStates();
    if (changed) changed(count);
}

void QuantityPicker::State::follow() {
    if (max < 1) return;
    const int percent = widgets.slider->getPercent();
    // A drag scale may exceed the maximum: on a scale of 100 with maximum 30, position 50 means 50
    // and is cut to 30.
    count = std::min(countAt(percent, dragScale(), steps.least), max);
    if (widgets.count) widgets.count->setText(std::to_string(count));
    if (widgets.countAgain) widgets.countAgain->setText(std::to_string(count));
    if (widgets.countOfMax) widgets.countOfMax->setText(std::to_string(count) + "/" + std::to_string(max));
    if (auto* bubble = widgets.bubble) {
        const float width = widgets.slider->getContentSize().width;
        // Offset from the slider's middle: at width 300, 75 % gives 225 - 150 = 75 to the right,
        // and 50 % gives 0.
        const float x = std::ceil(width * static_cast<float>(percent) / kFull) - width / 2;
        bubble->setPositionX(widgets.slider->getPositionX() + x);
    }
    if (changed) changed(count);
}

// Snaps on the drag's own scale, so the ball stays near where it was let go. The callback is not
// run, as follow() has already reported the count; the buttons, untouched during the drag, catch
// up here.
void QuantityPicker::State::release() {
    widgets.slider->setPercent(percentOf(count, dragScale()));
    if (widgets.bubble) widgets.bubble->setVisible(false);
    setButtonStates();
}

void QuantityPicker::State::setButtonStates() {
    setUsable(widgets.plus, count < max);
    setUsable(widgets.minus, count > steps.least);
}

}  // namespace nf::kit
