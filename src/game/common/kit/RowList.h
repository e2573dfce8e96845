#pragma once
// A scrolling list over a row template: the template (a hidden widget of the layout) is taken out once and cloned
// for the items, `perRow` items to a row; only the rows in view exist, and a row that scrolls out is reused for
// another. setCount and refresh keep the scroll offset, so a list refreshed after a claim stays where it was.
//
//     rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i);
//     }); rows_.setCount(int(tasks.size()));
//
// The fill function is called for every item that comes into view, also for a reused one: it sets every label and
// binds every button again (binding replaces the handler before).
//
// A list that may hold nothing names its empty caption ({.empty = "common_not_record"}): it shows in the list's place
// once the list is told it holds no item, and goes with the first.
#include <functional>
#include <memory>
#include <string>

#include "widgets/WidgetTypes.h"

namespace nf {
class QKWidget;
class QKTableView;
using WidgetPtr = std::shared_ptr<QKWidget>;
}  // namespace nf

namespace nf::kit {

struct RowListOptions {
    int perRow = 1;
    ScrollDirection direction = ScrollDirection::Vertical;
    /// Between rows, and between the items of a row.
    float rowGap = 0;
    float itemGap = 0;
    /// The rows' extent across the list; 0: the area's.
    float rowLength = 0;
    /// How much longer the last row is than the others, its items kept at its start: room after the list's end.
    float lastRowExtra = 0;
    /// Rows of their own heights (a vertical list of one item a row): the height of a row, without the gap. The item
    /// takes that height before its fill, its children keeping their distance from its top; none: the template's.
    std::function<float(int row)> rowHeight{};
    /// The catalogue key of the caption shown in the list's middle while it holds no item; none when empty.
    std::string empty{};
};

class RowList {
public:
    using Fill = std::function<void(QKWidget& item, int index)>;
    using Make = std::function<WidgetPtr()>;

    using Options = RowListOptions;

    RowList() = default;
    /// A list filling the area (a panel, or the layout's own list widget, which it takes the place of) over a row
    /// template; the template leaves the layout and is kept for cloning.
    RowList(QKWidget& area, QKWidget& rowTemplate, Fill fill, Options options = {});
    /// The same over items that a function makes, each of the given size.
    RowList(QKWidget& area, Make make, Size itemSize, Fill fill, Options options = {});

    /// The number of items; the list is filled again, keeping its offset (and shows its empty caption at 0).
    void setCount(int count);
    int count() const;
    /// Another caption for the empty list, of a list made with one (none: no caption), so that a list several tabs
    /// share says what each lacks.
    void setEmpty(const std::string& key);
    /// Fills the items in view again.
    void refresh();
    /// The item shown for an index, or null when it is not in view.
    QKWidget* itemAt(int index) const;
    /// Scrolls so that the row of the item begins at the top (or left).
    void scrollToIndex(int index, float seconds = 0);
    QKTableView* view() const;
    explicit operator bool() const { return state_ != nullptr; }

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit
