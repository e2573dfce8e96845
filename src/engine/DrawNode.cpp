/*
 * Records shapes as coloured triangles in local space and hands them to the renderer, transformed
 * afresh, on each draw. Every shape call ends in addTriangle, which alone appends to the vertex
 * and index lists: outlines get there through drawSegment, filled polygons through ear clipping,
 * filled circles as a fan. Shapes recorded later come later in the index list. The lists grow
 * until clear, so a caller that redraws a changing shape has to clear first.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/EngineLog.h"

namespace nf::engine {
namespace {
// A multiple of three, so whole triangles fill it exactly, and small enough that the highest
// index, 65531, fits the 16-bit index type.
constexpr std::size_t kMaxVertices = 65532;

// Twice the signed area of triangle o, a, b: positive for a left turn with y up, negative for a
// right turn, zero when the points are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The point is outside only if it lies on different sides of two edges. A point on an edge counts
// as inside, and the winding of a, b, c does not matter.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping: triangles of a simple polygon, convex or not, as index triples into points.
std::vector<std::size_t> triangulate(std::span<const Vec2> pts) {
    // idx lists the corners still to be cut, in order; the points themselves never move.
    std::vector<std::size_t> out, idx(pts.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // The shoelace sum gives twice the signed area; its sign tells the winding. Clockwise input is
    // reversed because the convexity test below expects counter-clockwise order.
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(idx.begin(), idx.end());
    std::size_t guard = 0;
    // Each pass cuts one corner or stops. For (0,0), (4,0), (1,1), (0,4), corner 0 is no ear
    // because point 2 lies inside its triangle; corner 1 is, giving 0,1,2, and the remaining three
    // corners give 0,2,3.
    while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const std::size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            // Not an ear: the corner is reflex or its three points are in line.
            if (cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;
            bool ear = true;
            for (std::size_t j : idx)
                if (j != ia && j != ib && j != ic && inside(pts[j], pts[ia], pts[ib], pts[ic])) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate: fall back to a fan of what is left
    }
    // Normally three corners are left and this adds the last triangle, for n - 2 in all.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

}  // namespace

Color4 Color4F::bytes() const {
    // Clamped before scaling so the byte cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    const auto conv = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {conv(r), conv(g), conv(b), conv(a)};
}

DrawNode::DrawNode() { setClassName("DrawNode"); }

std::shared_ptr<DrawNode> DrawNode::create() { return std::make_shared<DrawNode>(); }

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4 color) {
    // A triangle is recorded whole or not at all, so the indices always match the vertices.
    if (vertices_.size() + 3 > kMaxVertices) {
        engineLog(EngineLogLevel::Warning, "DrawNode: too many shapes; the rest are dropped");
        return;
    }
    // Taken before the vertices are added: it is the index of the first of them.
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.push_back({a, color});
    vertices_.push_back({b, color});
    vertices_.push_back({c, color});
    indices_.insert(indices_.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2)});
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color) { addTriangle(a, b, c, color.bytes()); }

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    const Vec2 d = to - from;
    const float len = d.length();
    // Also keeps the division by len below from dividing by zero.
    if (len <= 0 || radius <= 0) return;
    // The normal, scaled to the radius. From (0,0) to (10,0) with radius 1 it is (0,1), so the
    // strip spans y from -1 to 1.
    const Vec2 n{-d.y / len * radius, d.x / len * radius};
    const Color4 c = color.bytes();
    addTriangle(from + n, from - n, to + n, c);
    addTriangle(to + n, from - n, to - n, c);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color, float width) { drawSegment(from, to, width / 2, color); }

void DrawNode::drawDot(Vec2 center, float radius, Color4F color) { drawSolidCircle(center, radius, 0, 24, color); }

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    // Any two opposite corners will do; triangulate evens out the winding.
    const Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(pts, color, 0, {});
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4F color) {
    const Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPoly(pts, true, color);
}

void DrawNode::drawPoly(std::span<const Vec2> points, bool closed, Color4F color) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) drawLine(points[i], points[i + 1], color);
    // With two points the closing edge would only repeat the first line.
    if (closed && points.size() > 2) drawLine(points.back(), points.front(), color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) {
    if (points.size() < 3) return;
    if (fill.a > 0) {
        const Color4 c = fill.bytes();
        const auto tris = triangulate(points);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
            addTriangle(points[tris[i]], points[tris[i + 1]], points[tris[i + 2]], c);
    }
    // The border is recorded after the fill and centred on the outline, half of it inside and half
    // outside.
    if (borderWidth > 0) {
        for (std::size_t i = 0; i < points.size(); ++i)
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
    }
}

void DrawNode::drawCircle(Vec2 center, float radius, float angle, int segments, bool drawLineToCenter, Color4F color) {
    // At least three segments also means pts is never empty when front() is used below.
    segments = std::max(segments, 3);
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) {
        const float a = angle + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    drawPoly(pts, true, color);
    if (drawLineToCenter) drawLine(center, pts.front(), color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, float angle, int segments, Color4F color) {
    segments = std::max(segments, 3);
    const Color4 c = color.bytes();
    Vec2 previous{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    // Runs up to segments inclusive: the last step is a full turn from the start and closes the
    // fan.
    for (int i = 1; i <= segments; ++i) {
        const float a = angle + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 next{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        addTriangle(center, previous, next, c);
        previous = next;
    }
}

void DrawNode::clear() {
    // Both lists go together, since the indices refer to the vertices.
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const Affine& transform, float alpha) {
    if (indices_.empty()) return;
    const Color3 tint = displayedColor();
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // Rebuilt on every draw, so moving, tinting or fading the node needs no new recording. Tint
    // products are cut to whole bytes (200 by 128 gives 100), while alpha is rounded.
    scratch_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const auto& lv = vertices_[i];
        const Vec2 p = transform.apply(lv.p);
        scratch_[i] = {
            p.x,
            p.y,
            {static_cast<std::uint8_t>(lv.color.r * tint.r / 255), static_cast<std::uint8_t>(lv.color.g * tint.g / 255),
             static_cast<std::uint8_t>(lv.color.b * tint.b / 255),
             static_cast<std::uint8_t>(std::lround(lv.color.a * a))},
            0.5f,
            0.5f};
    }
    renderer.drawTriangles(nullptr, scratch_, indices_, blend_);
}

}  // namespace nf::engine
