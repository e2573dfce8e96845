#pragma once
// A text of the player's own choosing (a name) in a one-line label with a given room: it keeps the label's size while
// it fits, shrinks down to a smallest size, and past that is cut with an ellipsis (or, asked to, narrowed), so that it
// never runs over what stands beside it.
#include <string>

namespace nf {
class QKLabel;
}

namespace nf::kit {

struct FitRoom {
    float width = 0;
    /// The size the label shows a text that fits, and the smallest it shrinks to.
    float size = 20, smallest = 14;
    /// Past the smallest size the glyphs narrow to the room instead of the text being cut: for a text that must be
    /// read whole (a rule), where a name may lose its end.
    bool narrow = false;
};

void fitText(QKLabel& label, const std::string& text, FitRoom room);

}  // namespace nf::kit
