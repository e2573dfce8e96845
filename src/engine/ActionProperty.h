#pragma once
// Actions that move a node's properties over time: position (straight, jumping, along a curve), scale, rotation,
// skew, size, opacity and colour, each "to" a value or "by" an amount, and a float of the caller's own. A "to"
// action reads the node's value when it starts; a "by" action can be reversed. Moves add up: a node that is moved
// and made to jump at the same time does both.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace nf::engine {

class ProgressTimer;

class MoveBy : public FiniteTimeAction {
public:
    MoveBy(double duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    void start(Node& target) override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;

protected:
    Vec2 delta_, from_, previous_;
};

class MoveTo final : public MoveBy {
public:
    MoveTo(double duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
    void start(Node& target) override;
    FiniteActionPtr reverse() const override { return nullptr; }

private:
    Vec2 to_;
};

/// Hops along a straight line: `jumps` arcs of the given height.
class JumpBy : public FiniteTimeAction {
public:
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : FiniteTimeAction(duration), delta_(delta), height_(height), jumps_(jumps > 0 ? jumps : 1) {}
    void start(Node& target) override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;

protected:
    Vec2 delta_, from_, previous_;
    float height_;
    int jumps_;
};

class JumpTo final : public JumpBy {
public:
    JumpTo(double duration, Vec2 to, float height, int jumps) : JumpBy(duration, {}, height, jumps), to_(to) {}
    void start(Node& target) override;
    FiniteActionPtr reverse() const override { return nullptr; }

private:
    Vec2 to_;
};

/// A cubic curve: two control points and the end point, relative to the start for BezierBy.
struct BezierConfig {
    Vec2 control1, control2, end;
};

class BezierBy : public FiniteTimeAction {
public:
    BezierBy(double duration, BezierConfig config) : FiniteTimeAction(duration), config_(config) {}
    void start(Node& target) override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;

protected:
    BezierConfig config_;
    Vec2 from_, previous_;
};

class BezierTo final : public BezierBy {
public:
    BezierTo(double duration, BezierConfig absolute) : BezierBy(duration, {}), absolute_(absolute) {}
    void start(Node& target) override;
    FiniteActionPtr reverse() const override { return nullptr; }

private:
    BezierConfig absolute_;
};

/// Scales multiply: ScaleBy(d, 2) doubles the scale the node has when it starts.
class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(double duration, float scale) : ScaleTo(duration, scale, scale) {}
    ScaleTo(double duration, float sx, float sy) : FiniteTimeAction(duration), toX_(sx), toY_(sy) {}
    void start(Node& target) override;
    void update(float t) override;

protected:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class ScaleBy final : public ScaleTo {
public:
    ScaleBy(double duration, float scale) : ScaleBy(duration, scale, scale) {}
    ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    void start(Node& target) override;
    FiniteActionPtr reverse() const override;

private:
    float byX_, byY_;
};

/// Turns to an angle in degrees, clockwise, the short way round; or the X and Y angles each to its own (see
/// Node::setRotationX).
class RotateTo final : public FiniteTimeAction {
public:
    RotateTo(double duration, float degrees) : FiniteTimeAction(duration), toX_(degrees), toY_(degrees) {}
    RotateTo(double duration, float degreesX, float degreesY)
        : FiniteTimeAction(duration), toX_(degreesX), toY_(degreesY), separate_(true) {}
    void start(Node& target) override;
    void update(float t) override;

private:
    float toX_, toY_, fromX_ = 0, fromY_ = 0, deltaX_ = 0, deltaY_ = 0;
    bool separate_ = false;
};

class RotateBy final : public FiniteTimeAction {
public:
    RotateBy(double duration, float degrees) : FiniteTimeAction(duration), deltaX_(degrees), deltaY_(degrees) {}
    RotateBy(double duration, float degreesX, float degreesY)
        : FiniteTimeAction(duration), deltaX_(degreesX), deltaY_(degreesY), separate_(true) {}
    void start(Node& target) override;
    void update(float t) override;
    FiniteActionPtr reverse() const override {
        return separate_ ? std::make_shared<RotateBy>(getDuration(), -deltaX_, -deltaY_)
                         : std::make_shared<RotateBy>(getDuration(), -deltaX_);
    }

private:
    float deltaX_, deltaY_, fromX_ = 0, fromY_ = 0;
    bool separate_ = false;
};

class SkewTo : public FiniteTimeAction {
public:
    SkewTo(double duration, float skewX, float skewY) : FiniteTimeAction(duration), toX_(skewX), toY_(skewY) {}
    void start(Node& target) override;
    void update(float t) override;

protected:
    float toX_, toY_, fromX_ = 0, fromY_ = 0;
};

class SkewBy final : public SkewTo {
public:
    SkewBy(double duration, float dx, float dy) : SkewTo(duration, 0, 0), byX_(dx), byY_(dy) {}
    void start(Node& target) override;
    FiniteActionPtr reverse() const override { return std::make_shared<SkewBy>(getDuration(), -byX_, -byY_); }

private:
    float byX_, byY_;
};

/// Changes the content size (widgets lay themselves out again when it changes).
class ResizeTo final : public FiniteTimeAction {
public:
    ResizeTo(double duration, Size to) : FiniteTimeAction(duration), to_(to) {}
    void start(Node& target) override;
    void update(float t) override;

private:
    Size to_, from_;
};

/// Opacity 0..255.
class FadeTo : public FiniteTimeAction {
public:
    FadeTo(double duration, std::uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}
    void start(Node& target) override;
    void update(float t) override;

protected:
    std::uint8_t to_;
    float from_ = 255;
};

class FadeIn final : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    FiniteActionPtr reverse() const override;
};

class FadeOut final : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    FiniteActionPtr reverse() const override { return std::make_shared<FadeIn>(getDuration()); }
};

