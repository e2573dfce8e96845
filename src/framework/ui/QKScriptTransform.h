#pragma once
// The component every node with components has: its properties read and write the node's place, scale, turn, size,
// opacity and parent.
#include "framework/ui/QKScriptComponent.h"
#include "widgets/WidgetTypes.h"

namespace nf {

class QKScriptTransform final : public QKScriptComponent {
public:
    using QKScriptComponent::QKScriptComponent;

    /// The world position of the anchor point; writing it needs a parent, and does nothing without one.
    Vec2 worldPosition() const;
    void setWorldPosition(Vec2 world);
    Vec2 position() const;
    void setPosition(Vec2 p);
    float positionX() const { return position().x; }
    void setPositionX(float x) { setPosition({x, positionY()}); }
    float positionY() const { return position().y; }
    void setPositionY(float y) { setPosition({positionX(), y}); }
    /// Depth has no effect on a flat scene; it is kept for those who read it back.
    float positionZ() const { return positionZ_; }
    void setPositionZ(float z) { positionZ_ = z; }
    float scale() const;
    void setScale(float s);
    float scaleX() const;
    void setScaleX(float s);
    float scaleY() const;
    void setScaleY(float s);
    float skewX() const;
    void setSkewX(float degrees);
    float skewY() const;
    void setSkewY(float degrees);
    int tag() const;
    void setTag(int tag);
    Vec2 anchorPoint() const;
    void setAnchorPoint(Vec2 anchor);
    float anchorPointX() const { return anchorPoint().x; }
    void setAnchorPointX(float x) { setAnchorPoint({x, anchorPointY()}); }
    float anchorPointY() const { return anchorPoint().y; }
    void setAnchorPointY(float y) { setAnchorPoint({anchorPointX(), y}); }
    float rotation() const;
    void setRotation(float degrees);
    float rotationX() const;
    void setRotationX(float degrees);
    float rotationY() const;
    void setRotationY(float degrees);
    float rotationZ() const { return rotation(); }
    void setRotationZ(float degrees) { setRotation(degrees); }
    Size size() const;
    void setSize(Size size);
    float width() const { return size().width; }
    void setWidth(float w) { setSize({w, height()}); }
    float height() const { return size().height; }
    void setHeight(float h) { setSize({width(), h}); }
    int opacity() const;
    void setOpacity(int opacity);
    /// Opacity as a fraction: opacity / 255.
    float alpha() const { return static_cast<float>(opacity()) / 255.0f; }
    void setAlpha(float alpha) { setOpacity(static_cast<int>(alpha * 255)); }
    int zOrder() const;
    void setZOrder(int z);
    engine::Node* parent() const;
    /// Moves the node under another parent, keeping its actions and updates; null changes nothing.
    void setParent(engine::Node* parent);

private:
    float positionZ_ = 0;
};

}  // namespace nf
