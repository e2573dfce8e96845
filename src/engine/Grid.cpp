/*
 * Bends a node's picture by drawing it as a mesh of movable points. GridAction hangs a GridSurface
 * on its node at start, recomputes each point from its rest position at every update, and takes
 * the surface off again at the end or on stop. When drawn, the surface first renders the node into
 * a texture, then maps that texture over the moved points. Texture coordinates come from the rest
 * positions and screen positions from the current ones, and that difference is the whole
 * distortion.
 */
#include "engine/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace nf::engine {
namespace {

// A small, repeatable random walk for the shaking, so that a seed plays the same every time.
float jitter(unsigned& state, int range) {
    // The state moves on even when the range is 0. Dropping its low 8 bits leaves 24, so the cast
    // to int stays non-negative; range 5 then gives remainders 0 to 10, shifted to -5 to 5.
    state = state * 1664525u + 1013904223u;
    if (range <= 0) return 0;
    return static_cast<float>(static_cast<int>(state >> 8) % (2 * range + 1) - range);
}

}  // namespace

GridSurface::GridSurface(int columns, int rows, Size size)
    : columns_(std::max(1, columns)), rows_(std::max(1, rows)), size_(size) {
    // Cells share their corners, so there is one more point than cells each way: a 1 x 1 grid has
    // 4 points.
    points_.resize(static_cast<std::size_t>(columns_ + 1) * (rows_ + 1));
    reset();
}

GridSurface::~GridSurface() = default;

GridPoint GridSurface::original(int i, int j) const {
    return {{size_.width * static_cast<float>(i) / static_cast<float>(columns_),
             size_.height * static_cast<float>(j) / static_cast<float>(rows_)},
            0};
}

void GridSurface::reset() {
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i) setPoint(i, j, original(i, j));
}

Vec2 GridSurface::projected(const GridPoint& p) const {
    // The eye stands in front of the middle, one and a half node sizes away; nearer points look larger.
    const float eye = 1.5f * std::max({size_.width, size_.height, 1.0f});
    // On a 200 x 100 node the eye is 300 away. A point at x = 150 with depth 100 gets k = 300 /
    // 200 = 1.5 and shows at 100 + 50 * 1.5 = 175. The floor of a tenth caps k at 10, so a point
    // at or behind the eye neither divides by zero nor turns inside out.
    const float k = eye / std::max(eye * 0.1f, eye - p.z);
    const Vec2 middle{size_.width / 2, size_.height / 2};
    return {middle.x + (p.at.x - middle.x) * k, middle.y + (p.at.y - middle.y) * k};
}

void GridSurface::draw(Renderer& renderer, Node& node, const Affine& parentTransform, float parentAlpha) {
    const int w = std::max(1, static_cast<int>(std::ceil(size_.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(size_.height)));
    // The picture is kept from frame to frame and made anew only when its pixel size changes.
    if (!picture_ || picture_->pixelWidth() != w || picture_->pixelHeight() != h)
        picture_ = RenderTexture::create(w, h);
    // The node as it stands in its own units: its own transform is undone, so that (0, 0) lands on the corner.
    const Affine local = node.getNodeToParentTransform();
    renderer.pushTarget(*picture_);
    // The reused picture still holds the last frame, so it is emptied to transparent before the
    // node is drawn into it.
    renderer.clear({0, 0, 0, 0});
    node.visit(renderer, local.inverse(), 1.0f);
    renderer.popTarget();

    Texture* texture = picture_->getTexture().get();
    if (!texture) return;
    // Mesh points are in the node's own units, so the transform undone for the picture is applied
    // here, after the bending.
    const Affine world = parentTransform * local;
    // The node's own opacity is in the picture already.
    const auto a = static_cast<std::uint8_t>(std::clamp(parentAlpha, 0.0f, 1.0f) * 255);
    const Color4 color{a, a, a, a};  // the picture holds colours premultiplied by their alpha
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    vertices.reserve(points_.size());
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i) {
            const GridPoint rest = original(i, j);
            const Vec2 at = world.apply(projected(point(i, j)));
            float v = rest.at.y / size_.height;
            // Rest height runs up from the bottom; v is turned over for a texture that is not
            // stored flipped. A point a quarter of the way up gets v = 0.25 or 0.75.
            if (!texture->flippedY()) v = 1 - v;
            vertices.push_back({at.x, at.y, color, rest.at.x / size_.width, v});
        }
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i) {
            const auto bl = static_cast<std::uint16_t>(index(i, j)), br = static_cast<std::uint16_t>(index(i + 1, j));
            const auto tl = static_cast<std::uint16_t>(index(i, j + 1));
            const auto tr = static_cast<std::uint16_t>(index(i + 1, j + 1));
            // Two triangles share the diagonal from bottom right to top left. A 1 x 1 grid gives
            // 0, 1, 2 and 1, 3, 2.
            indices.insert(indices.end(), {bl, br, tl, br, tr, tl});
        }
    // The source factor is ONE because the colours already carry their alpha; multiplying by it
    // again would darken soft edges.
    renderer.drawTriangles(texture, vertices, indices, {BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA});
}

// --- the effects ------------------------------------------------------------------------------------------------

GridAction::GridAction(double duration, GridEffect effect, GridEffectOptions options)
    : FiniteTimeAction(duration), effect_(effect), options_(options) {
    // The flips turn the picture as one piece.
    if (effect_ == GridEffect::FlipX3D || effect_ == GridEffect::FlipY3D) options_.columns = options_.rows = 1;
}

