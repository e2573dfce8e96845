#pragma once
// The incense sacrifice's tab of the encounters hub: the encounter's poster and the way on to the sacrifice screen.
#include <string_view>

#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class JiSiLayer final : public QiyuTabScreen {
public:
    static constexpr std::string_view kPath = "logic.qiyu.JiSiLayer";
    static constexpr std::string_view kLayout = "encounters/Jisi";

    JiSiLayer();
    void registerEvents() override;
};

}  // namespace nf::encounters
