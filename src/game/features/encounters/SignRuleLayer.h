#pragma once
// The sign-in's rules, a popup closed by its button or a tap outside.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

class SignRuleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/SignRuleLayer";

    SignRuleLayer();
    void registerEvents() override;
};

}  // namespace nf::encounters
