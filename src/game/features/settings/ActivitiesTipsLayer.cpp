/*
 * Fills a scrolling list with one row for each entry of the activity-tips table. The count comes
 * from the table once, when the layout is set up, and the row callback then reads its entry by
 * index.
 */
#include "game/features/settings/ActivitiesTipsLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/LoginTables.h"
#include "widgets/QKLabel.h"

namespace nf::settings {
namespace {

ScreenRegistration<ActivitiesTipsLayer> activitiesTipsLayerRegistration{std::string(ActivitiesTipsLayer::kPath)};

// A name that is missing from the row, or that belongs to a widget other than a label, is skipped
// silently.
void setLabel(QKWidget& item, std::string_view name, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(item.findDescendant(name))) label->setText(text);
}

}  // namespace

ActivitiesTipsLayer::ActivitiesTipsLayer() : BaseLayer(std::string(kLayout)) { setClassName("ActivitiesTipsLayer"); }

void ActivitiesTipsLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& table = data::ActivitiesTipsData();
    rows_ = kit::RowList(*BaseLayer::find("list_tips"), *BaseLayer::find("img_cellbg"),
                         [&table](QKWidget& item, int i) {
                             // The list counts from 0 and the table from 1: row 0 shows
                             // objectAt(1), and the last row shows objectAt(size).
                             const auto* row = table.objectAt(static_cast<std::size_t>(i + 1));
                             if (!row) return;
                             setLabel(item, "txt_name", row->title);
                             setLabel(item, "txt_time", row->time);
                             setLabel(item, "txt_desc", row->desc);
                         },
                         {.rowGap = 8});
    rows_.setCount(static_cast<int>(table.size()));
}

void ActivitiesTipsLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *BaseLayer::find("btn_close")); }

}  // namespace nf::settings
