#pragma once
// A popup frame laid out for rows that a screen may hide (an optional plate, a list of offers, unlock lines): a
// hidden row gives its height back, with the gap above it, so that the frame shrinks and what lay below the row
// moves up, instead of an empty band standing where it was. What lies above a row keeps its place from the top.
//
//     folding_ = kit::FoldingFrame(*find("panel_frame"), {find("Panel_fanbei")});   // in initUI
//     find("Panel_fanbei")->setVisible(offers);
//     folding_.refit();                                                              // after each change
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace nf {
class QKWidget;
}

namespace nf::kit {

class FoldingFrame {
public:
    FoldingFrame() = default;
    /// Remembers the frame's size and its children's places as laid out; the rows are children of the frame.
    FoldingFrame(QKWidget& frame, std::vector<QKWidget*> rows);

    /// Lays the frame out again for the rows shown now, from the places it remembers; harmless to repeat.
    void refit();
    /// How much the frame is shorter now than as laid out.
    float folded() const { return folded_; }

private:
    struct Place {
        engine::NodeRef node;
        engine::Vec2 at;
        float bottom = 0, top = 0;  // its extent in the frame as laid out, y up
    };
    /// What hiding the row gives back: its height and the gap between it and what stands above it.
    float foldOf(const Place& row) const;

    engine::NodeRef frame_;
    engine::Size size_{};
    std::vector<Place> children_;
    std::vector<Place> rows_;
    float folded_ = 0;
};

}  // namespace nf::kit
