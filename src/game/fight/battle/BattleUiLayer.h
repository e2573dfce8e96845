#pragma once
// The controls of a battle that the server computed, on the fight controls' layout: the round, the order of the
// actions still to come, the speed and the break buttons, the skill-name banner, the pets' icons and the end
// effect. A battle has no skill icons, anger bar, auto, skip or pause: those widgets stay hidden. Removing the
// controls cleans the battle up.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/common/BaseLayer.h"
#include "game/features/fight/OrderStrip.h"
#include "game/features/fight/SkillNameBanner.h"

namespace nf {
class QKImage;
class QKLabel;
class QKLabelBMFont;
}  // namespace nf

namespace nf::fight {

class BattleRoleDisplay;
class FightManager;

class BattleUiLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.battle.BattleUiLayer";
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.FightUiLayer";
    static constexpr double kOrderTickMs = 400;

    BattleUiLayer();
    ~BattleUiLayer() override;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    void SetCurrRoundNum(int round);
    void ShowSkillName(const std::string& name, bool enemy);
    void PlayFightEndEffect();
    void UpdateOrderIcon();
    /// The heads of the order strip by place (1 to 5): the slot of the fighter, or none.
    std::vector<std::optional<int>> orderSlots() const;
    const std::string& roundText() const;

private:
    FightManager& fights() const;
    void breakClickHandle();
    void speedBtnClickHandle();
    void refreshSpeedButton();
    void buildPets();
    void CreateSkillNamePanel();
    std::shared_ptr<QKImage> CreateAttackIcon(const BattleRoleDisplay& fighter, bool manual);
    engine::Vec2 GetIconPos(int k) const;

    std::optional<OrderStrip> orderStrip_;
    QKLabel* roundNumber_ = nullptr;
    std::optional<SkillNameBanner> banner_;
    TimerId orderTimer_ = 0;
    bool cleaned_ = false;
};

}  // namespace nf::fight
