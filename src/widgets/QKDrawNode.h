#pragma once
// A widget that draws shapes with the engine's drawing node.
#include <memory>
#include <vector>

#include "widgets/QKWidget.h"

namespace nf::engine {
class DrawNode;
}  // namespace nf::engine

namespace nf {

/// A widget that draws shapes: filled polygons with a border, dots, segments and rectangles.
class QKDrawNode : public QKWidget {
public:
    QKDrawNode();
    static std::shared_ptr<QKDrawNode> create() { return std::make_shared<QKDrawNode>(); }
    std::string_view getDescription() const override { return "QKDrawNode"; }

    /// The fill of the shapes drawn next, with its opacity.
    void setColor(Color4 color) { fill_ = color; }
    using QKWidget::setColor;
    Color4 getFillColor() const { return fill_; }
    void setBorderWidth(float width) { borderWidth_ = width; }
    float getBorderWidth() const { return borderWidth_; }
    void setBorderColor(Color4 color) { border_ = color; }
    Color4 getBorderColor() const { return border_; }
    void drawPolygon(const std::vector<Vec2>& points);
    void drawDot(Vec2 center, float radius);
    void drawSegment(Vec2 from, Vec2 to, float radius);
    void drawRect(Vec2 origin, Vec2 destination);
    /// A rectangle between two corners with its own fill and border (the editor's rubber band).
    void addRect(Vec2 corner, Vec2 opposite, Color4 fill, Color4 border, float borderWidth);
    /// A rectangle of a size from its lower-left corner.
    void addRect(Vec2 origin, float width, float height, Color4 fill, Color4 border, float borderWidth) {
        addRect(origin, origin + Vec2{width, height}, fill, border, borderWidth);
    }
    /// Takes out the rectangle drawn there; what shows changes at reDrawAfterRemovePoint.
    void removeRect(Vec2 origin, float width, float height);
    /// Draws again the rectangles left after removals (other shapes go).
    void reDrawAfterRemovePoint();
    std::size_t getRectCount() const { return rects_.size(); }
    void clear();
    engine::DrawNode* getEngineNode() const { return node_.get(); }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }

private:
    struct DrawnRect {
        Vec2 corner, opposite;
        Color4 fill, border;
        float borderWidth;
    };
    void drawOne(const DrawnRect& rect);
    std::shared_ptr<engine::DrawNode> node_;
    std::vector<DrawnRect> rects_;
    Color4 fill_{255, 255, 255, 255}, border_{0, 0, 0, 255};
    float borderWidth_ = 0;
};

}  // namespace nf
