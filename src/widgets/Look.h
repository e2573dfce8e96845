#pragma once
// How widgets draw: each keeps the engine nodes that show it (pictures, text, colour) as its own renderer children,
// beneath its widget children, and refreshes them when a look setting changes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Scale9Sprite.h"
#include "widgets/QKWidget.h"

namespace nf::engine {
class ProgressTimer;
}  // namespace nf::engine

namespace nf::look {

/// Renderers draw before every widget child.
inline constexpr int kBackZ = -1000000;

/// Shows a picture filling `size` from the widget's origin (nine-sliced when asked), creating the sprite on first
/// use; an empty path hides it. Cap insets are the stretchable centre, as layouts give them.
void picture(QKWidget& owner, std::shared_ptr<engine::Scale9Sprite>& slot, std::string_view path, Size size,
             bool scale9, Rect capInsets, int z = kBackZ);

/// The widget's shader (grey, highlight), blend and flips on one of its sprites.
void shade(engine::Sprite& sprite, const QKWidget& owner);

/// A progress node showing `path` scaled to `size`, created on first use; an empty path hides it.
void progress(QKWidget& owner, std::shared_ptr<engine::ProgressTimer>& slot, const std::string& path, Size size, int z);

/// Where a straight bar grows from and in which directions.
void barDirection(engine::ProgressTimer& timer, LoadingBarDirection direction);

inline engine::Color4 withAlpha(Color3 c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

}  // namespace nf::look
