#pragma once
// A screen that takes part in one-key auto play: when the overlay's wait is over it calls the screen's next step,
// which either acts at once (opens the next stage, attacks, leaves the result) or stops the auto play.
namespace nf {

/// Where the overlay's seal and its line stand over a screen, clear of what the screen shows: at the window's foot,
/// or in a top corner.
enum class TrustSealPlace { Foot, TopLeft, TopRight };

class TrustStep {
public:
    virtual ~TrustStep() = default;
    virtual void onClickHandleForTrustLayer() = 0;
    /// The foot, unless the screen keeps its own buttons there.
    virtual TrustSealPlace trustSealPlace() const { return TrustSealPlace::Foot; }
};

}  // namespace nf
