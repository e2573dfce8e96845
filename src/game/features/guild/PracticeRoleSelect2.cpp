/*
 * Shows heroes in a grid built from template ids and calls the caller's function with the one
 * tapped. initDate must come after initUI, because it writes to the widgets and the list set up
 * there. The picker stores ids and not heroes: fill and pick both look the hero up in
 * CardRoleManager.
 */
#include "game/features/guild/PracticeRoleSelect2.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/model/CardRole.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<PracticeRoleSelect2> registration{std::string(PracticeRoleSelect2::kPath)};

// Gives null both when the name is not found and when the widget is of another type. The cells use
// the result directly, so the layout must hold each name with the expected type.
template <class T = QKWidget>
T* part(QKWidget& root, std::string_view name) {
    return dynamic_cast<T*>(root.findDescendant(name));
}

}  // namespace

PracticeRoleSelect2::PracticeRoleSelect2(int variant) : BaseLayer(std::string(kLayout)), variant_(variant) {
    setClassName("PracticeRoleSelect2");
}

void PracticeRoleSelect2::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    if (variant_ == 1)
        if (auto* title = findOptional<QKLabel>("txt_title")) title->setText(data::text("PracticeRoleSelect_title_1"));
    list_ = kit::RowList(*find("panel_list"), *find("panel_cell"), [this](QKWidget& c, int i) { fill(c, i); },
                         {.perRow = kPerRow});
}

void PracticeRoleSelect2::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void PracticeRoleSelect2::removeUI() {
    // The list lets go of its rows before the base class takes down the widgets it was built on.
    list_ = {};
    BaseLayer::removeUI();
}

void PracticeRoleSelect2::initDate(const QKArray<int>& templateIds, const std::string& prompt, OnPick onPick) {
    roles_ = templateIds;
    onPick_ = std::move(onPick);
    auto* text = find<QKLabel>("txt_prompt");
    text->setText(prompt);
    text->setVisible(!prompt.empty());
    find("txt_empty")->setVisible(roles_.length() == 0);
    list_.setCount(roles_.length());
}

void PracticeRoleSelect2::fill(QKWidget& cell, int index) {
    // The array counts from 1 and cells from 0, so cell 0 reads objectAt(1). A missing id or an
    // unknown hero hides the cell.
    const int* id = roles_.objectAt(index + 1);
    const auto hero = id ? the<heroes::CardRoleManager>().getRoleById(*id) : nullptr;
    cell.setVisible(hero != nullptr);
    if (!hero) return;
    auto* frame = part<QKButton>(cell, "bg_icon");
    frame->setTextureNormal(data::GetColorIconByQuality(hero->quality));
    frame->addZQListener(QKWIDGET_CLICK, [this, index](QKWidget&) { pick(index); });
    part<QKImage>(cell, "img_icon")->setTexture(hero->getIconPath());
    auto* name = part<QKLabel>(cell, "txt_name");
    name->setText(hero->name);
    name->setFontFillColor(data::GetColorByQuality(hero->quality));
}

void PracticeRoleSelect2::pick(int index) {
    const int* id = roles_.objectAt(index + 1);
    // Looked up again at the tap, so a hero gone since the cell was filled is not handed on.
    const auto hero = id ? the<heroes::CardRoleManager>().getRoleById(*id) : nullptr;
    if (hero && onPick_) onPick_(hero);
}

void PracticeRoleSelect2::moveOut() { the<AlertManager>().closeLayer(*this); }

}  // namespace nf::guild
