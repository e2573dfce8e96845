/*
 * Registers the display settings as a service of the game and passes their frame rate on when a
 * director is already there.
 */
#include "game/common/GameConfig.h"

#include "framework/core/Director.h"

namespace nf {

GameConfig& GameConfig::load(Game& game, bool desktopBuild, engine::Size windowSize) {
    auto& config = game.emplace<GameConfig>();
    config.FPS = desktopBuild ? kDesktopFps : kPhoneFps;
    config.WS = windowSize;
    if (auto* director = game.find<Director>()) director->setFPS(config.FPS);
    return config;
}

}  // namespace nf