void GridAction::start(Node& target) {
    FiniteTimeAction::start(target);
    const Size size = target.getContentSize();
    // The mesh takes the node's content size as it is now and keeps it for the whole play.
    grid_ = std::make_shared<GridSurface>(options_.columns, options_.rows, size);
    seed_ = 1;
    target.setGrid(grid_);
}

void GridAction::update(float t) {
    if (!grid_) return;
    // Once released, later updates do nothing until the next start, even if t falls below 1 again.
    if (t >= 1) return release();  // over: the node is drawn as before
    grid_->reset();
    shape(*grid_, std::max(0.0f, t));
}

void GridAction::stop() {
    // The release reads target_, so it comes before the base class's stop.
    release();
    FiniteTimeAction::stop();
}

void GridAction::release() {
    // Only this action's own grid is removed: if another has since been set on the node, it stays.
    // A second call finds no grid and changes nothing.
    if (target_ && grid_ && target_->getGrid() == grid_.get()) target_->setGrid(nullptr);
    grid_.reset();
}

void GridAction::shape(GridSurface& grid, float t) {
    const GridEffectOptions& o = options_;
    // With 5 waves, t = 0.1 gives a phase of pi, half a wave. For a whole number of waves the
    // phase ends where it began.
    const float phase = t * std::numbers::pi_v<float> * 2 * static_cast<float>(o.waves);
    const Size size = grid.size();
    for (int j = 0; j <= grid.rows(); ++j)
        for (int i = 0; i <= grid.columns(); ++i) {
            GridPoint p = grid.original(i, j);
            const Vec2 rest = p.at;
            const Vec2 d = rest - o.position;
            const float r = d.length();
            const bool edge = i == 0 || j == 0 || i == grid.columns() || j == grid.rows();
            switch (effect_) {
                case GridEffect::Waves:
                    if (o.vertical) p.at.x += std::sin(phase + rest.y * 0.01f) * o.amplitude;
                    if (o.horizontal) p.at.y += std::sin(phase + rest.x * 0.01f) * o.amplitude;
                    break;
                case GridEffect::Waves3D:
                    p.z = std::sin(phase + (rest.x + rest.y) * 0.01f) * o.amplitude;
                    break;
                case GridEffect::Shaky3D:
                    // The seed carries on from point to point and from update to update, so each
                    // frame shakes differently; start sets it back to 1.
                    p.at.x += jitter(seed_, o.range);
                    p.at.y += jitter(seed_, o.range);
                    if (o.shakeZ) p.z = jitter(seed_, o.range);
                    break;
                case GridEffect::FlipX3D:
                case GridEffect::FlipY3D: {
                    // Half a turn about the middle line; past a quarter the back (the mirrored picture) shows.
                    const float angle = std::numbers::pi_v<float> * (o.reverse ? 1 - t : t);
                    const bool aboutVertical = effect_ == GridEffect::FlipX3D;
                    const float off = aboutVertical ? rest.x - size.width / 2 : rest.y - size.height / 2;
                    // On a node 200 wide, the right edge has off = 100. At t = 0.25 it moves to x
                    // = 170.7 with depth -70.7, away from the viewer, while the left edge comes
                    // nearer by as much. At t = 0.5 both edges meet in the middle.
                    const float moved = off * std::cos(angle);
                    p.z = -off * std::sin(angle);
                    (aboutVertical ? p.at.x : p.at.y) = (aboutVertical ? size.width : size.height) / 2 + moved;
                    break;
                }
                case GridEffect::Lens3D:
                    // Inside the lens the picture is magnified towards its rim; outside nothing moves.
                    if (r < o.radius && r > 0) {
                        // The rate falls from 1 near the middle to 0 at the rim, so the lens joins
                        // the still part without a step. With radius 100, a point 50 away moves to
                        // 67.5 and rises by 10. Progress plays no part: the lens holds still.
                        const float rate = 1 - r / o.radius;
                        p.at = o.position + d * (1 + 0.7f * rate);
                        p.z = rate * o.radius * 0.2f;
                    }
                    break;
                case GridEffect::Ripple3D:
                    if (r < o.radius) {
                        // Squaring the rate fades the ripple smoothly: halfway out, a quarter of
                        // the amplitude is left. The test above also keeps a radius of 0 from
                        // being divided by.
                        const float rate = (o.radius - r) / o.radius;
                        p.z = std::sin(phase + r * 0.1f) * o.amplitude * rate * rate;
                    }
                    break;
                case GridEffect::Liquid:
                    // Border points stay put, so the picture keeps its outline; a grid of one cell
                    // has no inner points and does not move.
                    if (!edge) {
                        p.at.x += std::sin(phase + rest.x * 0.01f) * o.amplitude;
                        p.at.y += std::sin(phase + rest.y * 0.01f) * o.amplitude;
                    }
                    break;
                case GridEffect::Twirl: {
                    // Each point turns about the middle, the more the nearer it is, swinging back and forth.
                    const float reach = std::max({size.width, size.height, 1.0f});
                    // Amplitude 40 turns points at the middle by at most 0.4 radians, and by 0.2
                    // at half the reach; from the full reach outwards nothing turns.
                    const float angle = std::sin(t * std::numbers::pi_v<float> * 2 * static_cast<float>(o.twirls)) *
                                        o.amplitude * 0.01f * std::max(0.0f, 1 - r / reach);
                    const float c = std::cos(angle), s = std::sin(angle);
                    p.at = o.position + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
                    break;
                }
            }
            grid.setPoint(i, j, p);
        }
}

}  // namespace nf::engine
