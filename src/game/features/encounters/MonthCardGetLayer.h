#pragma once
// The contract card's claim popup: the days the card still runs, whether today's reward is claimed, and the button
// that claims it. Days are the server's (UTC+8), as the card's service and the server count them.
#include <cstdint>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

/// What the claim popup shows at a time (seconds) for a card's end and last claim (milliseconds).
struct ContractDays {
    bool claimed = false;
    std::int64_t left = 0;
};

class MonthCardGetLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/CardGetLayer";

    MonthCardGetLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    static ContractDays daysOf(std::int64_t nowSeconds, std::int64_t endTimeMs, std::int64_t lastGotRewardTimeMs);
    bool getReward() const { return getReward_; }

private:
    void redraw();
    void claim();

    bool getReward_ = false;
};

}  // namespace nf::encounters
