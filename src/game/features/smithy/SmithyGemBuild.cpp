/*
 * Lists the gems in the bag and sends the requests that merge them, one kind at a time or
 * automatically. refreshUI copies the held gems into gems_, and the row list then asks fillRow to
 * draw from that copy. Bag events trigger the same refresh, so a merge shows up when the bag
 * changes, not at the tap.
 */
#include "game/features/smithy/SmithyGemBuild.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/EquipmentManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<SmithyGemBuild> smithyGemBuildRegistration{std::string(SmithyGemBuild::kPath)};
}

SmithyGemBuild::SmithyGemBuild() : BaseLayer(std::string(kLayout)) {
    setClassName("SmithyGemBuild");
    setName("SmithyGemBuild");
}

void SmithyGemBuild::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The callback captures this and reads gems_, so the row list must not outlive the layer; as a
    // member, it does not.
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 6});
}

void SmithyGemBuild::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_auto", [] { the<model::BagManager>().autoMergeGemRequest(); });
    // Takes whatever arguments an event carries and ignores them, so one handler serves the three
    // bag events.
    auto redraw = [this](const auto&...) { refreshUI(); };
    listen(model::BagManager::ItemAdd, redraw);
    listen(model::BagManager::ItemChange, redraw);
    listen(model::BagManager::ItemDel, redraw);
}

void SmithyGemBuild::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void SmithyGemBuild::refreshUI() {
    // A refresh before the layout is loaded has no widgets to fill and stops here.
    if (!ui()) return;
    gems_ = model::ItemList{};
    for (const auto& item : the<model::BagManager>().getItemByType(static_cast<int>(data::EnumGameItemType::Gem)))
        if (item->num > 0) gems_.push(item);
    find("txt_empty")->setVisible(gems_.empty());
    // Must come after gems_ is refilled, since the rows are drawn from it.
    rows_.setCount(gems_.length());
}

void SmithyGemBuild::fillRow(QKWidget& row, int index) {
    // Rows count from 0 and the item list from 1, so row 0 shows gem 1; an index past the end
    // leaves the row untouched.
    const auto* slot = gems_.objectAt(index + 1);
    if (!slot) return;
    const model::ItemPtr gem = *slot;
    auto child = [&row](const char* name) { return Director::getChildByName(&row, name); };
    if (auto* frame = dynamic_cast<QKImage*>(child("img_quality")))
        frame->setTexture(data::GetColorIconByQuality(gem->quality));
    if (auto* icon = dynamic_cast<QKImage*>(child("img_icon"))) icon->setTexture(gem->GetTextrue());
    if (auto* name = dynamic_cast<QKLabel*>(child("txt_name"))) name->setText(gem->name);
    if (auto* count = dynamic_cast<QKLabel*>(child("txt_count")))
        count->setText(data::stringUtils::format(data::text("smithy_gem_count"), gem->num).value_or(""));
    // The handler keeps the gem's id, not the item, and counts again at the tap, so a row drawn
    // earlier cannot pass on an old number. Holding one fewer than kGemMergeSrcNum gives the
    // toast; holding exactly that many sends the request for one build.
    if (auto* build = dynamic_cast<QKWidget*>(child("btn_build")))
        onClick(*build, [id = gem->id] {
            auto& bag = the<model::BagManager>();
            if (bag.getItemNumById(id) < model::EquipmentManager::kGemMergeSrcNum) {
                toastMessage(data::text("smithy_gem_not_enough"));
                return;
            }
            bag.GemBulid(id, 1);
        });
}

}  // namespace nf::smithy
