#pragma once
// What the events centre asks of every activity page: built with the activity id, told its centre, and able to have
// the centre's top bar show the recruit-score counter.
#include <string>

#include "game/common/BaseLayer.h"

namespace nf::events {

class OpenServiceHomeLayer;

class ActivityPage : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    void setLogic(OpenServiceHomeLayer* centre) { logic_ = centre; }
    OpenServiceHomeLayer* logic() const { return logic_; }

    /// Set by pages that spend recruit score: the centre then shows that counter.
    bool bIsRecruitIntegralActivity = false;

private:
    OpenServiceHomeLayer* logic_ = nullptr;
};

}  // namespace nf::events
