/*
 * Builds a confirmation popup on top of OperateSure with a cost, its icon, an exchangeable OK
 * picture and an extra line. The static open function creates the layer, which must exist before
 * its handlers and texts can be set, and then shows it. The caller may add the extra line
 * afterwards through the returned reference.
 */
#include "game/features/encounters/GambleZXSure.h"

#include "game/common/AlertManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {

namespace {
const ScreenRegistration<GambleZXSure> gambleZXSureRegistration{std::string(GambleZXSure::kPath)};
}  // namespace

GambleZXSure::GambleZXSure() {
    setName("GambleZXSure");
    setClassName("GambleZXSure");
}

GambleZXSure& GambleZXSure::open(Handler onOk, Handler onCancel, SureOptions options) {
    // A caller's own layout is kept. It may lack some of the widgets used here, which is why they
    // are looked up as optional and skipped when absent.
    if (!options.uiconfig) options.uiconfig = std::string(kLayout);
    fillDefaults(options);
    auto& dialog = the<AlertManager>().addLayerByFile<GambleZXSure>(kPath, options.showtype, options.tweentype);
    dialog.setUp(options);
    dialog.setBtnHandle(std::move(onOk), std::move(onCancel));
    dialog.setTipTexts(options);
    // Cost, icon and button picture are touched only when given; otherwise the layout's own stay.
    if (options.costValue) dialog.setCostShow(*options.costValue);
    if (options.costType) dialog.setCostPic(*options.costType);
    if (options.btnPic) dialog.setBtnPic(*options.btnPic);
    the<AlertManager>().show();
    return dialog;
}

void GambleZXSure::initUI(const WidgetPtr& ui) {
    OperateSure::initUI(ui);
    extra_ = findOptional<QKLabel>("txt_numb");
    if (extra_) extra_->setVisible(false);
    if (auto* icon = findOptional("img_res_icon")) icon->setVisible(true);
    if (auto* other = findOptional("img_res_icon2")) other->setVisible(false);
}

// The label belongs to the UI being taken down, so the pointer is dropped first; a later
// showSureTip then returns without doing anything.
void GambleZXSure::removeUI() {
    extra_ = nullptr;
    OperateSure::removeUI();
}

void GambleZXSure::setBtnHandle(Handler onOk, Handler onCancel) {
    bindButtons(std::move(onOk), std::move(onCancel), false);
}

void GambleZXSure::setCostShow(double amount) {
    if (auto* price = findOptional<QKLabel>("txt_price")) price->setText(formatNumber(amount));
}

void GambleZXSure::setCostPic(const std::string& path) {
    if (auto* icon = findOptional<QKImage>("img_res_icon")) icon->setTexture(path);
}

// Both button states get the picture, or a press would bring back the layout's old one.
void GambleZXSure::setBtnPic(const std::string& path) {
    if (auto* ok = findOptional<QKButton>("btn_ok")) {
        ok->setTextureNormal(path);
        ok->setTexturePressed(path);
    }
}

void GambleZXSure::showSureTip(const std::string& text) {
    if (!extra_) return;
    extra_->setVisible(true);
    extra_->setText(text);
}

}  // namespace nf::encounters
