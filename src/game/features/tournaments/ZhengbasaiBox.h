#pragma once
// A tournament box whose condition is not met yet: what it holds and the condition; a tap on the backdrop closes it.
#include <string>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/RewardDisplay.h"

namespace nf::tournaments {

class ZhengbasaiBox final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhengba.ZhengbasaiBox";
    static constexpr std::string_view kLayout = "tournaments/ZhengbasaiBox";
    static constexpr float kCellWidth = 115;

    ZhengbasaiBox();
    void loadData(QKArray<data::RewardDisplay> rewards, std::string condition);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

private:
    kit::RewardStrip strip_;
    QKArray<data::RewardDisplay> rewards_;
    std::string condition_;
};

}  // namespace nf::tournaments
