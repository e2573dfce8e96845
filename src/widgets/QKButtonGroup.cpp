/*
 * Keeps a row, column or grid of buttons of which selectIndex leaves at most one selected. The
 * order of buttons_ decides both a button's index and its cell, so a change to that list is
 * followed by renumber and doLayout. A click goes from the button's onTouchEnded to selectIndex on
 * its parent, which updates the buttons and fires QKBUTTONGROUP_CHANGED if the selected index
 * moved. Buttons are also ordinary children, and onChildrenChanged drops from the list those that
 * have left the group.
 */
#include "widgets/QKButtonGroup.h"

#include <algorithm>
#include <cmath>

namespace nf {

// --- group button and group --------------------------------------------------------------------------------

QKGroupButton::QKGroupButton() { setClassName("QKGroupButton"); }

// Changes this button only; clearing the others is the work of the group's selectIndex.
void QKGroupButton::setSelect(bool on) {
    selected_ = on;
    setHighlighted(on);
    refreshColor();
}

void QKGroupButton::refreshColor() { getLabel()->setColor(selected_ ? selectedColor_ : normalColor_); }

void QKGroupButton::onTouchEnded(const Touch& touch) {
    const bool clicks = releaseClicks(touch) && isEnabled();
    // A handler of the group's change event may remove this button, so it is kept alive until the
    // base class has finished. The click is also judged before either of them runs.
    auto self = shared();
    if (clicks)
        if (auto* group = dynamic_cast<QKButtonGroup*>(getParent())) group->selectIndex(index_);
    QKButton::onTouchEnded(touch);
}

void QKGroupButton::copyProperties(const QKWidget& source) {
    QKButton::copyProperties(source);
    const auto& s = static_cast<const QKGroupButton&>(source);
    // The index is not copied, since the group that takes the copy in numbers it.
    selected_ = s.selected_, selectedColor_ = s.selectedColor_, normalColor_ = s.normalColor_;
    refreshColor();
}

QKButtonGroup::QKButtonGroup() {
    setClassName("QKButtonGroup");
    setAnchorPoint({0, 0});
}

void QKButtonGroup::addGroupButton(const std::shared_ptr<QKGroupButton>& button) {
    if (!button) return;
    // Keeps onChildrenChanged from pruning and laying out while the button is a child but not yet
    // in the list.
    syncing_ = true;
    addChild(button);
    syncing_ = false;
    buttons_.push_back(button);
    renumber();
    doLayout();
}

QKGroupButton* QKButtonGroup::getGroupButtonByIndex(int index) const {
    return index >= 0 && index < getGroupButtonCount() ? buttons_[index].get() : nullptr;
}

// Moves the button at index to target, its place in the finished list: with A B C D, target 2 and
// index 0 give B C A D. The selection stays with its button, so the selected index can change here
// without an event.
void QKButtonGroup::changeGroupButtonIndex(int target, int index) {
    if (index < 0 || index >= getGroupButtonCount() || target < 0 || target >= getGroupButtonCount()) return;
    auto button = buttons_[index];
    buttons_.erase(buttons_.begin() + index);
    buttons_.insert(buttons_.begin() + target, button);
    renumber();
    doLayout();
}

void QKButtonGroup::removeGroupButton(QKGroupButton* button, bool cleanup) {
    if (!button || button->getParent() != this) return;
    // The list is not touched here; onChildrenChanged prunes it by looking at each button's
    // parent.
    button->removeFromParentAndCleanup(cleanup);
}

void QKButtonGroup::onChildrenChanged() {
    QKWidget::onChildrenChanged();
    if (syncing_) return;
    // A button removed by any means leaves the group.
    const auto before = buttons_.size();
    std::erase_if(buttons_, [&](const auto& b) { return b->getParent() != this; });
    if (buttons_.size() != before) renumber(), doLayout();
}

void QKButtonGroup::renumber() {
    for (int i = 0; i < getGroupButtonCount(); ++i) buttons_[i]->index_ = i;
}

void QKButtonGroup::doLayout() {
    const int n = getGroupButtonCount();
    if (n == 0) return;
    Size cell;
    for (const auto& b : buttons_) {
        // Every cell is as large as the largest button after scaling; a mirrored button has a
        // negative scale, hence the absolute value.
        cell.width = std::max(cell.width, b->getSize().width * std::abs(b->getScaleX()));
        cell.height = std::max(cell.height, b->getSize().height * std::abs(b->getScaleY()));
    }
    const bool rowsFirst = layoutType_ != "vertical";
    int columns = columns_ > 0 ? columns_ : (rowsFirst ? n : 1);
    // Rounds up so that a part-filled row counts: 7 buttons in 3 columns need (7 + 2) / 3 = 3
    // rows.
    int rows = rows_ > 0 ? rows_ : (n + columns - 1) / columns;
    // A vertical group without a row count is a single column, whatever columns_ says. With only a
    // row count, the next line works out the columns: 7 buttons in 3 rows take 3.
    if (!rowsFirst && rows_ <= 0) rows = n, columns = 1;
    if (!rowsFirst && columns_ <= 0 && rows_ > 0) columns = (n + rows - 1) / rows;
    const bool fromRight = corner_.rfind("right", 0) == 0;
    const bool fromBottom = corner_.find("bottom") != std::string::npos;
    const float width = columns * cell.width + (columns - 1) * hGap_;
    const float height = rows * cell.height + (rows - 1) * vGap_;
    QKWidget::setContentSize({width, height});
    for (int i = 0; i < n; ++i) {
        const int col = rowsFirst ? i % columns : i / rows;
        const int row = rowsFirst ? i / columns : i % rows;
        float left = col * (cell.width + hGap_);
        // The y axis points up, so rows step down from the full height. With cells 50 high, a gap
        // of 10 and two rows, the height is 110 and the tops are 110 and 50; counted from the
        // bottom they are 50 and 110.
        float top = height - row * (cell.height + vGap_);
        if (fromRight) left = width - left - cell.width;
        if (fromBottom) top = (row + 1) * cell.height + row * vGap_;
        auto& b = *buttons_[i];
        const Vec2 a = b.getAnchorPoint();
        // Placing by the button's own anchor keeps it inside its cell: one smaller than the cell
        // is centred with anchor 0.5 and sits at the lower left with anchor 0.
        b.setPosition(left + cell.width * a.x, top - cell.height + cell.height * a.y);
    }
}

void QKButtonGroup::selectIndex(int index) {
    // Compared afterwards so that choosing the selected button again fires nothing. An index that
    // no button has, such as -1, clears the selection.
    const int before = getSelectedIndex();
    for (const auto& b : buttons_) b->setSelect(b->index_ == index);
    if (getSelectedIndex() != before) fire(QKBUTTONGROUP_CHANGED, *this);
}

int QKButtonGroup::getSelectedIndex() const {
    for (const auto& b : buttons_)
        if (b->isSelect()) return b->index_;
    return -1;
}

void QKButtonGroup::copyChildren(const QKWidget& source) {
    const auto& s = static_cast<const QKButtonGroup&>(source);
    for (QKWidget* child : s.widgetChildren()) {
        auto copy = child->clone(true);
        // Copied buttons must go through addGroupButton to get an index and a cell; other children
        // are added plainly at their old depth.
        if (auto button = std::dynamic_pointer_cast<QKGroupButton>(copy))
            addGroupButton(button);
        else if (copy)
            addChild(copy, child->getLocalZOrder());
    }
}

void QKButtonGroup::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKButtonGroup&>(source);
    // Only stores the settings; they move buttons at the next doLayout, such as the one
    // addGroupButton runs.
    layoutType_ = s.layoutType_, corner_ = s.corner_, rows_ = s.rows_, columns_ = s.columns_;
    hGap_ = s.hGap_, vGap_ = s.vGap_;
}

}  // namespace nf
