#pragma once
// The damage table of a battle that the server computed: the damage statistics fed from the damage each position
// dealt over the whole battle, counted when its last round packet arrived. Only its close button closes it.
#include "game/features/fight/Shanghaitongji.h"

namespace nf::fight {

class BattleHurtCount final : public HurtCountScreen {
public:
    static constexpr std::string_view kPath = "logic.battle.BattleHurtCount";

    BattleHurtCount();
    void refreshUI() override;
};

}  // namespace nf::fight
