/*
 * Builds cells for the rows in view and recycles the others. reloadData asks the owner for the
 * count and the sizes and sums them into starts_, from which cellPosition, scrollToIndex and
 * layoutCells work. layoutCells compares the visible stretch with used_, moves the cells that left
 * it to free_ and asks the owner for those that are lacking; scrolling, resizing and a new fill
 * order lead to it as well. Nothing is laid out before the first reloadData, which sets loaded_.
 */
#include "widgets/QKTableView.h"

#include <algorithm>

namespace nf {

QKTableViewCell::QKTableViewCell() {
    setClassName("QKTableViewCell");
    setAnchorPoint({0, 0});
}

QKTableView::QKTableView() {
    setClassName("QKTableView");
    setDirection(QKSCROLLVERTICAL);
}

void QKTableView::setVerticalFillOrder(FillOrder order) {
    fillOrder_ = order;
    if (loaded_) layoutCells();
}

// An index equal to the count gives the end of the last row, which is the length of all rows
// together.
float QKTableView::offsetOfIndex(int index) const {
    if (index < 0 || index > count_) return 0;
    return starts_[index];
}

Vec2 QKTableView::cellPosition(int i) const {
    if (!vertical()) return {starts_[i], 0};
    if (fillOrder_ == FillOrder::BottomUp) return {0, starts_[i]};
    // A cell is placed by its lower edge, which is where the next row starts when measured from
    // the top: with heights 40 and 60 in a container of 100, row 0 stands at y = 60 and row 1 at
    // 0.
    return {0, getInnerContainerSize().height - starts_[i + 1]};
}

void QKTableView::reloadData() {
    count_ = std::max(0, fire(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, *this));
    // Holds one entry more than there are rows: heights 40, 60 and 50 give 0, 40, 100, 150. A
    // negative size counts as 0, which keeps the list ascending for the binary searches in
    // layoutCells.
    starts_.assign(count_ + 1, 0.0f);
    std::vector<CellSize> sizes(count_);
    for (int i = 0; i < count_; ++i) {
        sizes[i] = fire(QKTABLEVIEW_SIZEFORINDEX, *this, i);
        const float along = vertical() ? sizes[i].height : sizes[i].width;
        starts_[i + 1] = starts_[i] + std::max(0.0f, along);
    }
    while (!used_.empty()) recycle(used_.begin()->first);
    const Size view = getViewSize();
    const float total = starts_[count_];
    float across = 0;
    for (const auto& s : sizes) across = std::max(across, vertical() ? s.width : s.height);
    const bool first = !loaded_;
    loaded_ = true;
    // Resizing the container scrolls, which lays the cells out: their sizes must be the new ones by then.
    cellSizes_ = std::move(sizes);
    if (vertical())
        setInnerContainerSize({std::max(view.width, across), total});
    else
        setInnerContainerSize({total, std::max(view.height, across)});
    // Only the first load goes to the beginning; later ones leave the offset to the resized
    // container.
    if (first) setScrollToBegin(false);
    layoutCells();
}

std::shared_ptr<QKTableViewCell> QKTableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    auto cell = std::move(free_.back());
    free_.pop_back();
    return cell;
}

QKTableViewCell* QKTableView::cellAtIndex(int index) const {
    const auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second.get();
}

std::vector<QKTableViewCell*> QKTableView::visibleCells() const {
    std::vector<QKTableViewCell*> out;
    for (const auto& [i, cell] : used_) out.push_back(cell.get());
    return out;
}

// The local pointer keeps the cell alive between leaving used_ and entering free_. A cell in free_
// has no row and has been taken off its parent.
void QKTableView::recycle(int index) {
    const auto it = used_.find(index);
    if (it == used_.end()) return;
    auto cell = std::move(it->second);
    used_.erase(it);
    cell->removeFromParent();
    cell->reset();
    free_.push_back(std::move(cell));
}

void QKTableView::updateCellAtIndex(int index) {
    if (!cellAtIndex(index)) return;
    // The cell goes to the back of free_, where dequeueCell takes from, so the handler can get the
    // same one back for this row.
    recycle(index);
    layoutCells();
}

