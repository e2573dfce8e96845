#pragma once
// A slide switch of the debugger panel: a dimmed black track with "ON" over its left half and "OFF" over its right,
// and a cyan block under the label of the state shown. A tap flips the wanted state; the block then slides by half
// the width (left when turning on, right when turning off) in a quarter second, the switch takes no tap until the
// slide ends, and the callback hears the new state. Created, it calls the callback once with its initial state.
#include <functional>
#include <memory>

#include "widgets/QKPanel.h"

namespace nf {

class QKLabel;

class SwitchNode final : public QKPanel {
public:
    static constexpr float kSlideSeconds = 0.25f;
    using Callback = std::function<void(bool on)>;

    static std::shared_ptr<SwitchNode> create(Size size, Callback callback, bool initial = true);
    SwitchNode(Size size, Callback callback, bool initial);

    /// Flips the wanted state and shows it.
    void changeState();
    /// Sets the wanted state and shows it; the state it already has does nothing.
    void on();
    void off();
    /// Shows the wanted state: slides the block and tells the callback, when it differs from the shown one.
    void work();

    bool isOn = true, curState = true, canTouch = true;
    QKPanel* block() const { return block_; }
    QKLabel* onLabel() const { return onLabel_; }
    QKLabel* offLabel() const { return offLabel_; }

private:
    Callback callback_;
    QKPanel* block_ = nullptr;
    QKLabel *onLabel_ = nullptr, *offLabel_ = nullptr;
};

}  // namespace nf
