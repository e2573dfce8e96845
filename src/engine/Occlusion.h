#pragma once
// What an opaque picture hides. A texture decoded from pixels has its fully opaque runs noted beside it, row by row,
// so that a picture drawn from part of an atlas page (a full-screen backdrop, packed with a transparent margin) is
// known to be opaque although its page is not, and so is the inside of a picture with soft or rounded edges (a
// popup's panel). The renderer's digest pass uses it: a tile that such a picture, or its opaque inside, covers whole
// begins its digest again with it, and a picture that covers the whole frame hides everything drawn before it,
// which the frame loop then does not send.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace nf::engine {

class Renderer;
class Texture;

/// Notes the opaque runs of a texture's pixels (RGBA, first row at the top), as the texture is made.
void noteOpaqueRuns(const Texture& texture, const std::vector<std::uint8_t>& rgba, int width, int height);
/// Forgets them, when the texture's pixels change or it goes.
void forgetOpaqueRuns(const Texture& texture);
/// True when every pixel of the rectangle (in the texture's pixels, rows from the top, the far edges excluded) is
/// fully opaque: the whole texture is, or each of its rows lies in one noted run.
bool isOpaqueIn(const Texture& texture, float x0, float y0, float x1, float y1);

/// Whole texels taken off each side of a rectangle of a texture.
struct TexelInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const TexelInsets&) const = default;
};
/// The opaque inside of a rectangle of the texture (its pixels, rows from the top): insets that leave a rectangle
/// whose texels, and the texels beside them that linear filtering reads as well, are all fully opaque, taking off as
/// little as the picture's edges need; nothing when no such rectangle is left. The same rectangle is answered again
/// from what was found the first time.
std::optional<TexelInsets> opaqueInside(const Texture& texture, float x0, float y0, float x1, float y1);

/// After a digest pass: how many drawings on the frame's own target lie under an opaque picture drawn later that
/// covers the whole frame (a full-screen page's backdrop over the screens below it). Nothing of them shows, and the
/// digests leave them out, so that what moves beneath such a picture changes no digest.
std::size_t coveredDrawings(const Renderer& renderer);
/// In the frame the renderer has just begun, the first n drawings on its own target are not sent: a digest pass of
/// the same frame found them covered. Every frame begins with none hidden.
void hideDrawings(Renderer& renderer, std::size_t n);

}  // namespace nf::engine
