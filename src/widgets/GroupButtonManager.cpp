#include "widgets/GroupButtonManager.h"

namespace nf {

// --- radio group over buttons ------------------------------------------------------------------------------

GroupButtonManager::GroupButtonManager(std::vector<std::shared_ptr<QKButton>> buttons) {
    for (auto& b : buttons) buttons_.emplace_back(engine::NodePtr(b));
}

QKButton* GroupButtonManager::btnDic(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[index].lock<QKButton>().get();
}

void GroupButtonManager::selectIndex(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    selected_ = index;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        if (auto b = buttons_[i].lock<QKButton>()) {
            b->setHighlighted(i == index);
            b->setTouchEnabled(i != index);
        }
    }
    if (onSelect_)
        if (auto b = buttons_[index].lock<QKButton>()) onSelect_(index, *b);
}

void GroupButtonManager::selectBtn(const QKButton* button) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (buttons_[i].lock().get() == button) return selectIndex(i);
}

QKButton* GroupButtonManager::getSelectButton() const { return btnDic(selected_); }

}  // namespace nf
