#pragma once
// A radio group over plain buttons.
#include <functional>
#include <memory>
#include <vector>

#include "widgets/QKButton.h"

namespace nf {

/// A radio group over plain buttons, in the given order: the selected one shows pressed and takes no taps.
class GroupButtonManager {
public:
    using SelectFunc = std::function<void(int index, QKButton& button)>;

    explicit GroupButtonManager(std::vector<std::shared_ptr<QKButton>> buttons);
    /// Called after the selection changes by a tap or a select call.
    void setSelectFunc(SelectFunc fn) { onSelect_ = std::move(fn); }
    void selectIndex(int index);
    void selectBtn(const QKButton* button);
    QKButton* getSelectButton() const;
    int getSelectIndex() const { return selected_; }
    /// The i-th button (from 0), or null.
    QKButton* btnDic(int index) const;
    std::size_t size() const { return buttons_.size(); }

private:
    std::vector<engine::NodeRef> buttons_;
    int selected_ = -1;
    SelectFunc onSelect_;
};

}  // namespace nf
