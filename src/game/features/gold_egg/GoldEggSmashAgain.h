#pragma once
// The buttons on the golden eggs' result screens that smash the same egg again: once (`getCardBtn`) or as many
// times as the player can pay for, at most 20 (`getTenCardBtn`). A smash that the hammers or the colour chances
// allow closes the result screen; the main screen beneath plays the next result.
#include "game/common/BaseLayer.h"

namespace nf::gold_egg {

class GoldEggSmashAgain {
public:
    /// Binds the two buttons of a result screen, hidden. The handlers hold this object: bind it where it stays,
    /// a member of its screen.
    void bind(BaseLayer& screen);

    /// The egg to smash again; the N button's count is fixed here (hidden for good at 1 or less).
    void setEggType(int type);
    /// Shows the buttons (or hides them): the colour egg's form, its chances left and no cost, or the hammer eggs'.
    void draw(bool shown);
    int eggType() const { return eggType_; }
    int times() const { return times_; }
    /// Whether the player can pay for t smashes now; else the toast that says why.
    bool check(int t) const;

private:
    void tap(int t);

    BaseLayer* screen_ = nullptr;
    int eggType_ = 0, times_ = 0;
};

}  // namespace nf::gold_egg
