#pragma once
// The packet the player has just sent: its kind, the sycee it holds, its shares and its blessing.
#include <cstdint>

#include "game/common/BaseLayer.h"

namespace nf::guild {

class RedPacketSendSuccessLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketSendSuccessLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketSendSuccess";

    RedPacketSendSuccessLayer();
    void registerEvents() override;
    void onShow() override;
    void setInfo(std::int64_t id);
};

}  // namespace nf::guild
