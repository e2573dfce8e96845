#pragma once
// Shapes drawn in the node's own space: dots, lines and segments with a width, rectangles, polygons (filled, with a
// border) and circles. Everything recorded is drawn each frame until clear.
#include <memory>
#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace nf::engine {

/// Colours of shapes as 0..1 floats, as the drawing calls take them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    Color4 bytes() const;
};

class DrawNode : public Node {
public:
    DrawNode();
    static std::shared_ptr<DrawNode> create();

    void drawDot(Vec2 center, float radius, Color4F color);
    /// A line one unit wide (or the given width).
    void drawLine(Vec2 from, Vec2 to, Color4F color, float width = 1);
    /// A line with round-free square ends of a radius (half its width).
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawRect(Vec2 origin, Vec2 destination, Color4F color);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    /// A convex or concave (simple) polygon; the fill is skipped when its alpha is 0, the border when its width is.
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border);
    void drawSolidPoly(std::span<const Vec2> points, Color4F color) { drawPolygon(points, color, 0, {}); }
    void drawPoly(std::span<const Vec2> points, bool closed, Color4F color);
    void drawCircle(Vec2 center, float radius, float angle, int segments, bool drawLineToCenter, Color4F color);
    void drawSolidCircle(Vec2 center, float radius, float angle, int segments, Color4F color);
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
    void clear();

    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4 color);
    struct LocalVertex {
        Vec2 p;
        Color4 color;
    };
    std::vector<LocalVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_;
};

}  // namespace nf::engine
