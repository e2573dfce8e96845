#pragma once
// A scroll view over rows that its owner describes through three handlers: the number of cells, each cell's size
// (height first, then width) and the cell for an index (cells count from 0). Only the cells that intersect the view
// exist; a cell that scrolls out is queued for reuse, and the cell handler takes it back with dequeueCell. Rows may
// differ in height. A vertical top-down view shows cell 0 at the top, at content offset y = view height - content
// height, and its last cell at offset 0.
#include <map>
#include <vector>

#include "widgets/QKScrollView.h"

namespace nf {

class QKTableViewCell : public QKPanel {
public:
    QKTableViewCell();
    static std::shared_ptr<QKTableViewCell> create() { return std::make_shared<QKTableViewCell>(); }
    std::string_view getDescription() const override { return "QKTableViewCell"; }

    /// The row this cell shows, or -1 while it waits for reuse.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    void reset() { idx_ = -1; }
    /// Whether a press on the cell waits a moment before showing (so a drag does not flash it).
    void setTouchBeganDelayEabled(bool on) { touchBeganDelay_ = on; }
    bool isTouchBeganDelayEabled() const { return touchBeganDelay_; }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }

private:
    int idx_ = -1;
    bool touchBeganDelay_ = false;
};

class QKTableView : public QKScrollView {
public:
    static constexpr ScrollDirection QKSCROLLVERTICAL = ScrollDirection::Vertical;
    static constexpr ScrollDirection QKSCROLLHORIZONTAL = ScrollDirection::Horizontal;
    enum class FillOrder : int { TopDown = 0, BottomUp = 1 };
    static constexpr FillOrder QKTabViewFILLTOPDOWN = FillOrder::TopDown;
    static constexpr FillOrder QKTabViewFILLBOTTOMUP = FillOrder::BottomUp;

    QKTableView();
    static std::shared_ptr<QKTableView> create() { return std::make_shared<QKTableView>(); }
    std::string_view getDescription() const override { return "QKTableView"; }

    void setTableViewSize(Size size) { setSize(size); }
    Size getTableViewSize() const { return QKWidget::getContentSize(); }
    Size getViewSize() const { return QKWidget::getContentSize(); }
    /// Through a table view, the size of its content (all the rows); through a node, the view's own size.
    Size getContentSize() const { return getInnerContainerSize(); }
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return fillOrder_; }

    /// Asks the handlers again and rebuilds the visible cells, keeping the offset where it can.
    void reloadData();
    /// A cell to reuse, or null.
    std::shared_ptr<QKTableViewCell> dequeueCell();
    /// The built cell of a row, or null when the row is not shown.
    QKTableViewCell* cellAtIndex(int index) const;
    /// Asks the cell handler for that row again, if it is shown.
    void updateCellAtIndex(int index);
    int numberOfCells() const { return count_; }
    /// The cells that exist now (the visible ones), by row.
    std::vector<QKTableViewCell*> visibleCells() const;
    /// Where a row begins along the scrolling axis, from the first row's edge.
    float offsetOfIndex(int index) const;

    void setScrollToBegin(bool animated = false);
    void setScrollToEnd(bool animated = false);
    /// Scrolls so that a row begins at the view's leading edge.
    void scrollToIndex(int index, float seconds = 0);

    void onTouchEnded(const Touch& touch) override;
    /// A copy has no cells: its own handlers fill it when it reloads.
    void copyChildren(const QKWidget&) override {}
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onScrolled() override;
    void onSizeChanged() override;

private:
    void layoutCells();
    Vec2 cellPosition(int index) const;
    bool vertical() const { return getDirection() != ScrollDirection::Horizontal; }
    void recycle(int index);

    FillOrder fillOrder_ = FillOrder::TopDown;
    int count_ = 0;
    std::vector<CellSize> cellSizes_;
    std::vector<float> starts_;  // where each row begins along the scrolling axis, and the total last
    std::map<int, std::shared_ptr<QKTableViewCell>> used_;
    std::vector<std::shared_ptr<QKTableViewCell>> free_;
    bool loaded_ = false, inLayout_ = false;
};

}  // namespace nf
