/*
 * Keeps a tree of shared nodes and runs it frame by frame: tick advances actions and updates from
 * parent to child, and visit draws with transform and opacity passed down the same way. Parents
 * own children through shared pointers, while the link back up is a raw pointer that must be
 * cleared whenever the two part. Child order and the local matrix are cached behind dirty flags
 * and rebuilt when next asked for. Handlers may change the tree while it is walked, so tick and
 * the enter and exit passes loop over copies, and removed nodes go to the graveyard until it is
 * flushed.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Grid.h"
#include "engine/InstanceId.h"

namespace nf::engine {
namespace {
std::atomic<std::size_t> g_live{0};
// Nodes removed during this frame. Process-wide, but emptied at every frame's end: it holds no game state.
std::vector<NodePtr>& graves() {
    static std::vector<NodePtr> list;
    return list;
}
}  // namespace

void Graveyard::keep(NodePtr node) { graves().push_back(std::move(node)); }

void Graveyard::flush() {
    // Destroying a node may bury others (its children's handlers): drain until empty.
    while (!graves().empty()) {
        // The list is swapped out first, so that a destructor which buries another node appends to
        // the shared list and not to the one being cleared. The outer loop then picks up that
        // node.
        std::vector<NodePtr> now;
        now.swap(graves());
        now.clear();
    }
}

Node::Node() : id_(nextInstanceId()) { ++g_live; }

Node::~Node() {
    // A child held elsewhere outlives this node, so its raw parent pointer must not be left
    // dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    --g_live;
}

std::size_t Node::liveCount() { return g_live; }

// The z is read only from a non-null child; the overload called here ignores null.
void Node::addChild(const NodePtr& child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(const NodePtr& child, int localZOrder) {
    if (!child) return;
    // A node has one parent at a time, so a move first runs the full removal, including onExit if
    // it was running.
    if (child->parent_) child->removeFromParent();
    child->parent_ = this;
    child->z_ = localZOrder;
    // The arrival number breaks ties between equal z values, and adding a child again puts it
    // after its equals.
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // The child is linked before it enters, so its handlers can already reach the parent. Under a
    // parent that is not running it waits for the parent's own onEnter.
    if (running_) child->onEnter();
    onChildrenChanged();
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, std::string_view name) {
    if (child) child->name_ = std::string(name);
    addChild(child, localZOrder);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // This reference keeps the child alive once the vector lets go of it.
    NodePtr keep = *it;
    children_.erase(it);
    // The child has left the list but still has its parent pointer here, so an exit handler can
    // look upwards.
    if (keep->running_) keep->onExit();
    keep->parent_ = nullptr;
    Graveyard::keep(std::move(keep));
    onChildrenChanged();
}

void Node::removeAllChildren() {
    // The list is emptied before the exit handlers run, so they see a parent without children and
    // cannot disturb this loop.
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old) {
        if (child->running_) child->onExit();
        child->parent_ = nullptr;
        Graveyard::keep(std::move(child));
    }
    onChildrenChanged();
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        // Changing z keeps the arrival number, so a child moved from z 0 to 5 and back regains its
        // old place among its equals.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<NodePtr>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // This walks the list as stored, without sorting. With duplicate tags the match may therefore
    // differ from the first in drawing order, unlike the search by name.
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    if (Node* direct = getChildByName(name)) return direct;
    for (const auto& c : getChildren())
        if (Node* found = c->findDescendant(name)) return found;
    return nullptr;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}
void Node::setContentSize(Size size) {
    size_ = size;
    // The anchor offset is a fraction of the size, so a new size moves the matrix too.
    markTransformDirty();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    rotation_ = rotationY_ = degrees;
    markTransformDirty();
}
void Node::setRotationX(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}
void Node::setRotationY(float degrees) {
    rotationY_ = degrees;
    markTransformDirty();
}
void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}
void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}
void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

Affine Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    // Rotation is clockwise in degrees, as on screen with y up.
    // The X angle turns the horizontal axis, the Y angle the vertical one.
    const float rx = -rotation_ * kRad, ry = -rotationY_ * kRad;
    const float tanX = std::tan(skewX_ * kRad), tanY = std::tan(skewY_ * kRad);
    // local -> anchor-relative -> scale -> skew -> rotate -> translate
    Affine scale{scaleX_, 0, 0, scaleY_, 0, 0};
    // Skew X shifts x in proportion to y, and skew Y shifts y in proportion to x.
    Affine skew{1, tanY, tanX, 1, 0, 0};
    Affine rotate{std::cos(rx), std::sin(rx), -std::sin(ry), std::cos(ry), 0, 0};
    Affine toAnchor{1, 0, 0, 1, -anchor_.x * size_.width, -anchor_.y * size_.height};
    Affine move{1, 0, 0, 1, position_.x, position_.y};
    // The rightmost factor applies first. With size 100x50, anchor (0.5, 0.5) and position (10,
    // 20), the local point (50, 25) becomes (0, 0) and lands on (10, 20), whatever the rotation
    // and scale.
    transform_ = move * rotate * skew * scale * toAnchor;
    transformDirty_ = false;
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // The world matrix is multiplied up to the root on each call; only the local matrices are
    // cached.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

static Rect boxOf(const Affine& t, Size size) {
    // Rotation can make any corner the extreme one, so all four are mapped. A 100x50 box turned 90
    // degrees clockwise about its origin yields origin (0, -100) and size 50x100.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                             t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

Rect Node::getBoundingBox() const { return boxOf(getNodeToParentTransform(), size_); }
Rect Node::getWorldBoundingBox() const { return boxOf(getNodeToWorldTransform(), size_); }

float Node::displayedOpacity() const {
    float alpha = opacity_ / 255.0f;
    // The climb stops at the first ancestor that does not cascade, leaving out that one and those
    // above it. This matches visit, which hands children an alpha of 1 there.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) alpha *= p->opacity_ / 255.0f;
    return alpha;
}

Color3 Node::displayedColor() const {
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255.0f, g = g * p->color_.g / 255.0f, b = b * p->color_.b / 255.0f;
    }
    // The cast drops the fraction: 200 under a parent's 128 is 100.39 and becomes 100.
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

void Node::onEnter() {
    running_ = true;
    const auto snapshot = getChildren();
    // The running flag is already set, so a child added by a handler enters through addChild. The
    // checks skip such a child and one that has since been removed.
    for (const auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
    if (onEnterHook) onEnterHook();
}

void Node::onExit() {
    const auto snapshot = children_;
    // Children exit first, while this node still counts as running; its own hook comes last.
    for (const auto& c : snapshot)
        if (c->running_) c->onExit();
    running_ = false;
    if (onExitHook) onExitHook();
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    // The action is listed before it starts, so that start can already find or stop it through the
    // node.
    actions_.push_back(action);
    action->start(*this);
    return action.get();
}

void Node::stopAction(Action* action) {
    const auto it = std::find_if(actions_.begin(), actions_.end(), [&](const auto& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    auto keep = *it;
    // Erasing before stop makes a repeated stopAction from within it find nothing and return.
    actions_.erase(it);
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActions() {
    auto old = std::move(actions_);
    actions_.clear();
    for (auto& a : old) a->stop();
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

void Node::tick(float dt) {
    // Needs a node owned by a shared_ptr; shared_from_this throws otherwise.
    NodePtr self = shared_from_this();  // an update may remove this node
    if (!paused_) {
        if (!actions_.empty()) {
            const auto snapshot = actions_;
            for (const auto& a : snapshot) {
                // An earlier action in this pass may have stopped this one, which must then not
                // step. Actions added during the pass wait for the next tick.
                if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) continue;
                a->step(dt);
                // A finished action leaves by the same path as a cancelled one, so its stop is
                // called too.
                if (a->isDone()) stopAction(a.get());
            }
        }
        if (update_) {
            // The callback may replace or clear update_, so a copy is run to keep the executing
            // function alive.
            const auto update = update_;
            update(dt);
        }
    }
    const auto snapshot = getChildren();
    // Pausing holds back this node's own actions and update, not its children's. A child removed
    // or moved away during the loop is skipped.
    for (const auto& c : snapshot)
        if (c->parent_ == this) c->tick(dt);
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) {
    if (!visible_) return;
    const Affine t = parentTransform * getNodeToParentTransform();
    const float alpha = parentAlpha * opacity_ / 255.0f;
    const float childAlpha = cascadeOpacity_ ? alpha : 1.0f;
    // This refers to the live list, so drawing must not add, remove or reorder this node's
    // children.
    const auto& kids = getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) visitChild(*kids[i], renderer, t, childAlpha);
    draw(renderer, t, alpha);
    for (; i < kids.size(); ++i) visitChild(*kids[i], renderer, t, childAlpha);
}

void Node::visitChild(Node& child, Renderer& renderer, const Affine& t, float alpha) {
    if (child.grid_ && child.visible_) {
        // A hidden child with a grid takes the other branch, where visit returns at once.
        const auto grid = child.grid_;  // the effect may end while the node draws
        grid->draw(renderer, child, t, alpha);
    } else {
        child.visit(renderer, t, alpha);
    }
}

void Node::draw(Renderer&, const Affine&, float) {}

}  // namespace nf::engine
