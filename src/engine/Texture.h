#pragma once
// A picture in video memory. Pixels are decoded at once (so sizes are known without a GL context) and uploaded when
// the texture is first drawn; tests that never draw therefore need no context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nf::engine {

class Texture {
public:
    /// Takes RGBA pixels, first row at the top.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    /// Wraps a texture that already lives in video memory (a render target's); the texture owns it.
    Texture(int width, int height, unsigned glId, bool flippedY, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// True when every pixel is fully opaque (known for decoded pictures; false for render targets).
    bool isOpaque() const { return opaque_; }
    /// True for textures rendered by GL, whose first row is the bottom one.
    bool flippedY() const { return flippedY_; }
    /// Keep the pixels in memory after the upload, to upload them whole again after each change; others drop them
    /// once they are in video memory, and a later change uploads only its rectangle.
    void setKeepPixels(bool keep) { keepPixels_ = keep; }
    /// Linear filtering (default) or nearest.
    void setSmooth(bool smooth);

    /// The GL name, uploading the pixels on first use. Needs a current context.
    unsigned glId();
    /// Replaces a rectangle of the pixels (rows from the top); for glyph atlases that grow as text is drawn. Once the
    /// texture is in video memory only the rectangle is held until the next upload.
    void update(int x, int y, int w, int h, const std::uint8_t* rgba);
    /// Changes with every change of the pixels, and no two textures of the process share one: a frame's digest
    /// counts the picture by it.
    std::uint64_t revision() const { return revision_; }
    /// Notes that the pixels changed in video memory (a render target drawn into).
    void markChanged();
    /// Forgets the GL name without deleting it (after the context it belonged to is gone).
    void abandon() { id_ = 0; }

    /// Number of textures alive in this process (for leak checks and the engine table's texture count).
    static std::size_t liveCount();

private:
    /// A changed rectangle waiting for the upload.
    struct Patch {
        int x, y, w, h;
        std::vector<std::uint8_t> rgba;
    };

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Patch> patches_;
    unsigned id_ = 0;
    bool flippedY_ = false;
    bool smooth_ = true;
    bool dirty_ = true;
    bool keepPixels_ = false;
    /// The whole picture has gone to video memory once.
    bool uploaded_ = false;
    bool opaque_ = false;
    std::uint64_t revision_;
    std::string name_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace nf::engine
