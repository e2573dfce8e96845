#include "game/features/tower/XilingHomeLayer.h"

#include <string>

#include "game/features/hubs/HubPanes.h"
#include "game/features/tower/WestClimbManager.h"

namespace nf::tower {
namespace {

hubs::PaneRegistration<XilingHomeLayer> xilingHomeLayerRegistration{std::string(XilingHomeLayer::kPath)};

}  // namespace

XilingHomeLayer::XilingHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("XilingHomeLayer"); }

void XilingHomeLayer::registerEvents() {
    // The season first, then the tower's record, which opens the screen while the season runs and otherwise says
    // when the next one opens.
    onClick("btn_go", [] {
        auto& west = the<WestClimbManager>();
        west.requestSeasonInfo();
        west.requestSerdangInfo();
    });
}

}  // namespace nf::tower
