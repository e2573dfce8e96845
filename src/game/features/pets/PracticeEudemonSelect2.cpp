/*
 * Slides a panel of pets in, reports the tapped pet's id through a callback and closes itself when
 * its slide-out has ended. initDate brings the list, hint and callback; it writes to the panel and
 * grid, so initUI must have run before it. isFirst_ limits the slide-in to the first show after
 * the events were removed, and leaving_ lets a single close run at a time.
 */
#include "game/features/pets/PracticeEudemonSelect2.h"

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/Part.h"
#include "game/data/QualityUtil.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::pets {

namespace {
const ScreenRegistration<PracticeEudemonSelect2> practiceEudemonSelect2Registration{
    std::string(PracticeEudemonSelect2::kPath)};
constexpr float kTypeIconY = 105;

using kit::part;
}  // namespace

// The side is kept as a number, not a flag, because it also picks the slide animations by name.
PracticeEudemonSelect2::PracticeEudemonSelect2(int side) : BaseLayer(std::string(kLayout)), isLeft_(side) {
    setClassName("PracticeEudemonSelect2");
}

// Searches below the chosen panel only, so the same names serve either side. Needs panel_ set, and
// gives null if the name isn't found or isn't a widget.
QKWidget* PracticeEudemonSelect2::inPanel(std::string_view name) const {
    return dynamic_cast<QKWidget*>(panel_->findDescendant(name));
}

void PracticeEudemonSelect2::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("Panel_PracticeRoleSelect_1")->setVisible(false);
    find("Panel_PracticeRoleSelect_2")->setVisible(false);
    panel_ = find(isLeft_ == 0 ? "Panel_PracticeRoleSelect_1" : "Panel_PracticeRoleSelect_2");
    panel_->setVisible(true);
    panel_->setTouchEnabled(true);  // taps on the panel stay in it
    inPanel("img_di2")->setVisible(false);
    inPanel("img_di")->setVisible(true);
    inPanel("img_di")->setLocalZOrder(20);
    inPanel("btn_shousuo")->setLocalZOrder(30);
    // The root takes taps too, so that one beside the panel reaches the handler that slides the
    // picker out.
    this->ui()->setTouchEnabled(true);
    grid_ = kit::RowList(
        *inPanel("panel_cardregional"), [] { return createUIByLayoutNew("lineup/ArmyRoleItem"); },
        {kCellStep, kRowHeight}, [this](QKWidget& card, int index) { fill(card, index); }, {.perRow = kPerRow});
}

void PracticeEudemonSelect2::registerEvents() {
    onClick(*inPanel("btn_shousuo"), [this] { moveOut(); });
    onClick(*ui(), [this] { moveOut(); });
    if (auto* view = grid_.view()) view->addZQListener(QKTABLEVIEW_SCROLL, [this](QKWidget&) { keepMarks(); });
}

// Makes the next show slide in again; a repeated show without this step leaves the picker where it
// stands.
void PracticeEudemonSelect2::removeEvents() {
    isFirst_ = true;
    BaseLayer::removeEvents();
}

void PracticeEudemonSelect2::onShow() {
    BaseLayer::onShow();
    if (isFirst_) {
        leaving_ = false;  // a slide-out cut short ends with the picker off the screen
        moveIn();
    }
    isFirst_ = false;
}

void PracticeEudemonSelect2::initDate(const PetList& pets, const std::string& hint, OnPick onPick) {
    roleList_ = pets;
    onPick_ = std::move(onPick);
    auto* text = dynamic_cast<QKLabel*>(inPanel("txt_zhiyin1"));
    text->setVisible(!hint.empty());
    text->setText(hint);
    // Whole rows are filled: 9 pets give 3 rows and 12 cards, the last 3 empty. roleList_ is
    // already replaced at this point, as fill reads from it.
    grid_.setCount(rows() * kPerRow);
    // A new list changes the content height, so the scroll marks are worked out again without
    // waiting for a scroll.
    keepMarks();
}

void PracticeEudemonSelect2::fill(QKWidget& card, int index) {
    const PetPtr* at = roleList_.objectAt(index + 1);
    const PetPtr pet = at ? *at : nullptr;
    part(card, "panel_empty")->setVisible(true);
    part(card, "panel_info")->setVisible(pet != nullptr);
    if (auto* lv = part(card, "img_lv")) lv->setVisible(false);
    part(card, "txt_lv_word")->setVisible(false);
    auto* button = part<QKButton>(card, "btn_pingzhianniu");
    // Set before the check for a pet, so a card reused as an empty one loses its old index; pick
    // ignores an index without a pet.
    button->addZQListener(QKWIDGET_CLICK, audioClickfun([this, index](QKWidget&) { pick(index); }));
    if (!pet) return;
    auto* head = part<QKImage>(card, "img_touxiang");
    head->setTexture(pet->getIconPath());
    head->setFlipX(isLeft_ != 0);
    part<QKImage>(card, "img_pinzhiditu")->setTexture(data::GetColorIconByQuality(pet->getQuality()));
    std::string name = pet->getName();
    // A pet with 3 stars gets " +3" after its name, one without stars the bare name.
    if (pet->getStarLevel() > 0) name += " +" + std::to_string(pet->getStarLevel());
    part<QKLabel>(card, "txt_name")->setText(name);
    auto* type = part<QKImage>(card, "img_zhiye");
    type->setTexture(EudemonManager::ImgEudemonType(pet->getFightTypeId()));
    type->setPositionY(kTypeIconY);
    part(card, "img_quality")->setVisible(false);
    part(card, "img_fate")->setVisible(false);
    part(card, "img_zhan")->setVisible(pet->isHelpFight());
    the<EudemonManager>().BindEffectOnEquip1(head, pet->getId());
}

// Only reports the id. The picker stays open until the caller calls moveOut.
void PracticeEudemonSelect2::pick(int index) {
    const PetPtr* at = roleList_.objectAt(index + 1);
    if (at && onPick_) onPick_((*at)->getId());
}

void PracticeEudemonSelect2::keepMarks() {
    auto* view = grid_.view();
    if (!view) return;
    const float y = view->getContentOffset().y;
    // The offset at which the list stands at its top. With a view 500 high and content of 692, top
    // is -192: there img_di2 is hidden and img_di shown. At offset 0, the bottom end, it is the
    // other way round; in between both show.
    const float top = view->getSize().height - view->getInnerContainerSize().height;
    inPanel("img_di2")->setVisible(y != top);
    inPanel("img_di")->setVisible(y != 0);
}

// The way in plays the action numbered by the side and the way out the next one: side 0 uses
// Action0 and Action1, side 2 uses Action2 and Action3.
void PracticeEudemonSelect2::moveIn() { kit::playLayoutAnimation(*this, "Action" + std::to_string(isLeft_)); }

void PracticeEudemonSelect2::moveOut() {
    if (leaving_) return;  // one close, whatever is tapped meanwhile
    leaving_ = true;
    // The slide plays first; the picker closes when it ends.
    kit::playLayoutAnimation(*this, "Action" + std::to_string(isLeft_ + 1), [this] {
        // onShow clears leaving_ when the picker slides in anew, so the end of an older slide-out
        // doesn't close it.
        if (!leaving_) return;
        // Cleared before closeLayer, after which no member is touched, since closing may release
        // the picker.
        leaving_ = false;
        the<AlertManager>().closeLayer(*this);
    });
}

}  // namespace nf::pets
