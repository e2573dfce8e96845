#pragma once
// An off-screen picture that nodes are drawn into (with its own stencil, so clipping works inside it). As a node it
// shows what was drawn; its pixels can be read back or saved as PNG. Needs a current GL context.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace nf::engine {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    /// Width and height in world units; scale gives framebuffer pixels per unit. Throws when GL refuses the target.
    RenderTexture(int width, int height, float scale = 1);
    ~RenderTexture() override;
    static std::shared_ptr<RenderTexture> create(int width, int height, float scale = 1);

    /// Draws a node tree into the target as it would appear at the world origin (its own transform applies),
    /// first clearing to a colour when given. Sends everything at once.
    void render(Renderer& renderer, Node& node, std::optional<Color4> clear = Color4{0, 0, 0, 0});
    /// Or, by hand: begin, visit nodes, end.
    void begin(Renderer& renderer);
    void end(Renderer& renderer);
    void clear(Renderer& renderer, Color4 color);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float scale() const { return scale_; }
    unsigned framebuffer() const { return fbo_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    /// The sprite that shows the result (a child of this node). Colours drawn into the target come out
    /// premultiplied by their alpha, so it blends from ONE.
    Sprite* getSprite() const { return sprite_.get(); }

    /// RGBA pixels, rows from the top; needs the renderer that drew.
    std::vector<std::uint8_t> readPixels(Renderer& renderer);
    /// One pixel, (x, y) in pixels from the top left.
    Color4 pixelAt(Renderer& renderer, int x, int y);
    bool saveToFile(Renderer& renderer, const std::string& pngPath);
    /// Writes RGBA pixels, rows from the top, as a PNG file; false, with the reason logged, when it cannot.
    static bool savePixels(const std::string& pngPath, int width, int height, std::vector<std::uint8_t> rgba);

private:
    int pixelWidth_, pixelHeight_;
    float scale_;
    unsigned fbo_ = 0, stencil_ = 0;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace nf::engine
