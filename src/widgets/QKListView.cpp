/*
 * Keeps items in an ordered list and lines them up inside the scroll view's inner container.
 * Insertions and removals end in refreshView(), which sums the scaled item lengths to size the
 * container and then walks the items again to place them. Item sizes are read only during that
 * pass.
 */
#include "widgets/QKListView.h"

#include <algorithm>
#include <cmath>

namespace nf {

QKListView::QKListView() { setClassName("QKListView"); }

void QKListView::pushBackCustomItem(const std::shared_ptr<QKWidget>& item) {
    insertCustomItem(item, static_cast<int>(items_.size()));
}

void QKListView::insertCustomItem(const std::shared_ptr<QKWidget>& item, int index) {
    if (!item) return;
    // Out-of-range indexes are pulled in: with 3 items, -1 inserts at the front and 10 appends.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + index, item);
    getInnerContainer()->addChild(item);
    refreshView();
}

void QKListView::removeItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    // Detach before erasing, because afterwards items_[index] would be the next item or past the
    // end.
    items_[index]->removeFromParent();
    items_.erase(items_.begin() + index);
    refreshView();
}

void QKListView::removeAllItems() {
    for (auto& i : items_) i->removeFromParent();
    items_.clear();
    refreshView();
}

QKWidget* QKListView::getItem(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].get() : nullptr;
}

int QKListView::getIndex(const QKWidget* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

void QKListView::refreshView() {
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    const Size view = QKWidget::getContentSize();
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Size s = items_[i]->getSize();
        total +=
            (vertical ? s.height * std::fabs(items_[i]->getScaleY()) : s.width * std::fabs(items_[i]->getScaleX()));
        // Margins count only between items: three items of 50 with a margin of 10 give 170.
        if (i > 0) total += margin_;
    }
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    // The size is read back instead of reusing total, so that placement follows the size the
    // container really has.
    const Size inner = getInnerContainerSize();
    float cursor = vertical ? inner.height : 0;
    for (auto& item : items_) {
        const Size s{item->getSize().width * std::fabs(item->getScaleX()),
                     item->getSize().height * std::fabs(item->getScaleY())};
        const Vec2 a = item->getAnchorPoint();
        if (vertical) {
            float left = (inner.width - s.width) / 2;
            if (gravity_ == LinearGravity::Left) left = 0;
            if (gravity_ == LinearGravity::Right) left = inner.width - s.width;
            // With y pointing up, the cursor starts at the top edge and moves down. In a container
            // 170 high, a first item of 50 with anchor y 0.5 lands at 170 - 50 + 25 = 145, and
            // with a margin of 10 the cursor drops to 110.
            item->setPosition(left + a.x * s.width, cursor - s.height + a.y * s.height);
            cursor -= s.height + margin_;
        } else {
            float bottom = (inner.height - s.height) / 2;
            if (gravity_ == LinearGravity::Bottom) bottom = 0;
            if (gravity_ == LinearGravity::Top) bottom = inner.height - s.height;
            item->setPosition(cursor + a.x * s.width, bottom + a.y * s.height);
            cursor += s.width + margin_;
        }
    }
}

void QKListView::onSizeChanged() {
    QKScrollView::onSizeChanged();
    refreshView();
}

void QKListView::copyChildren(const QKWidget& source) {
    for (const auto& item : static_cast<const QKListView&>(source).items_)
        if (auto copy = item->clone(true)) pushBackCustomItem(copy);
}

}  // namespace nf
