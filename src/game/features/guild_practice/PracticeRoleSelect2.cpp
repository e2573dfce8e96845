#include "game/features/guild_practice/PracticeRoleSelect2.h"

#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild_practice {
namespace {

const ScreenRegistration<PracticeRoleSelect2> practiceRoleSelect2Registration{std::string(PracticeRoleSelect2::kPath)};

}  // namespace

std::string_view PracticeRoleSelect2::layoutOf(int variant, std::optional<model::HeroGmId> marked) {
    if (variant == 1) return kReceiverLayout;
    return marked ? kPetLayout : kLayout;
}

PracticeRoleSelect2::PracticeRoleSelect2(int variant, std::optional<model::HeroGmId> marked)
    : HeroPicker("PracticeRoleSelect2", {.layout = layoutOf(variant, marked), .perRow = 4, .spacing = 145}),
      eudemonrRoleId_(marked) {}

void PracticeRoleSelect2::initUI(const WidgetPtr& ui) {
    HeroPicker::initUI(ui);
    // The pet layout is shared with the pet picker: here its right-hand panel lists the heroes who may train the pet.
    if (eudemonrRoleId_)
        if (auto* title = dynamic_cast<QKLabel*>(find("Panel_PracticeRoleSelect_1")->findDescendant("txt_title")))
            title->setText(data::text("pets_choose_trainer"));
}

void PracticeRoleSelect2::badges(QKWidget& item, const model::CardRole& hero) {
    // Only the marked hero carries a mark: no line-up or assist marks here.
    auto* mark = dynamic_cast<QKImage*>(item.findDescendant("img_zhan"));
    const bool marked = eudemonrRoleId_ && *eudemonrRoleId_ != 0 && hero.gmId == *eudemonrRoleId_;
    mark->setVisible(marked);
    if (marked) mark->setTexture(std::string(kMarkPicture));
}

}  // namespace nf::guild_practice
