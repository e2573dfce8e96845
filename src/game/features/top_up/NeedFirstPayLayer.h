#pragma once
// The first-top-up prompt for a player who never topped up: the gift a first top-up earns, and the ways to top up,
// to read the VIP privileges, or to claim the gift once the server says it is earned.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::top_up {

class NeedFirstPayLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/NeedFirstPayLayer";
    static constexpr int kRewardCells = 6;

    NeedFirstPayLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
};

/// The ingot shortage prompt of a player who topped up before: the way to the top-up list.
class NeedPayLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/NeedPayLayer";

    NeedPayLayer();
    void registerEvents() override;
};

}  // namespace nf::top_up
