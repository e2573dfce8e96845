#pragma once
// Drawing the window in part. Where the window's back buffer still holds the frame shown before, the frame loop draws
// a new frame onto it only where the frame changed, box by box, with nothing in between; and it can read back what
// the window holds.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Renderer.h"

namespace nf::engine {

/// The next frame that the renderer begins drawing on the window is drawn only inside this box (framebuffer pixels
/// from the bottom left): nothing outside it is cleared or drawn, and it keeps the pixels it had. It holds for that
/// one frame.
void clipNextFrame(Renderer& renderer, int x, int y, int width, int height);
/// The next frame that the renderer begins (on the window, or into a picture: in place of that frame's own clip) is
/// drawn only inside these boxes, which must not overlap, and in one walk: the renderer keeps what the walk gives it
/// and, as the frame ends, clears the boxes and sends each batch once, with a draw call for every box that it reaches.
/// Nothing outside the boxes is cleared or drawn. One box is the clip above.
void clipNextFrame(Renderer& renderer, std::span<const Renderer::PixelBox> boxes);
/// After a digest pass: whether its frame can be drawn so (it draws on its own target alone, with no masks and no
/// clearing or reading back of its own).
bool drawsInOneWalk(const Renderer& renderer);
/// After a frame begun over several boxes has ended: whether it was drawn. When its walk did what cannot be kept (as
/// above, or a picture or program changed after triangles that use it), nothing of it was drawn, and it is to be
/// drawn box by box.
bool framePartsDrawn(const Renderer& renderer);
/// The window's framebuffer, RGBA rows from the top; called outside a frame.
std::vector<std::uint8_t> readWindowPixels(Renderer& renderer, int width, int height);

}  // namespace nf::engine
