/*
 * Keeps every handler in one list and picks them by kind at each event. handle() turns a platform
 * event into calls: mouse events go through design() into touchBegan, touchMoved and touchEnded,
 * while wheel and key events walk the list until a handler answers true. Two flags carry a touch:
 * observing_ while the observers follow it, touching_ once a handler has taken it, with owner_
 * naming that handler by id. Since callbacks may change the list, each walk uses a sorted copy and
 * looks the id up again before calling.
 */
#include "engine/InputRouter.h"

#include <algorithm>
#include <cmath>

namespace nf::engine {

InputRouter::~InputRouter() {
    if (textActive_) host::stopTextInput();
}

InputRouter::HandlerId InputRouter::add(Handler handler) {
    // Replaces the 0 the callers put in; ids start at 1, so owner_ == 0 matches no handler.
    handler.id = nextId_++;
    handlers_.push_back(std::move(handler));
    return handlers_.back().id;
}

InputRouter::HandlerId InputRouter::addTouchHandler(TouchHandler handler, int priority) {
    return add({0, Kind::Touch, priority, std::move(handler), nullptr, nullptr, nullptr});
}

InputRouter::HandlerId InputRouter::addWheelHandler(WheelHandler handler, int priority) {
    return add({0, Kind::Wheel, priority, nullptr, std::move(handler), nullptr, nullptr});
}

InputRouter::HandlerId InputRouter::addKeyHandler(KeyHandler handler, int priority) {
    return add({0, Kind::Key, priority, nullptr, nullptr, std::move(handler), nullptr});
}

InputRouter::HandlerId InputRouter::addTouchObserver(std::function<void(TouchPhase, const Touch&)> observer) {
    return add({0, Kind::Observer, 0, nullptr, nullptr, nullptr, std::move(observer)});
}

void InputRouter::observe(TouchPhase phase) {
    // A copy, so all observers get the same values even if one of them ends or restarts the touch.
    const Touch touch = touch_;
    // An observer removed by an earlier one is skipped; one added meanwhile first hears the next
    // phase.
    for (const auto& h : ordered(Kind::Observer))
        if (find(h.id) && h.observe) h.observe(phase, touch);
}

void InputRouter::removeHandler(HandlerId id) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.id == id; });
    if (it == handlers_.end()) return;
    if (touching_ && owner_ == id) {
        // Copied out because the erase destroys the stored function; the entry is gone and owner_
        // cleared before the call, so the handler may itself change the list. Observers still
        // follow the touch to its end.
        const auto handler = it->touch;
        handlers_.erase(it);
        owner_ = 0;
        if (handler) handler(TouchPhase::Cancelled, touch_);
        return;
    }
    handlers_.erase(it);
}

const InputRouter::Handler* InputRouter::find(HandlerId id) const {
    for (const auto& h : handlers_)
        if (h.id == id) return &h;
    return nullptr;
}

std::vector<InputRouter::Handler> InputRouter::ordered(Kind kind) const {
    std::vector<Handler> list;
    for (const auto& h : handlers_)
        if (h.kind == kind) list.push_back(h);
    // handlers_ is in order of adding and the sort is stable, so priorities 0, 5, 0 come out as
    // second, first, third.
    std::stable_sort(list.begin(), list.end(),
                     [](const Handler& a, const Handler& b) { return a.priority > b.priority; });
    return list;
}

Vec2 InputRouter::design(float x, float y) const { return toDesign_ ? toDesign_({x, y}) : Vec2{x, y}; }

void InputRouter::handle(const host::InputEvent& e) {
    using Type = host::InputEvent::Type;
    switch (e.type) {
        case Type::MouseDown:
            if (e.button == 1 && touchEnabled_) touchBegan(design(e.x, e.y));
            break;
        case Type::MouseMove:
            // A touch nobody took still has observers to tell.
            if (touching_ || observing_) touchMoved(design(e.x, e.y));
            break;
        case Type::MouseUp:
            if (e.button == 1 && (touching_ || observing_)) touchEnded(design(e.x, e.y), TouchPhase::Ended);
            break;
        case Type::MouseLeave:
            cancelTouch();
            break;
        case Type::FocusLost: {
            cancelTouch();
            // Keys held when the window lost the keyboard never come up: the key handlers hear the loss as a
            // release of BackSpace, as the desktop has always reported it.
            const KeyEvent lost{KeyCode::BackSpace, false};
            for (const auto& h : ordered(Kind::Key))
                if (find(h.id) && h.key && h.key(lost)) break;
            break;
        }
        case Type::Wheel: {
            const Vec2 at = design(e.x, e.y);
            for (const auto& h : ordered(Kind::Wheel))
                if (find(h.id) && h.wheel && h.wheel(at, e.dx, e.dy)) break;
            break;
        }
        case Type::KeyDown:
        case Type::KeyUp:
            key(e);
            break;
        case Type::Text:
            if (textActive_) {
                // Cleared before the call, so a target that reads composition() while committing
                // finds it empty.
                composition_.clear();
                if (text_.onText) text_.onText(e.text);
            }
            break;
        case Type::Composition:
            if (textActive_) {
                composition_ = e.text;
                if (text_.onComposition) text_.onComposition(e.text, e.cursor, e.selection);
            }
            break;
        case Type::None:
            break;
    }
}

