#include "game/common/kit/RowList.h"

#include <algorithm>

#include "game/data/Texts.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::kit {

namespace {
constexpr const char* kItemName = "row_item";  // items of a row are row_item1, row_item2 ... until a fill renames them

// The empty caption: the theme's note, in its brown, kept clear of the list's sides.
constexpr const char* kEmptyName = "txt_list_empty";
constexpr float kEmptyFont = 20, kEmptyMargin = 24;
constexpr Color3 kEmptyInk{107, 74, 50};

/// The k-th item of a cell: the cell holds its items alone, in order, whatever names the fill gave them.
QKWidget* itemOf(const QKTableViewCell& cell, int k) {
    const auto& children = cell.getChildren();
    if (k < 0 || k >= int(children.size())) return nullptr;
    return dynamic_cast<QKWidget*>(children[std::size_t(k)].get());
}
/// The caption of an empty list, hidden, in the middle of where the list stands (beside the layout's own list
/// widget, which the table takes the place of, or inside the area).
std::shared_ptr<QKLabel> emptyCaption(QKWidget& area, bool beside, const std::string& key) {
    auto note = QKLabel::create();
    note->setName(kEmptyName);
    note->setFontSize(kEmptyFont);
    note->setFontFillColor(kEmptyInk);
    note->setTextHorizontalAlignment(TextHAlign::Center);
    const Size size = area.getSize();
    note->setTextAreaSize({std::max(size.width - 2 * kEmptyMargin, kEmptyFont), 0});
    note->setAnchorPoint({0.5f, 0.5f});
    note->setText(data::text(key));
    note->setVisible(false);
    if (beside) {
        const Vec2 at = area.getPosition(), anchor = area.getAnchorPoint();
        note->setPosition({at.x + (0.5f - anchor.x) * size.width, at.y + (0.5f - anchor.y) * size.height});
        area.getParent()->addChild(note, area.getLocalZOrder() + 1);
    } else {
        note->setPosition({size.width / 2, size.height / 2});
        area.addChild(note, 1);
    }
    return note;
}
}  // namespace

struct RowList::State {
    std::weak_ptr<QKTableView> view;
    Make make;
    Size item;
    Fill fill;
    Options options;
    int count = 0;
    std::weak_ptr<QKLabel> emptyNote;

    int rows() const { return (count + options.perRow - 1) / options.perRow; }
    bool vertical() const { return options.direction != ScrollDirection::Horizontal; }

    float extraOf(int row) const { return row == rows() - 1 ? options.lastRowExtra : 0; }
    bool ownHeights() const { return options.rowHeight && vertical() && options.perRow == 1; }
    float heightOf(int row) const { return ownHeights() ? std::max(0.0f, options.rowHeight(row)) : item.height; }

    CellSize cellSize(const QKTableView& table, int row) const {
        const Size view = table.getViewSize();
        const float across = options.rowLength > 0 ? options.rowLength : (vertical() ? view.width : view.height);
        if (vertical()) return {heightOf(row) + options.rowGap + extraOf(row), across};
        return {across, item.width + options.rowGap + extraOf(row)};
    }

    /// A row of its own height: the item grows or shrinks from its foot, its children moved to keep their distance
    /// from its top (a reused item may have had another row's height).
    void fitHeight(QKWidget& widget, int row) const {
        const Size now = widget.getSize();
        const float height = heightOf(row);
        if (now.height == height) return;
        const float shift = height - now.height;
        for (const auto& child : widget.getChildren()) {
            const Vec2 at = child->getPosition();
            child->setPosition({at.x, at.y + shift});
        }
        widget.setSize({now.width, height});
    }

    /// The item's place in its cell: items side by side from the cell's start, anchors honoured. A vertical
    /// list's cells grow upwards from their foot, so the longer last row raises its items by the extra.
    Vec2 itemPosition(const QKWidget& widget, int k, int row) const {
        const Vec2 anchor = widget.getAnchorPoint();
        const float step = (vertical() ? item.width : item.height) + options.itemGap;
        if (vertical())
            return {k * step + anchor.x * item.width, options.rowGap / 2 + anchor.y * heightOf(row) + extraOf(row)};
        return {options.rowGap / 2 + anchor.x * item.width, k * step + anchor.y * item.height};
    }

