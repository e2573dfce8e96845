#include "engine/Transition.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/SceneStack.h"

namespace nf::engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The skew that gives a flip its sense of turning one way or the other.
constexpr float kFlipSkew = 12;
// Tiles and strips change in this many steps.
constexpr int kTileSteps = 12;

std::uint8_t alphaOf(float t) { return static_cast<std::uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f); }
float stepped(float t, int steps) { return std::floor(t * steps) / steps; }
float easeInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// Puts a scene's pivot at the given fraction of its size without moving what it shows.
void pivot(Scene& scene, Vec2 anchor) {
    const Size s = scene.getContentSize();
    scene.setAnchorPoint(anchor);
    scene.setPosition(anchor.x * s.width, anchor.y * s.height);
}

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
    if (options_.duration < 0) options_.duration = 0;
    if (options_.count < 1) options_.count = 1;
}

void Transition::begin(SceneStack& stack, ScenePtr leaving) {
    stack_ = &stack;
    out_ = std::move(leaving);
    if (out_ == in_) out_ = nullptr;
    setContentSize(in_->getContentSize());
    apply(0);
}

void Transition::onEnter() {
    Scene::onEnter();
    if (!in_->isRunning()) in_->onEnter();
}

void Transition::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    // Left before its end, the transition takes its target down with it.
    if (!finished_ && in_->isRunning()) in_->onExit();
}

void Transition::advance(float dt) {
    NodePtr self = shared();  // handing over drops the stack's hold on this transition
    elapsed_ += dt;
    const float t = options_.duration > 0 ? static_cast<float>(std::min(1.0, elapsed_ / options_.duration)) : 1.0f;
    tick(dt);
    if (out_) out_->tick(dt);
    in_->tick(dt);
    apply(t);
    if (t >= 1 && !finished_) {
        finished_ = true;
        restore();
        if (stack_) stack_->finishTransition(*this);
    }
}

void Transition::restore() {
    reset(*in_);
    if (out_) reset(*out_);
}

void Transition::visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) {
    Scene* first = inFront_ ? out_.get() : in_.get();
    Scene* second = inFront_ ? in_.get() : out_.get();
    if (first) first->visit(renderer, parentTransform, parentAlpha);
    if (second) second->visit(renderer, parentTransform, parentAlpha);
    Scene::visit(renderer, parentTransform, parentAlpha);
}

