/*
 * Plays the change from one scene to another by holding both and posing them anew on each
 * advance() from a progress that runs from 0 to 1. apply() sets their transforms, visibility and
 * opacity and decides which lies on top; visit() then draws them in that order. What a pose cannot
 * express is drawn in visit() from the stored progress: wipes, strips and tiles through a scissor
 * or stencil, Fade with a coloured quad, Shatter from a picture of the old scene. begin() has to
 * come first, since it supplies the old scene and the size. At progress 1 both scenes are reset
 * and the stack is told once.
 */
#include "engine/Transition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/Assets.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/SceneStack.h"
#include "engine/Texture.h"

namespace nf::engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The skew that gives a flip its sense of turning one way or the other.
constexpr float kFlipSkew = 12;

// Clamping keeps the cast within a byte and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
std::uint8_t alphaOf(float t) { return static_cast<std::uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
float easeInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// Puts a scene's pivot at the given fraction of its size without moving what it shows.
void pivot(Scene& scene, Vec2 anchor) {
    // The position places the anchor, so both must move together: with a width of 480 and an
    // anchor of 0.5, x becomes 240. This holds for a scene standing at the origin, as restore()
    // leaves it; a setPosition() afterwards places the new pivot, not the corner.
    const Size s = scene.getContentSize();
    scene.setAnchorPoint(anchor);
    scene.setPosition(anchor.x * s.width, anchor.y * s.height);
}

// Covers each property that apply() sets. An effect that starts to change another one must have it
// put back here, or the value carries over into later frames and into the scene after the
// transition. Values a scene had set on itself for these are replaced by the defaults.
void reset(Scene& scene) {
    scene.setAnchorPoint({0, 0});
    scene.setPosition(0, 0);
    scene.setScale(1);
    scene.setRotation(0);
    scene.setSkewX(0);
    scene.setSkewY(0);
    scene.setOpacity(255);
    scene.setVisible(true);
}

// The offset that moves a scene by its whole size to one side, with y pointing up: for 480 by 320,
// Left gives {-480, 0} and Up gives {0, 320}.
Vec2 offSide(TransitionSide side, Size s) {
    switch (side) {
        case TransitionSide::Right:
            return {s.width, 0};
        case TransitionSide::Left:
            return {-s.width, 0};
        case TransitionSide::Up:
            return {0, s.height};
        case TransitionSide::Down:
            return {0, -s.height};
    }
    return {};
}
}  // namespace

Transition::Transition(TransitionKind kind, ScenePtr target, TransitionOptions options)
    : kind_(kind), in_(std::move(target)), options_(std::move(options)) {
    if (!in_) throw std::invalid_argument("Transition: no target scene");
    if (in_->isTransition()) throw std::invalid_argument("Transition: a transition cannot lead to a transition");
    setClassName("Transition");
    // A duration of zero is allowed: the first advance() then goes straight to the end.
    if (options_.duration < 0) options_.duration = 0;
    // Split divides the scene by this count, so it must be at least one.
    if (options_.count < 1) options_.count = 1;
    // Tiles switch off in an order of their own, the same every time.
    tileOrder_.resize(kTileColumns * kTileRows);
    // The numbers are a permutation, so each tile has a rank of its own, which tiles() turns into
    // the moment it goes out.
    for (std::size_t i = 0; i < tileOrder_.size(); ++i) tileOrder_[i] = static_cast<int>(i);
    std::shuffle(tileOrder_.begin(), tileOrder_.end(), std::mt19937(kTileSeed));
}

// The leaving scene may be null. The stack is kept as a plain pointer, so it has to live until the
// transition has handed over.
void Transition::begin(SceneStack& stack, ScenePtr leaving) {
    stack_ = &stack;
    out_ = std::move(leaving);
    // A scene that leads to itself would otherwise be stepped twice a frame, and posed as old and
    // new at once.
    if (out_ == in_) out_ = nullptr;
    setContentSize(in_->getContentSize());
    // Poses the scenes at the start, so a frame drawn before the first advance() is already right.
    apply(0);
}

// The target starts running along with the transition, not at its end. The check keeps a scene
// that already runs from being entered twice.
void Transition::onEnter() {
    Scene::onEnter();
    if (!in_->isRunning()) in_->onEnter();
}

