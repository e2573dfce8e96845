/*
 * Shows a stack of souls and drives its recruit button. Selecting an entry draws the whole head,
 * while refreshUI() renews only the count and the button from the bag manager. The kind remembered
 * by setData() decides in both paths whether the button can appear at all.
 */
#include "game/features/bag/BagSoulDetailsLayer.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/bag/BagShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {
// Only for souls of this kind does an owned hero hide the recruit button.
constexpr int kNormalSoulKind = 1;
}  // namespace

BagSoulDetailsLayer::BagSoulDetailsLayer() : BagPane(std::string(kLayout)) { setClassName("BagSoulDetailsLayer"); }

void BagSoulDetailsLayer::registerEvents() {
    onClick("btn_recruit", [this] {
        // Until an entry was set the id is 0, and a tap sends nothing.
        if (id_ != 0) the<model::BagManager>().requestSummonPaladin(id_);
    });
    listen(model::BagManager::SUMMON_PALADIN, [this](const auto&) { refreshUI(); });
}

void BagSoulDetailsLayer::setData(const model::ItemPtr& item) {
    if (!item) return;
    id_ = item->id;
    // Kept for refreshUI(), so that an experience soul's button stays hidden on later redraws too.
    expSoul_ = item->kind == kExpSoulKind;
    showItemHead(*item);
    find<QKImage>("img_quality")->setTexture(data::GetFontByQuality(item->quality));
    find("img_quality")->setVisible(!expSoul_);
    if (expSoul_)
        setRecruitButtonEnabled(false, true);
    else
        isRecruitEnabled(*item);
}

void BagSoulDetailsLayer::refreshUI() {
    if (id_ == 0) return;
    const model::ItemPtr item = the<model::BagManager>().getItemById(id_);
    // A stack that is gone leaves the last drawing in place until another entry is set.
    if (!item) return;
    find<QKLabel>("txt_number")->setText(std::to_string(item->num));
    if (expSoul_) return setRecruitButtonEnabled(false, true);
    isRecruitEnabled(*item);
}

bool BagSoulDetailsLayer::isRecruitEnabled(const model::GameItem& item) {
    const auto state = the<model::BagManager>().isRecruitEnabled(item);
    // An unset owned state counts as not owned. A soul of kind 1 with an owned hero hides the
    // button; one of kind 4 keeps it visible, grey if recruiting isn't possible.
    const bool owned = item.kind == kNormalSoulKind && state.owned.value_or(false);
    setRecruitButtonEnabled(state.recruitable, owned);
    return state.recruitable;
}

void BagSoulDetailsLayer::setRecruitButtonEnabled(bool enabled, bool hidden) {
    auto* button = find("btn_recruit");
    setUsable(*button, enabled);
    button->setVisible(!hidden);
}

}  // namespace nf::bag
