#pragma once
// A fight's screens opened without the road that leads there: a fight the stand-in describes for a new account, its
// controls once the fight scene has loaded, and the result scene over it with a result as the server gives it.
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/fight/FightManager.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// Logs in and asks the stand-in for a fight against its first bandits; true once the description is in.
inline bool describedFight(JourneyPlayer& player) {
    player.loginAs("tourist");
    auto& fights = player.game().get<fight::FightManager>();
    fights.requestFight(2, 1);
    return player.waitFor([&fights] { return fights.isFighting; }, "a fight description");
}

/// That fight's controls, up once the fight scene's loading ends; false when they did not come.
inline bool openFightControls(JourneyPlayer& player) {
    return describedFight(player) && player.waitFor("FightUiLayer", 30 * 240);
}

/// The result scene over a described fight, with a result as the server gives it, looked at for `seconds`.
inline void showFightResult(JourneyPlayer& player, int fighttype, fight::FightResultInfo result, double seconds = 5) {
    auto& fights = player.game().get<fight::FightManager>();
    if (fights.fightBeginInfo) fights.fightBeginInfo->fighttype = fighttype;
    fights.CreateAllRole();
    fights.lastEndFightMsg = fight::FightEndReport{};
    fights.lastEndFightMsg->finalState = {{0, 1200, 0}, {9, 0, 0}, {10, 0, 0}, {11, 300, 0}};
    fights.fightResultInfo = std::move(result);
    the<AlertManager>().changeScene(std::string(SceneType::FIGHTRESULT));
    const bool boss = fighttype == 10 || fighttype == 17 || fighttype == 28;
    player.waitFor(boss ? "BossFightResultLayer" : "FightResultLayer");
    player.wait(seconds);
}

/// A won stage's result with its coins, experience and three goods.
inline fight::FightResultInfo wonWithSpoils(int stars) {
    fight::FightResultInfo r;
    r.result = stars;
    r.teamexp = fight::FightExpInfo{0, 1, 2, 40, 20, 120};
    r.reslist = {fight::FightDropInfo{3, 0, 1200}, fight::FightDropInfo{6, 0, 120}};
    r.itemlist = {fight::FightDropInfo{1, 1001, 2}, fight::FightDropInfo{1, 1003, 1}, fight::FightDropInfo{2, 1, 1}};
    return r;
}

/// The first stage's result, won with its spoils, as the first win's guide meets it: the new character's main hero
/// and 牛大力 fought, and each took experience.
inline void showAWonStagesResult(JourneyPlayer& player) {
    fight::FightResultInfo won = wonWithSpoils(3);
    for (const int hero : {77, 33}) won.explist.push_back({hero, 1, 1, 0, 160, 160});
    if (describedFight(player)) showFightResult(player, 2, std::move(won));
}

}  // namespace nf::test
