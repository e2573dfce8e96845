/*
 * Turns single-touch input, the wheel and keys into calls on a widget tree. A press, at once or
 * after a delay, is hit-tested into an ordered list, and the widgets that accept it become owners.
 * Moves and the end then go to the owners, while scrolling ancestors watch and one of them may
 * take the touch over. Handlers may change the tree at any step, so widgets are held by reference,
 * locked before use and checked against the current root. Attaching to a router feeds the touch
 * methods and ties the focused text field to typed text.
 */
#include "widgets/TouchDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/InputRouter.h"
#include "host/Clipboard.h"
#include "widgets/QKTextField.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {
/// Whether a clipping widget hides the point from its subtree.
bool clippedAway(const engine::Node* node, Vec2 world) {
    // Plain nodes and widgets that do not clip hide nothing. For the others the point is tested in
    // the widget's own space, against a box from its origin to its content size.
    const auto* w = dynamic_cast<const QKWidget*>(node);
    if (!w || !w->clipsChildren()) return false;
    return !Rect{{0, 0}, w->getContentSize()}.contains(w->convertToNodeSpace(world));
}

/// A widget as the trace names it: its name, else its class.
std::string nameOf(const engine::Node* node) {
    if (!node) return "(gone)";
    if (!node->getName().empty()) return node->getName();
    return node->className().empty() ? "(unnamed)" : node->className();
}

std::string pointText(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

bool movesCaret(engine::KeyCode key) {
    using K = engine::KeyCode;
    return key == K::Left || key == K::Right || key == K::Up || key == K::Down || key == K::Home || key == K::End ||
           key == K::PageUp || key == K::PageDown;
}

/// The desktop's editing keys with Ctrl held: A selects the whole text, C copies it, X cuts it, V pastes the
/// clipboard's text (its line breaks and other control characters left out, the field being one line). False for
/// any other key.
bool editShortcut(QKTextField& field, engine::KeyCode key) {
    // Letter keys are matched by their lower-case character codes.
    const int k = static_cast<int>(key);
    switch (k) {
        case 'a':
            field.selectAll();
            return true;
        case 'c':
        case 'x':
            // Cutting deletes only after the clipboard has accepted the text, so a failed copy
            // loses nothing. Selecting everything first makes the single delete remove the whole
            // text. The key counts as handled even when there was nothing to copy.
            if (const auto text = field.copyableText(); text && host::setClipboardText(*text) && k == 'x')
                field.selectAll(), field.deleteBackward();
            return true;
        case 'v': {
            std::string pasted;
            // The unsigned comparison keeps bytes from 0x80 up, so UTF-8 characters of several
            // bytes pass whole. "a", tab, "b", newline is pasted as "ab".
            for (const char c : host::clipboardText().value_or(""))
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) pasted += c;
            if (!pasted.empty()) field.insertText(pasted);
            return true;
        }
        default:
            return false;
    }
}
}  // namespace

void TouchDispatcher::collect(engine::Node* node, Vec2 world, std::vector<QKWidget*>& out) const {
    if (!node->isVisible()) return;
    // The clip test comes before the node and its children are looked at, so a point outside a
    // clipping widget finds neither.
    if (clippedAway(node, world)) return;
    auto* self = dynamic_cast<QKWidget*>(node);
    const auto& kids = node->getChildren();
    // Topmost first: children drawn above the node (z >= 0) in reverse, the node, then those below it.
    std::size_t firstAbove = 0;
    while (firstAbove < kids.size() && kids[firstAbove]->getLocalZOrder() < 0) ++firstAbove;
    // Relies on the children being sorted by z-order: the leading ones below 0 are drawn under the
    // node. For z-orders -1, 0, 5 the order is 5, 0, the node, -1.
    for (std::size_t i = kids.size(); i-- > firstAbove;) collect(kids[i].get(), world, out);
    if (self && self->isTouchEnabled() && self->isEnabled() && self->hitTest(world)) out.push_back(self);
    for (std::size_t i = firstAbove; i-- > 0;) collect(kids[i].get(), world, out);
}

