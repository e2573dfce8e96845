/*
 * Lets the player pick a quantity of one item and passes it on for use. An item id given to the
 * constructor is filled in by initUI; otherwise setItem or fill supplies it later. fill builds the
 * picker for the owned count, and use reads the chosen number back from it. From there the count
 * goes either to the opener's handler or to the dialog host.
 */
#include "game/common/YuanfenUsedLayer.h"

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf {

namespace {
ScreenRegistration<YuanfenUsedLayer> yuanfenUsedLayerRegistration{std::string(YuanfenUsedLayer::kPath)};
}

YuanfenUsedLayer::YuanfenUsedLayer(int itemId) : BaseLayer(std::string(kLayout)), id_(itemId) {
    setName("YuanfenUsedLayer");
    setClassName("YuanfenUsedLayer");
}

void YuanfenUsedLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("Slider_OpenMore")->setLocalZOrder(kSliderZOrder);
    find("txt_num22")->setVisible(false);
    find("txt_number")->setVisible(false);
    // Id 0 means no item has been chosen yet, so the popup stays unfilled.
    if (id_ != 0) setItem(id_);
}

void YuanfenUsedLayer::removeUI() {
    // Released before the base class takes down the widgets the picker was built over.
    picker_ = {};
    BaseLayer::removeUI();
}

void YuanfenUsedLayer::registerEvents() {
    onClick("btn_qianghua", [this] { use(); });
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    find("btn_close")->setClickAreaLength(100);
}

void YuanfenUsedLayer::setItem(int itemId) { fill(itemId, dialogHost().bagCount(itemId)); }

void YuanfenUsedLayer::fill(int itemId, int owned) {
    id_ = itemId;
    const auto* item = data::ItemData().objectByID(itemId);
    // Returns before any widget is touched when the count is zero or negative or the item table
    // lacks the id.
    if (owned <= 0 || !item) {
        logWarning("batch use: item " + std::to_string(itemId) + " is not in the bag");
        return;
    }
    filled_ = true;
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(item->quality));
    find<QKImage>("img_icon")->setTexture(item->GetPath());
    find<QKLabel>("txt_name")->setText(item->name);
    find<QKLabel>("txt_info")->setText(item->details);
    maxNum_ = owned;
    // The upper limit is given at construction, so each fill makes a new picker.
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inCountLayout(*this), maxNum_);
    find<QKLabel>("txt_maxnum")->setText(std::to_string(owned));
}

void YuanfenUsedLayer::onShow() {
    BaseLayer::onShow();
    // Reads the bag again whenever the popup is shown, once a fill has succeeded.
    if (filled_) find<QKLabel>("txt_maxnum")->setText(std::to_string(dialogHost().bagCount(id_)));
}

void YuanfenUsedLayer::use() {
    const int count = picker_.count();
    // Neither the handler nor the host receives a count below 1; the player gets a toast and the
    // popup stays.
    if (count < 1) {
        if (auto text = data::stringUtils::format(data::text("openMore_number_no_zero"), 0)) toastMessage(*text);
        return;
    }
    // A handler replaces the whole default path, closing included, so the opener must close the
    // popup itself.
    if (clickCallBack_) return clickCallBack_(id_, count);
    dialogHost().useBatchItem(id_, count);
    the<AlertManager>().closeGivenOrTop(this);
}

YuanfenUsedLayer& YuanfenUsedLayer::open(int itemId) {
    // Made directly rather than by its path, so that the item id reaches the constructor.
    auto layer = makeLayer<YuanfenUsedLayer>(itemId);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    if (auto* scene = currentScene()) layer->toScene = engine::NodeRef(scene->shared());
    alerts.show();
    return *layer;
}

}  // namespace nf
