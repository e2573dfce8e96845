#pragma once
// The bloody battle's line-up before a stage: the grid with each hero's carried hit points and the fallen marked,
// the own heroes (level 10 or more, the living first) and, on the first tab, the heroes other players offer for
// hire; an offer dropped on a station is hired (the fee asked by the rule of the day) and stands there once the hire
// succeeds. The challenge closes this screen and the stage's versus screen and fights the stage.
#include <map>
#include <memory>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/RowList.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/trials/BloodFightManager.h"

namespace nf::kit {
class DayRemind;
}

namespace nf::trials {

class BloodFightArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodFightArmyLayer";
    static constexpr std::string_view kLayout = "mercenaries/ChooseMercenary";
    static constexpr int fightType = lineup::StrategyType_BLOOY;

    BloodFightArmyLayer();

    /// The stage to challenge, and the versus screen beneath that the challenge closes too.
    void setSection(int section, const std::shared_ptr<BaseLayer>& versus);
    int section() const { return section_; }
    void refreshUI();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    /// The offers shown on the mercenary tab (empty while a hero is hired for the mode: the tab shows him alone).
    const QKArray<mercenaries::EmployRoleOffer>& getMercenaryList() const { return mercenaryList; }
    /// The hero list's entry of a hero template while it is in view, else null.
    QKWidget* listEntry(int templateId) const { return editor_.listButton(templateId); }
    /// The grid position 1-9 an offer being hired was dropped on, 0 for none.
    int mercenaryPos() const { return mercenary_pos; }

private:
    void initMercenaryList();
    void sortMercenaries();
    int mercenaryCount() const;
    void fillCard(QKWidget& card, int index);
    void drawStations();
    void decorate(QKWidget& entry, const model::CardRole& hero);
    void selectTab(bool mercenaries);
    std::shared_ptr<model::CardRole> fighter(HeroGmId id);
    std::shared_ptr<model::CardRole> roleAt(int position);

    void drop(const kit::LineupDrop& drop);
    void OnBattle(HeroGmId id, int position);
    bool isSameRoleID(int templateId) const;
    void challenge();

    int section_ = 0;
    std::weak_ptr<BaseLayer> versus_;
    kit::LineupEditor editor_;
    kit::RowList cards_;
    QKArray<int> heroes_;
    QKArray<mercenaries::EmployRoleOffer> mercenaryList;
    std::map<HeroGmId, std::shared_ptr<model::CardRole>> fighters_;
    std::shared_ptr<kit::DayRemind> remind_;
    int mercenary_pos = 0;
    /// The offer being hired for that position.
    HeroGmId hiring_ = 0;
    /// The mercenaries start in power order (the line-up store's sortByPower).
    int mercenarySort_ = 2;
    bool mercenaryTab_ = true;
};

}  // namespace nf::trials