std::vector<QKWidget*> TouchDispatcher::hitsAt(Vec2 world) const {
    std::vector<QKWidget*> hits;
    auto root = root_.lock();
    if (!root) return hits;
    collect(root.get(), world, hits);
    // A widened click area never takes a press from inside another control's own box: such hits go behind the
    // first control that the point lies in exactly.
    const auto control = std::find_if(hits.begin(), hits.end(), [&](QKWidget* w) {
        return w->hasZQListener(QKWIDGET_CLICK) && w->hitTestExact(world);
    });
    if (control == hits.end()) return hits;
    std::vector<QKWidget*> ordered, widened;
    // Only hits in front of that control are split. With A hit by its widened area, icon B hit
    // exactly, button C the control and D behind it, the order A, B, C, D becomes B, C, A, D.
    for (auto it = hits.begin(); it != control; ++it) (((*it)->hitTestExact(world)) ? ordered : widened).push_back(*it);
    ordered.push_back(*control);
    ordered.insert(ordered.end(), widened.begin(), widened.end());
    ordered.insert(ordered.end(), control + 1, hits.end());
    return ordered;
}

QKWidget* TouchDispatcher::widgetAt(Vec2 world) const {
    const auto hits = hitsAt(world);
    // A widget that passes the press on covers nothing below it.
    for (QKWidget* w : hits)
        if (w->isSwallowTouch()) return w;
    return hits.empty() ? nullptr : hits.front();
}

void TouchDispatcher::setRoot(const engine::NodePtr& root) {
    // Read before reset clears the flag; the host is told of the end only if a press had really
    // begun, not for one still waiting out its delay.
    const bool pressed = touching_;
    root_ = root;
    reset();
    // A press dropped with its tree leaves nothing waiting for its end.
    if (auto* host = WidgetHost::current(); host && pressed) host->pressEnded();
}

void TouchDispatcher::reset() {
    owners_.clear();
    interceptors_.clear();
    keepers_.clear();
    touching_ = false;
    pending_.reset();
}

void TouchDispatcher::setTime(double seconds) {
    time_ = seconds;
    const auto* host = WidgetHost::current();
    // Without a host there is no delay to wait for, so a held press begins at the next tick. With
    // a delay of 0.25, a press held at 10.0 begins once the clock reaches 10.25.
    if (pending_ && (!host || time_ - pendingSince_ >= host->touchBeganDelay)) beginPending();
}

void TouchDispatcher::beginPending() {
    if (!pending_) return;
    // The point is copied and the pending press cleared first, so handlers run by beginNow cannot
    // begin it a second time.
    const Vec2 at = *pending_;
    pending_.reset();
    beginNow(at);
}

bool TouchDispatcher::attached(engine::Node* node) const {
    auto root = root_.lock();
    // A widget removed by a handler may still be alive; comparing the top of its parent chain with
    // the current root tells whether it is still in this tree.
    return node && root && node->root() == root.get();
}

bool TouchDispatcher::touchBegan(Vec2 world) {
    if (touching_ || pending_) touchCancelled(world);  // a second finger restarts: the game is single-touch
    // The tree is chosen first, then the callback may settle it, and only then is anything
    // hit-tested, so the hits match the final positions.
    if (rootProvider_) root_ = rootProvider_();
    if (beforePress_) beforePress_();
    if (!root_.lock()) {
        if (trace_) trace_("press at " + pointText(world) + ": no tree to take it");
        return false;
    }
    if (const auto* host = WidgetHost::current(); host && host->touchBeganDelay > 0) {
        // This test only decides the answer to the caller. The hits are collected again when the
        // press begins, since widgets may move or go during the delay, and true here does not
        // promise that a widget will accept it.
        if (hitsAt(world).empty()) {
            if (trace_) trace_("press at " + pointText(world) + ": no widget under it");
            return false;
        }
        if (trace_) trace_("press at " + pointText(world) + ": held back by the touch-began delay");
        pending_ = world;
        pendingSince_ = time_;
        return true;
    }
    return beginNow(world);
}

