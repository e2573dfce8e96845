/*
 * Works off a queue of load requests from the director's frame event. addResourceAsync queues a
 * request and subscribes through listen(), and step() takes one per frame. After three requests,
 * three frames load and the fourth finds the queue empty and unsubscribes until the next add.
 */
#include "framework/ui/QKResourceCache.h"

#include "engine/Assets.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "widgets/QKArmature.h"
#include "widgets/QKMovieClip.h"
#include "widgets/WidgetHost.h"

namespace nf {

void QKResourceCache::addResourceAsync(std::string path, ResourceKind kind) {
    queue_.push_back({std::move(path), kind});
    listen();
}

void QKResourceCache::listen() {
    // Without a game or a director the request stays queued, and a later add tries to subscribe
    // again.
    if (listening_ || !Game::exists() || !Game::current().find<Director>()) return;
    listening_ = true;
    the<Director>().enterFrame().add(frames_, [this](double) { step(); });
}

void QKResourceCache::step() {
    if (queue_.empty()) {
        frames_.clear();
        listening_ = false;
        return;
    }
    // Copied and taken off before the load, so a handler that queues more or calls step() finds
    // the queue without this request.
    const Request request = queue_.front();
    queue_.pop_front();
    bool loaded = false;
    switch (request.kind) {
        case ResourceKind::Resource_Image:
            if (auto* assets = engine::Assets::current()) loaded = assets->texture(request.path) != nullptr;
            break;
        case ResourceKind::Resource_Armature:
            loaded = QKResourceHelper::instance().addArmatureFromJsonFile(request.path);
            break;
        case ResourceKind::Resource_MovieClip:
            if (auto* host = WidgetHost::current(); host && host->movieClips)
                loaded = host->movieClips(request.path) != nullptr;
            break;
    }
    if (!loaded) logWarning("preload: cannot load " + request.path);
    if (handler_) {
        const auto handler = handler_;  // it may unregister itself
        handler(request.path, loaded);
    }
}

}  // namespace nf
