#pragma once
// A row (or column) of tab buttons of which one is selected: it shows its selected look, the others their plain one.
// Selecting another tab runs the handler with its index; touching the selected tab again does nothing.
//
//     tabs_ = kit::Tabs(*this, {find<QKButton>("btn_tab1"), find<QKButton>("btn_tab2")}, [this](int i) { page(i); });
//     tabs_.select(0);
#include <functional>
#include <memory>
#include <vector>

#include "game/common/GameSounds.h"

namespace nf {
class BaseLayer;
class QKButton;
}  // namespace nf

namespace nf::kit {

class Tabs {
public:
    Tabs() = default;
    /// Binds the buttons through the owner's scope; none is selected until select().
    Tabs(BaseLayer& owner, std::vector<QKButton*> buttons, std::function<void(int index)> selected,
         ClickSound sound = play_press);

    /// Selects the tab (from 0) and runs the handler, unless it is already selected or out of range.
    void select(int index);
    /// Shows the tab selected without running the handler (a screen restoring its page).
    void show(int index);
    /// The selected tab, -1 before any.
    int selected() const { return state_ ? state_->selected : -1; }
    std::size_t size() const { return state_ ? state_->buttons.size() : 0; }
    QKButton* button(int index) const;

private:
    struct State {
        std::vector<QKButton*> buttons;
        std::function<void(int)> handler;
        int selected = -1;
        void look(int index);
    };
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit
