#pragma once
// The base of every native widget: a scene-graph node with a size that may follow its parent (percent and
// relative sizes and positions), touch handling (hit types, hit rectangle, swallowing, click tolerance), one handler
// per widget event, layout parameters, grey and other shader looks, flags, and cloning. Every property has a getter.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "widgets/LayoutParameter.h"
#include "widgets/WidgetTypes.h"
#include "widgets/ZQEvent.h"

namespace nf {

class QKWidget;
using WidgetPtr = std::shared_ptr<QKWidget>;

/// What the framework attaches to a widget beside its event handlers (a layout's keyframe player, behaviour
/// components): told of the widget's entering, leaving and clean-up and, while it asks for them, of its frames.
/// Binding or removing an event handler never touches a hook.
class WidgetHook {
public:
    virtual ~WidgetHook() = default;
    virtual void onEnter(QKWidget&) {}
    virtual void onExit(QKWidget&) {}
    virtual void onCleanup(QKWidget&) {}
    /// Every frame while the widget runs and the hook wants frames (QKWidget::setHookFrames).
    virtual void onFrame(QKWidget&, float /*dt*/) {}
    bool wantsFrames() const { return wantsFrames_; }

private:
    friend class QKWidget;
    bool wantsFrames_ = false;
};

/// One touch as the dispatcher hands it to a widget: a world point (y up) and the dispatcher's clock in seconds.
struct Touch {
    Vec2 point;
    double time = 0;
};

class QKWidget : public engine::Node {
public:
    QKWidget();
    ~QKWidget() override;

    static std::shared_ptr<QKWidget> create() { return std::make_shared<QKWidget>(); }

    /// The class description text ("QKButton", "QKPanel" ...).
    virtual std::string_view getDescription() const { return "QKWidget"; }
    /// QKWIDGET_TYPE_CONTAINER for containers, QKWIDGET_TYPE_NODE otherwise.
    virtual int getNodeType() const { return QKWIDGET_TYPE_NODE; }

    // --- size and position ----------------------------------------------------------------------------------
    Size getSize() const { return getContentSize(); }
    void setSize(Size size);
    void setSize(float width, float height) { setSize(Size{width, height}); }
    void setContentSize(Size size) override;
    SizeType getSizeType() const { return sizeType_; }
    void setSizeType(SizeType type);
    /// Fractions of the parent's size (1 = 100 percent).
    Vec2 getSizePercent() const { return sizePercent_; }
    float getSizePercentWidth() const { return sizePercent_.x; }
    float getSizePercentHeight() const { return sizePercent_.y; }
    void setSizePercent(Vec2 percent);
    /// For QK_SIZE_RELATIVE: the parent's size plus this (negative shrinks).
    Size getSizeRelative() const { return sizeRelative_; }
    void setSizeRelative(Size delta);
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type);
    Vec2 getPositionPercent() const { return positionPercent_; }
    float getPositionPercentX() const { return positionPercent_.x; }
    float getPositionPercentY() const { return positionPercent_.y; }
    void setPositionPercent(Vec2 percent);
    /// On: the widget sizes itself to its content (texture, text); off: it keeps the size it is given. While the
    /// adaptor switch is on (layouts made for the older widget layer), asking changes nothing, whoever asks.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreContentAdapt_; }
    /// The natural size of the content (a texture's or a text's), whatever size the widget has.
    virtual Size getAutoSize() const { return getContentSize(); }
    /// Applies this widget's percent or relative size and position from its parent's size.
    void updateSizeAndPosition(Size parentSize);

    float getLeftInParent() const { return getBoundingBox().minX(); }
    float getRightInParent() const { return getBoundingBox().maxX(); }
    float getBottomInParent() const { return getBoundingBox().minY(); }
    float getTopInParent() const { return getBoundingBox().maxY(); }
    Vec2 convertToWorldSpaceAR(Vec2 p) const;
    Vec2 convertToNodeSpaceAR(Vec2 world) const;

