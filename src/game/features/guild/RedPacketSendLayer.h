#pragma once
// Sending a red packet of a kind into the guild (or the guild's activity packet of a kind): the sycee it holds, how
// many shares to split it into and the blessing, cut to its length and cleaned as chat input is.
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"

namespace nf::guild {

class RedPacketSendLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketSendLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketSend";
    static constexpr int kMaxShares = 20;
    static constexpr int kBlessingBytes = 60;

    RedPacketSendLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    int kind() const { return kind_; }
    bool activity() const { return activity_; }
    /// The blessing as it is sent: the typed text cut to its bytes and cleaned, or the default one.
    static std::string blessingOf(const std::string& typed);

private:
    void send();

    int kind_ = 1;
    bool activity_ = false;
    kit::QuantityPicker shares_;
};

}  // namespace nf::guild
