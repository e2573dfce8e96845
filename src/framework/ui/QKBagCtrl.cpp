/*
 * Passes row, column and padding settings on to an inner grid and reports clicks on its items
 * through one shared callback, bagGoodsCkickFunc.
 */
#include "framework/ui/QKBagCtrl.h"

namespace nf {

QKBagCtrl::QKBagCtrl() {
    setClassName("QKBagCtrl");
    grid()->setLayoutType(LayoutType::Grid);
}

void QKBagCtrl::setRow(int rows) { grid()->setRows(rows); }

void QKBagCtrl::setColumn(int columns) { grid()->setColumns(columns); }

void QKBagCtrl::setRowPaddings(float padding) { grid()->setRowPadding(padding); }

// Changes only the indexes present in the map; the others keep their padding.
void QKBagCtrl::setRowPaddings(const std::map<int, float>& paddings) {
    for (const auto& [index, padding] : paddings) grid()->setRowPadding(padding, index);
}

void QKBagCtrl::setColumnPaddings(float padding) { grid()->setColumnPadding(padding); }

void QKBagCtrl::setColumnPaddings(const std::map<int, float>& paddings) {
    for (const auto& [index, padding] : paddings) grid()->setColumnPadding(padding, index);
}

// The inner container and the grid get the same size and should be changed together.
void QKBagCtrl::setBagInnerSize(Size size) {
    setInnerContainerSize(size);
    grid()->setSize(size);
}

// The item must not be null. Its listener holds the bag weakly, so an item inside the bag does not
// keep the bag alive. The callback is looked up at click time, so it may be set or replaced after
// items are added.
void QKBagCtrl::addItem(const std::shared_ptr<QKWidget>& item) {
    grid()->addChild(item);
    std::weak_ptr<QKWidget> bag = std::static_pointer_cast<QKWidget>(shared());
    item->addZQListener(QKWIDGET_CLICK, [bag](QKWidget& clicked) {
        auto self = std::static_pointer_cast<QKBagCtrl>(bag.lock());
        if (self && self->bagGoodsCkickFunc) self->bagGoodsCkickFunc(clicked);
    });
}

}  // namespace nf
