#pragma once
// A bloody-battle opponent's line-up alone, with the hit points each of his heroes has left: whatever enemy record
// it is given. A tap on a hero opens his item tip.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "messages/trials.h"

namespace nf::trials {

class BloodyArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodyArmyLayer";
    static constexpr std::string_view kLayout = "trials/BloodybattleOtherArmyLayer";

    BloodyArmyLayer();
    void registerEvents() override;
    void onShow() override;
    void loadData(const s2c::BloodyEnemyDetail& enemy) { userData_ = enemy; }

private:
    std::optional<s2c::BloodyEnemyDetail> userData_;
};

}  // namespace nf::trials
