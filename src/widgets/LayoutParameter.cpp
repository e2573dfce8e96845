#include "widgets/LayoutParameter.h"

namespace nf {

QKMargin QKRelativeLayoutParameter::convertToMargin(Vec2 offset) const {
    // Which edges the alignment pins: a margin on a pinned edge pushes away from it, so its sign follows the edge.
    QKMargin m;
    const int a = static_cast<int>(align_);
    const bool right = a == 3 || a == 6 || a == 9 || (a >= 13 && a <= 15) || a == 12 || a == 21;
    const bool bottom = (a >= 7 && a <= 12) || a == 15 || a == 18;
    if (right)
        m.right = -offset.x;
    else
        m.left = offset.x;
    if (bottom)
        m.bottom = offset.y;
    else
        m.top = -offset.y;
    return m;
}

}  // namespace nf
