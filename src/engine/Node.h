#pragma once
// The scene graph's node: a transform, z-order, opacity and colour, children owned by their parent, actions run on it
// and per-frame updates. A node removed from its parent stays alive until the end of the frame (the engine keeps it in
// a graveyard), so a handler may close its own screen. Whatever outlives a call keeps a NodeRef, never a raw pointer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

namespace nf::engine {

class Action;
class GridSurface;
class Renderer;
class Node;

using NodePtr = std::shared_ptr<Node>;

/// A weak handle: answers null once the node is gone (the framework's isnull).
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(const NodePtr& node) : node_(node) {}  // NOLINT: implicit on purpose
    template <class T>
    requires std::is_base_of_v<Node, T> NodeRef(const std::shared_ptr<T>& node)
        : node_(std::shared_ptr<Node>(node)) {}  // NOLINT: as above
    template <class T = Node>
    std::shared_ptr<T> lock() const {
        return std::dynamic_pointer_cast<T>(node_.lock());
    }
    bool expired() const { return node_.expired(); }

private:
    std::weak_ptr<Node> node_;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static NodePtr create() { return std::make_shared<Node>(); }

    /// A number unique within the process, used as an event target and for logs.
    std::uint64_t id() const { return id_; }
    /// The run-time class name; screens overwrite it (a dialog may rename itself "ReconnectLayer").
    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }

    // --- tree -----------------------------------------------------------------------------------------------
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZOrder);
    void addChild(const NodePtr& child, int localZOrder, int tag);
    void addChild(const NodePtr& child, int localZOrder, std::string_view name);
    /// Detaches from the parent; the node lives to the end of the frame unless someone else holds it.
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    /// Children in drawing order: by local z, then by order of arrival.
    const std::vector<NodePtr>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    /// A direct child by name, or nullptr.
    Node* getChildByName(std::string_view name) const;
    /// Depth-first search of all descendants, direct children first.
    Node* findDescendant(std::string_view name) const;
    NodePtr shared() { return shared_from_this(); }
    /// The root of the tree this node is in.
    Node* root();

    // --- identity -------------------------------------------------------------------------------------------
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- transform ------------------------------------------------------------------------------------------
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 anchor);
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    void setScale(float s) { setScaleX(s), setScaleY(s); }
    void setScaleX(float s);
    void setScaleY(float s);
    /// Degrees, clockwise. The X angle turns the node's horizontal axis and the Y angle its vertical one; an
    /// ordinary rotation sets both, and getRotation gives the X angle.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees);
    float getRotationX() const { return rotation_; }
    float getRotationY() const { return rotationY_; }
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    /// Flipping mirrors the node's own drawing, not its children.
    bool isFlippedX() const { return flipX_; }
    void setFlippedX(bool flip) { flipX_ = flip; }

    /// Parent space from local space (the anchor is local (anchor.x*width, anchor.y*height)).
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getNodeToWorldTransform().inverse().apply(world); }
    /// The rectangle (0, 0, size) in parent space, as an axis-aligned box.
    Rect getBoundingBox() const;
    /// The same in world space.
    Rect getWorldBoundingBox() const;

    // --- colour ---------------------------------------------------------------------------------------------
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    Color3 getColor() const { return color_; }
    virtual void setColor(Color3 color) { color_ = color; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    /// Opacity and colour after those of cascading ancestors.
    float displayedOpacity() const;
    Color3 displayedColor() const;

    // --- life cycle -----------------------------------------------------------------------------------------
    /// True between onEnter and onExit: the node is in the running scene's tree.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    /// Called after onEnter of this node and all its children (framework hooks listen here).
    std::function<void()> onEnterHook, onExitHook;

    // --- actions and updates --------------------------------------------------------------------------------
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    /// A per-frame update of this node while it is running; replacing it replaces, nullptr removes.
    void scheduleUpdate(std::function<void(float dt)> update) { update_ = std::move(update); }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Advances actions and updates of this node and its subtree by dt seconds.
    void tick(float dt);

    // --- drawing --------------------------------------------------------------------------------------------
    /// Draws this node and its subtree: children with negative z, itself, then the rest.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha);
    /// Draws the node's own content in its local space; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const Affine& transform, float alpha);
    /// While a grid effect runs, its parent draws the node through the effect's mesh (see Grid.h).
    void setGrid(std::shared_ptr<GridSurface> grid) { grid_ = std::move(grid); }
    GridSurface* getGrid() const { return grid_.get(); }

    /// Number of nodes created and not yet destroyed in this process (leak checks in tests).
    static std::size_t liveCount();

protected:
    void markTransformDirty() { transformDirty_ = true; }
    virtual void onChildrenChanged() {}

private:
    void sortChildren() const;
    static void visitChild(Node& child, Renderer& renderer, const Affine& t, float alpha);

    std::uint64_t id_;
    std::string className_ = "Node";
    std::string name_;
    int tag_ = -1;
    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    std::uint64_t arrival_ = 0;
    std::uint64_t nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, rotationY_ = 0, skewX_ = 0, skewY_ = 0;
    std::shared_ptr<GridSurface> grid_;
    int z_ = 0;
    bool visible_ = true, flipX_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine transform_;

    std::uint8_t opacity_ = 255;
    Color3 color_;
    bool cascadeOpacity_ = true, cascadeColor_ = false;

    bool running_ = false, paused_ = false;
    std::vector<std::shared_ptr<Action>> actions_;
    std::function<void(float)> update_;
};

/// Keeps removed nodes alive until the end of the frame, then lets them go (the engine calls flush after each frame).
class Graveyard {
public:
    static void keep(NodePtr node);
    static void flush();
};

}  // namespace nf::engine
