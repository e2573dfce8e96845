#pragma once
// A bloody-battle stage's opponent beside the player's own line-up with its carried hit points: the own heroes are
// dragged between stations (once the finger is 30 points away), the inspiration panel buys bonuses, and the
// challenge fights the stage. A one-key auto play presses the challenge itself.
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/trials/BloodFightManager.h"

namespace nf::trials {

/// The versus power: ceil(P × (100 + total) / 100).
long long inspiredPower(long long power, double totalPercent);

class BloodybattleOtherArmyVSLayer final : public BaseLayer, public BloodEnemyView, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodybattleOtherArmyVSLayer";
    static constexpr std::string_view kLayout = "trials/BloodybattleOtherArmyVSLayer";

    BloodybattleOtherArmyVSLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void loadData(const s2c::BloodyEnemyDetail& enemy) override;
    void hideChallenge() override;
    void onClickHandleForTrustLayer() override { challenge(); }
    int section() const { return section_; }

private:
    void drawLeftArea();
    void drawRightArea();
    void drawInspire();
    void inspire(int kind);
    void challenge();
    std::shared_ptr<model::CardRole> roleAt(int position);

    std::optional<s2c::BloodyEnemyDetail> userData_;
    int section_ = 0;
    bool firstShow_ = true;
    kit::LineupEditor editor_;
    std::map<HeroGmId, std::shared_ptr<model::CardRole>> hiredCards_;
};

}  // namespace nf::trials
