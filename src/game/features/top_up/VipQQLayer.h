#pragma once
// The VIP guest contact: the service's contact number, copied with a tap, and a box where the player leaves an
// instant-messaging number of their own for the service to call back.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace s2c {
struct VIPINFOMATION;
}

namespace nf {
class QKTextField;
}

namespace nf::top_up {

class VipQQLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/GuiBing";
    static constexpr int kMaxLength = 12;
    static constexpr float kKeyboardLift = 300, kLightScale = 3.8f;

    VipQQLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void submit();

private:
    void onSubmitted(const s2c::VIPINFOMATION& reply);
    QKTextField* field_ = nullptr;
    QKWidget* box_ = nullptr;
};

}  // namespace nf::top_up
