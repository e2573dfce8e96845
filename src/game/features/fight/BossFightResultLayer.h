#pragma once
// The result of a boss fight (the weekday's world boss, a guild back-mountain checkpoint, the public enemy): the
// boss with its line, the damage dealt, the rewards in five slots and the buttons. No stars, experience, advice or
// replay. The guild checkpoint tells the screen that started the fight, and leaves by itself after 20 s.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"
#include "game/features/fight/FightResultCells.h"
#include "game/fight/rules/FightRecords.h"

namespace nf::fight {

class FightManager;
struct FightBossLook;

class BossFightResultLayer final : public BaseLayer, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.demond.BossFightResultLayer";
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.BossFightResultLayer";
    static constexpr double kLeaveMs = 20000;
    static constexpr int kSlots = 5;

    BossFightResultLayer();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void ShowRewardPanel();
    void leaveBtnHandle();
    void onClickHandleForTrustLayer() override { leaveBtnHandle(); }
    /// Its buttons stand along the foot: the seal goes to the top right, beside the title.
    TrustSealPlace trustSealPlace() const override { return TrustSealPlace::TopRight; }
    /// The hit points the fighter at a slot started with (its maximum when the start is not recorded); 0 when the
    /// description has no fighter there.
    double GetRoleMaxHp(int slot) const;
    /// The damage dealt to the recorded enemies, from the last report's final states.
    double damageDealt() const;

    int fightType() const { return fightType_; }

private:
    FightManager& fights() const;
    void showBoss(const std::optional<FightBossLook>& boss);

    int fightType_ = 0;
    FightResultInfo result_;
    ResultButtons buttons_;
};

}  // namespace nf::fight