// Meant to be called from onTouchBegan or later: beginNow empties this list before it offers the
// press. The pointers are only compared with live owners, never dereferenced.
void TouchDispatcher::keepThroughScroll(const QKWidget& owner) { keepers_.push_back(&owner); }

bool TouchDispatcher::beginNow(Vec2 world) {
    if (!root_.lock()) return false;
    keepers_.clear();
    const auto hits = hitsAt(world);
    std::vector<engine::NodePtr> keep;  // handlers may remove widgets; keep them alive through this press
    for (QKWidget* w : hits) keep.push_back(w->shared());
    const Touch touch{world, time_};
    for (QKWidget* w : hits) {
        // An earlier widget's handler may have taken this one off the tree. A widget that declines
        // the press does not stop it, even if it swallows; only one that accepts can.
        if (!attached(w)) continue;
        if (!w->onTouchBegan(touch)) continue;
        owners_.push_back(w->shared());
        if (w->isSwallowTouch()) break;
    }
    // A press anywhere but on the field that holds the keyboard takes the keyboard away.
    auto* host = WidgetHost::current();
    // Matched by pressEnded in finishTouch, setRoot or the destructor, so it is sent only when
    // there is an owner.
    if (host && !owners_.empty()) host->pressBegan();
    // Done before the return for a press without owners, so a press on empty space also closes the
    // keyboard.
    if (host && host->focus()) {
        QKTextField* field = host->focus();
        const bool onField = std::any_of(owners_.begin(), owners_.end(),
                                         [&](const engine::NodeRef& r) { return r.lock().get() == field; });
        if (!onField) field->closeIME();
    }
    if (trace_) {
        std::string line = "press at " + pointText(world) + ": under it";
        for (QKWidget* w : hits) line += " " + nameOf(w);
        if (hits.empty()) line += " nothing";
        line += "; taken by";
        for (const auto& o : owners_) line += " " + nameOf(o.lock().get());
        if (owners_.empty()) line += " none";
        trace_(line);
    }
    if (owners_.empty()) return false;
    touching_ = true;
    // Scrolling ancestors of the first owner watch the touch, innermost first, unless they already own it.
    auto first = owners_.front().lock<QKWidget>();
    bool keepsClick = false;
    // One owner with click-move enabled is enough to keep every scrolling ancestor out of this
    // touch, so it cannot be taken over.
    for (const auto& o : owners_)
        if (auto w = o.lock<QKWidget>(); w && w->isClickMoveEnabled()) keepsClick = true;
    if (!keepsClick) {
        // The walk goes upwards from the first owner, and the order matters: touchMoved asks the
        // watchers in turn and the first to claim the touch gets it, so an inner list comes before
        // the one around it.
        for (engine::Node* p = first->getParent(); p; p = p->getParent()) {
            auto* w = dynamic_cast<QKWidget*>(p);
            if (!w || !w->interceptsChildTouches() || !w->isEnabled() || !w->isTouchEnabled()) continue;
            const bool owner = std::any_of(owners_.begin(), owners_.end(),
                                           [&](const engine::NodeRef& r) { return r.lock().get() == w; });
            if (owner) continue;
            interceptors_.push_back(w->shared());
            w->onInterceptBegan(touch);
        }
    }
    return true;
}

void TouchDispatcher::touchMoved(Vec2 world) {
    // A move during the delay begins the press at its original point first, so a quick drag has a
    // start to measure from.
    beginPending();
    if (!touching_) return;
    const Touch touch{world, time_};
    for (std::size_t i = 0; i < interceptors_.size(); ++i) {
        auto w = interceptors_[i].lock<QKWidget>();
        if (!w || !attached(w.get())) continue;
        if (!w->onInterceptMoved(touch)) continue;
        if (trace_) trace_("touch at " + pointText(world) + ": taken over by " + nameOf(w.get()));
        // The container takes over: the others hear that their touch is cancelled, but for those kept through it.
        auto owners = std::move(owners_);
        // The list is rebuilt: kept owners return to it, and the container joins them below as an
        // owner, so later moves and the end reach it through the normal path.
        owners_.clear();
        for (const auto& o : owners)
            if (auto ow = o.lock<QKWidget>()) {
                if (std::ranges::find(keepers_, ow.get()) != keepers_.end())
                    owners_.push_back(o);
                else
                    ow->onTouchCancelled(touch);
            }
        // The remaining watchers are released, so a touch can be taken over only once.
        for (std::size_t j = 0; j < interceptors_.size(); ++j)
            if (j != i)
                if (auto other = interceptors_[j].lock<QKWidget>()) other->onInterceptEnded(touch);
        interceptors_.clear();
        owners_.push_back(engine::NodePtr(w));
        // The claiming move was already given to the container by onInterceptMoved; no owner
        // receives it again as onTouchMoved.
        return;
    }
    // A copy is walked because a handler may change the owner list, for instance by setting
    // another root.
    const auto owners = owners_;
    for (const auto& o : owners)
        if (auto w = o.lock<QKWidget>(); w && attached(w.get())) w->onTouchMoved(touch);
}

