#pragma once
// The own summit position while it is held: how long, what it earns an hour now, the score so far and the part
// already credited, and abandoning it. It closes by itself when the position falls, is abandoned, or has been held
// for the longest time that counts.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/summit/PeakManager.h"

namespace nf::summit {

class PeakInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "summit/LunJianMyZhenYan";
    static constexpr double kTickMs = 1000, kCloseDelayMs = 100;

    PeakInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Draws the holding as it stands now.
    void update();
    bool closing() const { return closing_; }

private:
    void abandon();
    /// Closes this popup with whatever stands above it, once.
    void closeSelf();

    PeakMyInfo info_;
    bool firstUpdate_ = true;
    bool closing_ = false, abandoned_ = false, fallen_ = false, closed_ = false;
};

}  // namespace nf::summit
