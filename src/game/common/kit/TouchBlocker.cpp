/*
 * Keeps one touch-swallowing panel on the current scene for as long as counted uses remain.
 */
#include "game/common/kit/TouchBlocker.h"

#include "engine/Scene.h"
#include "framework/core/Game.h"
#include "framework/core/SceneManager.h"
#include "widgets/QKPanel.h"

namespace nf::kit {

void TouchBlocker::use() {
    if (count_ > 0 && !panel_.expired()) {
        ++count_;
        return;
    }
    // Also reached when the panel has gone while uses were still counted: a count of 3 starts
    // again at 1. It is set before the scene checks, so up() is true even without a panel.
    count_ = 1;
    if (!Game::exists()) return;
    auto* scenes = Game::current().find<SceneManager>();
    const engine::ScenePtr scene = scenes ? scenes->currentScene() : nullptr;
    if (!scene) return;
    auto panel = QKPanel::create();
    panel->setSize(scenes->stack().getWinSize());
    panel->setTouchEnabled(true);
    panel->setSwallowTouch(true);
    scene->addChild(panel, kZ);
    panel_ = panel;
}

void TouchBlocker::release(bool force) {
    if (count_ <= 0) return;
    if (!force && count_ > 1) {
        --count_;
        return;
    }
    count_ = 0;
    if (auto panel = panel_.lock()) panel->removeFromParent();
    panel_ = {};
}

}  // namespace nf::kit
