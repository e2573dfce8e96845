/*
 * Connects the guide engine to the running game. playerWorld() builds a set of questions that look
 * their managers up anew at each call, so nothing is cached and a missing manager gives an empty
 * answer. worldOf() adds the engine's own record of done guides, and startGuide() registers the
 * engine, gives it that world and hangs its entry points on the fight manager and the connection
 * host.
 */
#include "game/features/guide/GuideStart.h"

#include "framework/core/Game.h"
#include "framework/core/Settings.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/GameEnums.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/fight/FightManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"

namespace nf::guide {

namespace {

constexpr int kGridCells = 9;

/// The hero at a grid position of the main line-up, from the line-up when it is there, else from the heroes' own
/// positions.
model::HeroPtr heroAt(int position) {
    if (auto* lineup = Game::current().find<lineup::StrategyManager>()) return lineup->getRoleByIndex(position);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes ? heroes->getRoleByPos(position) : nullptr;
}

}  // namespace

// The lambdas capture nothing, so the returned world can be copied and kept, and it may be built
// before the managers it asks for exist.
GuideWorld playerWorld() {
    GuideWorld w;
    w.level = [] {
        const auto* player = Game::current().find<model::MainPlayer>();
        return player ? player->getLevel() : 0;
    };
    w.lineUpHas = [](int position) { return heroAt(position) != nullptr; };
    // Counts occupied cells through heroAt(), so the count agrees with what lineUpHas reports for
    // cells 1 to 9.
    w.lineUpCount = [] {
        int n = 0;
        for (int position = 1; position <= kGridCells; ++position) n += heroAt(position) ? 1 : 0;
        return n;
    };
    w.lineUpOutline = [](int position) {
        const auto hero = heroAt(position);
        return hero ? hero->outline : std::string();
    };
    w.heroCount = [] {
        const auto* heroes = Game::current().find<model::CardRoleManager>();
        return heroes ? heroes->getRoleNum() : 0;
    };
    // Without the campaign manager the status is absent, which fails any condition naming a stage.
    w.stageStatus = [](int stage) -> std::optional<int> {
        const auto* missions = Game::current().find<campaign::MissionManager>();
        return missions ? missions->getMissionPassStatus(stage) : std::nullopt;
    };
    w.stamina = [] {
        const auto* player = Game::current().find<model::MainPlayer>();
        // Both the player and the challenge record may be missing; either way 0 challenges are
        // left.
        const auto* record = player ? player->GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP) : nullptr;
        return record ? record->getLeftChallengeTimes() : 0;
    };
    w.sevenDaysRunning = [] {
        const auto* goals = Game::current().find<tasks::SevenDaysManager>();
        return goals && goals->sevenDaysOpenSatus() != 0;
    };
    w.martialBooksFull = [] {
        const auto* heroes = Game::current().find<model::CardRoleManager>();
        return heroes && heroes->isHaveEquipBookAll();
    };
    // Worn by some hero whatever its special-equipment flag; owned at all, worn or lying in the bag.
    w.wearsEquipment = [](int type) {
        const auto* equipment = Game::current().find<model::EquipmentManager>();
        return equipment && !equipment->GetEquipByTypeAndUsed(type, true, true).empty();
    };
    w.ownsEquipment = [](int type) {
        const auto* equipment = Game::current().find<model::EquipmentManager>();
        return equipment && !equipment->GetEquipByType(type).empty();
    };
    // A piece on the line-up that the strengthening panel would offer to strengthen, the one the smithy points at.
    w.wornPieceStrengthens = [] {
        const auto* equipment = Game::current().find<model::EquipmentManager>();
        const auto* lineUp = Game::current().find<lineup::StrategyManager>();
        // Needs the line-up as well as the equipment, since the search is limited to the heroes
        // whose template ids the line-up gives.
        return equipment && lineUp && equipment->pieceToStrengthen(lineUp->getRoleTemplateIdTable()) != nullptr;
    };
    // isGuideDone is still unset here. Used as it is, this world treats every guide as not done: a
    // step condition fails and a maxStep condition passes.
    return w;
}

namespace {

// The lambda holds a reference to the engine that will own this world, so the engine must stay at
// the same address for as long as the world is used.
GuideWorld worldOf(PlayerGuideManager& guides) {
    GuideWorld w = playerWorld();
    w.isGuideDone = [&guides](int id) { return guides.isGuideFunctionOpen(id); };
    return w;
}

}  // namespace

// The fight manager and the connection host must already be in the game when this runs, because a
// hook whose owner is not found is skipped and not tried again here. The hooks capture the engine
// by reference, so it has to outlive their use.
void startGuide(Game& game, model::ManagerRegistry& registry) {
    auto& guides = registry.add("PlayerGuideManager", game.emplace<PlayerGuideManager>());
    guides.world = worldOf(guides);
    // Without settings, bOpenGuide keeps the value the engine was built with.
    if (const auto* settings = game.find<Settings>()) guides.bOpenGuide = settings->guides;
    if (auto* fights = game.find<fight::FightManager>()) {
        fights->modes.doGuide = [&guides] { guides.doGuide(); };
        fights->modes.showSkillGuide = [&guides](const std::string& widget, std::function<void()> done) {
            guides.showSkillGuide(widget, std::move(done));
        };
    }
    if (auto* host = game.find<connection::GameConnectionHost>()) {
        host->guide = [&guides] { guides.doGuide(); };
    }
}

}  // namespace nf::guide
