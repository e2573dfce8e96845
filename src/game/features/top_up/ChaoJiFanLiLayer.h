#pragma once
// The super rebate: the amount to top up, a gift of up to five goods, the time the offer has left and one button,
// to the top-up list while the gift is not earned, to claim it once it is. The events centre keeps the offer and
// its state; the screen asks, listens and draws.
#include <array>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::top_up {

/// Where the shown gift slots go along their row: centred in the area, from the first slot's and the last's places.
float centredShift(float areaWidth, float firstX, float lastX);

class ChaoJiFanLiLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/ChaoJiFanLi";
    static constexpr int kSlots = 5;

    ChaoJiFanLiLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// The town's opener: the state, then the offer, then the screen, which draws as the answers come.
    static void open();

private:
    void showReward();
    void showButton();
    void writeTime();

    /// What each slot's tap shows (goods id and drop kind).
    struct Slot {
        int goodId = 0, type = 0;
    };
    std::array<Slot, kSlots> slots_{};
    /// Where the layout put each slot: centring starts from there every time.
    std::array<float, kSlots> layoutX_{};
};

}  // namespace nf::top_up
