#pragma once
// Routes the platform's input to the game: the mouse as a single touch (began, moved, ended, cancelled) in design
// coordinates, the wheel, keys (Escape is the back key) and text input with input-method composition. A touch
// belongs to the handler that took it when it began; the others never see its moves and end. Handlers may add or
// remove handlers while they run.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "host/Input.h"

namespace nf::engine {

using host::KeyCode;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location, previous, start;  // design coordinates
};

struct KeyEvent {
    KeyCode key = KeyCode::Unknown;
    bool down = true, repeat = false, shift = false, ctrl = false, alt = false;
    bool isBack() const { return key == KeyCode::Back; }
};

/// Whoever edits text while text input is on (a focused text field).
struct TextInputTarget {
    /// Committed text.
    std::function<void(const std::string& text)> onText;
    /// Text being composed (shown underlined, not yet part of the field); "" when composing ends.
    std::function<void(const std::string& text, int cursor, int selection)> onComposition;
    /// Keys reach the target first (backspace, enter); true keeps them from other handlers.
    std::function<bool(const KeyEvent&)> onKey;
};

class InputRouter {
public:
    using HandlerId = int;
    /// For Began, true takes the touch; the answer is ignored for the other phases.
    using TouchHandler = std::function<bool(TouchPhase, const Touch&)>;
    /// Wheel steps at a place; true stops the others.
    using WheelHandler = std::function<bool(Vec2 location, float dx, float dy)>;
    /// True stops the others.
    using KeyHandler = std::function<bool(const KeyEvent&)>;

    InputRouter() = default;
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    /// Window points (from the top left) to design coordinates (from the bottom left); the identity until set.
    void setToDesign(std::function<Vec2(Vec2)> toDesign) { toDesign_ = std::move(toDesign); }

    /// Higher priority is asked first; equal priorities in the order they were added.
    HandlerId addTouchHandler(TouchHandler handler, int priority = 0);
    HandlerId addWheelHandler(WheelHandler handler, int priority = 0);
    HandlerId addKeyHandler(KeyHandler handler, int priority = 0);
    /// Sees every phase of every touch before the handlers, without taking it (a pinch watching all fingers).
    HandlerId addTouchObserver(std::function<void(TouchPhase, const Touch&)> observer);
    /// Removes a handler of any kind; unknown ids are ignored. A touch it holds is cancelled for it.
    void removeHandler(HandlerId id);

    /// Text input goes to the target until it ends or another target begins; the rectangle (design coordinates)
    /// is where the input method shows its candidates.
    void beginTextInput(TextInputTarget target, Rect caret = {});
    void endTextInput();
    bool isTextInputActive() const { return textActive_; }
    const std::string& composition() const { return composition_; }

    /// Takes one platform event.
    void handle(const host::InputEvent& event);
    /// Ends the current touch as cancelled (a screen change, a lost window).
    void cancelTouch();
    bool isTouching() const { return touching_; }
    /// Off: no touch begins (wheel, keys and text go on), and a touch under way is cancelled.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// One touch at a time. The pointer is the only touch a desktop has, so the router is always single; the
    /// setting is kept for the platforms with several fingers.
    void setTouchSingled(bool on) { touchSingled_ = on; }
    bool isTouchSingled() const { return touchSingled_; }

private:
    enum class Kind { Touch, Wheel, Key, Observer };
    struct Handler {
        HandlerId id;
        Kind kind;
        int priority;
        TouchHandler touch;
        WheelHandler wheel;
        KeyHandler key;
        std::function<void(TouchPhase, const Touch&)> observe;
    };
    void observe(TouchPhase phase);
    HandlerId add(Handler handler);
    const Handler* find(HandlerId id) const;
    std::vector<Handler> ordered(Kind kind) const;
    Vec2 design(float x, float y) const;
    void touchBegan(Vec2 at);
    void touchMoved(Vec2 at);
    void touchEnded(Vec2 at, TouchPhase phase);
    void key(const host::InputEvent& event);

    std::vector<Handler> handlers_;
    HandlerId nextId_ = 1;
    std::function<Vec2(Vec2)> toDesign_;
    bool touching_ = false, observing_ = false;
    bool touchEnabled_ = true, touchSingled_ = true;
    HandlerId owner_ = 0;
    Touch touch_;
    bool textActive_ = false;
    TextInputTarget text_;
    std::string composition_;
};

}  // namespace nf::engine