    std::shared_ptr<QKTableViewCell> cellAt(QKTableView& table, int row) {
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = QKTableViewCell::create();
            for (int k = 0; k < options.perRow; ++k) {
                WidgetPtr widget = make();
                widget->setName(kItemName + std::to_string(k + 1));
                cell->addChild(widget);
            }
        }
        for (int k = 0; k < options.perRow; ++k) {
            auto* widget = itemOf(*cell, k);
            if (!widget) continue;
            if (ownHeights()) fitHeight(*widget, row);
            widget->setPosition(itemPosition(*widget, k, row));  // a reused cell may have been the last row
            const int index = row * options.perRow + k;
            widget->setVisible(index < count);
            if (index < count && fill) fill(*widget, index);
        }
        return cell;
    }
};

RowList::RowList(QKWidget& area, QKWidget& rowTemplate, Fill fill, Options options) {
    // The template leaves the layout and is kept, hidden there, for cloning.
    WidgetPtr kept = std::static_pointer_cast<QKWidget>(rowTemplate.shared());
    if (kept->getParent()) kept->removeFromParent();
    const Size size = kept->getSize();
    Make make = [kept] {
        WidgetPtr copy = kept->clone();
        copy->setVisible(true);
        return copy;
    };
    *this = RowList(area, std::move(make), size, std::move(fill), options);
}

RowList::RowList(QKWidget& area, Make make, Size itemSize, Fill fill, Options options)
    : state_(std::make_shared<State>()) {
    options.perRow = std::max(1, options.perRow);
    state_->make = std::move(make);
    state_->item = itemSize;
    state_->fill = std::move(fill);
    state_->options = options;

    auto table = QKTableView::create();
    table->setName("row_list");
    table->setDirection(options.direction == ScrollDirection::Horizontal ? QKTableView::QKSCROLLHORIZONTAL
                                                                         : QKTableView::QKSCROLLVERTICAL);
    table->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table->setTableViewSize(area.getSize());
    const bool beside = dynamic_cast<QKScrollView*>(&area) && area.getParent();
    if (!options.empty.empty()) state_->emptyNote = emptyCaption(area, beside, options.empty);
    if (beside) {
        // The layout's own list widget: the table takes its place and size.
        table->setAnchorPoint(area.getAnchorPoint());
        table->setPosition(area.getPosition());
        area.getParent()->addChild(table, area.getLocalZOrder());
        area.setVisible(false);
    } else {
        table->setAnchorPoint({0, 0});
        table->setPosition({0, 0});
        area.addChild(table);
    }
    std::weak_ptr<State> weak = state_;
    table->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [weak](QKTableView&) {
        auto state = weak.lock();
        return state ? state->rows() : 0;
    });
    table->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [weak](QKTableView& view, int row) {
        auto state = weak.lock();
        return state ? state->cellSize(view, row) : CellSize{};
    });
    table->addZQListener(QKTABLEVIEW_SIZEATINDEX, [weak](QKTableView& view, int row) {
        auto state = weak.lock();
        return state ? state->cellAt(view, row) : nullptr;
    });
    state_->view = table;
}

void RowList::setCount(int count) {
    if (!state_) return;
    state_->count = std::max(0, count);
    if (auto note = state_->emptyNote.lock()) note->setVisible(state_->count == 0 && !state_->options.empty.empty());
    if (auto table = state_->view.lock()) table->reloadData();
}

int RowList::count() const { return state_ ? state_->count : 0; }

void RowList::setEmpty(const std::string& key) {
    if (!state_) return;
    state_->options.empty = key;
    if (auto note = state_->emptyNote.lock()) {
        if (!key.empty()) note->setText(data::text(key));
        note->setVisible(!key.empty() && state_->count == 0);
    }
}

void RowList::refresh() { setCount(count()); }

QKWidget* RowList::itemAt(int index) const {
    auto table = state_ ? state_->view.lock() : nullptr;
    if (!table || index < 0 || index >= state_->count) return nullptr;
    QKTableViewCell* cell = table->cellAtIndex(index / state_->options.perRow);
    return cell ? itemOf(*cell, index % state_->options.perRow) : nullptr;
}

void RowList::scrollToIndex(int index, float seconds) {
    auto table = state_ ? state_->view.lock() : nullptr;
    if (table) table->scrollToIndex(index / state_->options.perRow, seconds);
}

QKTableView* RowList::view() const {
    auto table = state_ ? state_->view.lock() : nullptr;
    return table.get();
}

}  // namespace nf::kit
