#pragma once
// A scroll view whose items stand in a grid, with one click callback for all of them, looked up at click time.
#include <functional>
#include <map>
#include <memory>

#include "widgets/QKScrollView.h"

namespace nf {

class QKBagCtrl final : public QKScrollView {
public:
    QKBagCtrl();
    static std::shared_ptr<QKBagCtrl> create() { return std::make_shared<QKBagCtrl>(); }
    std::string_view getDescription() const override { return "QKBagCtrl"; }

    void setRow(int rows);
    void setColumn(int columns);
    /// The same gap after every row (column), or one per entry: key k is the gap after the k-th.
    void setRowPaddings(float padding);
    void setRowPaddings(const std::map<int, float>& paddings);
    void setColumnPaddings(float padding);
    void setColumnPaddings(const std::map<int, float>& paddings);
    void setBagSize(Size size) { setSize(size); }
    /// The inner container's size, and the grid's.
    void setBagInnerSize(Size size);
    /// Puts an item into the grid; a tap on it calls the bag's click callback of that moment.
    void addItem(const std::shared_ptr<QKWidget>& item);
    QKPanel* grid() const { return getInnerContainer(); }

    std::function<void(QKWidget&)> bagGoodsCkickFunc;
};

}  // namespace nf
