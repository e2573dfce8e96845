/*
 * Turns an action's progress t into values set on a node. For position, scale, angle, skew, size
 * and colour, start records what the node holds, and update computes the new value from that
 * record rather than adding a step per frame, so start has to run first. The position actions also
 * remember their last written place, which lets several of them share one node. Subclasses call
 * the base start before working out their own end value or difference. Follow stands apart: it
 * ignores time and places the node afresh on each step.
 */
#include "engine/ActionProperty.h"

#include <algorithm>
#include <cmath>

#include "engine/Lerp.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace nf::engine {
namespace {
// Rounds before clamping, so an eased progress past 1 cannot wrap round: 260.4 becomes 255, not 4.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
float cubic(float a, float b, float c, float d, float t) {
    if (t == 1) return d;  // exact at the end, whatever the rounding
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
// Moves keep track of where they put the node, so that other moves running at the same time add to theirs.
Vec2 carried(Node& node, Vec2& from, Vec2 previous) {
    // Whatever moved the node since the last update shifts the starting point. If this action left
    // x at 10 and another made it 13, from grows by 3 and the next place includes it.
    from = from + (node.getPosition() - previous);
    return from;
}
}  // namespace

void MoveBy::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = previous_ = target.getPosition();
}

void MoveBy::update(float t) {
    const Vec2 next = carried(*target_, from_, previous_) + delta_ * t;
    target_->setPosition(next);
    // Has to be exactly what was just set, or the next update would take this action's own
    // movement for someone else's.
    previous_ = next;
}

FiniteActionPtr MoveBy::reverse() const { return std::make_shared<MoveBy>(getDuration(), Vec2{} - delta_); }

void MoveTo::start(Node& target) {
    MoveBy::start(target);
    // Worked out on each start, so a repeated move heads for the same place from wherever the node
    // then stands.
    delta_ = to_ - target.getPosition();
}

void JumpBy::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = previous_ = target.getPosition();
}

void JumpBy::update(float t) {
    // Progress within the current hop. With 2 jumps, t = 0.25 gives 0.5 and the lift is 4 * 0.5 *
    // 0.5 = 1 times the height; at t = 1 it is 0, so the node lands on the line.
    const float frac = std::fmod(t * jumps_, 1.0f);
    const float lift = height_ * 4 * frac * (1 - frac);
    const Vec2 next = carried(*target_, from_, previous_) + Vec2{delta_.x * t, delta_.y * t + lift};
    target_->setPosition(next);
    previous_ = next;
}

FiniteActionPtr JumpBy::reverse() const {
    return std::make_shared<JumpBy>(getDuration(), Vec2{} - delta_, height_, jumps_);
}

void JumpTo::start(Node& target) {
    JumpBy::start(target);
    delta_ = to_ - target.getPosition();
}

void BezierBy::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = previous_ = target.getPosition();
}

void BezierBy::update(float t) {
    const Vec2 offset{cubic(0, config_.control1.x, config_.control2.x, config_.end.x, t),
                      cubic(0, config_.control1.y, config_.control2.y, config_.end.y, t)};
    const Vec2 next = carried(*target_, from_, previous_) + offset;
    target_->setPosition(next);
    previous_ = next;
}

FiniteActionPtr BezierBy::reverse() const {
    // The same curve walked backwards, relative to where the forward one ends.
    const Vec2 zero{};
    // The control points swap places. With control1 (2, 5), control2 (8, 5) and end (10, 0), the
    // way back has (-2, 5), (-8, 5) and (-10, 0).
    const BezierConfig back{config_.control2 - config_.end, config_.control1 - config_.end, zero - config_.end};
    return std::make_shared<BezierBy>(getDuration(), back);
}

void BezierTo::start(Node& target) {
    BezierBy::start(target);
    const Vec2 p = target.getPosition();
    // Taken from the untouched absolute points, so starting again from another position still ends
    // at the same spot.
    config_ = {absolute_.control1 - p, absolute_.control2 - p, absolute_.end - p};
}

