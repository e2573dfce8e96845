#pragma once
// The hire line-up (line-up 9) of the campaign and tower stages: own heroes and at most one hero another player
// offers, edited on the client alone; the attack hires the offered hero (the fee asked by the rule of the day),
// sends the line-up and, once the server has it, hands over to the stage's own attack.
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/RowList.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf::kit {
class DayRemind;
}

namespace nf::mercenaries {

class EmployRoleArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmployRoleArmyLayer";
    static constexpr std::string_view kLayout = "mercenaries/ChooseMercenary";
    static constexpr int fightType = EmployManager::kHireType;

    EmployRoleArmyLayer();

    /// Each opening: the stage's attack, and the fee's stored choice as it stands now.
    void setAttackBtnClick(std::function<void()> handler);
    void refreshUI();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    const QKArray<EmployRoleOffer>& getMercenaryList() const { return mercenaryList; }
    bool attackPending() const { return attacking_; }

private:
    void initMercenaryList();
    void sortMercenaries();
    int mercenaryCount() const;
    void fillCard(QKWidget& row, int index);
    void drawStations();
    void selectTab(bool mercenaries);
    std::shared_ptr<model::CardRole> fighter(HeroGmId id);
    std::shared_ptr<model::CardRole> roleAt(int position);

    void drop(const kit::LineupDrop& drop);
    void OnBattle(HeroGmId id, int station);
    void OutBattle(HeroGmId id);
    void ChangePos(int a, int b);
    bool isSameRoleID(int templateId) const;
    void attack();

    kit::LineupEditor editor_;
    kit::RowList cards_;
    QKArray<EmployRoleOffer> mercenaryList;
    std::map<HeroGmId, std::shared_ptr<model::CardRole>> fighters_;
    std::function<void()> clickCallBack;
    std::shared_ptr<kit::DayRemind> remind_;
    int editorSort_ = 0;
    int mercenarySort_ = 2;
    bool mercenaryTab_ = true;
    bool attacking_ = false;
};

}  // namespace nf::mercenaries
