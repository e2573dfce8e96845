#pragma once
// What a player sees wrong in a popup's frame, beyond what every journey checks: a part that stands outside the frame,
// two texts over each other, a row that shows nothing but its ground, a close button away from the frame's corner.
// The title ribbon and the close button sit on the frame's edge by design; effects, and what a scroll view clips,
// are left alone.
#include <string>
#include <vector>

namespace nf {
class QKWidget;
}

namespace nf::test {

class JourneyPlayer;

std::vector<std::string> popupLayoutFaults(const QKWidget& frame);
/// The frame of the top screen when it is a popup ("panel_frame"), or null.
const QKWidget* topPopupFrame(JourneyPlayer& player);

}  // namespace nf::test
