/*
 * Registers the tower's hub page and hands its one button to ClimbManager, which opens the floor
 * list or first asks for the record.
 */
#include "game/features/tower/ClimbHomeLayer.h"

#include <string>

#include "game/features/hubs/HubPanes.h"

namespace nf::tower {
namespace {

hubs::PaneRegistration<ClimbHomeLayer> climbHomeLayerRegistration{std::string(ClimbHomeLayer::kPath)};

}  // namespace

ClimbHomeLayer::ClimbHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("ClimbHomeLayer"); }

void ClimbHomeLayer::registerEvents() {
    onClick("btn_go", [] { the<ClimbManager>().showMountainLayer(); });
}

}  // namespace nf::tower