void Transition::apply(float t) {
    progress_ = t;
    restore();
    Scene& in = *in_;
    // Without a scene to leave, the target simply appears as the effect would show it at its end.
    Scene dummy;
    Scene& out = out_ ? *out_ : dummy;
    const Size size = in.getContentSize();
    const TransitionSide side = options_.side;
    const float half = t < 0.5f ? t * 2 : (t - 0.5f) * 2;
    const bool firstHalf = t < 0.5f;
    inFront_ = true;

    switch (kind_) {
        case TransitionKind::Fade:
            // Out to the colour (what is behind both scenes), then in from it.
            out.setVisible(firstHalf);
            in.setVisible(!firstHalf);
            out.setOpacity(alphaOf(1 - half));
            in.setOpacity(alphaOf(half));
            break;
        case TransitionKind::FlipX:
        case TransitionKind::FlipY:
        case TransitionKind::FlipAngular:
        case TransitionKind::ZoomFlipX:
        case TransitionKind::ZoomFlipY:
        case TransitionKind::ZoomFlipAngular: {
            const bool vertical = kind_ == TransitionKind::FlipY || kind_ == TransitionKind::ZoomFlipY;
            const bool angular = kind_ == TransitionKind::FlipAngular || kind_ == TransitionKind::ZoomFlipAngular;
            const bool zoom = kind_ >= TransitionKind::ZoomFlipX && kind_ <= TransitionKind::ZoomFlipAngular;
            const bool forward = side == TransitionSide::Right || side == TransitionSide::Up;
            // The old scene turns edge-on in the first half, the new one turns face-on in the second.
            Scene& shown = firstHalf ? out : in;
            out.setVisible(firstHalf);
            in.setVisible(!firstHalf);
            pivot(shown, {0.5f, 0.5f});
            const float face = std::abs(std::cos(kPi * t));
            const float lean = (forward ? 1 : -1) * (firstHalf ? 1 : -1) * kFlipSkew * (1 - face);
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
            if (angular) shown.setRotation((forward ? 1 : -1) * 45 * (1 - face));
            break;
        }
        case TransitionKind::PageTurn: {
            // The old page lifts from one edge and turns over to the other; the new one lies beneath.
            inFront_ = false;
            const bool backwards = side == TransitionSide::Right;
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
            out.setScale(std::max(0.01f, 1 - e));
            in.setScale(std::max(0.001f, e));
            break;
        }
        case TransitionKind::MoveIn:
            in.setPosition(offSide(side, size) * (1 - t));
            break;
        case TransitionKind::SlideIn: {
            const Vec2 from = offSide(side, size);
            in.setPosition(from * (1 - t));
            out.setPosition(Vec2{} - from * t);
            break;
        }
        case TransitionKind::Split: {
            // The old scene parts in strips along rows or columns, one strip's worth at a time.
            inFront_ = false;
            const float left = 1 - stepped(t, options_.count * 2);
            pivot(out, {0.5f, 0.5f});
            if (options_.columns)
                out.setScaleY(left);
            else
                out.setScaleX(left);
            out.setVisible(t < 1);
            break;
        }
        case TransitionKind::RotoZoom: {
            Scene& shown = firstHalf ? out : in;
            out.setVisible(firstHalf);
            in.setVisible(!firstHalf);
            pivot(shown, {0.5f, 0.5f});
            const float k = firstHalf ? 1 - half : half;
            shown.setScale(std::max(0.001f, k));
            shown.setRotation((firstHalf ? 1 : -1) * 720 * (1 - k));
            break;
        }
        case TransitionKind::JumpZoom: {
            // Old: shrinks, then jumps off to the left. New: jumps in from the right, then grows.
            const float q = t * 4;
            pivot(out, {0.5f, 0.5f});
            pivot(in, {0.5f, 0.5f});
            const auto hop = [](float p) { return 4 * p * (1 - p); };
            out.setScale(q < 1 ? 1 - 0.5f * q : 0.5f);
            const float outJump = std::clamp(q - 1, 0.0f, 1.0f);
            out.setPosition(size.width * (0.5f - outJump), size.height * (0.5f + 0.25f * hop(outJump)));
            out.setVisible(q < 2);
            const float inJump = std::clamp(q - 2, 0.0f, 1.0f);
            in.setScale(q < 3 ? 0.5f : 0.5f + 0.5f * std::clamp(q - 3, 0.0f, 1.0f));
            in.setPosition(size.width * (1.5f - inJump), size.height * (0.5f + 0.25f * hop(inJump)));
            in.setVisible(q >= 2);
            break;
        }
        case TransitionKind::ProgressRadialCW:
        case TransitionKind::ProgressRadialCCW: {
            const float turn = kind_ == TransitionKind::ProgressRadialCW ? 1.0f : -1.0f;
            pivot(in, {0.5f, 0.5f});
            in.setRotation(turn * -90 * (1 - t));
            in.setOpacity(alphaOf(t));
            break;
        }
        case TransitionKind::ProgressHorizontal:
            pivot(in, {0, 0.5f});
            in.setScaleX(std::max(0.001f, t));
            break;
        case TransitionKind::ProgressVertical:
            pivot(in, {0.5f, 0});
            in.setScaleY(std::max(0.001f, t));
            break;
        case TransitionKind::ProgressInOut:
            pivot(in, {0.5f, 0.5f});
            in.setScale(std::max(0.001f, t));
            break;
        case TransitionKind::ProgressOutIn:
            inFront_ = false;
            pivot(out, {0.5f, 0.5f});
            out.setScale(std::max(0.001f, 1 - t));
            out.setVisible(t < 1);
            break;
        case TransitionKind::CrossFade:
            in.setOpacity(alphaOf(t));
            break;
        case TransitionKind::FadeTR:
        case TransitionKind::FadeBL:
        case TransitionKind::FadeUp:
        case TransitionKind::FadeDown: {
            // Tiles or rows go out from one side; what is left gathers on the other.
            inFront_ = false;
            const float left = 1 - stepped(t, kTileSteps);
            switch (kind_) {
                case TransitionKind::FadeTR:
                    pivot(out, {1, 1}), out.setScale(left);
                    break;
                case TransitionKind::FadeBL:
                    pivot(out, {0, 0}), out.setScale(left);
                    break;
                case TransitionKind::FadeUp:
                    pivot(out, {0.5f, 1}), out.setScaleY(left);
                    break;
                default:
                    pivot(out, {0.5f, 0}), out.setScaleY(left);
                    break;
            }
            out.setVisible(t < 1);
            break;
        }
        case TransitionKind::TurnOffTiles:
            inFront_ = false;
            out.setOpacity(alphaOf(1 - stepped(t, kTileSteps)));
            break;
        case TransitionKind::Shatter: {
            // The old scene holds still for the pause, then its pieces fall, turning, and fade.
            inFront_ = false;
            const auto& o = options_.shatter;
            const double pause = std::min<double>(o.pauseTime.value_or(0.2f), options_.duration);
            const double fall = std::max(0.0, elapsed_ - pause);
            const float speed = o.moveSpeed.value_or(size.height);
            pivot(out, {0.5f, 0.5f});
            out.setPosition(size.width / 2, size.height / 2 - static_cast<float>(fall) * speed);
            out.setRotation(static_cast<float>(fall) * o.rotateSpeedAngle.value_or(30));
            const double fallTime = std::max(1e-6, options_.duration - pause);
            out.setOpacity(alphaOf(1 - static_cast<float>(std::min(1.0, fall / fallTime))));
            break;
        }
    }
}

}  // namespace nf::engine
