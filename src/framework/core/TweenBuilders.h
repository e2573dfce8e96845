#pragma once
// The builders behind the tween manager: one per property group, each reading its fields from a step and making
// the engine actions for them, every one lasting the step's duration. Targets of "to" changes that depend on the
// node (a missing coordinate, a share of the parent's size) are read when the step is built. A missing component of
// a relative change is no change: 0 for moves, skews and sizes, a factor of 1 for scales.
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "framework/core/Tween.h"

namespace nf {

using TweenActions = std::vector<engine::FiniteActionPtr>;

TweenActions getPosAction(engine::Node* node, TweenStep& step);
TweenActions getScaleAction(engine::Node* node, TweenStep& step);
TweenActions getRotateAction(engine::Node* node, TweenStep& step);
TweenActions getJumpAction(engine::Node* node, TweenStep& step);
TweenActions getProgressAction(engine::Node* node, TweenStep& step);
TweenActions getSizeAction(engine::Node* node, TweenStep& step);
TweenActions getEffectAction(engine::Node* node, TweenStep& step);
TweenActions getAlphaAction(engine::Node* node, TweenStep& step);
TweenActions getBezierAction(engine::Node* node, TweenStep& step);
TweenActions getColorAction(engine::Node* node, TweenStep& step);
TweenActions getSkewAction(engine::Node* node, TweenStep& step);
TweenActions getBlinkAction(engine::Node* node, TweenStep& step);

/// Every group's actions in the manager's order: position, scale, rotate, jump, progress, size, effect, alpha, bezier,
/// colour, skew, blink.
TweenActions buildStepActions(engine::Node* node, TweenStep& step);

/// Wraps an action in the curve the ease names, writing the default rate in when it has none; nothing when the
/// name is none of the eighteen.
engine::FiniteActionPtr generatEase(TweenEase& ease, engine::FiniteActionPtr action);

/// The channels of a 0xRRGGBB number; a negative number gives negative channels.
struct ColorChannels {
    int r, g, b;
};
ColorChannels colorChannels(double value);

}  // namespace nf
