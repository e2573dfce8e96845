#pragma once
// The escort challenge's tab of the encounters hub: the escort's days, the wave that is coming (with its wait), the
// one that may be fought now or the day's end, the coins of the next win, and the final reward's preview, claimable
// once the escort is over.
#include <optional>

#include "framework/core/Timers.h"
#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class EscortingLayer final : public QiyuTabScreen {
public:
    EscortingLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void redraw();
    bool waiting() const { return timer_.has_value(); }

private:
    void showPanel(std::string_view name);
    void stopWaiting();
    void openReward();

    std::optional<int> rewardId_;
    std::optional<TimerId> timer_;
};

}  // namespace nf::encounters