void TouchDispatcher::touchEnded(Vec2 world) {
    // A tap shorter than the delay gets its press here and its end right after, so it still works
    // as a tap.
    beginPending();
    finishTouch(world, false);
}

void TouchDispatcher::touchCancelled(Vec2 world) {
    // A press still held back is dropped unseen: no widget heard it begin, so none is told of a
    // cancel.
    pending_.reset();
    finishTouch(world, true);
}

void TouchDispatcher::finishTouch(Vec2 world, bool cancelled) {
    if (!touching_) return;
    const Touch touch{world, time_};
    const auto owners = owners_;
    const auto interceptors = interceptors_;
    // The state is cleared before any handler runs, working from the copies above. A handler that
    // asks isTouching gets false, and one that begins a new press does not have it wiped
    // afterwards.
    reset();
    if (trace_) {
        std::string line = std::string(cancelled ? "touch cancelled" : "release") + " at " + pointText(world) + ":";
        for (const auto& o : owners) {
            auto w = o.lock<QKWidget>();
            line += " " + nameOf(w.get());
            if (w && !cancelled && !attached(w.get())) line += " (left the stage)";
        }
        trace_(line);
    }
    for (const auto& i : interceptors)
        if (auto w = i.lock<QKWidget>()) w->onInterceptEnded(touch);
    for (const auto& o : owners) {
        auto w = o.lock<QKWidget>();
        if (!w) continue;
        // A cancel reaches every owner still alive; an end only the owners still on the stage.
        if (cancelled)
            w->onTouchCancelled(touch);
        else if (attached(w.get()))
            w->onTouchEnded(touch);
    }
    // The host is looked up only now, after the handlers, and hears of the end once the widgets
    // have.
    if (auto* host = WidgetHost::current()) host->pressEnded();
}

bool TouchDispatcher::mouseWheel(Vec2 world, float delta) {
    // The tree is not switched during a touch, because the owners are checked against this root.
    if (rootProvider_ && !touching_) root_ = rootProvider_();
    auto root = root_.lock();
    if (!root) return false;
    std::vector<QKWidget*> hits;
    // Uses the plain drawing order; the reordering for widened click areas concerns presses only.
    collect(root.get(), world, hits);
    for (QKWidget* w : hits) {
        // Each hit offers the wheel to itself and then to its ancestors, so a list scrolls with
        // the pointer over one of its entries. A widget that answers false passes it on.
        for (engine::Node* n = w; n; n = n->getParent())
            if (auto* s = dynamic_cast<QKWidget*>(n); s && s->isEnabled() && s->onMouseWheel(delta)) return true;
    }
    return false;
}

void TouchDispatcher::key(bool down, int code) {
    if (rootProvider_ && !touching_) root_ = rootProvider_();
    auto root = root_.lock();
    if (!root) return;
    // Targets are gathered and held before any key is sent, so a handler that adds or removes
    // widgets cannot disturb the walk.
    std::vector<engine::NodePtr> targets;
    std::vector<engine::Node*> stack{root.get()};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (auto* w = dynamic_cast<QKWidget*>(n); w && w->isKeyboardEnabled()) targets.push_back(w->shared());
        for (const auto& c : n->getChildren()) stack.push_back(c.get());
    }
    for (const auto& t : targets) static_cast<QKWidget*>(t.get())->dispatchKey(down, code);
}

}  // namespace nf