void ScaleTo::start(Node& target) {
    FiniteTimeAction::start(target);
    fromX_ = target.getScaleX();
    fromY_ = target.getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

void ScaleBy::start(Node& target) {
    ScaleTo::start(target);
    // Replaces the bare factor the constructor stored here; byX_ keeps the factor for the next
    // start and for reverse.
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

FiniteActionPtr ScaleBy::reverse() const {
    // A factor of zero has no inverse, so zero is passed on instead of dividing by it.
    return std::make_shared<ScaleBy>(getDuration(), byX_ != 0 ? 1 / byX_ : 0, byY_ != 0 ? 1 / byY_ : 0);
}

namespace {
// Signed turn of at most half a circle. From 350 to 10 the difference is -340, which becomes +20;
// a difference of exactly 180 keeps its sign.
float shortWay(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}
}  // namespace

void RotateTo::start(Node& target) {
    FiniteTimeAction::start(target);
    // Whole turns are dropped, which looks the same on screen: a node at 730 carries on from 10.
    fromX_ = std::fmod(target.getRotationX(), 360.0f);
    fromY_ = std::fmod(target.getRotationY(), 360.0f);
    deltaX_ = shortWay(fromX_, toX_);
    deltaY_ = shortWay(fromY_, toY_);
}

void RotateTo::update(float t) {
    // With a single angle both axes were given the same target, and the X values alone drive the
    // rotation.
    if (!separate_) return target_->setRotation(fromX_ + deltaX_ * t);
    target_->setRotationX(fromX_ + deltaX_ * t);
    target_->setRotationY(fromY_ + deltaY_ * t);
}

void RotateBy::start(Node& target) {
    FiniteTimeAction::start(target);
    fromX_ = target.getRotationX();
    fromY_ = target.getRotationY();
}

void RotateBy::update(float t) {
    // The amount is not reduced to a half turn as in RotateTo, so 720 spins the node round twice.
    if (!separate_) return target_->setRotation(fromX_ + deltaX_ * t);
    target_->setRotationX(fromX_ + deltaX_ * t);
    target_->setRotationY(fromY_ + deltaY_ * t);
}

void SkewTo::start(Node& target) {
    FiniteTimeAction::start(target);
    fromX_ = target.getSkewX();
    fromY_ = target.getSkewY();
}

void SkewTo::update(float t) {
    target_->setSkewX(lerp(fromX_, toX_, t));
    target_->setSkewY(lerp(fromY_, toY_, t));
}

void SkewBy::start(Node& target) {
    SkewTo::start(target);
    // Needs fromX_, which the base start has just read.
    toX_ = fromX_ + byX_;
    toY_ = fromY_ + byY_;
}

void ResizeTo::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = target.getContentSize();
}

void ResizeTo::update(float t) {
    target_->setContentSize({lerp(from_.width, to_.width, t), lerp(from_.height, to_.height, t)});
}

void FadeTo::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = target.getOpacity();
}

// from_ is the opacity at the start, so a fade begun halfway through another continues without a
// jump.
void FadeTo::update(float t) { target_->setOpacity(toByte(lerp(from_, to_, t))); }

void TintTo::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = target.getColor();
}

void TintTo::update(float t) {
    target_->setColor(
        {toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)), toByte(lerp(from_.b, to_.b, t))});
}

void TintBy::start(Node& target) {
    FiniteTimeAction::start(target);
    from_ = target.getColor();
}

void TintBy::update(float t) {
    // Clamped anew from the starting colour each time: 200 with a delta of 100 stays at 255 once t
    // passes 0.55.
    target_->setColor(
        {toByte(from_.r + delta_[0] * t), toByte(from_.g + delta_[1] * t), toByte(from_.b + delta_[2] * t)});
}

void ProgressFromTo::start(Node& target) {
    FiniteTimeAction::start(target);
    // Null when the node is not a ProgressTimer; update then does nothing.
    timer_ = dynamic_cast<ProgressTimer*>(&target);
}

void ProgressFromTo::update(float t) {
    if (timer_) timer_->setPercentage(lerp(from_, to_, t));
}

void ProgressTo::start(Node& target) {
    ProgressFromTo::start(target);
    // Overwrites the 0 given by the constructor, and has to follow the base start, which finds the
    // timer.
    if (timer_) from_ = timer_->getPercentage();
}

void Follow::step(float) {
    const auto followed = followed_.lock();
    if (!followed || !target_) return;
    // Where the followed node is in this node's parent's space, if this node stood at the origin.
    const Vec2 at = followed->getPosition();
    const Vec2 scale{target_->getScaleX(), target_->getScaleY()};
    // With a view 800 wide, scale 1 and the followed node at x = 1000, the node goes to 400 - 1000
    // = -600.
    Vec2 place{view_.width / 2 - at.x * scale.x, view_.height / 2 - at.y * scale.y};
    if (boundary_) {
        // Keep the boundary covering the view: the node may not move further than its edges allow.
        const float minX = view_.width - boundary_->maxX() * scale.x, maxX = -boundary_->minX() * scale.x;
        const float minY = view_.height - boundary_->maxY() * scale.y, maxY = -boundary_->minY() * scale.y;
        // A boundary narrower than the view makes minX exceed maxX, which std::clamp does not
        // allow, so it is centred: 0 to 600 in a view of 800 gives 200 and 0, hence 100.
        place.x = minX > maxX ? (minX + maxX) / 2 : std::clamp(place.x, minX, maxX);
        place.y = minY > maxY ? (minY + maxY) / 2 : std::clamp(place.y, minY, maxY);
    }
    target_->setPosition(place);
}

}  // namespace nf::engine
