#include "game/common/kit/KeyboardLift.h"

#include <memory>
#include <optional>

#include "widgets/QKTextField.h"
#include "widgets/WidgetHost.h"

namespace nf::kit {

void liftWithKeyboard(QKTextField& field, QKWidget& box, float lift, std::function<void()> whileTyping,
                      std::function<void()> whenDone) {
    struct State {
        std::weak_ptr<QKWidget> box;
        float lift;
        std::function<void()> whileTyping, whenDone;
        std::optional<Vec2> rest;  // the box's place while it stands raised
    };
    auto state = std::make_shared<State>(
        State{std::static_pointer_cast<QKWidget>(box.shared()), lift, std::move(whileTyping), std::move(whenDone), {}});
    const auto rise = [state] {
        // Without a keyboard over the window (the desktop) the box stays where it is, under the pointer.
        if (auto b = state->box.lock(); b && QKTextField::keyboardOnScreen()) {
            if (!state->rest) state->rest = b->getPosition();
            b->setPosition(*state->rest + Vec2{0, state->lift});
        }
        if (state->whileTyping) state->whileTyping();
    };
    QKTextField* target = &field;
    field.addZQListener(QKTEXTFIELD_ATTACH, [target, rise] {
        rise();
        target->addZQListener(QKTEXTFIELD_TEXTCHANGE, rise);
    });
    field.addZQListener(QKTEXTFIELD_DETACH, [target, state] {
        target->removeZQListener(QKTEXTFIELD_TEXTCHANGE);
        afterKeyboardGoes(*target, [state] {
            auto b = state->box.lock();
            if (!b) return;
            if (state->rest) b->setPosition(*state->rest);
            state->rest.reset();
            if (state->whenDone) state->whenDone();
        });
    });
}

void afterKeyboardGoes(QKTextField& field, std::function<void()> back) {
    // A press that took the keyboard away is let go first: the button pressed in the raised box still clicks.
    const std::weak_ptr<QKTextField> weak = std::static_pointer_cast<QKTextField>(field.shared());
    auto run = [weak, back = std::move(back)] {
        if (const auto f = weak.lock(); f && f->isAttached()) return;  // the keyboard came back: the box stays up
        back();
    };
    if (auto* host = WidgetHost::current())
        host->afterPress(std::move(run));
    else
        run();
}

}  // namespace nf::kit
