/*
 * Fills and runs the function-open popup from a guide row. open() creates the layer, records the
 * row's id, fills the widgets and then shows it; the id comes back when the cancel button saves
 * that guide and closes the layer. On the first show the entry animation plays once, and its end
 * callback starts the idle animation.
 */
#include "game/features/guide/FunctionOpenLayer.h"

#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/data/PlayerGuideTable.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guide {

namespace {
ScreenRegistration<FunctionOpenLayer> functionOpenLayerRegistration{std::string(FunctionOpenLayer::kPath)};
constexpr std::string_view kEntry = "zhushijianzhou", kIdle = "hushan";
constexpr int kForever = -1;
}  // namespace

FunctionOpenLayer::FunctionOpenLayer() : BaseLayer(std::string(kLayout)) { setClassName("FunctionOpenLayer"); }

// The id and the texts are in place before show(), so the cancel handler, which reads id_ when
// tapped, saves the right guide.
FunctionOpenLayer& FunctionOpenLayer::open(const data::PlayerGuideRow& row) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<FunctionOpenLayer>(kPath, LayerMode::BlockAndGray);
    layer.id_ = row.id;
    layer.fill(row);
    alerts.show();
    return layer;
}

void FunctionOpenLayer::initUI(const WidgetPtr& ui) { BaseLayer::initUI(ui); }

// A row with a picture uses the icon and txt_youtubiao; one without uses txt_meitubiao alone. A
// title_id of 3 loads ui_new/guide/3.png.
void FunctionOpenLayer::fill(const data::PlayerGuideRow& row) {
    const bool picture = !row.pic.empty();
    find<QKLabel>("txt_meitubiao")->setVisible(!picture);
    find<QKLabel>("txt_youtubiao")->setVisible(picture);
    find<QKImage>("icon_main")->setVisible(picture);
    (picture ? find<QKLabel>("txt_youtubiao") : find<QKLabel>("txt_meitubiao"))->setText(row.des);
    if (picture) find<QKImage>("icon_main")->setTexture(row.pic);
    find<QKImage>("Img_biaoti")->setTexture("ui_new/guide/" + std::to_string(row.title_id) + ".png");
}

void FunctionOpenLayer::registerEvents() {
    onClick("okBtn", [] { the<PlayerGuideManager>().BeginFunctionOpenGuide(); });
    onClick("cancelBtn", [this] {
        the<PlayerGuideManager>().saveFunctionOpenGuide(id_);
        the<AlertManager>().closeLayer(*this);
    });
    if (auto* animation = ui() ? LayoutAnimation::of(*ui()) : nullptr)
        animation->setAnimationCallBack(kEntry, QKANIMATION_END, [this] {
            // The UI is looked up again because it may have been removed since the callback was
            // set.
            if (auto* a = ui() ? LayoutAnimation::of(*ui()) : nullptr) a->runAnimation(kIdle, kForever);
        });
}

// Resetting the flag lets a rebuilt UI play its entry again.
void FunctionOpenLayer::removeUI() {
    first = true;
    BaseLayer::removeUI();
}

void FunctionOpenLayer::onShow() {
    BaseLayer::onShow();
    if (!first) return;
    first = false;
    if (auto* animation = ui() ? LayoutAnimation::of(*ui()) : nullptr)
        if (animation->hasAnimation(kEntry)) animation->runAnimation(kEntry, 1);
}

}  // namespace nf::guide
