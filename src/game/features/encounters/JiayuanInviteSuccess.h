#pragma once
// The reward an invited player receives, shown once the town sees the invitation accepted.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"

namespace nf::encounters {

class JiayuanInviteSuccess final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/FamilyInviteSuccess";

    JiayuanInviteSuccess();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

private:
    kit::RewardStrip rewards_;
};

}  // namespace nf::encounters