    void setFlipX(bool flip) { setFlippedX(flip), onLookChanged(); }
    bool isFlipX() const { return isFlippedX(); }
    void setFlipY(bool flip) { flipY_ = flip, onLookChanged(); }
    bool isFlipY() const { return flipY_; }
    /// Turning about the vertical axis: from 90 to 270 degrees the widget shows mirrored.
    void setRotationY(float degrees);
    float getRotationY() const { return rotationY_; }
    void setRotationX(float degrees) { rotationX_ = degrees; }
    float getRotationX() const { return rotationX_; }
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return getLocalZOrder(); }
    void setAlpha(float alpha);

    // --- the older widget layer's names (the adaptor's screens call these) ---------------------------------
    void setWidgetZOrder(int z) { setLocalZOrder(z); }
    int getWidgetZOrder() const { return getLocalZOrder(); }
    void setWidgetTag(int tag) { setTag(tag); }
    int getWidgetTag() const { return getTag(); }
    engine::Node* getWidgetParent() const { return getParent(); }
    /// The widget draws itself: its renderer is the widget.
    QKWidget* getRenderer() { return this; }
    void setWidgetHitType(HitType type) { setHitType(type); }
    void removeAllChildrenAndCleanUp(bool cleanup) { removeAllChildrenWithCleanup(cleanup); }
    /// Starts or stops the widget's own per-frame work (inertia, clip frames); a frame handler still gets frames.
    void setUpdateEnabled(bool on);
    bool isUpdateEnabled() const { return updateEnabled_; }
    void disableUpdate() { setUpdateEnabled(false); }

    // --- tree -----------------------------------------------------------------------------------------------
    /// A child by name: direct children first, then descendants (private children are never found).
    QKWidget* getChildByName(std::string_view name) const;
    /// A descendant by the relative name of its relative layout parameter.
    static QKWidget* seekWidgetByRelativeName(const engine::Node* root, std::string_view name);
    /// Detaches; with cleanup the widget's actions stop and QKWIDGET_CLEANUP is raised.
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes the children, keeping the widget's own drawing.
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// Keeps a detached widget alive until the same number of releases.
    void retain();
    void release();
    int retainCount() const { return retainCount_; }
    /// A new widget of the same kind with the same properties; deep also copies the widget children.
    std::shared_ptr<QKWidget> clone(bool deep = true) const;
    /// Copies this class's own properties from a widget of the same kind (each class calls its base first).
    virtual void copyProperties(const QKWidget& source);
    /// Adds clones of the source's widget children (a deep clone).
    virtual void copyChildren(const QKWidget& source);
    /// Adds a node that draws part of this widget itself: never cloned, laid out or moved elsewhere.
    void addRenderer(const engine::NodePtr& node, int z);
    bool isRenderer(const engine::Node* node) const;
    void removeRenderer(engine::Node* node);
    void setZQFlagEnabled(NodeFlag flag, bool on);
    bool isZQFlagEnabled(NodeFlag flag) const;
    /// Children that are widgets and not private, in drawing order.
    std::vector<QKWidget*> widgetChildren() const;

    // --- layout parameters ----------------------------------------------------------------------------------
    QKLayoutParameter* getLayoutParameter(LayoutParameterKind kind) const;
    template <class T>
    T* getLayoutParameterAs(LayoutParameterKind kind) const {
        return dynamic_cast<T*>(getLayoutParameter(kind));
    }
    void setLayoutParameter(std::shared_ptr<QKLayoutParameter> parameter);

    // --- look -----------------------------------------------------------------------------------------------
    /// Grey look of the widget and, unless `children` is false, of its widget children; touch is unchanged.
    void setGrayEnabled(bool on, bool children = true);
    bool isGrayEnabled() const { return shader_ == "GrayShader"; }
    /// A named shader program ("GrayShader", "HighLight"); `children` applies it to the widget children too.
    void setShaderProgram(std::string_view name, bool children = true);
    void setShaderProgramDefault(bool children = true);
    const std::string& getShaderProgram() const { return shader_; }
    void setHighLightEnabled(bool on, bool children = false);
    void setScale9Enabled(bool on) { scale9_ = on, onLookChanged(); }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets) { capInsets_ = insets, onLookChanged(); }
    Rect getCapInsets() const { return capInsets_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend, onLookChanged(); }
    BlendFunc getBlendFunc() const { return blend_; }
    void setClickScaleEnabled(bool on) { clickScale_ = on; }
    bool isClickScaleEnabled() const { return clickScale_; }
    void setClickHighLightEnabled(bool on) { clickHighLight_ = on; }
    bool isClickHighLightEnabled() const { return clickHighLight_; }

    // --- input ----------------------------------------------------------------------------------------------
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    /// A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouch(bool on) { swallowTouch_ = on; }
    bool isSwallowTouch() const { return swallowTouch_; }
    void setHitType(HitType type) { hitType_ = type; }
    HitType getHitType() const { return hitType_; }
    /// A hit rectangle in the widget's own space (origin from its lower-left corner); an empty size clears it.
    void setHitRect(Size size, Vec2 origin) { hitRect_ = Rect{origin, size}; }
    Rect getHitRect() const { return hitRect_; }
    void setHitRadius(float radius) { hitRadius_ = radius; }
    float getHitRadius() const { return hitRadius_; }
    /// Widens the touch area to at least length by length around the widget's centre; a release inside it clicks.
    void setClickAreaLength(float length) { clickAreaLength_ = length; }
    float getClickAreaLength() const { return clickAreaLength_; }
    /// On: a drag neither cancels the click nor lets a scrolling container take the touch.
    void setClickMoveEnabled(bool on) { clickMoveEnabled_ = on; }
    bool isClickMoveEnabled() const { return clickMoveEnabled_; }
    void setTouchSize(Size size) {
        setHitRect(size, {(getSize().width - size.width) / 2, (getSize().height - size.height) / 2});
    }
    void setKeyboardEnabled(bool on) { keyboardEnabled_ = on; }
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    void setDoubleClickEnabled(bool on) { doubleClickEnabled_ = on; }
    bool isDoubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickGap(float seconds) { doubleClickGap_ = seconds; }
    float getDoubleClickGap() const { return doubleClickGap_; }
    /// Whether a world point lies in the widget's touch area (hit type, hit rectangle or radius, click area).
    virtual bool hitTest(Vec2 world) const;
    /// The same without the widening of the click-area length.
    virtual bool hitTestExact(Vec2 world) const;
    /// Whether the widget's box meets a world rectangle (the editor's selection).
    bool intersectsRect(Rect world) const { return getWorldBoundingBox().intersects(world); }
    /// Outlines the touch area (hit rectangle, circle or box) over the widget, for the editor.
    void showHitRange(bool on);
    bool isHitRangeShown() const { return hitRange_ != nullptr; }
    bool isHighlighted() const { return pressed_; }
    Vec2 getTouchStartPos() const { return touchStart_; }
    Vec2 getTouchMovePos() const { return touchMove_; }
    Vec2 getTouchEndPos() const { return touchEnd_; }

    // Called by the touch dispatcher. Began returns whether the widget takes the touch.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    /// Whether children outside the widget's box are cut off (and cannot be touched there).
    virtual bool clipsChildren() const { return false; }
    /// Scrolling containers watch touches that their descendants took, and take them over once they drag.
    virtual bool interceptsChildTouches() const { return false; }
    virtual void onInterceptBegan(const Touch&) {}
    /// True when the container takes the touch from the descendant that holds it.
    virtual bool onInterceptMoved(const Touch&) { return false; }
    virtual void onInterceptEnded(const Touch&) {}
    /// The mouse wheel over the widget; true when it scrolled.
    virtual bool onMouseWheel(float /*delta*/) { return false; }
    void dispatchKey(bool down, int code);
    /// A click as a tap delivers it (the tutorial and tests press widgets through the dispatcher instead).
    void performClick() { fire(QKWIDGET_CLICK, *this); }

    // --- events ---------------------------------------------------------------------------------------------
    /// Binds the handler of an event, replacing the one before. A handler may omit the leading arguments.
    template <class R, class... A, class F>
    void addZQListener(const ZQEvent<R(A...)>& event, F&& fn) {
        setListener(event.id, std::make_shared<std::function<R(A...)>>(adapt<R, A...>(std::forward<F>(fn))));
        onListenerChanged(event.id);
    }
    template <class Sig>
    void removeZQListener(const ZQEvent<Sig>& event) {
        setListener(event.id, nullptr);
        onListenerChanged(event.id);
    }
    /// The current handler, empty when none is bound.
    template <class Sig>
    std::function<Sig> getZQListener(const ZQEvent<Sig>& event) const {
        if (auto* fn = static_cast<const std::function<Sig>*>(listener(event.id))) return *fn;
        return {};
    }
    template <class Sig>
    bool hasZQListener(const ZQEvent<Sig>& event) const {
        return listener(event.id) != nullptr;
    }
    /// Tells one binding of the event's handler from another, null when none is bound: a handler bound again, even to
    /// the same code, is another binding.
    template <class Sig>
    const void* bindingOf(const ZQEvent<Sig>& event) const {
        return listener(event.id);
    }
    /// Calls the event's handler, if any; a handler may rebind or remove itself while it runs.
    template <class R, class... A, class... P>
    R fire(const ZQEvent<R(A...)>& event, P&&... args) {
        auto holder = listenerHolder(event.id);
        if (!holder) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        auto* fn = static_cast<std::function<R(A...)>*>(holder.get());
        return (*fn)(std::forward<P>(args)...);
    }
    /// Raises a named framework event on this widget ("SIZE_CHANGE"), through the widget host.
    void raise(std::string_view name) const;

    // --- framework hooks ------------------------------------------------------------------------------------
    /// Attaches a hook (once); hooks are told in attachment order and are not cloned.
    void addHook(std::shared_ptr<WidgetHook> hook);
    void removeHook(const WidgetHook* hook);
    /// The first hook of that type, or null.
    template <class T>
    T* findHook() const {
        for (const auto& hook : hooks_)
            if (auto* found = dynamic_cast<T*>(hook.get())) return found;
        return nullptr;
    }
    /// Starts or stops the hook's frames.
    void setHookFrames(WidgetHook& hook, bool on);

    // --- life cycle -----------------------------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;
    /// The tint reaches the widget's own drawing.
    void setColor(Color3 color) override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentTransform, float parentAlpha) override;