void Transition::onExit() {
    Scene::onExit();
    // The old scene runs through the whole transition and is left only here.
    if (out_ && out_->isRunning()) out_->onExit();
    // Left before its end, the transition takes its target down with it.
    if (!finished_ && in_->isRunning()) in_->onExit();
}

void Transition::advance(float dt) {
    NodePtr self = shared();  // handing over drops the stack's hold on this transition
    elapsed_ += dt;
    // Elapsed time as a share of the duration, held at 1 when a frame overshoots: 0.5 s of 2 s
    // gives 0.25.
    const float t = options_.duration > 0 ? static_cast<float>(std::min(1.0, elapsed_ / options_.duration)) : 1.0f;
    step(dt);
    if (out_) out_->step(dt);
    in_->step(dt);
    // Comes after the steps, so that whatever the scenes' own actions did to their position, scale
    // or opacity this frame gives way to the effect.
    apply(t);
    if (t >= 1 && !finished_) {
        // Set before the handover, so that an onExit() during it leaves the target running, and a
        // further advance() does not hand over again.
        finished_ = true;
        // The final pose can leave the old scene hidden, shrunken or moved aside; both scenes go
        // back to neutral before anyone else uses them.
        restore();
        if (stack_) stack_->finishTransition(*this);
    }
}

void Transition::restore() {
    reset(*in_);
    if (out_) reset(*out_);
}

void Transition::visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) {
    // The target lies beneath, the glass over it, and the transition's own children on top.
    if (kind_ == TransitionKind::Shatter) {
        in_->visit(renderer, parentTransform, parentAlpha);
        drawShatter(renderer, parentTransform, parentAlpha);
        Scene::visit(renderer, parentTransform, parentAlpha);
        return;
    }
    // The first is drawn beneath the second. The old scene may be missing in either place, and
    // with it missing on top the target shows whole, without a mask.
    Scene* first = inFront_ ? out_.get() : in_.get();
    Scene* second = inFront_ ? in_.get() : out_.get();
    if (first) first->visit(renderer, parentTransform, parentAlpha);
    if (second) {
        // The mask applies to the upper scene alone; the lower one shows wherever the mask leaves
        // it out.
        if (isMasked(kind_))
            drawMasked(renderer, *second, parentTransform, parentAlpha);
        else
            second->visit(renderer, parentTransform, parentAlpha);
    }
    if (kind_ == TransitionKind::Fade) {
        // Through the colour: it covers more and more of the old scene, then less and less of the new one.
        const float t = progress_;
        // Rises from 0 to 1 at the middle and falls again: 0.25 and 0.75 both give 0.5. The cover
        // is complete at 0.5, just where apply() swaps the visible scene, so the swap is not seen.
        const float cover = t < 0.5f ? t * 2 : 2 - t * 2;
        const Size s = getContentSize();
        const Color4 c{options_.color.r, options_.color.g, options_.color.b, alphaOf(cover * parentAlpha)};
        const Vec2 bl = parentTransform.apply({0, 0}), br = parentTransform.apply({s.width, 0});
        const Vec2 tl = parentTransform.apply({0, s.height}), tr = parentTransform.apply({s.width, s.height});
        const Vertex quad[4] = {
            {bl.x, bl.y, c, 0, 0}, {br.x, br.y, c, 1, 0}, {tl.x, tl.y, c, 0, 1}, {tr.x, tr.y, c, 1, 1}};
        renderer.drawQuad(renderer.whiteTexture(), quad);
    }
    Scene::visit(renderer, parentTransform, parentAlpha);
}

// A kind listed here that has no case of its own in drawMasked() is drawn through tiles().
bool Transition::isMasked(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::Split:
        case TransitionKind::ProgressRadialCW:
        case TransitionKind::ProgressRadialCCW:
        case TransitionKind::ProgressHorizontal:
        case TransitionKind::ProgressVertical:
        case TransitionKind::ProgressInOut:
        case TransitionKind::ProgressOutIn:
        case TransitionKind::FadeTR:
        case TransitionKind::FadeBL:
        case TransitionKind::FadeUp:
        case TransitionKind::FadeDown:
        case TransitionKind::TurnOffTiles:
            return true;
        default:
            return false;
    }
}

