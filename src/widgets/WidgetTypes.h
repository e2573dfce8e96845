/*
 * Gives the widget layer a shared vocabulary: scoped enumerations with a fixed underlying type,
 * constants that name their values, and two plain records compared member by member. Apart from
 * the widget kinds, which are plain ints, the constants have their enumeration's own type, so
 * either spelling gives the same value and numbers need an explicit cast. That cast checks no
 * range: a 9 cast to SizeType stays 9 and equals no enumerator. The geometry and colour names are
 * the engine's own types, so values pass between the layers unconverted.
 */
#pragma once
// The constants of the widget layer: size and position types, layouts, alignments, hit types and the small records
// (margins, cap insets) that layouts and the editor pass around. Layout documents store these as numbers, so each
// enumeration keeps the numeric order that the documents use.
#include <cstdint>

#include "engine/Math.h"

namespace nf {

using engine::Color3;
using engine::Color4;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The numbers are written out so that reordering the names cannot change what a stored value
// means. A value-initialised SizeType is 0, Absolute.
enum class SizeType : int { Absolute = 0, Percent = 1, FrameSize = 2, Relative = 3, Adapt = 4, Coords = 5 };
inline constexpr SizeType QK_SIZE_ABSOLUTE = SizeType::Absolute;
inline constexpr SizeType QK_SIZE_PERCENT = SizeType::Percent;
inline constexpr SizeType QK_SIZE_FRAMESIZE = SizeType::FrameSize;
inline constexpr SizeType QK_SIZE_RELATIVE = SizeType::Relative;
inline constexpr SizeType QK_SIZE_ADAPT = SizeType::Adapt;
/// An image sized by explicit coordinates of its texture.
inline constexpr SizeType QK_SIZE_CORRDS = SizeType::Coords;

// Shares 0 and 1 with the first two size types, but is a separate type, so the compiler rejects a
// size type passed where a position type is wanted.
enum class PositionType : int { Absolute = 0, Percent = 1 };
inline constexpr PositionType QK_POSITION_ABSOLUTE = PositionType::Absolute;
inline constexpr PositionType QK_POSITION_PERCENT = PositionType::Percent;

// Vertical and horizontal linear layouts are separate values here, while LayoutParameterKind has a
// single Linear for both.
enum class LayoutType : int { Absolute = 0, LinearVertical = 1, LinearHorizontal = 2, Relative = 3, Grid = 4 };
inline constexpr LayoutType QK_LAYOUT_ABSOLUTE = LayoutType::Absolute;
inline constexpr LayoutType QK_LAYOUT_LINEAR_VERTICAL = LayoutType::LinearVertical;
inline constexpr LayoutType QK_LAYOUT_LINEAR_HORIZONTAL = LayoutType::LinearHorizontal;
inline constexpr LayoutType QK_LAYOUT_RELATIVE = LayoutType::Relative;
inline constexpr LayoutType QK_LAYOUT_GRID = LayoutType::Grid;

enum class BackGroundColorType : int { None = 0, Solid = 1, Gradient = 2 };
inline constexpr BackGroundColorType QK_LAYOUT_COLOR_NONE = BackGroundColorType::None;
inline constexpr BackGroundColorType QK_LAYOUT_COLOR_SOLID = BackGroundColorType::Solid;
inline constexpr BackGroundColorType QK_LAYOUT_COLOR_GRADIENT = BackGroundColorType::Gradient;

// Not interchangeable with LayoutType by number: LinearHorizontal is 2 there, and 2 here is
// Relative; Grid is 4 there and 3 here. Going from a layout to its parameter kind takes a mapping,
// not a cast.
enum class LayoutParameterKind : int { None = 0, Linear = 1, Relative = 2, Grid = 3 };
inline constexpr LayoutParameterKind QK_LAYOUT_PARAMETER_LINEAR = LayoutParameterKind::Linear;
inline constexpr LayoutParameterKind QK_LAYOUT_PARAMETER_RELATIVE = LayoutParameterKind::Relative;
inline constexpr LayoutParameterKind QK_LAYOUT_PARAMETER_GRID = LayoutParameterKind::Grid;

/// Linear gravities; top, bottom and vertical centre are 2, 4 and 5 in the documents.
enum class LinearGravity : int {
    None = 0,
    Left = 1,
    Top = 2,
    Right = 3,
    Bottom = 4,
    // The centres follow the four sides, so the horizontal gravities are 1, 3 and 6. The axis
    // therefore cannot be told by a range test: 3 is horizontal but lies between the vertical 2
    // and 4.
    CenterVertical = 5,
    CenterHorizontal = 6
};
inline constexpr LinearGravity QK_L_GRAVITY_NONE = LinearGravity::None;
inline constexpr LinearGravity QK_L_GRAVITY_LEFT = LinearGravity::Left;
inline constexpr LinearGravity QK_L_GRAVITY_TOP = LinearGravity::Top;
inline constexpr LinearGravity QK_L_GRAVITY_RIGHT = LinearGravity::Right;
inline constexpr LinearGravity QK_L_GRAVITY_BOTTOM = LinearGravity::Bottom;
inline constexpr LinearGravity QK_L_GRAVITY_CENTER_VERTICAL = LinearGravity::CenterVertical;
inline constexpr LinearGravity QK_L_GRAVITY_CENTER_HORIZONTAL = LinearGravity::CenterHorizontal;

/// Relative alignments: 1-9 against the parent, 10-21 against a sibling named by the parameter.
enum class RelativeAlign : int {
    None = 0,
    // From here the values count up by themselves, so a name inserted in the middle would renumber
    // all that follow and change the meaning of stored documents. The parent block goes row by row
    // from the top, 1-3, 4-6 and 7-9; 8 is the middle of the bottom row.
    ParentTopLeft,
    ParentTopCenterHorizontal,
    ParentTopRight,
    ParentLeftCenterVertical,
    CenterInParent,
    ParentRightCenterVertical,
    ParentLeftBottom,
    ParentBottomCenterHorizontal,
    ParentRightBottom,
    // The sibling block starts at 10 and goes in threes: above 10-12, left of 13-15, right of
    // 16-18, below 19-21. A stored 14 is thus LeftOfCenter.
    AboveLeftAlign,
    AboveCenter,
    AboveRightAlign,
    LeftOfTopAlign,
    LeftOfCenter,
    LeftOfBottomAlign,
    RightOfTopAlign,
    RightOfCenter,
    RightOfBottomAlign,
    BelowLeftAlign,
    BelowCenter,
    BelowRightAlign,
};
inline constexpr RelativeAlign QK_R_A_PARENT_TOP_LEFT = RelativeAlign::ParentTopLeft;
inline constexpr RelativeAlign QK_R_A_PARENT_TOP_CENTER_HORIZONTAL = RelativeAlign::ParentTopCenterHorizontal;
inline constexpr RelativeAlign QK_R_A_PARENT_TOP_RIGHT = RelativeAlign::ParentTopRight;
inline constexpr RelativeAlign QK_R_A_PARENT_LEFT_CENTER_VERTICAL = RelativeAlign::ParentLeftCenterVertical;
inline constexpr RelativeAlign QK_R_A_CENTER_IN_PARENT = RelativeAlign::CenterInParent;
inline constexpr RelativeAlign QK_R_A_PARENT_RIGHT_CENTER_VERTICAL = RelativeAlign::ParentRightCenterVertical;
inline constexpr RelativeAlign QK_R_A_PARENT_LEFT_BOTTOM = RelativeAlign::ParentLeftBottom;
inline constexpr RelativeAlign QK_R_A_PARENT_BOTTOM_CENTER_HORIZONTAL = RelativeAlign::ParentBottomCenterHorizontal;
inline constexpr RelativeAlign QK_R_A_PARENT_RIGHT_BOTTOM = RelativeAlign::ParentRightBottom;
// The sibling constants change prefix from QK_R_A_ to QK_R_LOCATION_, which matches the split
// between 9 and 10 in the enumeration.
inline constexpr RelativeAlign QK_R_LOCATION_ABOVE_LEFTALIGN = RelativeAlign::AboveLeftAlign;
inline constexpr RelativeAlign QK_R_LOCATION_ABOVE_CENTER = RelativeAlign::AboveCenter;
inline constexpr RelativeAlign QK_R_LOCATION_ABOVE_RIGHTALIGN = RelativeAlign::AboveRightAlign;
inline constexpr RelativeAlign QK_R_LOCATION_LEFT_OF_TOPALIGN = RelativeAlign::LeftOfTopAlign;
inline constexpr RelativeAlign QK_R_LOCATION_LEFT_OF_CENTER = RelativeAlign::LeftOfCenter;
inline constexpr RelativeAlign QK_R_LOCATION_LEFT_OF_BOTTOMALIGN = RelativeAlign::LeftOfBottomAlign;
inline constexpr RelativeAlign QK_R_LOCATION_RIGHT_OF_TOPALIGN = RelativeAlign::RightOfTopAlign;
inline constexpr RelativeAlign QK_R_LOCATION_RIGHT_OF_CENTER = RelativeAlign::RightOfCenter;
inline constexpr RelativeAlign QK_R_LOCATION_RIGHT_OF_BOTTOMALIGN = RelativeAlign::RightOfBottomAlign;
inline constexpr RelativeAlign QK_R_LOCATION_BELOW_LEFTALIGN = RelativeAlign::BelowLeftAlign;
inline constexpr RelativeAlign QK_R_LOCATION_BELOW_CENTER = RelativeAlign::BelowCenter;
inline constexpr RelativeAlign QK_R_LOCATION_BELOW_RIGHTALIGN = RelativeAlign::BelowRightAlign;

/// How a touch is tested against a widget: its box (default and rectangle use the hit rectangle when one is set).
enum class HitType : int { Default = 0, Rect = 1, Circle = 2 };
inline constexpr HitType QKTYPE_DEFAULT = HitType::Default;
inline constexpr HitType QKTYPE_CCRECT = HitType::Rect;
inline constexpr HitType QKTYPE_CIRCLE = HitType::Circle;

/// Node flags set with setZQFlagEnabled.
enum class NodeFlag : std::uint32_t { PrivateChild = 1u << 0 };
/// A child that belongs to its widget's own drawing: not cloned, not laid out, not found by name.
inline constexpr NodeFlag QKNODE_PRIVATE_CHILD = NodeFlag::PrivateChild;

// Counts on from Left at 0, so the straight directions are 0 to 3 and the circular ones 4 and 5; a
// new direction keeps the stored numbers only if added at the end.
enum class LoadingBarDirection : int { Left = 0, Right, Top, Bottom, CircleLeft, CircleRight };
inline constexpr LoadingBarDirection QKLOADINGBAR_LEFT = LoadingBarDirection::Left;
inline constexpr LoadingBarDirection QKLOADINGBAR_RIGHT = LoadingBarDirection::Right;
inline constexpr LoadingBarDirection QKLOADINGBAR_TOP = LoadingBarDirection::Top;
inline constexpr LoadingBarDirection QKLOADINGBAR_BOTTOM = LoadingBarDirection::Bottom;
inline constexpr LoadingBarDirection QKLOADINGBAR_CIRCLE_LEFT = LoadingBarDirection::CircleLeft;
inline constexpr LoadingBarDirection QKLOADINGBAR_CIRCLE_RIGHT = LoadingBarDirection::CircleRight;

// Both is 3, the bits of Vertical (1) and Horizontal (2) together, but a scoped enumeration has no
// built-in | or &, so testing one axis this way needs casts to int.
enum class ScrollDirection : int { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };
inline constexpr ScrollDirection SCROLLVIEW_DIR_NONE = ScrollDirection::None;
inline constexpr ScrollDirection SCROLLVIEW_DIR_VERTICAL = ScrollDirection::Vertical;
inline constexpr ScrollDirection SCROLLVIEW_DIR_HORIZONTAL = ScrollDirection::Horizontal;
inline constexpr ScrollDirection SCROLLVIEW_DIR_BOTH = ScrollDirection::Both;

enum class TextHAlign : int { Left = 0, Center = 1, Right = 2 };
// Counts from the top down, so 0 is Top and 2 is Bottom, although the layer's y coordinates need
// not run that way.
enum class TextVAlign : int { Top = 0, Center = 1, Bottom = 2 };

// The values are consecutive, not flags: Border is 3, which is also 1 | 2, so combining Shadow and
// Strengthen by their bits would read as Border.
enum class FontEffect : int { None = 0, Shadow = 1, Strengthen = 2, Border = 3 };
inline constexpr FontEffect QK_FONT_SHADOW = FontEffect::Shadow;
inline constexpr FontEffect QK_FONT_STRENGTHEN = FontEffect::Strengthen;
inline constexpr FontEffect QK_FONT_BORDER = FontEffect::Border;

/// Widget kinds as getNodeType reports them.
inline constexpr int QKWIDGET_TYPE_NODE = 0;
inline constexpr int QKWIDGET_TYPE_CONTAINER = 1;

// Member order matters in brace initialisation: QKMargin{10, 20} sets left to 10 and top to 20,
// and leaves right and bottom at 0.
struct QKMargin {
    float left = 0, top = 0, right = 0, bottom = 0;
    // Compares the floats exactly, with no tolerance, so margins that differ by a rounding error
    // are unequal.
    constexpr bool operator==(const QKMargin&) const = default;
};

// The defaults are OpenGL's numbers for ordinary transparency: at a source alpha of 0.25 the
// result is a quarter of the new colour and three quarters of what was there.
struct BlendFunc {
    int src = 0x302;  // source alpha
    int dst = 0x303;  // one minus source alpha
    constexpr bool operator==(const BlendFunc&) const = default;
};

}  // namespace nf
