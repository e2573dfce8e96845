#pragma once
// What a player sees wrong in a popup's frame, beyond what every journey checks: a part that stands outside the frame,
// two texts over each other, a row that shows nothing but its ground, a close button away from the frame's corner;
// and, which the tour checks on every screen too, a button or a price box that touches or runs over another box or a
// text, a row's button out past its row, tiles run over each other. The title ribbon and the close button sit on the
// frame's edge by design, a tab on its page's, a marker on its bar, a caption or a count on its button; red points,
// badges, effects, what a scroll view clips and what a panel slid over the page hides are left alone. Over another
// opened screen a popup stands on a dark veil, alone or over a larger one that shows no close button of its own.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "widgets/PopupFrame.h"  // a popup frame's close button and resting boxes, which the checks here weigh

namespace nf::engine {
class Node;
}  // namespace nf::engine

namespace nf {
class QKButton;
class QKLabel;
class QKWidget;
}  // namespace nf

namespace nf::test {

class JourneyPlayer;

std::vector<std::string> popupLayoutFaults(const QKWidget& frame);
/// Of those, the ones the journey player's screen check looks for in every popup of the tour: a button or a price box
/// that touches or runs over another box or a text, a row's button out past its row, tiles run over each other.
std::vector<std::string> popupBoxFaults(const QKWidget& frame);
/// Where a label's glyphs stand in the world: a fixed text area is larger than its text, which its alignment places.
/// The journey player's screen check uses this and the next too, and holds them.
engine::Rect textBox(const QKLabel& label);
/// Whether the glyphs of two labels stand over each other by more than the slack (antialiased edges, strokes).
bool textsOverlap(const QKLabel& a, const QKLabel& b, float slack);
/// What two boxes share (empty, at their nearest corner, when they share nothing).
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b);
/// The frame of the top screen when it is a popup ("panel_frame"), or null.
const QKWidget* topPopupFrame(JourneyPlayer& player);
/// Why a popup's frame, with the title ribbon that rises above it, does not lie inside the frame of the screen it
/// was opened over ("panel_frame" there too); empty when it does.
std::string outsideOfFrameBelow(const QKWidget& frame, const QKWidget& below);
/// What is wrong with the screens opened under the top one: a popup frame in sight under it with its own close button
/// or back button in sight, or with its title beside or under the top one's (but for a drawer at the window's side,
/// "panel_drawer", beside what it serves), or a veil between them that leaves what is below bright; a passing card on
/// top that runs out of the window or has put what it tells of out of sight. The tour asks it of every screen.
std::vector<std::string> stackFaults(JourneyPlayer& player);
/// A framed popup opened alone over the scene's own screen (the town, which the stack does not count as opened) that
/// leaves it undimmed: no veil, or one lighter than the stack's first. A whole page, a drawer at the window's side or
/// a picture floating without a frame is not asked. The journeys ask it beside `stackFaults`; the tour, which opens
/// popups without what they are opened over in the game, does not.
std::vector<std::string> lonePopupFaults(JourneyPlayer& player);
/// A framed popup on top (but a drawer at the window's side) beside which a tap reaches what is drawn under it: at the
/// window's corners and the middles of its edges, where the frame leaves them free, the popup's backdrop takes it,
/// or what is drawn over the popup (an effect's veil, the marquee). The journeys ask it beside `lonePopupFaults`,
/// whatever stands below: the town, another popup, a whole page.
std::vector<std::string> tapThroughFaults(JourneyPlayer& player);
/// The buttons of the top screen, in sight and taking taps, that reach into the marquee's band along the window's
/// foot, where its text scrolls over them: the marquee stands above every screen but a fight's.
std::vector<std::string> marqueeBandButtons(JourneyPlayer& player);
/// The same over any tree: the buttons under this node that reach into the band.
std::vector<std::string> marqueeBandButtons(const engine::Node& root);
/// How high the marquee's band stands over the window's foot, less the slack of a button's rounded edge.
inline constexpr float kMarqueeBandTop = 50 - 3;
/// Whether a node and all that holds it are shown. A whole screen under a popup stays in sight, dimmed: out of sight,
/// the screen beneath it would show through instead.
bool inSight(const engine::Node& node);

}  // namespace nf::test
