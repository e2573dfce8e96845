#pragma once
// The buy popup of one good of the gathering exchange, on the shops' common buy layout: the good with what the
// player holds, its crossed-out full price and its price to pay, the count fixed; the buy button only for the good
// on offer. A box lists what it holds in place of the description.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::gathering {

class ShoppingLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mall/ShoppingLayer";

    ShoppingLayer(events::ActivityRewardEntry good, bool mayBuy);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    bool mayBuy() const { return mayBuy_; }
    /// Opens the popup of a good.
    static ShoppingLayer& open(const events::ActivityRewardEntry& good, bool mayBuy);

private:
    void buy();

    events::ActivityRewardEntry good_;
    bool mayBuy_ = false;
    std::optional<kit::RewardStrip> gift_;
};

}  // namespace nf::gathering
