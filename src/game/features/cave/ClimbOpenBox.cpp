/*
 * Passes a tap on to NorthClimbManager::requestGetCaveChestReward() and keeps no state of its own;
 * the manager opens this popup by the path registered here, which must match its kOpenBoxLayer.
 */
#include "game/features/cave/ClimbOpenBox.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/features/cave/NorthClimbManager.h"

namespace nf::cave {
namespace {

ScreenRegistration<ClimbOpenBox> climbOpenBoxRegistration{std::string(ClimbOpenBox::kPath)};

}  // namespace

ClimbOpenBox::ClimbOpenBox() : BaseLayer(std::string(kLayout)) { setClassName("ClimbOpenBox"); }

void ClimbOpenBox::registerEvents() {
    onClick("", [] { the<NorthClimbManager>().requestGetCaveChestReward(); });
    onClick("img_icon", [] { the<NorthClimbManager>().requestGetCaveChestReward(); });
}

}  // namespace nf::cave
