#pragma once
// The guild's red packets: the player's score and the sycee grabbed, the three kinds with their price and the count
// held, buying one and sending a held one, and the ways to the boards and the score's achievements.
#include "game/common/BaseLayer.h"

namespace nf::guild {

class RedPacketMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketMainLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketMain";
    static constexpr int kKinds = 3;

    RedPacketMainLayer();
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

private:
    void buy(int kind);
};

}  // namespace nf::guild