void QKTableView::layoutCells() {
    // The flag turns away nested calls, as when a cell handler reloads the table from inside the
    // loop below.
    if (inLayout_ || !loaded_) return;
    inLayout_ = true;
    const Vec2 offset = getContentOffset();
    const Size view = getViewSize();
    const Size inner = getInnerContainerSize();
    // The visible stretch along the scrolling axis, measured from the first row's edge.
    float lo = 0, hi = 0;
    if (!vertical()) {
        lo = -offset.x, hi = lo + view.width;
    } else if (fillOrder_ == FillOrder::BottomUp) {
        lo = -offset.y, hi = lo + view.height;
    } else {
        // With a container of 1000, a view of 300 and an offset of -700, this gives 0 to 300, the
        // first rows; offset 0 gives 700 to 1000.
        hi = inner.height + offset.y, lo = hi - view.height;
    }
    int firstRow = 0, lastRow = -1;
    if (count_ > 0) {
        // The last row that starts at or before lo: with starts 0, 40, 100, 150 and lo = 50 that
        // is row 1. Pulled beyond the beginning, lo is negative and the result -1, hence the
        // clamp.
        firstRow = static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), lo) - starts_.begin()) - 1;
        firstRow = std::clamp(firstRow, 0, count_ - 1);
        if (starts_[firstRow + 1] <= lo && firstRow + 1 < count_) ++firstRow;
        // The last row that starts before hi, so a row that starts exactly at the view's edge is
        // left out: hi = 100 gives row 1, hi = 120 row 2.
        lastRow = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), hi) - starts_.begin()) - 1;
        lastRow = std::clamp(lastRow, 0, count_ - 1);
    }
    // Collected first, because recycle erases from used_ and would upset a loop over it. Recycling
    // before the loop below lets new rows reuse these cells.
    std::vector<int> gone;
    for (const auto& [i, cell] : used_)
        if (i < firstRow || i > lastRow) gone.push_back(i);
    for (int i : gone) recycle(i);
    for (int i = firstRow; i <= lastRow; ++i) {
        if (used_.count(i)) {
            // Cells that stay are placed again, since the container's height or the fill order may
            // have changed.
            used_[i]->setPosition(cellPosition(i));
            continue;
        }
        // The handler returns the cell itself here. Null leaves the row empty, and the next layout
        // asks again.
        auto cell = fire(QKTABLEVIEW_SIZEATINDEX, *this, i);
        if (!cell) continue;
        // The handler may have reloaded the table meanwhile.
        if (i >= count_) break;
        cell->setIdx(i);
        const CellSize& s = cellSizes_[i];
        static_cast<QKWidget&>(*cell).setContentSize({s.width, s.height});
        cell->setPosition(cellPosition(i));
        if (cell->getParent() != getInnerContainer()) getInnerContainer()->addChild(cell);
        used_[i] = std::move(cell);
    }
    inLayout_ = false;
}

void QKTableView::onScrolled() {
    // Laid out before the event, so that its listeners find the cells of the new offset.
    layoutCells();
    QKScrollView::onScrolled();
    fire(QKTABLEVIEW_SCROLL, *this);
}

void QKTableView::onSizeChanged() {
    QKScrollView::onSizeChanged();
    layoutCells();
}

void QKTableView::setScrollToBegin(bool animated) {
    const float seconds = animated ? getAutoMoveDuration() : 0;
    const Vec2 lo = minContentOffset();
    if (!vertical())
        setContentOffset({0, 0}, seconds);
    else
        setContentOffset({0, fillOrder_ == FillOrder::BottomUp ? 0 : lo.y}, seconds);
    layoutCells();
}

void QKTableView::setScrollToEnd(bool animated) {
    const float seconds = animated ? getAutoMoveDuration() : 0;
    const Vec2 lo = minContentOffset();
    if (!vertical())
        setContentOffset({lo.x, 0}, seconds);
    else
        setContentOffset({0, fillOrder_ == FillOrder::BottomUp ? lo.y : 0}, seconds);
    layoutCells();
}

void QKTableView::scrollToIndex(int index, float seconds) {
    if (count_ == 0) return;
    const float start = starts_[std::clamp(index, 0, count_)];
    if (!vertical())
        setContentOffset({-start, 0}, seconds);
    else if (fillOrder_ == FillOrder::BottomUp)
        setContentOffset({0, -start}, seconds);
    else
        setContentOffset({0, getViewSize().height - (getInnerContainerSize().height - start)}, seconds);
    layoutCells();
}

void QKTableView::copyProperties(const QKWidget& source) {
    QKScrollView::copyProperties(source);
    const auto& s = static_cast<const QKTableView&>(source);
    // The count and the sizes are not taken over; a new copy gets them from its own reloadData.
    fillOrder_ = s.fillOrder_;
}

void QKTableView::onTouchEnded(const Touch& touch) {
    const bool tap = (touch.point - getTouchStartPos()).length() <= kDragThreshold;
    QKScrollView::onTouchEnded(touch);
    if (!tap || !hasZQListener(QKTABLEVIEW_TOUCHED)) return;
    for (const auto& [i, cell] : used_) {
        const Vec2 p = cell->convertToNodeSpace(touch.point);
        if (Rect{{0, 0}, cell->QKWidget::getContentSize()}.contains(p)) {
            // The handler may reload the table, which changes used_: the copy keeps the cell alive
            // during the call, and the loop is left right after it.
            auto keep = cell;
            fire(QKTABLEVIEW_TOUCHED, *this, *keep);
            return;
        }
    }
}

}  // namespace nf
