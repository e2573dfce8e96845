#pragma once
// A named picture: a rectangle of an atlas page (or a whole file), with the transparent margins that packing
// trimmed and optional nine-slice insets. The page's pixels are loaded when a frame of it is first drawn.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace nf::engine {

/// Nine-slice insets measured from each edge of the full picture.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
    constexpr bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

/// One picture file shared by the frames packed into it.
struct AtlasPage {
    std::string imagePath;  // as found through the search paths
    TexturePtr texture;     // loaded on first use; the picture cache may let it go while no frame of it is drawn
    /// The picture cache's trim count when a frame of the page was last drawn.
    std::uint64_t lastDrawn = 0;
};

struct SpriteFrame {
    std::string name;
    std::shared_ptr<AtlasPage> page;
    /// Stored rectangle in the page, in pixels, origin at the top left, y down.
    Rect rect;
    /// Where the stored rectangle sits inside the full picture (from its top left, y down).
    Vec2 offset;
    /// The picture's full size in pixels.
    Size originalSize;
    std::optional<Insets> slice;
    /// Where a skeleton's part turns on its bone (a limb's shoulder, a weapon's grip), in picture pixels from the top
    /// left, when the atlas records it.
    std::optional<Vec2> pivot;
    /// Picture pixels per design unit.
    float scale = 1;

    /// The full size in design units.
    Size designSize() const { return {originalSize.width / scale, originalSize.height / scale}; }
    /// The page's texture, loading it on first use; nullptr when the page cannot be read (logged once).
    Texture* texture() const;
};

using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

}  // namespace nf::engine