inline FiniteActionPtr FadeIn::reverse() const { return std::make_shared<FadeOut>(getDuration()); }

class TintTo final : public FiniteTimeAction {
public:
    TintTo(double duration, Color3 to) : FiniteTimeAction(duration), to_(to) {}
    void start(Node& target) override;
    void update(float t) override;

private:
    Color3 to_, from_;
};

/// Adds to each channel (the result stays within 0..255).
class TintBy final : public FiniteTimeAction {
public:
    TintBy(double duration, int dr, int dg, int db) : FiniteTimeAction(duration), delta_{dr, dg, db} {}
    void start(Node& target) override;
    void update(float t) override;
    FiniteActionPtr reverse() const override {
        return std::make_shared<TintBy>(getDuration(), -delta_[0], -delta_[1], -delta_[2]);
    }

private:
    std::array<int, 3> delta_;
    Color3 from_;
};

/// Moves a progress timer's percentage (0..100): ProgressTo from where it stands, ProgressFromTo from a given value.
class ProgressFromTo : public FiniteTimeAction {
public:
    ProgressFromTo(double duration, float from, float to) : FiniteTimeAction(duration), from_(from), to_(to) {}
    void start(Node& target) override;
    void update(float t) override;
    FiniteActionPtr reverse() const override { return std::make_shared<ProgressFromTo>(getDuration(), to_, from_); }

protected:
    float from_, to_;
    ProgressTimer* timer_ = nullptr;
};

class ProgressTo final : public ProgressFromTo {
public:
    ProgressTo(double duration, float to) : ProgressFromTo(duration, 0, to) {}
    void start(Node& target) override;
    FiniteActionPtr reverse() const override { return nullptr; }
};

/// Keeps the node (anchored at its bottom left) placed so that a child of it stays in the middle of the view, within a
/// boundary of the node's own space when given (a map that follows a walking figure). It ends when the child is gone.
class Follow final : public Action {
public:
    Follow(NodeRef followed, Size view, std::optional<Rect> boundary = std::nullopt)
        : followed_(std::move(followed)), view_(view), boundary_(boundary) {}
    void step(float dt) override;
    bool isDone() const override { return followed_.expired(); }

private:
    NodeRef followed_;
    Size view_;
    std::optional<Rect> boundary_;
};

/// Moves a value of the caller's own from one number to another (a bar's percentage, a counter on a label).
class ActionFloat final : public FiniteTimeAction {
public:
    ActionFloat(double duration, float from, float to, std::function<void(float)> apply)
        : FiniteTimeAction(duration), from_(from), to_(to), apply_(std::move(apply)) {}
    void update(float t) override {
        if (apply_) apply_(from_ + (to_ - from_) * t);
    }
    FiniteActionPtr reverse() const override {
        return std::make_shared<ActionFloat>(getDuration(), to_, from_, apply_);
    }

private:
    float from_, to_;
    std::function<void(float)> apply_;
};

}  // namespace nf::engine
