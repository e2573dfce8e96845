/*
 * Fills the item half of a count dialog and runs its quantity picker, leaving what the chosen
 * count does to a subclass's confirm(). A subclass calls showItem() once the widgets exist and, if
 * that succeeds, setRange() to create the picker. The button then leads to confirm(), which reads
 * the choice through choiceNum().
 */
#include "game/features/bag/CountChooser.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/model/BagManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"

namespace nf::bag {

namespace {}

CountChooser::CountChooser(int itemId) : BaseLayer(std::string(kLayout)), id_(itemId) {}

void CountChooser::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("Slider_OpenMore")->setLocalZOrder(kSliderZOrder);
    find("txt_num22")->setVisible(false);
    find("txt_number")->setVisible(false);
}

void CountChooser::removeUI() {
    // The picker was built on this layer's widgets, so it is dropped before the base takes them
    // down.
    picker_ = {};
    BaseLayer::removeUI();
}

void CountChooser::registerEvents() {
    onClick("btn_qianghua", [this] { confirm(); });
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    find("btn_close")->setClickAreaLength(kit::kCloseArea);
}

void CountChooser::onShow() {
    BaseLayer::onShow();
    // Reads the owned number again, as it may have changed since showItem() wrote it.
    find<QKLabel>("txt_maxnum")->setText(std::to_string(the<model::BagManager>().getItemNumById(id_)));
}

bool CountChooser::showItem() {
    const model::ItemPtr item = the<model::BagManager>().getItemById(id_);
    if (!item) return false;
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(item->quality));
    find<QKImage>("img_icon")->setTexture(item->GetTextrue());
    find<QKLabel>("txt_name")->setText(item->name);
    find<QKLabel>("txt_info")->setText(item->describe2);
    find<QKLabel>("txt_maxnum")->setText(std::to_string(item->num));
    return true;
}

void CountChooser::setRange(int max, int start) {
    maxNum_ = max;
    // Replaces the former picker, so a second call starts a new range; the layout must be loaded
    // by then.
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inCountLayout(*this), max);
    picker_.setCount(start);
}

}  // namespace nf::bag
