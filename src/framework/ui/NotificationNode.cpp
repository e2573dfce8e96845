/*
 * Keeps a node tree of its own outside the scenes and feeds it touches and time. An observer on
 * the input router passes each touch phase to touches_, which works on the same root that frame
 * ticks. Without an input service the tree still runs but gets no touches.
 */
#include "framework/ui/NotificationNode.h"

#include "engine/InputRouter.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"

namespace nf {

// The root is entered by hand here, and the destructor makes the matching onExit call.
NotificationNode::NotificationNode(engine::Size size) : root_(std::make_shared<engine::Node>()) {
    root_->setClassName("NotificationNode");
    root_->setContentSize(size);
    root_->onEnter();
    touches_.setRoot(root_);
    if (auto* director = Game::current().find<Director>()) touches_.setTime(director->clock().now());
    // An observer sees every touch before the handlers and takes none, so the scene below still gets it.
    if (auto* input = Game::current().find<InputService>()) router_ = &input->router();
    if (router_)
        observer_ = router_->addTouchObserver([this](engine::TouchPhase phase, const engine::Touch& touch) {
            switch (phase) {
                case engine::TouchPhase::Began:
                    touches_.touchBegan(touch.location);
                    break;
                case engine::TouchPhase::Moved:
                    touches_.touchMoved(touch.location);
                    break;
                case engine::TouchPhase::Ended:
                    touches_.touchEnded(touch.location);
                    break;
                case engine::TouchPhase::Cancelled:
                    touches_.touchCancelled(touch.location);
                    break;
            }
        });
}

// The observer captures this, so it is removed before the tree is taken down. router_ is a plain
// pointer, so the router must still exist here.
NotificationNode::~NotificationNode() {
    if (router_) router_->removeHandler(observer_);
    root_->onExit();
    root_->removeAllChildren();
}

// The touch clock is set before the tick, so actions run with the current time already in place.
void NotificationNode::frame(double dt) {
    if (auto* director = Game::current().find<Director>()) touches_.setTime(director->clock().now());
    root_->tick(static_cast<float>(dt));
}

}  // namespace nf
