#pragma once
// The stone gambling tab of the encounters hub: the encounter's poster and the way on to the gambling screen.
#include <string_view>

#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class GambleLayer final : public QiyuTabScreen {
public:
    static constexpr std::string_view kPath = "logic.qiyu.GambleLayer";
    /// The poster tab's layout, which the certificate's tab shares.
    static constexpr std::string_view kLayout = "encounters/Dushi";

    GambleLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
};

}  // namespace nf::encounters
