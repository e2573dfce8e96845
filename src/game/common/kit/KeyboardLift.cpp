#include "game/common/kit/KeyboardLift.h"

#include <memory>
#include <optional>

#include "widgets/QKTextField.h"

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
        if (auto b = state->box.lock()) {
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
        auto b = state->box.lock();
        if (b && state->rest) b->setPosition(*state->rest);
        state->rest.reset();
        target->removeZQListener(QKTEXTFIELD_TEXTCHANGE);
        if (state->whenDone) state->whenDone();
    });
}

}  // namespace nf::kit
