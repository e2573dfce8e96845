#include "game/features/settings/HelpLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/LoginTables.h"
#include "widgets/QKLabel.h"

namespace nf::settings {
namespace {

ScreenRegistration<HelpLayer> helpLayerRegistration{std::string(HelpLayer::kPath)};

void setHelpLabel(QKWidget& item, std::string_view name, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(item.findDescendant(name))) label->setText(text);
}

}  // namespace

HelpLayer::HelpLayer() : BaseLayer(std::string(kLayout)) { setClassName("HelpLayer"); }

void HelpLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& table = data::HelpData();
    rows_ = kit::RowList(*BaseLayer::find("list_help"), *BaseLayer::find("img_cellbg"),
                         [&table](QKWidget& item, int i) {
                             const auto* row = table.objectAt(static_cast<std::size_t>(i + 1));
                             if (!row) return;
                             setHelpLabel(item, "txt_topic", row->title);
                             setHelpLabel(item, "txt_content", row->content);
                         },
                         {.rowGap = 8});
    rows_.setCount(static_cast<int>(table.size()));
}

void HelpLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *BaseLayer::find("btn_close")); }

}  // namespace nf::settings
