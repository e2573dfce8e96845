#include "game/features/fight/BattleHurtCount.h"

#include "game/common/AlertManager.h"
#include "game/fight/FightManager.h"

namespace nf::fight {

namespace {
ScreenRegistration<BattleHurtCount> battleHurtCountRegistration{std::string(BattleHurtCount::kPath)};
}  // namespace

BattleHurtCount::BattleHurtCount() { setClassName("BattleHurtCount"); }

void BattleHurtCount::refreshUI() {
    const FightBeginInfo* info = the<FightManager>().description();
    std::vector<HurtPair> pairs;
    // A battle watched as a stored replay has no table: its rows are hidden, not left from the battle before.
    if (info)
        for (const auto& [slot, hurt] : info->hurtList) pairs.push_back({slot, double(hurt)});
    // Every fighter shows its own template: the player's heroes are not looked up.
    show(std::move(pairs), false);
}

}  // namespace nf::fight
