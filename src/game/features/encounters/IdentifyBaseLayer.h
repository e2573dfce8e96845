#pragma once
// The hero certificate's tab of the encounters hub: the gambling tab's poster layout in the certificate's dress, and
// the button that asks for the certificate (the answer opens the card).
#include <string_view>

#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class IdentifyBaseLayer final : public QiyuTabScreen {
public:
    static constexpr std::string_view kPath = "logic.qiyu.IdentifyBaseLayer";

    IdentifyBaseLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
};

}  // namespace nf::encounters
