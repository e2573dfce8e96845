#pragma once
// The hall's own team: the fighters and assists out for hire with what they earned, how long and how often hired,
// and the line-up's power; with no team out, the dispatch that opens the team editor.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::mercenaries {

class EmployTeamLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mercenaries/EmployRoleCell2";

    EmployTeamLayer();
    void refreshUI();

    void registerEvents() override;
    void onShow() override;

private:
    void recall();
};

}  // namespace nf::mercenaries
