#pragma once
// The engine's notification node: a tree drawn above every scene and kept across scene changes, whose widgets are
// offered each touch before the running scene without taking it from the scene (a tap there still reaches the
// screen below). The debugger panel's opener lives here. The game draws and steps it after the running scene.
#include "engine/Node.h"
#include "framework/core/Game.h"
#include "widgets/TouchDispatcher.h"

namespace nf::engine {
class InputRouter;
}

namespace nf {

class NotificationNode final : public Service {
public:
    /// Watches the game's input and follows the director's clock (double taps compare it).
    explicit NotificationNode(engine::Size size);
    ~NotificationNode() override;

    engine::Node& node() { return *root_; }
    const engine::NodePtr& root() const { return root_; }
    /// Once a frame, after the running scene: the touches' clock, then the tree's actions.
    void frame(double dt);

private:
    engine::NodePtr root_;
    TouchDispatcher touches_;
    engine::InputRouter* router_ = nullptr;
    int observer_ = 0;
};

}  // namespace nf
