#pragma once
// A buying dialog opened from a screen whose goods stand in a frame (a shop, the events centre): it stands over
// that frame, centred across it, its title a little below the frame's top (under the title ribbon of a popup
// beneath, which then stays in sight dim under it, as the screen stack keeps a popup a smaller one stands over), on
// the dark veil, so that it covers what it sells and keeps its foot clear of the marquee's band along the window's
// foot. Centred on the window it ran past the frame, over the tabs above it and the column beside it, whose edges
// showed around it. Over a screen whose frame cannot hold it (or that has none) it keeps the window's middle. Both
// frames are the widgets named panel_frame.
//
//     kit::openOverFrame(makeLayer<ShoppingLayer>(rowId));
#include "game/common/BaseLayer.h"

namespace nf::kit {

/// Opens the dialog greyed and modal with the opening tween, over the frame of the screen that was on top.
void openOverFrame(const LayerPtr& dialog);

}  // namespace nf::kit
