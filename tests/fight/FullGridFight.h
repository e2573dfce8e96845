#pragma once
// A fight with every cell of the grid taken: nine heroes with their pet against the training dummies on every enemy
// cell, with the enemy's pet. The stand-in describes the dummies; the heroes and pets join the description before
// the fighters are built.
#include <memory>
#include <optional>
#include <string>

#include "game/fight/FightManager.h"
#include "game/fight/view/FightScene.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// Logs in and opens the full fight, as a campaign fight whose boss stands on the enemy's cell bossCell (counted
/// from 1) when one is given; true once its controls are up.
inline bool openFullGridFight(JourneyPlayer& player, std::optional<int> bossCell = std::nullopt) {
    player.loginAs("tourist");
    auto& fights = player.game().get<fight::FightManager>();
    constexpr int kTrainingDummies = 61;
    fights.requestFight(2, kTrainingDummies);
    if (!player.waitFor([&fights] { return fights.isFighting; }, "a fight description")) return false;
    if (bossCell) {
        fights.fightBeginInfo->fighttype = 1;
        fights.modes.missionBossIndex = [cell = *bossCell] { return std::to_string(cell); };
    }
    auto& list = fights.fightBeginInfo->rolelist;
    std::shared_ptr<fight::FightRoleInfo> hero;
    for (const auto& role : list)
        if (role->posindex < 9) hero = role;
    if (!hero) return false;
    std::erase_if(list, [](const auto& role) { return role->posindex < 9; });
    for (int slot = 0; slot < 9; ++slot) {
        auto copy = std::make_shared<fight::FightRoleInfo>(*hero);
        copy->posindex = slot;
        copy->roleId = 1 + slot;
        list.push_back(copy);
    }
    for (int slot : {18, 19}) {
        auto pet = std::make_shared<fight::FightRoleInfo>(*hero);
        pet->posindex = slot;
        pet->roleId = 1;
        pet->maxhp = 3;  // a pet carries its quality here
        list.push_back(pet);
    }
    return player.waitFor("FightUiLayer", 30 * 240);
}

/// Logs in and opens a fight of nine heroes against their doubles, the same heroes on the mirrored cells, on the
/// battlefield mapId; true once its controls are up.
inline bool openMirrorFight(JourneyPlayer& player, int mapId) {
    player.loginAs("tourist");
    auto& fights = player.game().get<fight::FightManager>();
    constexpr int kTrainingDummies = 61;
    fights.requestFight(2, kTrainingDummies);
    if (!player.waitFor([&fights] { return fights.isFighting; }, "a fight description")) return false;
    fights.fightBeginInfo->fighttype = 1;
    fights.modes.modeMapId = [mapId](int) { return std::optional<int>(mapId); };
    auto& list = fights.fightBeginInfo->rolelist;
    std::shared_ptr<fight::FightRoleInfo> hero;
    for (const auto& role : list)
        if (role->posindex < 9) hero = role;
    if (!hero) return false;
    list.clear();
    for (int slot = 0; slot < 18; ++slot) {
        auto copy = std::make_shared<fight::FightRoleInfo>(*hero);
        copy->posindex = slot;
        copy->roleId = 1 + slot % 9;
        list.push_back(copy);
    }
    return player.waitFor("FightUiLayer", 30 * 240);
}

/// Waits for the walk-on and the opening effects to end; true once the first round runs.
inline bool fightUnderWay(JourneyPlayer& player) {
    const auto begun = [] {
        const auto* scene = fight::FightScene::running();
        return scene && scene->fightStarted();
    };
    return player.waitFor(begun, "the fight starts", 30 * 30);
}

}  // namespace nf::test
