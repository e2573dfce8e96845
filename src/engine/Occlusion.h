#pragma once
// What an opaque picture hides. A texture decoded from pixels has its long fully opaque runs noted beside it, row by
// row, so that a picture drawn from part of an atlas page (a full-screen backdrop, packed with a transparent margin)
// is known to be opaque although its page is not. The renderer's digest pass uses it: a tile that such a picture
// covers whole begins its digest again with it, and a picture that covers the whole frame hides everything drawn
// before it, which the frame loop then does not send.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nf::engine {

class Renderer;
class Texture;

/// Runs shorter than this are not noted: narrower pictures of a page that is not opaque throughout count as not
/// opaque.
inline constexpr int kLongOpaqueRun = 256;

/// Notes the long opaque runs of a texture's pixels (RGBA, first row at the top), as the texture is made.
void noteOpaqueRuns(const Texture& texture, const std::vector<std::uint8_t>& rgba, int width, int height);
/// Forgets them, when the texture's pixels change or it goes.
void forgetOpaqueRuns(const Texture& texture);
/// True when every pixel of the rectangle (in the texture's pixels, rows from the top, the far edges excluded) is
/// fully opaque: the whole texture is, or each of its rows lies in one noted run.
bool isOpaqueIn(const Texture& texture, float x0, float y0, float x1, float y1);

/// After a digest pass: how many drawings on the frame's own target lie under an opaque picture drawn later that
/// covers the whole frame (a full-screen page's backdrop over the screens below it). Nothing of them shows, and the
/// digests leave them out, so that what moves beneath such a picture changes no digest.
std::size_t coveredDrawings(const Renderer& renderer);
/// In the frame the renderer has just begun, the first n drawings on its own target are not sent: a digest pass of
/// the same frame found them covered. Every frame begins with none hidden.
void hideDrawings(Renderer& renderer, std::size_t n);

}  // namespace nf::engine
