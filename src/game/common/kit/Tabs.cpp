/*
 * Keeps a row of buttons showing one selection, in a state shared between the Tabs value and the
 * click handlers. A click and select() take the same path: the look changes first, then the
 * handler runs; show() stops after the look.
 */
#include "game/common/kit/Tabs.h"

#include <string>

#include "game/common/BaseLayer.h"
#include "widgets/QKButton.h"

namespace nf::kit {

Tabs::Tabs(BaseLayer& owner, std::vector<QKButton*> buttons, std::function<void(int)> selected, ClickSound sound)
    : state_(std::make_shared<State>(State{std::move(buttons), std::move(selected), -1})) {
    // The click handlers hold the state weakly, not the Tabs object, so a Tabs may be moved into a
    // member after binding, and clicks after its state is gone do nothing.
    const std::weak_ptr<State> weak = state_;
    // A layout draws its first tab selected; from here the selection is shown by highlighting, so every tab takes
    // the plain picture of the others.
    std::string plain;
    // If several buttons have differing pictures, the last one's normal picture is used; if none
    // has, the pictures stay as they are.
    for (const QKButton* button : state_->buttons)
        if (button && button->getTextureNormal() != button->getTexturePressed()) plain = button->getTextureNormal();
    for (QKButton* button : state_->buttons)
        if (button && !plain.empty() && button->getTextureNormal() == button->getTexturePressed())
            button->setTextureNormal(plain);
    for (std::size_t i = 0; i < state_->buttons.size(); ++i) {
        if (!state_->buttons[i]) continue;
        owner.onClick(
            *state_->buttons[i],
            [weak, index = static_cast<int>(i)] {
                auto s = weak.lock();
                if (!s || s->selected == index) return;
                s->look(index);
                if (s->handler) s->handler(index);
            },
            sound);
    }
    // No button has index -1, so this clears every highlight.
    state_->look(-1);
}

void Tabs::select(int index) {
    if (!state_ || index < 0 || index >= static_cast<int>(size()) || index == state_->selected) return;
    state_->look(index);
    if (state_->handler) state_->handler(index);
}

void Tabs::show(int index) {
    if (state_ && index >= 0 && index < static_cast<int>(size())) state_->look(index);
}

QKButton* Tabs::button(int index) const {
    return index >= 0 && index < static_cast<int>(size()) ? state_->buttons[index] : nullptr;
}

void Tabs::State::look(int index) {
    selected = index;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->setHighlighted(static_cast<int>(i) == index);
}

}  // namespace nf::kit
