#include "game/features/cave/ClimbMountainItembox.h"

#include <string>

#include "game/features/cave/NorthClimbManager.h"

namespace nf::cave {

ClimbMountainItembox::ClimbMountainItembox() : BaseLayer(std::string(kLayout)) { setClassName("ClimbMountainItembox"); }

void ClimbMountainItembox::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The node answers taps as the icon does, also while the animated chest stands in the icon's place.
    ui->setName("panel_box");
    ui->setTouchEnabled(true);
}

void ClimbMountainItembox::registerEvents() {
    onClick("img_icon", [] { the<NorthClimbManager>().showBox(); });
    onClick("", [] { the<NorthClimbManager>().showBox(); });
}

}  // namespace nf::cave