// The parts of the old scene still showing, in scene coordinates; the list is empty once progress
// reaches 1.
std::vector<Rect> Transition::tiles() const {
    const Size s = getContentSize();
    const float t = progress_;
    std::vector<Rect> shown;
    const auto keep = [&](float x0, float y0, float w, float h, float threshold) {
        // A tile shrinks about its centre over a short window ending when the wave passes it.
        constexpr float kWindow = 0.25f;
        // The share of its size a tile still has. The windows are squeezed into the whole run, so
        // at 0 all tiles are full and at 1 all are gone. A threshold of 0.5 starts shrinking at
        // 0.375, stands at half size at 0.5 and is gone at 0.625.
        const float left = std::clamp(1 - (t - threshold * (1 - kWindow)) / kWindow, 0.0f, 1.0f);
        if (left <= 0) return;
        const float cw = w * left, ch = h * left;
        shown.push_back({{x0 + (w - cw) / 2, y0 + (h - ch) / 2}, {cw, ch}});
    };
    switch (kind_) {
        case TransitionKind::FadeUp:
        case TransitionKind::FadeDown: {
            const float h = s.height / kTileRows;
            for (int y = 0; y < kTileRows; ++y) {
                // Measured at the middle of the row, counted from the bottom. FadeUp therefore
                // clears the bottom row first, and FadeDown, with the value turned round, the top
                // one.
                const float along = (y + 0.5f) / kTileRows;
                keep(0, y * h, s.width, h, kind_ == TransitionKind::FadeUp ? along : 1 - along);
            }
            break;
        }
        default: {
            const float w = s.width / kTileColumns, h = s.height / kTileRows;
            for (int y = 0; y < kTileRows; ++y)
                for (int x = 0; x < kTileColumns; ++x) {
                    // The average of the tile centre's fractions across and up, so it grows along
                    // the diagonal from bottom left to top right. FadeBL reverses it and starts at
                    // the top right.
                    const float along = ((x + 0.5f) / kTileColumns + (y + 0.5f) / kTileRows) / 2;
                    float threshold = kind_ == TransitionKind::FadeBL ? 1 - along : along;
                    // The shuffled rank replaces the place: rank 0 starts shrinking at once, and
                    // the last rank has a threshold just below 1.
                    if (kind_ == TransitionKind::TurnOffTiles)
                        threshold = static_cast<float>(tileOrder_[static_cast<std::size_t>(y * kTileColumns + x)]) /
                                    (kTileColumns * kTileRows);
                    keep(x * w, y * h, w, h, threshold);
                }
            break;
        }
    }
    return shown;
}

