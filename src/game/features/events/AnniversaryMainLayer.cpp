/*
 * Shows a row of tabs and, beside them, the page of the chosen one. The open types are read from
 * AnniversaryManager once, in initUI, so the tabs and their positions stay fixed for the life of
 * the layer even if a window closes meanwhile. select turns a position into a type, has the hosted
 * panes show that type's page and repaints the tabs. The layer passes its own events, showing and
 * disposal on to the panes, while the manager's three events repaint the tabs alone.
 */
#include "game/features/events/AnniversaryMainLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/AnniversaryPages.h"
#include "game/features/events/EventsShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

ScreenRegistration<AnniversaryMainLayer> anniversaryMainLayerRegistration{std::string(AnniversaryMainLayer::kPath)};

using A = AnniversaryManager;
using kit::part;

// The two mission kinds share a page class and are told apart by the type passed in; a type not
// tested here, such as 44, gets the dates page.
LayerPtr pageOf(int type) {
    if (type == A::Type_ZhouNianH || type == A::Type_ZhouNianK) return makeLayer<Activity_ZhouNianHuoyue>(type);
    if (type == A::Type_ZhouNianD) return makeLayer<Activity_ZhouNianDuiHuan>(type);
    if (type == A::Type_ZhouNianQ) return makeLayer<AnniversarySignPage>();
    return makeLayer<AnniversaryDatesPage>(type);
}

}  // namespace

AnniversaryMainLayer::AnniversaryMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("AnniversaryMainLayer"); }

void AnniversaryMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    types_ = the<A>().getOpenAndShowActivityList();
    pages_ = kit::HostedPanes(find("panel_details"));
    tabs_ = kit::RowList(*find("panel_tabs"), *find("img_tab"), [this](QKWidget& cell, int i) { fillTab(cell, i); });
    tabs_.setCount(int(types_.size()));
}

void AnniversaryMainLayer::registerEvents() {
    BaseLayer::registerEvents();
    ADD_ALERT_CLOSE_LISTENER(*this, *find<QKButton>("btn_close"));
    pages_.registerEvents();
    for (const auto& event : {A::MSG_ACTIVITY_UPDATE, A::MSG_EXCHANGE_UPDATE, A::MSG_SIGN_UPDATE})
        listen(event, [this] { refreshTabs(); });
}

void AnniversaryMainLayer::removeEvents() {
    pages_.removeEvents();
    BaseLayer::removeEvents();
}

void AnniversaryMainLayer::onShow() {
    BaseLayer::onShow();
    pages_.onShow();
    refreshTabs();
}

void AnniversaryMainLayer::dispose() {
    pages_.dispose();
    BaseLayer::dispose();
}

// With types 41, 43 and 45, position 2 chooses 43. A position outside the list is ignored, so
// select(1) is harmless when nothing is open.
void AnniversaryMainLayer::select(int position) {
    if (position < 1 || position > int(types_.size())) return;
    const int type = types_[std::size_t(position - 1)];
    if (type == selected_) return;
    // Set before the tabs are refreshed, because fillTab compares against it to choose the look.
    selected_ = type;
    pages_.show(type, [type] { return pageOf(type); });
    tabs_.refresh();
}

void AnniversaryMainLayer::refreshTabs() {
    if (tabs_) tabs_.refresh();
}

void AnniversaryMainLayer::fillTab(QKWidget& cell, int index) {
    if (index < 0 || index >= int(types_.size())) return;
    const int type = types_[std::size_t(index)];
    const bool selected = type == selected_;
    // A tab holds both looks and shows one: "bg2" when selected, "bg1" otherwise. Both get the
    // title, so switching needs no other text.
    for (std::string_view look : {"bg1", "bg2"}) {
        QKWidget* shown = part(cell, look);
        shown->setVisible((look == "bg2") == selected);
        part<QKLabel>(*shown, "txt_title")->setText(data::textAt("Anniversary_Name", type));
    }
    QKWidget* button = part(cell, "btn_tab");
    setRedPoint(*button, the<A>().isHaveRewardCanGetByActivity(type), "isHaveRewardCanGet", kPointOffset);
    // The handler keeps the index by value and adds 1, since select counts from 1 and the row list
    // from 0.
    onClick(
        *button, [this, index] { select(index + 1); }, play_press);
}

}  // namespace nf::events