namespace nf {
void TouchDispatcher::textInput(std::string_view utf8) {
    // Typed text is dropped when no field has the focus.
    if (auto* host = WidgetHost::current(); host && host->focus()) host->focus()->insertText(utf8);
}
void TouchDispatcher::backspace() {
    if (auto* host = WidgetHost::current(); host && host->focus()) host->focus()->deleteBackward();
}
}  // namespace nf

namespace nf {

TouchDispatcher::~TouchDispatcher() {
    // Ends a press still open at the host, which would otherwise go on counting it as held; the
    // owners are not called.
    if (auto* host = WidgetHost::current(); host && touching_) host->pressEnded();
    detach();
}

void TouchDispatcher::attach(engine::InputRouter& router, int priority) {
    // Attaching again, even to the same router, replaces the old handlers rather than doubling
    // them. The router must outlive the attachment, as it is kept by plain pointer and the
    // handlers hold this object.
    detach();
    router_ = &router;
    handlers_.push_back(router.addTouchHandler(
        [this](engine::TouchPhase phase, const engine::Touch& t) {
            switch (phase) {
                case engine::TouchPhase::Began:
                    return touchBegan(t.location);
                case engine::TouchPhase::Moved:
                    touchMoved(t.location);
                    break;
                case engine::TouchPhase::Ended:
                    touchEnded(t.location);
                    break;
                case engine::TouchPhase::Cancelled:
                    touchCancelled(t.location);
                    break;
            }
            // Moves, ends and cancels count as handled whether or not an owner is left; only a
            // press reports what it found.
            return true;
        },
        priority));
    handlers_.push_back(
        router.addWheelHandler([this](Vec2 at, float, float dy) { return mouseWheel(at, dy); }, priority));
    handlers_.push_back(router.addKeyHandler(
        [this](const engine::KeyEvent& e) {
            key(e.down, static_cast<int>(e.key));
            // Widgets hear the key, but it is never claimed, so other handlers can still have it.
            return false;
        },
        priority));
    if (auto* host = WidgetHost::current()) {
        host->onFocus = [&router](QKTextField* field) {
            if (!field) return router.endTextInput();
            // The callbacks hold a reference that they lock at each use, so text arriving after
            // the field is gone is ignored.
            engine::NodeRef ref(field->shared());
            engine::TextInputTarget target;
            target.onText = [ref](const std::string& text) {
                if (auto f = ref.lock<QKTextField>()) f->insertText(text);
            };
            target.onKey = [ref](const engine::KeyEvent& e) {
                auto f = ref.lock<QKTextField>();
                // Key releases are left to others; below, true means the field used the key.
                if (!f || !e.down) return false;
                if (e.ctrl && editShortcut(*f, e.key)) return true;
                if (e.key == engine::KeyCode::BackSpace) return f->deleteBackward(), true;
                // Delete acts only when the whole text is selected, where deleting backward clears
                // it all; otherwise it falls through unhandled.
                if (e.key == engine::KeyCode::Delete && f->isAllSelected()) return f->deleteBackward(), true;
                // The back key first puts the keyboard away, as a phone's does; the screen stays.
                if (e.key == engine::KeyCode::Back) return f->closeIME(), true;
                if (e.key == engine::KeyCode::Enter) return f->pressReturn(), true;
                // A key that would move the caret lets the selection go; a character's key comes before its text,
                // which replaces the selection.
                if (movesCaret(e.key)) f->clearSelection();
                return false;
            };
            const Rect box = field->getWorldBoundingBox();
            router.beginTextInput(std::move(target), box);
        };
    }
}

void TouchDispatcher::detach() {
    if (!router_) return;
    for (int id : handlers_) router_->removeHandler(id);
    handlers_.clear();
    // The focus callback refers to the router, so it is removed together with the handlers. A
    // second call finds no router and does nothing.
    if (auto* host = WidgetHost::current()) host->onFocus = nullptr;
    router_ = nullptr;
}

}  // namespace nf
