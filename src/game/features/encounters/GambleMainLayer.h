#pragma once
// Stone gambling's screen: the five stones with their price, each open or closed as the server's mask says, and how
// full the gambling bag is.
#include "game/common/BaseLayer.h"

namespace nf::encounters {

class GambleMainLayer final : public BaseLayer {
public:
    GambleMainLayer();
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
};

}  // namespace nf::encounters
