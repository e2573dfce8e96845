#pragma once
// The homestead's tab of the encounters hub: one button, which enters the homestead.
#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class JiayuanCodeLayer final : public QiyuTabScreen {
public:
    JiayuanCodeLayer();
    void registerEvents() override;
    void refreshUI() {}
};

}  // namespace nf::encounters
