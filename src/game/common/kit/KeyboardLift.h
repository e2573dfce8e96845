#pragma once
// Keeps what a text field belongs to above the on-screen keyboard: while the field has the keyboard the box stands
// `lift` higher than its place (also as the text changes), and goes back when the keyboard goes. Where the keyboard
// shows nothing over the window (the desktop) the box stays put and the rest happens all the same.
//
//     kit::liftWithKeyboard(*field_, *find("bg"), 200, [this] { keepCut(); });
#include <functional>

namespace nf {
class QKTextField;
class QKWidget;
}  // namespace nf

namespace nf::kit {

/// Binds the field's attach, text-change and detach events (replacing earlier handlers of them). The box's place is
/// taken as the keyboard comes; the text-change handler is bound only while the keyboard is up, so a text set by the
/// program does not raise the box. whileTyping runs when the keyboard comes and at every change of the text while it is
/// up, after the box has risen; whenDone when the keyboard goes, after the box is back. A press that takes the keyboard
/// away is let go before the box goes back, so the button pressed in the raised box clicks.
void liftWithKeyboard(QKTextField& field, QKWidget& box, float lift, std::function<void()> whileTyping = {},
                      std::function<void()> whenDone = {});

/// For a screen that moves its own box for the keyboard, from the field's detach: runs back once the press that took
/// the keyboard away is let go (at once without one), unless the field has the keyboard again by then. back checks
/// that its screen still lives.
void afterKeyboardGoes(QKTextField& field, std::function<void()> back);

}  // namespace nf::kit
