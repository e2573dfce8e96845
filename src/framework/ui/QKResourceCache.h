#pragma once
// Loads pictures, skeletons and movie clips ahead of use, one request per frame, and tells one completion handler
// of each: the resource's path and whether it loaded. A second handler replaces the first.
#include <deque>
#include <functional>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Scope.h"

namespace nf {

enum class ResourceKind { Resource_Image, Resource_Armature, Resource_MovieClip };

class QKResourceCache final : public Service {
public:
    using Handler = std::function<void(const std::string& path, bool loaded)>;

    void registerScriptHandler(Handler handler) { handler_ = std::move(handler); }
    void unregisterScriptHandler() { handler_ = nullptr; }
    bool hasScriptHandler() const { return handler_ != nullptr; }
    /// Queues a request; it is loaded on a later frame, then the handler is told.
    void addResourceAsync(std::string path, ResourceKind kind);
    std::size_t pending() const { return queue_.size(); }
    /// Loads the oldest request and tells the handler (the frame loop calls it).
    void step();

private:
    struct Request {
        std::string path;
        ResourceKind kind;
    };
    void listen();

    std::deque<Request> queue_;
    Handler handler_;
    Scope frames_;
    bool listening_ = false;
};

}  // namespace nf
