#pragma once
// What a recall brought home: the hero's popup (income and hire income), and the team's, which also asks whether the
// same team goes out again.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf::mercenaries {

class EmployRewardInfo final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployRewardInfo";
    static constexpr std::string_view kLayout = "mercenaries/YongbingBack";

    EmployRewardInfo();
    void showInfo(const EarningsPair& pair);
    void registerEvents() override;
};

class EmployTeamRewardInfo final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployTeamRewardInfo";
    static constexpr std::string_view kLayout = "mercenaries/EmployTeamBack";

    EmployTeamRewardInfo();
    void showInfo(const EarningsPair& pair);
    void registerEvents() override;
};

}  // namespace nf::mercenaries
