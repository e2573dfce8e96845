#pragma once
// The close button of a popup's frame, found where every frame carries it: on its top right corner.
#include "engine/Math.h"

namespace nf {

class QKButton;
class QKWidget;

/// Whether a button stands on the top right corner of a frame's box (both in world space): its middle within a
/// button's size of the corner.
bool atCloseCorner(const QKButton& button, const engine::Rect& frame);
/// The frame's close button: a button of its own, in sight, on its top right corner; null when it has none.
const QKButton* closeButtonOf(const QKWidget& frame);
QKButton* closeButtonOf(QKWidget& frame);

}  // namespace nf
