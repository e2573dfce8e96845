// The openers of the mercenaries' screens, beside the screens they open.
#include "game/common/NotBuilt.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf::mercenaries {

void EmployManager::openEmployLayer() { notBuiltOpener("mercenaries"); }
void EmployManager::openRoleList(std::function<void()>) { notBuiltOpener("mercenaries"); }
void EmployManager::openHireTeamLayer(int, std::function<void(const TeamHire&)>) { notBuiltOpener("mercenaries"); }
void EmployManager::openEmployTeamInfo(const TeamOutline&) { notBuiltOpener("mercenaries"); }
void EmployManager::EmployTeamSureLayer(const TeamOutline&, int, std::function<void(const TeamHire&)>) {
    notBuiltOpener("mercenaries");
}
void EmployManager::openArmyLayer() { notBuiltOpener("mercenaries"); }
void EmployManager::openEmployReward(const EarningsPair&) { notBuiltOpener("mercenaries"); }
void EmployManager::openEmployTeamReward(const EarningsPair&) { notBuiltOpener("mercenaries"); }

}  // namespace nf::mercenaries