void Transition::drawMasked(Renderer& renderer, Scene& scene, const Affine& parent, float alpha) {
    const Size s = getContentSize();
    const float t = progress_;
    // Turns a scene rectangle into the upright one a scissor needs, from two opposite corners.
    // That is exact for a parent that moves and scales but does not rotate or skew; the minimum
    // and absolute values cover one that mirrors.
    const auto world = [&](Rect r) {
        const Vec2 a = parent.apply(r.origin), b = parent.apply({r.maxX(), r.maxY()});
        return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
    };
    // Clips to the rectangle under the parent's transform, while the scene itself may be drawn
    // with another one; Split relies on that.
    const auto clipped = [&](Rect r, const Affine& transform) {
        renderer.pushScissor(world(r));
        scene.visit(renderer, transform, alpha);
        renderer.popScissor();
    };
    switch (kind_) {
        case TransitionKind::ProgressHorizontal:
            clipped({{0, 0}, {s.width * t, s.height}}, parent);
            return;
        case TransitionKind::ProgressVertical:
            clipped({{0, 0}, {s.width, s.height * t}}, parent);
            return;
        case TransitionKind::ProgressInOut:
        case TransitionKind::ProgressOutIn: {
            // The window's share of the scene, centred. For the target it grows, for the old scene
            // it shrinks: ProgressOutIn at 0.25 has k = 0.75, which for a width of 480 is a window
            // from 60 to 420.
            const float k = kind_ == TransitionKind::ProgressInOut ? t : 1 - t;
            clipped({{s.width * (1 - k) / 2, s.height * (1 - k) / 2}, {s.width * k, s.height * k}}, parent);
            return;
        }
        case TransitionKind::Split: {
            // Strips part alternately: rows to the left and right, columns up and down.
            const int n = options_.count;
            for (int i = 0; i < n; ++i) {
                // Even strips go left or down, odd ones right or up. At 0.25 with a width of 480,
                // rows stand at -120 and +120.
                const float sign = i % 2 == 0 ? -1.0f : 1.0f;
                Rect strip = options_.columns ? Rect{{s.width * i / n, 0}, {s.width / n, s.height}}
                                              : Rect{{0, s.height * i / n}, {s.width, s.height / n}};
                const Vec2 shift = options_.columns ? Vec2{0, sign * s.height * t} : Vec2{sign * s.width * t, 0};
                // The clip and the scene move by the same shift, so each strip keeps its own part
                // of the picture. The scene is drawn once for each strip.
                strip.origin = strip.origin + shift;
                clipped(strip, parent * Affine{1, 0, 0, 1, shift.x, shift.y});
            }
            return;
        }
        case TransitionKind::ProgressRadialCW:
        case TransitionKind::ProgressRadialCCW: {
            // A pie from twelve o'clock, growing clockwise (or the other way) as a stencil mask.
            constexpr int kSegments = 64;
            const Vec2 centre{s.width / 2, s.height / 2};
            // The whole diagonal is twice the distance from the centre to a corner, so the
            // straight edges between rim points stay well outside the scene.
            const float radius = std::hypot(s.width, s.height);
            const float turn = kind_ == TransitionKind::ProgressRadialCW ? -1.0f : 1.0f;
            std::vector<Vertex> fan;
            std::vector<std::uint16_t> indices;
            const Color4 white{255, 255, 255, 255};
            const Vec2 c = parent.apply(centre);
            fan.push_back({c.x, c.y, white, 0, 0});
            // Enough segments that none spans more than a 64th of a turn: 0.3 gives 19.2, rounded
            // up to 20. At least one keeps the division below valid.
            const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * t)));
            for (int i = 0; i <= steps; ++i) {
                // Angles grow anticlockwise from three o'clock, so a quarter turn is twelve
                // o'clock. Clockwise at 0.25 the last point is at angle 0, three o'clock.
                const float a = kPi / 2 + turn * 2 * kPi * t * i / steps;
                const Vec2 p = parent.apply({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
                fan.push_back({p.x, p.y, white, 0, 0});
                // Vertex 0 is the centre, so rim point i is vertex i + 1. A triangle joins the
                // centre to the previous and the current rim point, hence none for the first.
                if (i > 0)
                    indices.insert(indices.end(),
                                   {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
            }
            if (t <= 0) return;
            // What is drawn before beginStencilContent() is the mask, and the scene after it shows
            // only there. endStencil() has to close the pair on this path.
            renderer.beginStencilMask(false, 0);
            renderer.drawTriangles(renderer.whiteTexture(), fan, indices);
            renderer.beginStencilContent();
            scene.visit(renderer, parent, alpha);
            renderer.endStencil();
            return;
        }
        default: {
            const auto shown = tiles();
            // All tiles are gone, so nothing is left of the old scene to draw.
            if (shown.empty()) return;
            const Color4 white{255, 255, 255, 255};
            renderer.beginStencilMask(false, 0);
            for (const Rect& r : shown) {
                const Vec2 bl = parent.apply(r.origin), br = parent.apply({r.maxX(), r.minY()});
                const Vec2 tl = parent.apply({r.minX(), r.maxY()}), tr = parent.apply({r.maxX(), r.maxY()});
                const Vertex quad[4] = {{bl.x, bl.y, white, 0, 0},
                                        {br.x, br.y, white, 1, 0},
                                        {tl.x, tl.y, white, 0, 1},
                                        {tr.x, tr.y, white, 1, 1}};
                renderer.drawQuad(renderer.whiteTexture(), quad);
            }
            renderer.beginStencilContent();
            scene.visit(renderer, parent, alpha);
            renderer.endStencil();
            return;
        }
    }
}

void Transition::drawShatter(Renderer& renderer, const Affine& parent, float alpha) {
    // Without an old scene there is no glass, and the target that visit() has already drawn is all
    // that shows.
    if (!out_) return;
    const Size s = getContentSize();
    const auto& o = options_.shatter;
    // Made on the first draw because it needs the renderer. The old scene goes on being stepped,
    // but its picture stays as it was at this moment.
    if (!glass_) {
        // The old scene as it stood, once, then cut into triangles that fly apart from the middle.
        const int w = std::max(1, static_cast<int>(s.width)), h = std::max(1, static_cast<int>(s.height));
        glass_ = RenderTexture::create(w, h);
        glass_->render(renderer, *out_);
        // The lower bound limits the number of pieces: a side of 8 on 480 by 320 makes 60 * 40
        // cells, or 4800 triangles.
        const float side = std::clamp(o.minGlassSide.value_or(kGlassSide), 8.0f, std::max(s.width, s.height));
        // The fixed seed makes the glass break the same way each time.
        std::mt19937 random(kTileSeed);
        std::uniform_real_distribution<float> jitter(0.6f, 1.4f), spin(-1.0f, 1.0f);
        const Vec2 centre{s.width / 2, s.height / 2};
        const float speed = o.moveSpeed.value_or(s.height);
        const float turn = o.rotateSpeedAngle.value_or(90);
        const float spread = o.circleScale.value_or(1);
        for (float y = 0; y < s.height; y += side)
            for (float x = 0; x < s.width; x += side) {
                // Cells at the right and top edges are cut to the scene: with a side of 100 and a
                // width of 480 the last cell runs from 400 to 480.
                const float x1 = std::min(x + side, s.width), y1 = std::min(y + side, s.height);
                // Each cell is split along the diagonal from its bottom right to its top left
                // corner.
                const std::array<std::array<Vec2, 3>, 2> halves{
                    {{Vec2{x, y}, Vec2{x1, y}, Vec2{x, y1}}, {Vec2{x1, y}, Vec2{x1, y1}, Vec2{x, y1}}}};
                for (const auto& corners : halves) {
                    Shard shard;
                    shard.corners = corners;
                    shard.centre = (corners[0] + corners[1] + corners[2]) * (1.0f / 3);
                    Vec2 away = shard.centre - centre;
                    const float length = away.length();
                    // A piece exactly in the middle has no direction of its own and goes up, which
                    // also avoids dividing by zero.
                    away = length > 0 ? away * (1 / length) : Vec2{0, 1};
                    // Units per second, away from the middle, with half the speed added downwards.
                    // At speed 320, with spread and jitter at 1, a piece straight above the middle
                    // rises at 160 and one straight below falls at 480.
                    shard.velocity = (away * (spread * speed * jitter(random))) + Vec2{0, -speed * 0.5f};
                    // Degrees per second, in either direction, up to the given turning speed.
                    shard.spin = turn * spin(random);
                    shards_.push_back(shard);
                }
            }
    }
    // Painted over the target, which visit() has drawn already; at full alpha it hides the target
    // for as long as the glass is falling.
    if (o.backColor) {
        const Color4 c{o.backColor->r, o.backColor->g, o.backColor->b, alphaOf(alpha)};
        const Vec2 bl = parent.apply({0, 0}), br = parent.apply({s.width, 0});
        const Vec2 tl = parent.apply({0, s.height}), tr = parent.apply({s.width, s.height});
        const Vertex quad[4] = {
            {bl.x, bl.y, c, 0, 0}, {br.x, br.y, c, 1, 0}, {tl.x, tl.y, c, 0, 1}, {tr.x, tr.y, c, 1, 1}};
        renderer.drawQuad(renderer.whiteTexture(), quad);
    }
    // What the breaking glass uncovers: a picture file over the back colour, stretched to the scene.
    auto* assets = Assets::current();
    if (o.backTextureFile && assets) {
        // When the file yields no texture, the back colour or the target stays in view.
        if (const auto back = assets->texture(*o.backTextureFile)) {
            const Color4 c{255, 255, 255, alphaOf(alpha)};
            // The texture coordinate of the scene's upper edge: 0 where the first row is the top
            // one, 1 where GL rendered the picture and the first row is the bottom one.
            const float vTop = back->flippedY() ? 1.0f : 0.0f, vBottom = 1 - vTop;
            const Vec2 bl = parent.apply({0, 0}), br = parent.apply({s.width, 0});
            const Vec2 tl = parent.apply({0, s.height}), tr = parent.apply({s.width, s.height});
            const Vertex quad[4] = {{bl.x, bl.y, c, 0, vBottom},
                                    {br.x, br.y, c, 1, vBottom},
                                    {tl.x, tl.y, c, 0, vTop},
                                    {tr.x, tr.y, c, 1, vTop}};
            renderer.drawQuad(back.get(), quad);
        }
    }
    Texture* texture = glass_->getTexture().get();
    if (!texture) return;
    // A picture laid over the glass (its cracks and shine), stretched over the scene and carried by the pieces.
    SpriteFramePtr front = o.frontTexture && assets ? assets->frame(*o.frontTexture) : nullptr;
    Texture* frontTexture = front ? front->texture() : nullptr;
    // The glass stands whole this long before it falls, at most for the whole duration.
    const double pause = std::min<double>(o.pauseTime.value_or(kGlassPause), options_.duration);
    const float fall = static_cast<float>(std::max(0.0, elapsed_ - pause));
    // The floor avoids dividing by zero when the pause takes up the whole duration.
    const double fallTime = std::max(1e-6, options_.duration - pause);
    // The glass fades as it falls. With a duration of 2 and a pause of 0.5, at 1.25 s it has
    // fallen for 0.75 of 1.5 s and has half its alpha.
    const Color4 c{255, 255, 255, alphaOf(alpha * (1 - static_cast<float>(std::min(1.0, fall / fallTime))))};
    // The picture holds colours premultiplied by their alpha.
    const Color4 premultiplied{c.a, c.a, c.a, c.a};
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    const auto flush = [&] {
        if (!vertices.empty())
            renderer.drawTriangles(texture, vertices, indices, {BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA});
        vertices.clear(), indices.clear();
    };
    // Each piece's corners where they stand now, and where they were in the picture (0..1, y up).
    const auto corners = [&](const Shard& shard, auto&& emit) {
        // Degrees per second times seconds, turned into radians. The minus makes a positive spin
        // clockwise with y pointing up.
        const float r = -shard.spin * fall * kPi / 180;
        const float cr = std::cos(r), sr = std::sin(r);
        // The motion is straight and even, worked out from the start each frame, so the shards
        // themselves are not changed while drawing.
        const Vec2 moved = shard.centre + shard.velocity * fall;
        for (const Vec2& corner : shard.corners) {
            // The piece turns about its own centre, while the picture coordinates come from the
            // unmoved corner, so the image travels with the piece.
            const Vec2 d = corner - shard.centre;
            emit(parent.apply({moved.x + d.x * cr - d.y * sr, moved.y + d.x * sr + d.y * cr}),
                 Vec2{corner.x / s.width, corner.y / s.height});
        }
    };
    for (const Shard& shard : shards_) {
        corners(shard, [&](Vec2 at, Vec2 uv) {
            const float v = texture->flippedY() ? uv.y : 1 - uv.y;
            indices.push_back(static_cast<std::uint16_t>(vertices.size()));
            vertices.push_back({at.x, at.y, premultiplied, uv.x, v});
        });
        // Indices have 16 bits. A piece adds three vertices and the check follows each piece, so a
        // batch ends at 60003 at most, below the limit of 65536.
        if (vertices.size() > 60000) flush();
    }
    // The glass has to be drawn before the second pass, which reuses these lists and must lie on
    // top.
    flush();
    if (!frontTexture || frontTexture->width() == 0 || frontTexture->height() == 0) return;
    const float tw = static_cast<float>(frontTexture->width()), th = static_cast<float>(frontTexture->height());
    const Rect r = front->rect;
    for (const Shard& shard : shards_) {
        corners(shard, [&](Vec2 at, Vec2 uv) {
            // The frame may be a part of a larger texture, so the coordinate goes through its
            // rectangle. With a top of 64, a height of 128 and a texture 256 high, the scene's
            // upper edge gets 0.25 and the lower one 0.75.
            float v = (r.minY() + (1 - uv.y) * r.size.height) / th;
            if (frontTexture->flippedY()) v = 1 - v;
            indices.push_back(static_cast<std::uint16_t>(vertices.size()));
            vertices.push_back({at.x, at.y, c, (r.minX() + uv.x * r.size.width) / tw, v});
        });
        // The same batch limit as for the glass, with the other texture.
        if (vertices.size() > 60000) {
            renderer.drawTriangles(frontTexture, vertices, indices);
            vertices.clear(), indices.clear();
        }
    }
    if (!vertices.empty()) renderer.drawTriangles(frontTexture, vertices, indices);
}

void Transition::apply(float t) {
    // Kept for visit(), which draws the wipes, tiles and the fade's colour from it.
    progress_ = t;
    // Each pose starts from neutral, so it depends on progress alone and nothing adds up from
    // frame to frame.
    restore();
    Scene& in = *in_;
    // Without a scene to leave, the target simply appears as the effect would show it at its end.
    Scene dummy;
    Scene& out = out_ ? *out_ : dummy;
    const Size size = in.getContentSize();
    const TransitionSide side = options_.side;
    // Progress within the current half: 0.25 and 0.75 both give 0.5.
    const float half = t < 0.5f ? t * 2 : (t - 0.5f) * 2;
    const bool firstHalf = t < 0.5f;
    inFront_ = true;

    switch (kind_) {
        case TransitionKind::Fade:
            // Out to the colour, then in from it (the colour is drawn over the scene shown, see visit).
            out.setVisible(firstHalf);
            in.setVisible(!firstHalf);
            break;
        case TransitionKind::FlipX:
        case TransitionKind::FlipY:
        case TransitionKind::FlipAngular:
        case TransitionKind::ZoomFlipX:
        case TransitionKind::ZoomFlipY:
        case TransitionKind::ZoomFlipAngular: {
            const bool vertical = kind_ == TransitionKind::FlipY || kind_ == TransitionKind::ZoomFlipY;
            const bool angular = kind_ == TransitionKind::FlipAngular || kind_ == TransitionKind::ZoomFlipAngular;
            // Relies on the three zooming flips standing next to each other in the enum.
            const bool zoom = kind_ >= TransitionKind::ZoomFlipX && kind_ <= TransitionKind::ZoomFlipAngular;
            const bool forward = side == TransitionSide::Right || side == TransitionSide::Up;
            // The old scene turns edge-on in the first half, the new one turns face-on in the second.
            Scene& shown = firstHalf ? out : in;
            out.setVisible(firstHalf);
            in.setVisible(!firstHalf);
            pivot(shown, {0.5f, 0.5f});
            // The width of a card seen while it turns: 1 at the start, about 0.71 at 0.25, 0
            // edge-on at the middle and 1 again at the end.
            const float face = std::abs(std::cos(kPi * t));
            // Largest when edge-on, and of opposite sign in the two halves, so the new scene leans
            // the other way as it opens.
            const float lean = (forward ? 1 : -1) * (firstHalf ? 1 : -1) * kFlipSkew * (1 - face);
            // Dips to half size at the middle and is back to full size at the end.
            const float zoomScale = zoom ? 1 - 0.5f * std::sin(kPi * t) : 1;
            if (vertical) {
                shown.setScaleX(zoomScale);
                shown.setScaleY(face * zoomScale);
                shown.setSkewX(lean);
            } else {
                shown.setScaleX(face * zoomScale);
                shown.setScaleY(zoomScale);
                shown.setSkewY(lean);
            }
            // The old scene tilts to 45 degrees by the middle, and the new one starts from the
            // same tilt and straightens.
            if (angular) shown.setRotation((forward ? 1 : -1) * 45 * (1 - face));
            break;
        }
        case TransitionKind::PageTurn: {
            // The old page lifts from one edge and turns over to the other; the new one lies beneath.
            inFront_ = false;
            const bool backwards = side == TransitionSide::Right;
            // The pivot is the edge that stays in place while the page narrows to nothing: the
            // left one for Right, the right one for the other sides.
            pivot(out, {backwards ? 0.0f : 1.0f, 0.5f});
            out.setScaleX(1 - t);
            out.setSkewY((backwards ? 1 : -1) * 20 * t);
            out.setVisible(t < 1);
            break;
        }
        case TransitionKind::ShrinkGrow: {
            const float e = easeInOut(t);
            pivot(out, {2.0f / 3, 0.5f});
            pivot(in, {1.0f / 3, 0.5f});
            // The floors keep the scales above zero, where a transform can no longer be inverted.
            // At 0.25 the eased value is 0.125, so the old scene is at 0.875 and the new one at
            // 0.125.
            out.setScale(std::max(0.01f, 1 - e));
            in.setScale(std::max(0.001f, e));
            break;
        }
        case TransitionKind::MoveIn:
            // From a whole scene away to its place: Right with a width of 480 stands at x = 360 at
            // 0.25.
            in.setPosition(offSide(side, size) * (1 - t));
            break;
        case TransitionKind::SlideIn: {
            const Vec2 from = offSide(side, size);
            in.setPosition(from * (1 - t));
            // The old scene moves by the same amount, so the two stay exactly one scene apart,
            // without gap or overlap: at 0.25 they stand at 360 and -120.
            out.setPosition(Vec2{} - from * t);
            break;
        }
        case TransitionKind::Split:
            // The strips are drawn apart in visit.
            inFront_ = false;
            break;
        case TransitionKind::RotoZoom: {
            Scene& shown = firstHalf ? out : in;
            out.setVisible(firstHalf);
            in.setVisible(!firstHalf);
            pivot(shown, {0.5f, 0.5f});
            const float k = firstHalf ? 1 - half : half;
            shown.setScale(std::max(0.001f, k));
            // Two full turns in each half. The old scene goes from 0 to 720 degrees and the new
            // one from -720 to 0, so the spin keeps its sense across the swap.
            shown.setRotation((firstHalf ? 1 : -1) * 720 * (1 - k));
            break;
        }
        case TransitionKind::JumpZoom: {
            // Old: shrinks, then jumps off to the left. New: jumps in from the right, then grows.
            const float q = t * 4;
            pivot(out, {0.5f, 0.5f});
            pivot(in, {0.5f, 0.5f});
            // An arc that is 0 at both ends and 1 in the middle, so a jump peaks at three quarters
            // of the height.
            const auto hop = [](float p) { return 4 * p * (1 - p); };
            out.setScale(q < 1 ? 1 - 0.5f * q : 0.5f);
            const float outJump = std::clamp(q - 1, 0.0f, 1.0f);
            // The position is that of the centre, going from half a width to minus half. At half
            // scale the scene then lies wholly outside the left edge when it is hidden.
            out.setPosition(size.width * (0.5f - outJump), size.height * (0.5f + 0.25f * hop(outJump)));
            out.setVisible(q < 2);
            const float inJump = std::clamp(q - 2, 0.0f, 1.0f);
            in.setScale(q < 3 ? 0.5f : 0.5f + 0.5f * std::clamp(q - 3, 0.0f, 1.0f));
            in.setPosition(size.width * (1.5f - inJump), size.height * (0.5f + 0.25f * hop(inJump)));
            in.setVisible(q >= 2);
            break;
        }
        case TransitionKind::ProgressRadialCW:
        case TransitionKind::ProgressRadialCCW:
        case TransitionKind::ProgressHorizontal:
        case TransitionKind::ProgressVertical:
        case TransitionKind::ProgressInOut:
            // The new scene shows through a growing wipe (visit).
            break;
        case TransitionKind::ProgressOutIn:
        case TransitionKind::FadeTR:
        case TransitionKind::FadeBL:
        case TransitionKind::FadeUp:
        case TransitionKind::FadeDown:
        case TransitionKind::TurnOffTiles:
            // The old scene shows through a shrinking wipe or the tiles still on (visit).
            inFront_ = false;
            break;
        case TransitionKind::CrossFade:
            // Only the target fades. The old scene stays opaque beneath it, so the background does
            // not shine through halfway.
            in.setOpacity(alphaOf(t));
            break;
        case TransitionKind::Shatter:
            // Drawn as pieces of glass from a picture of the old scene (visit); the old scene itself is not shown.
            inFront_ = false;
            break;
    }
}

}  // namespace nf::engine
