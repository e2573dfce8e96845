#pragma once
// A popup's frame as the screen stack weighs it: the panel its layout centres in the window, with the parts that ride
// over its edges (its title ribbon above, its close button on the top right corner), each box taken where it stands
// once the screen's opening tween is over, so that a popup still growing is weighed where it comes to rest.
#include "engine/Math.h"

namespace nf::engine {
class Node;
}

namespace nf {

class QKButton;
class QKWidget;

/// The frame of a popup's layout under its root: the child named panel_frame, else the first child in sight.
const QKWidget* popupFrame(const QKWidget& root);
QKWidget* popupFrame(QKWidget& root);
/// A node's box in the space of the screen that holds it, as it stands once that screen's opening tween is over:
/// every screen of a stack rests on the window, so the boxes of two screens compare.
engine::Rect restingBox(const engine::Node& screen, const engine::Node& node);
/// Whether a child of a frame is one of its parts in sight: a widget of its own, not an effect playing on it (a light
/// behind a title).
bool isFramePart(const QKWidget& child);
/// What a frame covers at rest: its own box with every part of it in sight, its title ribbon and close button too.
engine::Rect restingReach(const engine::Node& screen, const QKWidget& frame);

/// Whether a button stands on the top right corner of a frame's box (both in world space): its middle within a
/// button's size of the corner.
bool atCloseCorner(const QKButton& button, const engine::Rect& frame);
/// The frame's close button: the button of its own nearest its top right corner, standing on it; null when it has
/// none or that one is out of sight.
const QKButton* closeButtonOf(const QKWidget& frame);
QKButton* closeButtonOf(QKWidget& frame);

/// Marks a button of a frame's own as the way out of a popup whose frame has no close button on its corner (a 返回 at
/// its foot): the screen stack takes it out of sight, as it would the close button, while a smaller popup stands over
/// the popup. The mark is the button's tag, which it replaces.
void markBackButton(QKButton& button);
/// The frame's back button: the button of its own so marked, when it is in sight; null otherwise.
const QKButton* backButtonOf(const QKWidget& frame);
QKButton* backButtonOf(QKWidget& frame);

}  // namespace nf
