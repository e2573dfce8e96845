/*
 * Shows the way ids in infoList as reusable rows and turns a press on a row's button into a jump
 * through ResGetWayManager. The ids must be set before the screen shows, since onShow takes the
 * row count from them and fillRow then looks each one up by index.
 */
#include "game/common/ResGetWayLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/ResWayTables.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
const ScreenRegistration<ResGetWayLayer> resGetWayLayerRegistration{std::string(ResGetWayManager::kLayerPath)};
}

ResGetWayLayer::ResGetWayLayer() : BaseLayer(std::string(kLayout)) { setClassName("ResGetWayLayer"); }

void ResGetWayLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("Panel_cell"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
}

void ResGetWayLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void ResGetWayLayer::onShow() {
    BaseLayer::onShow();
    // fillRow indexes infoList without a check, so the list must not become shorter than this
    // count while rows are being filled.
    rows_.setCount(static_cast<int>(infoList.size()));
}

void ResGetWayLayer::fillRow(QKWidget& row, int index) {
    auto& ways = the<ResGetWayManager>();
    const data::ResWayInfoRow* way = ways.getInfoDataById(infoList[static_cast<std::size_t>(index)]);
    // Set in both directions: a row hidden for an unknown id must appear again when it is reused
    // for a known one.
    row.setVisible(way != nullptr);
    if (!way) return;
    dynamic_cast<QKLabel&>(*row.getChildByName("txt_shuoming2")).setText(way->desc);
    dynamic_cast<QKImage&>(*row.getChildByName("img_icon")).setTexture("icon/task/" + way->icon + ".png");
    // Bound again on every reuse: the row's button always jumps to the way it shows.
    auto* jump = row.getChildByName("Button_Needmore_1");
    jump->setTouchEnabled(true);
    const int id = way->id;
    // The listener may outlive the screen, so it holds a weak token and a copy of the id, not this
    // or the row.
    const auto alive = scope().weak();
    jump->addZQListener(QKWIDGET_CLICK, [alive, id] {
        if (!alive.expired()) the<ResGetWayManager>().openGetWay(id);
    });
}

}  // namespace nf
