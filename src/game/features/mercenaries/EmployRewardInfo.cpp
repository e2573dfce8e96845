/*
 * Shows the two earnings of a recall, for one hero or for the team, through one shared helper. The
 * caller opens a popup by its path and hands it the pair with showInfo. The hero's popup just
 * closes on its button; the team's closes first and then either clears the stored team and
 * announces that, or sends the team information again.
 */
#include "game/features/mercenaries/EmployRewardInfo.h"

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "widgets/QKLabel.h"

namespace nf::mercenaries {
namespace {

ScreenRegistration<EmployRewardInfo> heroRegistration{std::string(EmployRewardInfo::kPath)};
ScreenRegistration<EmployTeamRewardInfo> teamRegistration{std::string(EmployTeamRewardInfo::kPath)};

// The order of the pair matters: index 0 goes to the txt_shouru label and index 1 to the
// txt_guyong one.
void showPair(BaseLayer& popup, const EarningsPair& pair) {
    popup.find<QKLabel>("txt_shouru.txt_num")->setText(std::to_string(earningAt(pair, 0)));
    popup.find<QKLabel>("txt_guyong.txt_num")->setText(std::to_string(earningAt(pair, 1)));
}

}  // namespace

EmployRewardInfo::EmployRewardInfo() : BaseLayer(std::string(kLayout)) { setClassName("EmployRewardInfo"); }

void EmployRewardInfo::showInfo(const EarningsPair& pair) { showPair(*this, pair); }

void EmployRewardInfo::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
}

EmployTeamRewardInfo::EmployTeamRewardInfo() : BaseLayer(std::string(kLayout)) { setClassName("EmployTeamRewardInfo"); }

void EmployTeamRewardInfo::showInfo(const EarningsPair& pair) { showPair(*this, pair); }

void EmployTeamRewardInfo::registerEvents() {
    onClick(
        "btn_guidui",
        [this] {
            the<AlertManager>().closeLayer(*this);
            auto& employ = the<EmployManager>();
            // Cleared before the message goes out, so that a listener reading the manager on it no
            // longer finds the old team.
            employ.clearMyEmployTeamDetalis();
            the<Director>().dispatch(EmployManager::MyEmployTeamMessage);
        },
        play_lingqu);
    onClick(
        "btn_paichu",
        [this] {
            the<AlertManager>().closeLayer(*this);
            the<EmployManager>().sendTeamInfo();
        },
        play_lingqu);
}

}  // namespace nf::mercenaries
