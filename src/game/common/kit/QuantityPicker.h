#pragma once
// Choosing how many, from 1 (or another least count) to a maximum, with "+" and "-" buttons (steps of 1 or more) and a
// slider: the count shows in a label (and as "count/max" in another), "+" greys at the maximum and "-" at the least
// count, and a bubble follows the slider while it is dragged.
// Releasing the slider snaps it to the chosen count. Every widget but the buttons is optional. With a maximum below 1
// nothing can be chosen: the count is 0 and both buttons grey.
//
//     picker_ = kit::QuantityPicker(*this, {.plus = find<QKButton>("btn_jia"), .minus = find<QKButton>("btn_jian"),
//                                           .slider = find<QKSlider>("Slider_OpenMore")}, owned);
#include <functional>
#include <memory>
#include <optional>

namespace nf {
class BaseLayer;
class QKButton;
class QKLabel;
class QKSlider;
class QKWidget;
}  // namespace nf

namespace nf::kit {

/// The least count of a quantity picker and its buttons' step.
struct QuantitySteps {
    int least = 1;
    int step = 1;
};

class QuantityPicker {
public:
    struct Widgets {
        QKButton* plus = nullptr;
        QKButton* minus = nullptr;
        QKSlider* slider = nullptr;
        /// The count alone.
        QKLabel* count = nullptr;
        /// "count/max".
        QKLabel* countOfMax = nullptr;
        /// Shown while the slider is dragged, above the ball.
        QKWidget* bubble = nullptr;
        /// A second label with the count alone (the one in the bubble, say).
        QKLabel* countAgain = nullptr;
    };

    using Steps = QuantitySteps;

    /// The widgets of the shared buying layout (mall/ShoppingLayer and the dialogs drawn after it): btn_add,
    /// btn_reduce, slider_shop, the count txt_numnow, the bubble bg_jindushuzhi and its txt_num.
    static Widgets inShoppingLayout(const BaseLayer& screen);
    /// The widgets of the shared count layout (common/OpenMore): btn_jia, btn_jian, Slider_OpenMore, the count txt_num,
    /// "count/max" in txt_numnow and the bubble bg_jindushuzhi.
    static Widgets inCountLayout(const BaseLayer& screen);

    QuantityPicker() = default;
    /// Binds the widgets through the owner's scope (its removeEvents silences them); starts at the least count.
    QuantityPicker(BaseLayer& owner, Widgets widgets, int max, std::function<void(int count)> changed = nullptr,
                   Steps steps = {});

    int count() const { return state_ ? state_->count : 0; }
    int max() const { return state_ ? state_->max : 0; }
    /// A new maximum that keeps the count chosen, cut to the maximum (at least 1 while anything can be chosen).
    void setLimit(int max);
    /// Shows a count (kept within 1 and the maximum).
    void setCount(int count);
    /// Dragging the slider counts on this scale instead of the maximum (none: the maximum again); the buttons and
    /// every redraw still place the slider on the maximum's scale.
    void setSliderScale(std::optional<int> scale);

    /// The count a slider position chooses: ceil(percent / 100 * max), at least `least`.
    static int countAt(int percent, int max, int least = 1);
    /// The slider position of a count: ceil(count / max * 100).
    static int percentOf(int count, int max);

private:
    // Shared with the handlers, so that the picker may be copied or moved into its screen's field.
    struct State {
        Widgets widgets;
        int count = 1, max = 1;
        std::function<void(int)> changed;
        Steps steps;
        std::optional<int> sliderScale = std::nullopt;
        void show();
        void follow();
        void release();
        void setButtonStates();
        int dragScale() const { return sliderScale.value_or(max); }
    };
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit
