/*
 * Registers the side stages' page with the hub and sends its one button to ClimbManager, which
 * opens the stage list.
 */
#include "game/features/tower/CarbonHomeLayer.h"

#include <string>

#include "game/features/hubs/HubPanes.h"

namespace nf::tower {
namespace {

hubs::PaneRegistration<CarbonHomeLayer> carbonHomeLayerRegistration{std::string(CarbonHomeLayer::kPath)};

}  // namespace

CarbonHomeLayer::CarbonHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("CarbonHomeLayer"); }

void CarbonHomeLayer::registerEvents() {
    onClick("btn_go", [] { the<ClimbManager>().showCarbonListLayer(); });
}

}  // namespace nf::tower