void InputRouter::setTouchEnabled(bool on) {
    if (!on && (touching_ || observing_)) cancelTouch();
    touchEnabled_ = on;
}

void InputRouter::touchBegan(Vec2 at) {
    // A second press without a release ends the first touch as cancelled, so each Began is
    // matched.
    if (touching_ || observing_) cancelTouch();
    touch_ = {0, at, at, at};
    observing_ = true;
    observe(TouchPhase::Began);
    for (const auto& h : ordered(Kind::Touch)) {
        if (!find(h.id) || !h.touch) continue;
        if (h.touch(TouchPhase::Began, touch_)) {
            // Looked up by id, because h is only the copy in the walk and still exists after a
            // removal.
            touching_ = find(h.id) != nullptr;  // a handler that removed itself while taking holds nothing
            owner_ = touching_ ? h.id : 0;
            return;
        }
    }
}

void InputRouter::touchMoved(Vec2 at) {
    // Repeated events at one point are dropped, so previous keeps the last different place.
    if (at == touch_.location) return;
    touch_.previous = touch_.location;
    touch_.location = at;
    if (observing_) observe(TouchPhase::Moved);
    if (const Handler* h = find(owner_); h && h->touch) {
        // Copied because the handler may add or remove handlers, which would leave h pointing at
        // moved or erased storage.
        const auto handler = h->touch;
        handler(TouchPhase::Moved, touch_);
    }
}

void InputRouter::touchEnded(Vec2 at, TouchPhase phase) {
    touch_.previous = touch_.location;
    touch_.location = at;
    // The owner's function is fetched before owner_ is reset. The state is cleared before any
    // callback runs, so a callback that calls cancelTouch() finds nothing to end and cannot
    // recurse.
    const Handler* h = find(owner_);
    const auto handler = h ? h->touch : nullptr;
    touching_ = false;
    owner_ = 0;
    if (observing_) {
        observing_ = false;
        observe(phase);
    }
    if (handler) handler(phase, touch_);
}

void InputRouter::cancelTouch() {
    if (touching_ || observing_) touchEnded(touch_.location, TouchPhase::Cancelled);
}

void InputRouter::key(const host::InputEvent& e) {
    const KeyEvent k{e.key, e.type == host::InputEvent::Type::KeyDown, e.repeat, e.shift, e.ctrl, e.alt};
    if (textActive_ && text_.onKey) {
        // A copy keeps the function alive if it ends text input or starts another, both of which
        // replace text_.
        const auto onKey = text_.onKey;
        if (onKey(k)) return;
    }
    for (const auto& h : ordered(Kind::Key))
        if (find(h.id) && h.key && h.key(k)) break;
}

void InputRouter::beginTextInput(TextInputTarget target, Rect caret) {
    text_ = std::move(target);
    composition_.clear();
    if (!textActive_) host::startTextInput();
    textActive_ = true;
    // The input method wants window points from the top left.
    const Vec2 a = design(0, 0), b = design(1, 1);
    const float sx = b.x - a.x, sy = b.y - a.y;
    // A scale of zero would divide by zero; the rectangle is then left as it was.
    if (sx != 0 && sy != 0) {
        const float x = (caret.minX() - a.x) / sx, y = (caret.maxY() - a.y) / sy;
        host::setTextInputRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                               static_cast<int>(std::lround(caret.size.width / std::abs(sx))),
                               static_cast<int>(std::lround(caret.size.height / std::abs(sy))));
    }
}

void InputRouter::endTextInput() {
    if (!textActive_) return;
    textActive_ = false;
    text_ = {};
    composition_.clear();
    host::stopTextInput();
}

}  // namespace nf::engine
