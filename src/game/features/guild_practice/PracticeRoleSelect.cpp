/*
 * The hero picker of the practice screens: HeroPicker is given a layout and row size by variant,
 * and badges marks the heroes who are in the lineup or assisting.
 */
#include "game/features/guild_practice/PracticeRoleSelect.h"

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/model/CardRole.h"
#include "widgets/QKImage.h"

namespace nf::guild_practice {
namespace {

const ScreenRegistration<PracticeRoleSelect> practiceRoleSelectRegistration{std::string(PracticeRoleSelect::kPath)};

}  // namespace

// Variant 1 takes the single layout with four heroes per row; any other value takes kLayout with
// five.
PracticeRoleSelect::PracticeRoleSelect(int variant)
    : HeroPicker("PracticeRoleSelect", variant == 1 ? Look{.layout = kSingleLayout, .perRow = 4, .spacing = 136}
                                                    : Look{.layout = kLayout, .perRow = 5, .spacing = 136}) {}

void PracticeRoleSelect::badges(QKWidget& item, const model::CardRole& hero) {
    auto* lineup = dynamic_cast<QKImage*>(item.findDescendant("img_zhan"));
    lineup->setTexture(std::string(kLineupPicture));
    // A pos of 0 hides the lineup mark; other values show it.
    lineup->setVisible(hero.pos != 0);
    const bool assist = the<assist::AssistFightManager>().isInAssist(
        static_cast<int>(data::EnumFightStrategyType::StrategyType_PVE), hero.gmId);
    item.findDescendant("img_zhu")->setVisible(assist);
}

}  // namespace nf::guild_practice
