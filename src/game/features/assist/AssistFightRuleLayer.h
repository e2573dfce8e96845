#pragma once
// The assists' rules as a plain panel: their layout shown unchanged, closed by its close button.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::assist {

class AssistFightRuleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.assistFight.AssistFightRuleLayer";
    static constexpr std::string_view kLayout = "assist/ZhuzhanRule";

    AssistFightRuleLayer();
    void registerEvents() override;
};

}  // namespace nf::assist
