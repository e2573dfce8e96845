#pragma once
// A screen that takes part in one-key auto play: when the overlay's wait is over it calls the screen's next step,
// which either acts at once (opens the next stage, attacks, leaves the result) or stops the auto play.
namespace nf {

class TrustStep {
public:
    virtual ~TrustStep() = default;
    virtual void onClickHandleForTrustLayer() = 0;
};

}  // namespace nf
