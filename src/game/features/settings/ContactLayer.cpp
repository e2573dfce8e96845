/*
 * Lists the contact table's text, one row per entry, in a scrolling list. The rows are counted
 * once at set-up, and each is filled by index when the list draws it.
 */
#include "game/features/settings/ContactLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/LoginTables.h"
#include "widgets/QKLabel.h"

namespace nf::settings {
namespace {

ScreenRegistration<ContactLayer> contactLayerRegistration{std::string(ContactLayer::kPath)};

// Does nothing when the row has no label of that name, so a changed layout shows up as missing
// text, not as a crash.
void setContactLabel(QKWidget& item, std::string_view name, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(item.findDescendant(name))) label->setText(text);
}

}  // namespace

ContactLayer::ContactLayer() : BaseLayer(std::string(kLayout)) { setClassName("ContactLayer"); }

void ContactLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& table = data::TextData();
    rows_ = kit::RowList(*BaseLayer::find("list_contact"), *BaseLayer::find("img_cellbg"),
                         [&table](QKWidget& item, int i) {
                             // Table positions start at 1 and list rows at 0, hence the added one:
                             // row 0 reads entry 1.
                             const auto* row = table.objectAt(static_cast<std::size_t>(i + 1));
                             if (!row) return;
                             setContactLabel(item, "txt_line", row->text);
                         },
                         {.rowGap = 8});
    rows_.setCount(static_cast<int>(table.size()));
}

void ContactLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *BaseLayer::find("btn_close")); }

}  // namespace nf::settings
