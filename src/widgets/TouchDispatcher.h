#pragma once
// Delivers one touch at a time to a widget tree. On a press it hit-tests topmost first (drawing order reversed),
// skipping hidden subtrees, disabled or untouchable widgets and points clipped away by a clipping ancestor; each hit
// widget that takes the touch receives its moves and its end, until one that swallows. Scrolling ancestors of the
// widget that took the touch watch it and take it over once it drags, cancelling the others. The mouse wheel goes
// to the topmost scrolling widget under the pointer; keys go to every keyboard-enabled widget.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "widgets/QKWidget.h"

namespace nf::engine {
class InputRouter;
}

namespace nf {

class TouchDispatcher {
public:
    explicit TouchDispatcher(engine::NodePtr root = nullptr) : root_(root) {}
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Takes the engine's touches, wheel and keys at this priority, and hands typed text to the text field that
    /// holds the keyboard, until detached.
    void attach(engine::InputRouter& router, int priority = 0);
    void detach();

    void setRoot(const engine::NodePtr& root);
    /// Follows whatever tree the provider answers at each press (the running scene).
    void setRootProvider(std::function<engine::NodePtr()> provider) { rootProvider_ = std::move(provider); }
    /// Called at each press before anything is looked for under it (a popup still growing comes to rest first).
    void setBeforePress(std::function<void()> call) { beforePress_ = std::move(call); }
    engine::NodePtr getRoot() const { return root_.lock(); }
    /// The clock that touches carry (double clicks compare it): seconds, advanced by the frame loop. A press held
    /// back by the widget host's touch-began delay begins once the clock reaches the end of the delay.
    void setTime(double seconds);
    double getTime() const { return time_; }

    /// True when a widget took the touch (held back by the delay: when a widget lies under the point).
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled(Vec2 world);
    /// True when something scrolled.
    bool mouseWheel(Vec2 world, float delta);
    void key(bool down, int code);
    /// Typed text and the delete key go to the text field that holds the keyboard.
    void textInput(std::string_view utf8);
    void backspace();
    bool isTouching() const { return touching_ || pending_; }
    /// For the touch in progress: a widget that took it goes on hearing it when a scrolling container takes it
    /// over, where it would hear it cancelled (a list entry that may still turn the scroll into a drag of its own).
    void keepThroughScroll(const QKWidget& owner);

    /// Told, in words, where each press went and how each touch ended (the debug log), until replaced.
    void setTrace(std::function<void(std::string_view)> trace) { trace_ = std::move(trace); }

    /// The topmost widget that would take a press at this point and keep it from those below (journeys check that a
    /// button is not covered); one that passes presses on counts only when nothing below takes them.
    QKWidget* widgetAt(Vec2 world) const;

private:
    void collect(engine::Node* node, Vec2 world, std::vector<QKWidget*>& out) const;
    /// The widgets under a point in the order they are offered a press.
    std::vector<QKWidget*> hitsAt(Vec2 world) const;
    void reset();
    bool beginNow(Vec2 world);
    /// Begins a press held back by the delay.
    void beginPending();
    /// Ends the touch in progress: interceptors are told first, then the owners end it or have it cancelled.
    void finishTouch(Vec2 world, bool cancelled);
    bool attached(engine::Node* node) const;

    engine::NodeRef root_;
    std::function<engine::NodePtr()> rootProvider_;
    std::function<void()> beforePress_;
    std::function<void(std::string_view)> trace_;
    engine::InputRouter* router_ = nullptr;
    std::vector<int> handlers_;
    double time_ = 0;
    bool touching_ = false;
    /// A press waiting out the delay: its point and the time it came.
    std::optional<Vec2> pending_;
    double pendingSince_ = 0;
    std::vector<engine::NodeRef> owners_;        // widgets that took the touch
    std::vector<engine::NodeRef> interceptors_;  // scrolling ancestors watching it, innermost first
    std::vector<const QKWidget*> keepers_;       // owners that a container's taking over does not cancel
};

}  // namespace nf
