// The battle's screens in the tour: its controls over a battle the stand-in computed (met in its first round),
// the two players' result at its end, and the damage table over that result.
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleScene.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

constexpr int kBattleFrames = 30 * 240;

fight::FightManager& fightsOf(JourneyPlayer& player) { return player.game().get<fight::FightManager>(); }

/// Logs in and asks the stand-in for a battle; true once its scene has begun the rounds.
bool startedBattle(JourneyPlayer& player) {
    player.loginAs("tourist");
    fightsOf(player).requestBattle(1);
    return player.waitFor(
        [&player] {
            auto* scene = dynamic_cast<fight::BattleScene*>(player.scene());
            return scene && scene->started();
        },
        "the battle starts", kBattleFrames);
}

TOUR_ENTRY_WITH("logic.battle.BattleUiLayer", {.start = JourneyOptions::Start::Game}) {
    if (startedBattle(player)) player.wait(1.5);
}

TOUR_ENTRY_WITH("logic.battle.BattleResultLayer", {.start = JourneyOptions::Start::Game}) {
    if (startedBattle(player)) player.waitFor("BattleResultLayer", kBattleFrames);
}

TOUR_ENTRY_WITH("logic.battle.BattleHurtCount", {.start = JourneyOptions::Start::Game}) {
    // The battle, played to its result, is the road to the screen, not its opening.
    bool result = false;
    player.onTheWay([&] { result = startedBattle(player) && player.waitFor("BattleResultLayer", kBattleFrames); });
    if (result) fightsOf(player).openBattleHurtCount();
}

}  // namespace
}  // namespace nf::test
