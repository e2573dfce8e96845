// The fight's scene and screens register here, in a feature's objects, which every binary keeps whole: the
// fight's own code lives in src/game/fight, where nothing else would pull these registrations in.
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FightScene.h"

namespace nf::fight {
namespace {

const bool sceneRegistered = [] {
    SceneManager::registerScene(std::string(SceneType::FIGHT), [](const SceneData& data) {
        return engine::ScenePtr(std::make_shared<FightScene>(data));
    });
    return true;
}();

ScreenRegistration<FightLoadingLayer> loadingRegistration{std::string(FightLoadingLayer::kPath)};

}  // namespace
}  // namespace nf::fight
