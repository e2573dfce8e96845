#pragma once
// The shared dialogs' view of the player: levels, counters and ingots from the player model. The bag and the other
// features they lead to answer through DialogHost's own defaults until those features exist.
#include "framework/core/Game.h"
#include "game/common/DialogHost.h"

namespace nf::model {

class PlayerDialogHost final : public Service, public DialogHost {
public:
    int teamLevel() const override;
    int vipLevel() const override;
    std::optional<ChallengeTimes> challengeTimes(data::EnumRecoverableResType type) const override;
    bool isEnoughSycee(double need) override;
    int usedDeclarations() const override;
    int registerDay() const override;
    std::int64_t totalRecharge() const override;
    bool serverSwitch(int type) const override;
};

}  // namespace nf::model
