#pragma once
// The bloody battle's page in the activity hub: what the run is and the way in, behind the mode's open level.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::trials {

class BloodyHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodyHomeLayer";
    static constexpr std::string_view kLayout = "trials/BloodyHomeLayer";

    BloodyHomeLayer();
    void registerEvents() override;
};

/// The rules of the run, on a page of their own.
class BloodRuleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodRuleLayer";
    static constexpr std::string_view kLayout = "trials/BloodybattleSignRuleLayer";

    BloodRuleLayer();
    void registerEvents() override;
};

}  // namespace nf::trials
