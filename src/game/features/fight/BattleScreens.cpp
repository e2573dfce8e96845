// The scenes and screens of the battles that the server computed register here, in a feature's objects, which
// every binary keeps whole: the battle player's own code lives in src/game/fight/battle.
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/fight/battle/BattleScene.h"
#include "game/fight/battle/BattleUiLayer.h"
#include "game/fight/rules/FightActionPlayer.h"

namespace nf::fight {
namespace {

const bool sceneRegistered = [] {
    SceneManager::registerScene(std::string(SceneType::BATTLE), [](const SceneData& data) {
        return engine::ScenePtr(std::make_shared<BattleScene>(data));
    });
    return true;
}();

ScreenRegistration<BattleUiLayer> controlsRegistration{std::string(BattleUiLayer::kPath)};

}  // namespace
}  // namespace nf::fight
