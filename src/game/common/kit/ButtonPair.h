#pragma once
// Two buttons side by side of which one may be hidden: the other then stands alone in the middle of their row, and
// back at its own place once both show. The places are the layout's, taken when the pair is made, so a screen that
// is kept and shown again can show the pair one way and then the other.
//
//     ways_.emplace(*find("Btn_getstar"), *find("Btn_goon"));
//     ways_->show(starsMissing);
#include "widgets/QKWidget.h"

namespace nf::kit {

class ButtonPair {
public:
    ButtonPair(QKWidget& optional, QKWidget& kept)
        : optional_(optional),
          kept_(kept),
          keptX_(kept.getPositionX()),
          middleX_((optional.getPositionX() + kept.getPositionX()) / 2) {}

    /// Shows the optional button (taking taps) or hides it, and places the kept one beside it or alone.
    void show(bool both) {
        optional_.setVisible(both);
        optional_.setTouchEnabled(both);
        kept_.setPositionX(both ? keptX_ : middleX_);
    }

private:
    QKWidget& optional_;
    QKWidget& kept_;
    float keptX_, middleX_;
};

}  // namespace nf::kit
