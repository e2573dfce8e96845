/*
 * Registers the splash scene with the scene manager and starts its panel on construction.
 */
#include "game/features/login/DefaultScene.h"

#include "game/features/login/DefaultLayer.h"

namespace nf::login {
namespace {
// The comma expression yields true, so registration runs as this constant is initialised.
const bool defaultSceneRegistered =
    (SceneManager::registerScene(std::string(SceneType::DEFAULT),
                                 [](const SceneData&) { return std::make_shared<DefaultScene>(); }),
     true);
}

DefaultScene::DefaultScene() : splash_(std::make_shared<DefaultLayer>(DefaultLayer::displayList())) {
    setClassName("DefaultScene");
    addChild(splash_);
    splash_->start();
}

}  // namespace nf::login
