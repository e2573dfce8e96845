#pragma once
// Drawing the window in part. Where the window's back buffer still holds the frame shown before, the frame loop draws
// a new frame onto it only where the frame changed, box by box, with nothing in between; and it can read back what
// the window holds.
#include <cstdint>
#include <vector>

namespace nf::engine {

class Renderer;

/// The next frame that the renderer begins drawing on the window is drawn only inside this box (framebuffer pixels
/// from the bottom left): nothing outside it is cleared or drawn, and it keeps the pixels it had. It holds for that
/// one frame.
void clipNextFrame(Renderer& renderer, int x, int y, int width, int height);
/// The window's framebuffer, RGBA rows from the top; called outside a frame.
std::vector<std::uint8_t> readWindowPixels(Renderer& renderer, int width, int height);

}  // namespace nf::engine
