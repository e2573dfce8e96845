/*
 * Turns the properties of a tween step into engine actions, one builder per family of properties.
 * buildStepActions runs the builders in a fixed order and joins their lists; a builder whose
 * properties are absent adds nothing. Current values of the node are read while building, not when
 * an action starts. The step is passed by reference because defaults and clamped values are
 * written back into it.
 */
#include "framework/core/TweenBuilders.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "engine/Ease.h"
#include "engine/Grid.h"
#include "engine/ProgressTimer.h"
#include "framework/core/Bits.h"
#include "framework/core/TweenActions.h"

namespace nf {
namespace {

using engine::Vec2;

constexpr int kDefaultBlinks = 2;

double durationOf(const TweenStep& step) { return step.duration.value_or(0); }

Vec2 positionOf(const engine::Node* node) { return node ? node->getPosition() : Vec2{}; }

// Nothing without a node or a parent; the callers then fall back to the current value, or to no
// change for relative properties.
std::optional<engine::Size> parentSize(const engine::Node* node) {
    if (!node || !node->getParent()) return std::nullopt;
    return node->getParent()->getContentSize();
}

/// A move wrapped in the step's ease; the move is left out when the ease names no curve.
void addMove(TweenActions& out, TweenStep& step, engine::FiniteActionPtr move) {
    // Only getPosAction passes through here, so an ease has no effect on the step's jumps, curves
    // or other changes.
    if (step.ease) {
        move = generatEase(*step.ease, std::move(move));
        if (!move) return;
    }
    out.push_back(std::move(move));
}

}  // namespace

// Splits 0xRRGGBB into channels and gives each the sign of the whole number: 0x102030 yields 16,
// 32, 48 and its negative yields -16, -32, -48.
ColorChannels colorChannels(double value) {
    const int s = value < 0 ? -1 : 1;
    // The masks need the magnitude; the sign is put back on each channel afterwards.
    const double m = std::abs(value);
    return {static_cast<int>(bit_rshift(bit_and(m, 16711680), 16)) * s,
            static_cast<int>(bit_rshift(bit_and(m, 65280), 8)) * s, static_cast<int>(bit_and(m, 255)) * s};
}

// Returns null for an unknown ease name, and the given action is then dropped with it, so callers
// must test the result.
engine::FiniteActionPtr generatEase(TweenEase& ease, engine::FiniteActionPtr action) {
    const auto type = engine::easeByName(ease.type);
    if (!type) return nullptr;
    // The default is written back only for curves that take a rate; for the others the 0 below is
    // a mere filler.
    if (!ease.rate && engine::easeHasRate(*type)) ease.rate = engine::easeDefaultRate(*type);
    const engine::Ease curve{*type, ease.rate.value_or(0)};
    // The curve is captured by value, so later changes to the step's ease do not reach an action
    // already built.
    return std::make_shared<engine::EaseAction>(std::move(action),
                                                [curve](float t) { return static_cast<float>(curve.apply(t)); });
}

// Each group (x/y, px/py, xBy/yBy, pxBy/pyBy) makes a move of its own, so a step that uses several
// groups yields several moves.
TweenActions getPosAction(engine::Node* node, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    // An absolute move that names one axis uses this for the other, so the node keeps the
    // coordinate it had when the step was built.
    const Vec2 current = positionOf(node);
    const auto parent = parentSize(node);
    if (step.x || step.y) {
        const Vec2 to{static_cast<float>(step.x.value_or(current.x)), static_cast<float>(step.y.value_or(current.y))};
        addMove(out, step, std::make_shared<engine::MoveTo>(d, to));
    }
    if (step.px || step.py) {
        // Starts from the current position and replaces only the axes given. In a parent 800 wide,
        // px of 0.5 moves x to 400 and leaves y; without a parent the move leads to the current
        // position.
        Vec2 to = current;
        if (parent && step.px) to.x = static_cast<float>(parent->width * *step.px);
        if (parent && step.py) to.y = static_cast<float>(parent->height * *step.py);
        addMove(out, step, std::make_shared<engine::MoveTo>(d, to));
    }
    if (step.xBy || step.yBy) {
        const Vec2 by{static_cast<float>(step.xBy.value_or(0)), static_cast<float>(step.yBy.value_or(0))};
        addMove(out, step, std::make_shared<engine::MoveBy>(d, by));
    }
    if (step.pxBy || step.pyBy) {
        // Shares of the parent's size are offsets here, so an axis not given, or a missing parent,
        // adds 0.
        Vec2 by;
        if (parent && step.pxBy) by.x = static_cast<float>(parent->width * *step.pxBy);
        if (parent && step.pyBy) by.y = static_cast<float>(parent->height * *step.pyBy);
        addMove(out, step, std::make_shared<engine::MoveBy>(d, by));
    }
    return out;
}

TweenActions getScaleAction(engine::Node* node, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    // Stands in for the axis a step leaves out: scaleX alone keeps the current scaleY.
    const float sx = node ? node->getScaleX() : 0, sy = node ? node->getScaleY() : 0;
    if (step.scale) out.push_back(std::make_shared<engine::ScaleTo>(d, static_cast<float>(*step.scale)));
    if (step.scaleX || step.scaleY)
        out.push_back(std::make_shared<engine::ScaleTo>(d, static_cast<float>(step.scaleX.value_or(sx)),
                                                        static_cast<float>(step.scaleY.value_or(sy))));
    if (step.scaleBy) out.push_back(std::make_shared<engine::ScaleBy>(d, static_cast<float>(*step.scaleBy)));
    // The missing axis gets 1 because ScaleBy multiplies; 0 would collapse it.
    if (step.scaleXBy || step.scaleYBy)
        out.push_back(std::make_shared<engine::ScaleBy>(d, static_cast<float>(step.scaleXBy.value_or(1)),
                                                        static_cast<float>(step.scaleYBy.value_or(1))));
    return out;
}

// The node is not needed, since no current angle is read, but the parameter stays so that the
// signature matches the other builders.
TweenActions getRotateAction(engine::Node*, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    const auto f = [](double v) { return static_cast<float>(v); };
    if (step.rotate) out.push_back(std::make_shared<engine::RotateTo>(d, f(*step.rotate)));
    // Unlike scaleX and scaleY, the two axes are not merged: a step with both rotateX and rotateY
    // gives two actions, each with 0 for the other axis.
    if (step.rotateX) out.push_back(std::make_shared<engine::RotateTo>(d, f(*step.rotateX), 0.0f));
    if (step.rotateY) out.push_back(std::make_shared<engine::RotateTo>(d, 0.0f, f(*step.rotateY)));
    if (step.rotateBy) out.push_back(std::make_shared<engine::RotateBy>(d, f(*step.rotateBy)));
    if (step.rotateXBy) out.push_back(std::make_shared<engine::RotateBy>(d, f(*step.rotateXBy), 0.0f));
    if (step.rotateYBy) out.push_back(std::make_shared<engine::RotateBy>(d, 0.0f, f(*step.rotateYBy)));
    return out;
}

TweenActions getJumpAction(engine::Node* node, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    const Vec2 current = positionOf(node);
    if (step.jump) {
        const auto& j = *step.jump;
        // A missing coordinate keeps the current one, so a jump without x and y hops in place; for
        // jumpBy below the same effect comes from an offset of 0.
        const Vec2 to{static_cast<float>(j.x.value_or(current.x)), static_cast<float>(j.y.value_or(current.y))};
        out.push_back(std::make_shared<engine::JumpTo>(d, to, static_cast<float>(j.height), j.count));
    }
    if (step.jumpBy) {
        const auto& j = *step.jumpBy;
        const Vec2 by{static_cast<float>(j.x.value_or(0)), static_cast<float>(j.y.value_or(0))};
        out.push_back(std::make_shared<engine::JumpBy>(d, by, static_cast<float>(j.height), j.count));
    }
    return out;
}

TweenActions getProgressAction(engine::Node* node, TweenStep& step) {
    TweenActions out;
    // A null node and a node of another kind both fail the cast, and the step's progress is then
    // ignored.
    auto* bar = dynamic_cast<engine::ProgressTimer*>(node);
    if (!bar || !step.progress) return out;
    const auto& p = *step.progress;
    if (p.to) {
        // Without a start value the display's percentage at building time is used, even if an
        // earlier step changes it before this one runs.
        const auto from = static_cast<float>(p.from.value_or(bar->getPercentage()));
        // The callback holds the display weakly, so the action does not keep it alive and does
        // nothing once it is gone.
        engine::NodeRef weak(bar->shared());
        out.push_back(std::make_shared<engine::ActionFloat>(durationOf(step), from, static_cast<float>(*p.to),
                                                            [weak](float percent) {
                                                                if (auto b = weak.lock<engine::ProgressTimer>())
                                                                    b->setPercentage(percent);
                                                            }));
    }
    // These settings take effect during building, before any action runs, also when the step comes
    // late in the sequence. They apply even without a target percentage.
    if (p.type) bar->setType(*p.type == 1 ? engine::ProgressTimer::Type::Bar : engine::ProgressTimer::Type::Radial);
    if (p.midPoint) bar->setMidpoint(*p.midPoint);
    if (p.rate) bar->setBarChangeRate(*p.rate);
    if (p.reverse) bar->setReverseDirection(*p.reverse);
    return out;
}

// All forms, the relative ones included, become a ResizeTo with a final size worked out from the
// size at building time. Without a node there is no size to start from, so nothing is made.
TweenActions getSizeAction(engine::Node* node, TweenStep& step) {
    TweenActions out;
    if (!node) return out;
    const double d = durationOf(step);
    const engine::Size current = node->getContentSize();
    const auto parent = parentSize(node);
    // Takes both dimensions because ResizeTo needs a full size; callers fill a dimension that is
    // not given with the current one.
    const auto sized = [&](double w, double h) {
        out.push_back(
            std::make_shared<engine::ResizeTo>(d, engine::Size{static_cast<float>(w), static_cast<float>(h)}));
    };
    if (step.width || step.height) sized(step.width.value_or(current.width), step.height.value_or(current.height));
    if (step.pwidth || step.pheight) {
        sized(parent && step.pwidth ? parent->width * *step.pwidth : current.width,
              parent && step.pheight ? parent->height * *step.pheight : current.height);
    }
    if (step.widthBy || step.heightBy)
        sized(current.width + step.widthBy.value_or(0), current.height + step.heightBy.value_or(0));
    if (step.pwidthBy || step.pheightBy) {
        // Adds a share of the parent to the current size: a width of 100 in a parent 800 wide with
        // pwidthBy of 0.25 ends at 300.
        sized(current.width + (parent && step.pwidthBy ? parent->width * *step.pwidthBy : 0),
              current.height + (parent && step.pheightBy ? parent->height * *step.pheightBy : 0));
    }
    return out;
}

TweenActions getAlphaAction(engine::Node*, TweenStep& step) {
    TweenActions out;
    if (!step.alpha) return out;
    // Clamped before the conversion because a value outside 0..255 does not fit the byte. Rounding
    // makes 0.5 an opacity of 128.
    step.alpha = std::clamp(*step.alpha, 0.0, 1.0);
    out.push_back(
        std::make_shared<engine::FadeTo>(durationOf(step), static_cast<std::uint8_t>(std::lround(*step.alpha * 255))));
    return out;
}

TweenActions getBezierAction(engine::Node*, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    if (step.bezier) {
        // The points are handed on in TweenBezier's order, the two control points and then the
        // end, so both types must keep the same order.
        const auto& b = *step.bezier;
        out.push_back(std::make_shared<engine::BezierTo>(d, engine::BezierConfig{b[0], b[1], b[2]}));
    }
    if (step.bezierBy) {
        const auto& b = *step.bezierBy;
        out.push_back(std::make_shared<engine::BezierBy>(d, engine::BezierConfig{b[0], b[1], b[2]}));
    }
    return out;
}

TweenActions getColorAction(engine::Node*, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    if (step.color) {
        const auto c = colorChannels(*step.color);
        // A negative colour has negative channels, which become 0 here instead of wrapping around
        // in the byte.
        const auto channel = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
        out.push_back(std::make_shared<engine::TintTo>(d, engine::Color3{channel(c.r), channel(c.g), channel(c.b)}));
    }
    if (step.colorBy) {
        const auto c = colorChannels(*step.colorBy);
        // The signed channels go in unclamped, as they are differences: a negative value darkens.
        out.push_back(std::make_shared<engine::TintBy>(d, c.r, c.g, c.b));
    }
    return out;
}

TweenActions getSkewAction(engine::Node* node, TweenStep& step) {
    TweenActions out;
    const double d = durationOf(step);
    // Used for the axis left out of skewX/skewY, as in getScaleAction; the relative form below
    // uses 0, which adds nothing.
    const float kx = node ? node->getSkewX() : 0, ky = node ? node->getSkewY() : 0;
    if (step.skew) {
        const auto s = static_cast<float>(*step.skew);
        out.push_back(std::make_shared<engine::SkewTo>(d, s, s));
    }
    if (step.skewX || step.skewY)
        out.push_back(std::make_shared<engine::SkewTo>(d, static_cast<float>(step.skewX.value_or(kx)),
                                                       static_cast<float>(step.skewY.value_or(ky))));
    if (step.skewBy) {
        const auto s = static_cast<float>(*step.skewBy);
        out.push_back(std::make_shared<engine::SkewBy>(d, s, s));
    }
    if (step.skewXBy || step.skewYBy)
        out.push_back(std::make_shared<engine::SkewBy>(d, static_cast<float>(step.skewXBy.value_or(0)),
                                                       static_cast<float>(step.skewYBy.value_or(0))));
    return out;
}

// Looks up the effect by name and copies into the options just the fields that effect reads.
// Defaults go into the step's own description first, so afterwards it shows the values in use;
// fields the effect does not read stay unset.
TweenActions getEffectAction(engine::Node*, TweenStep& step) {
    TweenActions out;
    if (!step.effect) return out;
    TweenEffect& e = *step.effect;
    using engine::GridEffect;
    // Names are compared exactly, including case: "ripple3D" has a capital D while "waves3d" has
    // not.
    static constexpr std::pair<std::string_view, GridEffect> kTypes[] = {
        {"waves", GridEffect::Waves},       {"waves3d", GridEffect::Waves3D}, {"shaky3d", GridEffect::Shaky3D},
        {"flipX3d", GridEffect::FlipX3D},   {"flipY3d", GridEffect::FlipY3D}, {"lens3d", GridEffect::Lens3D},
        {"ripple3D", GridEffect::Ripple3D}, {"liquid", GridEffect::Liquid},   {"twirl", GridEffect::Twirl}};
    const auto found =
        std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return t.first == e.type; });
    if (found == std::end(kTypes)) return out;
    const GridEffect effect = found->second;
    engine::GridEffectOptions o;
    // The three helpers each fill one group of defaults, write it back and copy it into the
    // options, so the cases below can combine them.
    const auto grid = [&] {
        if (!e.size) e.size = std::array<int, 2>{1, 1};
        o.columns = (*e.size)[0], o.rows = (*e.size)[1];
    };
    const auto middle = [&] {
        if (!e.position) e.position = Vec2{0, 0};
        o.position = *e.position;
    };
    // Sets waves and amplitude together, so it suits only effects that read both.
    const auto wavy = [&] {
        if (!e.waves) e.waves = 5;
        if (!e.amplitude) e.amplitude = 40;
        o.waves = *e.waves, o.amplitude = static_cast<float>(*e.amplitude);
    };
    switch (effect) {
        case GridEffect::Waves:
            grid(), wavy();
            o.horizontal = e.isHorizontal, o.vertical = e.isVertical;
            break;
        case GridEffect::Waves3D:
        // Shares the wave settings with Waves, but the horizontal and vertical flags are not
        // passed on.
        case GridEffect::Liquid:
            grid(), wavy();
            break;
        case GridEffect::Shaky3D:
            grid();
            if (!e.range) e.range = 5;
            o.range = *e.range, o.shakeZ = e.shakeZ;
            break;
        case GridEffect::FlipX3D:
        case GridEffect::FlipY3D:
            // The flips take no grid size, so a size in the description is neither used nor given
            // a default.
            o.reverse = e.reverse;
            break;
        case GridEffect::Lens3D:
            grid(), middle();
            if (!e.radius) e.radius = 5;
            o.radius = static_cast<float>(*e.radius);
            break;
        case GridEffect::Ripple3D:
            grid(), middle(), wavy();
            if (!e.radius) e.radius = 5;
            o.radius = static_cast<float>(*e.radius);
            break;
        case GridEffect::Twirl:
            grid(), middle();
            // Twirl reads an amplitude but no wave count; calling wavy here would write an unused
            // count into the description.
            if (!e.twirls) e.twirls = 5;
            if (!e.amplitude) e.amplitude = 40;
            o.twirls = *e.twirls, o.amplitude = static_cast<float>(*e.amplitude);
            break;
    }
    out.push_back(std::make_shared<engine::GridAction>(durationOf(step), effect, o));
    return out;
}

TweenActions getBlinkAction(engine::Node*, TweenStep& step) {
    TweenActions out;
    if (!step.blink) return out;
    // Only a missing count is replaced. A count of 0 or less stays in the description, and Blink
    // itself treats it as 1.
    if (!step.blink->count) step.blink->count = kDefaultBlinks;
    out.push_back(std::make_shared<Blink>(durationOf(step), *step.blink->count));
    return out;
}

// The node may be null: the builders then use zeros for its current values or, for progress and
// size, make nothing. An empty result means that no property of the step led to an action.
TweenActions buildStepActions(engine::Node* node, TweenStep& step) {
    TweenActions all;
    // The list deduces a single function pointer type, so a new builder must have exactly this
    // signature. Its place in the list decides where its actions stand in the result.
    for (auto* builder :
         {getPosAction, getScaleAction, getRotateAction, getJumpAction, getProgressAction, getSizeAction,
          getEffectAction, getAlphaAction, getBezierAction, getColorAction, getSkewAction, getBlinkAction}) {
        auto made = builder(node, step);
        all.insert(all.end(), made.begin(), made.end());
    }
    return all;
}

}  // namespace nf
