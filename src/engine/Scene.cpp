/*
 * Runs the exit handlers at each exit and the clean-up handlers once, the flag set first so that a
 * nested cleanup returns.
 */
#include "engine/Scene.h"

namespace nf::engine {

void Scene::onExit() {
    Node::onExit();
    const auto handlers = exitHandlers_;  // a handler may add another
    for (const auto& h : handlers) h();
}

void Scene::cleanup() {
    if (cleanedUp_) return;
    cleanedUp_ = true;
    stopAllActions();
    const auto handlers = std::move(cleanupHandlers_);
    cleanupHandlers_.clear();
    for (const auto& h : handlers) h();
}

}  // namespace nf::engine