protected:
    /// A new, empty widget of the same class.
    virtual std::shared_ptr<QKWidget> createSame() const { return create(); }
    /// The size changed: lay out, refit percent children, raise "SIZE_CHANGE" while on screen.
    virtual void onSizeChanged();
    /// Texture, colour or look settings changed.
    virtual void onLookChanged() {}
    virtual void onPressStateChanged() {}
    virtual void onListenerChanged(int /*eventId*/) {}
    /// Per-frame work of widgets that animate or scroll; enabled with setUpdateEnabled.
    virtual void update(float /*dt*/) {}
    /// The content-size switch itself, which a widget's own set-up and copies make whatever the adaptor says.
    virtual void setIgnoreContentAdapt(bool ignore);
    void onChildrenChanged() override;
    /// A click is due after a release: the touch did not drag away and ends in the touch area.
    bool releaseClicks(const Touch& touch) const;
    void setPressed(bool pressed);
    /// The distance the dispatcher treats as a drag rather than a tap.
    static constexpr float kDragThreshold = 10.0f;

private:
    template <class R, class... A, class F>
    static std::function<R(A...)> adapt(F&& fn) {
        if constexpr (std::is_invocable_v<F, A...>) {
            return std::function<R(A...)>(std::forward<F>(fn));
        } else {
            static_assert(std::is_invocable_v<F>, "a handler takes the event's arguments or none");
            return [f = std::forward<F>(fn)](A...) mutable -> R {
                if constexpr (std::is_void_v<R>)
                    f();
                else
                    return f();
            };
        }
    }
    void setListener(int id, std::shared_ptr<void> fn);
    const void* listener(int id) const;
    std::shared_ptr<void> listenerHolder(int id) const;
    void applyShader(std::string_view name, bool children);

    SizeType sizeType_ = SizeType::Absolute;
    Vec2 sizePercent_;
    Size sizeRelative_;
    PositionType positionType_ = PositionType::Absolute;
    Vec2 positionPercent_;
    bool ignoreContentAdapt_ = false;
    bool flipY_ = false;
    float rotationX_ = 0, rotationY_ = 0;

    std::vector<std::pair<int, std::shared_ptr<void>>> listeners_;
    std::vector<std::shared_ptr<QKLayoutParameter>> layoutParameters_;
    std::uint32_t flags_ = 0;
    int retainCount_ = 0;
    std::shared_ptr<QKWidget> retained_;
    std::vector<engine::Node*> renderers_;
    engine::NodePtr hitRange_;

    std::string shader_;
    bool scale9_ = false;
    Rect capInsets_;
    BlendFunc blend_;
    bool clickScale_ = false, clickHighLight_ = false;

    bool touchEnabled_ = false, enabled_ = true, swallowTouch_ = true;
    HitType hitType_ = HitType::Default;
    Rect hitRect_;
    float hitRadius_ = 0;
    float clickAreaLength_ = 0;
    bool clickMoveEnabled_ = false, keyboardEnabled_ = false;
    bool doubleClickEnabled_ = false;
    float doubleClickGap_ = 0.3f;
    double lastClickTime_ = -1;
    bool pressed_ = false, dragged_ = false;
    Vec2 touchStart_, touchMove_, touchEnd_;
    bool updateEnabled_ = false;
    bool inSizeChange_ = false;
    std::vector<std::shared_ptr<WidgetHook>> hooks_;
    bool scheduleFrames();
};

/// Widgets are created through their class's create(); this makes the common pattern one line.
template <class T, class... Args>
std::shared_ptr<T> makeWidget(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace nf
