#pragma once
// The editor of the own team offered for hire (line-up 8 and its assists), edited on the client alone; closing it
// with a hero placed asks whether to dispatch the team.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf::mercenaries {

class EmployTeamArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployTeamArmyLayer";
    static constexpr std::string_view kLayout = "lineup/ArmyLayer";
    static constexpr int fightType = EmployManager::kTeamType;
    static constexpr int LIST_ITEM_HEIGHT = 200;

    EmployTeamArmyLayer();
    void freshRoleList() {}
    void refreshUI();
    /// Closes the editor, then asks whether the team goes out (when a hero stands on it).
    void close();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

private:
    void drop(const kit::LineupDrop& drop);

    kit::LineupEditor editor_;
};

}  // namespace nf::mercenaries
