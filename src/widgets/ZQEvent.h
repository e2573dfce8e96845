#pragma once
// A widget's own events. Each has a fixed handler signature; a widget holds at most one handler per event, binding
// again replaces it, and getZQListener reads the current one (the tutorial swaps click handlers this way).
//     button->addZQListener(QKWIDGET_CLICK, [this] { attack(); });
//     table->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int row) { return CellSize{80, 600}; });
#include <memory>
#include <string_view>

#include "widgets/WidgetTypes.h"

namespace nf {

class QKWidget;
class QKTableView;
class QKTableViewCell;
class QKArmature;
class QKRichText;

template <class Sig>
struct ZQEvent {
    int id;
    std::string_view name;
};

// Every widget.
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_CLICK{1, "QKWIDGET_CLICK"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_DOUBLECLICK{2, "QKWIDGET_DOUBLECLICK"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_TOUCHBEGAN{3, "QKWIDGET_TOUCHBEGAN"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_TOUCHMOVED{4, "QKWIDGET_TOUCHMOVED"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_TOUCHENDED{5, "QKWIDGET_TOUCHENDED"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_TOUCHCANCELLED{6, "QKWIDGET_TOUCHCANCELLED"};
/// Every frame while running, with the frame's seconds.
inline constexpr ZQEvent<void(QKWidget&, float)> QKWIDGET_ENTERFRAME{7, "QKWIDGET_ENTERFRAME"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_ENTER{8, "QKWIDGET_ENTER"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_EXIT{9, "QKWIDGET_EXIT"};
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_CLEANUP{10, "QKWIDGET_CLEANUP"};
/// After the widget and its whole subtree have entered.
inline constexpr ZQEvent<void(QKWidget&)> QKWIDGET_AFTER_ENTER{11, "QKWIDGET_AFTER_ENTER"};
/// Key events carry the platform key code.
inline constexpr ZQEvent<void(QKWidget&, int)> QKWIDGET_KEYUP{12, "QKWIDGET_KEYUP"};
inline constexpr ZQEvent<void(QKWidget&, int)> QKWIDGET_KEYDOWN{13, "QKWIDGET_KEYDOWN"};

// Check boxes.
inline constexpr ZQEvent<void(QKWidget&)> QKCHECKBOX_SELECTED{20, "QKCHECKBOX_SELECTED"};
inline constexpr ZQEvent<void(QKWidget&)> QKCHECKBOX_UNSELECTED{21, "QKCHECKBOX_UNSELECTED"};
inline constexpr auto QKWIDGET_CHECKBOXSELECT = QKCHECKBOX_SELECTED;
inline constexpr auto QKWIDGET_CHECKBOXUNSELECT = QKCHECKBOX_UNSELECTED;

// Text fields.
inline constexpr ZQEvent<void(QKWidget&)> QKTEXTFIELD_ATTACH{30, "QKTEXTFIELD_ATTACH"};
inline constexpr ZQEvent<void(QKWidget&)> QKTEXTFIELD_DETACH{31, "QKTEXTFIELD_DETACH"};
inline constexpr ZQEvent<void(QKWidget&)> QKTEXTFIELD_TEXTCHANGE{32, "QKTEXTFIELD_TEXTCHANGE"};
inline constexpr auto QKWIDGET_TEXTCHANGE = QKTEXTFIELD_TEXTCHANGE;

// Scroll, page and list views.
inline constexpr ZQEvent<void(QKWidget&)> QKSCROLLVIEW_SCROLL{40, "QKSCROLLVIEW_SCROLL"};
inline constexpr ZQEvent<void(QKWidget&)> QKPAGEVIEW_CHANGED{41, "QKPAGEVIEW_CHANGED"};

/// A table cell's extent as the size callback answers it: height first, then width.
struct CellSize {
    float height = 0, width = 0;
};

// Table views: the data source and the reports.
inline constexpr ZQEvent<int(QKTableView&)> QKTABLEVIEW_NUMOFCELLSINTABLEVIEW{50, "QKTABLEVIEW_NUMOFCELLSINTABLEVIEW"};
inline constexpr ZQEvent<CellSize(QKTableView&, int)> QKTABLEVIEW_SIZEFORINDEX{51, "QKTABLEVIEW_SIZEFORINDEX"};
inline constexpr ZQEvent<std::shared_ptr<QKTableViewCell>(QKTableView&, int)> QKTABLEVIEW_SIZEATINDEX{
    52, "QKTABLEVIEW_SIZEATINDEX"};
inline constexpr ZQEvent<void(QKTableView&)> QKTABLEVIEW_SCROLL{53, "QKTABLEVIEW_SCROLL"};
inline constexpr ZQEvent<void(QKTableView&, QKTableViewCell&)> QKTABLEVIEW_TOUCHED{54, "QKTABLEVIEW_TOUCHED"};

// Skeletal animations: every update with the current frame, and the end of a play that does not loop.
inline constexpr ZQEvent<void(QKArmature&, int)> QKARMATURE_UPDATE{60, "QKARMATURE_UPDATE"};
inline constexpr ZQEvent<void(QKArmature&)> QKARMATURE_COMPLETE{61, "QKARMATURE_COMPLETE"};

// Movie clips and particles.
inline constexpr ZQEvent<void(QKWidget&)> QKMOVIECLIP_COMPLETE{70, "QKMOVIECLIP_COMPLETE"};
inline constexpr ZQEvent<void(QKWidget&)> QKPARTICLE_STOP{71, "QKPARTICLE_STOP"};

/// A tap on a link of rich text: the link's name and its data.
inline constexpr ZQEvent<void(QKRichText&, std::string_view name, std::string_view data)> QKRICHTEXT_LINK{
    80, "QKRICHTEXT_LINK"};

}  // namespace nf
