#pragma once
// The batching OpenGL ES 2 renderer. Nodes hand it textured triangles already in world (design) coordinates;
// consecutive triangles that share texture, shader and blend mode go out in one draw call, so a thousand sprites of
// one atlas cost one call. Clipping (scissor rectangles and stencil masks) and render targets nest as stacks.
// Every frame also sums up what it draws in a digest; a frame may be walked for its digest alone, sending nothing to
// GL, so that the frame loop can leave out a frame that would only draw again the picture already shown.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace nf::engine {

class Texture;
class ShaderCache;
class ShaderProgram;
class RenderTexture;

/// One vertex: world position, colour (straight alpha), texture coordinates.
struct Vertex {
    float x = 0, y = 0;
    Color4 color;
    float u = 0, v = 0;
};

/// Blend factors as GL numbers, kept here so that callers need no GL header.
struct BlendFunc {
    unsigned src = 0x0302;  // GL_SRC_ALPHA
    unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr unsigned ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301, SRC_ALPHA = 0x0302,
                              ONE_MINUS_SRC_ALPHA = 0x0303, DST_ALPHA = 0x0304, ONE_MINUS_DST_ALPHA = 0x0305,
                              DST_COLOR = 0x0306, ONE_MINUS_DST_COLOR = 0x0307;
    static constexpr BlendFunc normal() { return {}; }
    static constexpr BlendFunc additive() { return {SRC_ALPHA, ONE}; }
    static constexpr BlendFunc multiply() { return {DST_COLOR, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc screen() { return {ONE, ONE_MINUS_SRC_COLOR}; }
    static constexpr BlendFunc opaque() { return {ONE, ZERO}; }
};

class Renderer {
public:
    /// Needs a current GL ES 2 context; throws std::runtime_error when the built-in shaders do not compile.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// How a frame goes: drawn, or only summed up in its digest (nothing reaches GL and no draw call is counted).
    enum class Pass { Draw, Digest };
    /// A rectangle of framebuffer pixels, from the bottom left.
    struct PixelBox {
        int x = 0, y = 0, width = 0, height = 0;
        constexpr bool operator==(const PixelBox&) const = default;
    };
    /// Starts drawing to the default framebuffer: the design area (0, 0)-(design) maps onto the viewport, given in
    /// framebuffer pixels from the bottom left. The rest of the framebuffer is cleared to the letterbox colour.
    void beginFrame(Size design, Rect viewport, Size framebuffer, Color4 clear = {0, 0, 0, 255},
                    Pass pass = Pass::Draw);
    /// The same frame drawn into a picture of the framebuffer's size instead, and only inside clip: what lies outside
    /// it keeps the pixels it had (the frame loop keeps such a picture of the screen, and draws again only where the
    /// frame changed).
    void beginFrameInto(RenderTexture& picture, Size design, Rect viewport, Color4 clear, const PixelBox& clip);
    /// Sends what is batched; a digest pass ends here, and what follows is drawn again.
    void endFrame();
    /// The digest of what the frame has drawn so far: every triangle with its texture, program and blending, in
    /// order, the clipping and targets, and the frame's area. Two frames of one digest put the same picture on
    /// screen (a texture's pixels and a program's uniforms count by their revisions).
    std::uint64_t frameDigest() const { return digest_; }
    /// The framebuffer in tiles of kTile pixels, rows from the bottom. After a digest pass each tile has the digest
    /// of what was drawn over it on the frame's own target; the layout digest holds the rest (the frame's area,
    /// clearing, stencil masks, other targets and all drawn into them). Two frames of one layout digest differ only
    /// in the tiles whose digests differ. Tiles are small, so that what is drawn again around a small effect is little
    /// more than the effect: a software rasteriser's cost follows the pixels drawn.
    static constexpr int kTile = 8;
    const std::vector<std::uint64_t>& tileDigests() const { return tiles_; }
    int tileColumns() const { return tileColumns_; }
    int tileRows() const { return tileRows_; }
    std::uint64_t layoutDigest() const { return structure_; }

    /// Queues two triangles (corners in the order bottom-left, bottom-right, top-left, top-right). A null texture
    /// draws plain colour.
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend = {}, ShaderProgram* shader = nullptr);
    /// Queues indexed triangles; indices count from the first of these vertices.
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                       BlendFunc blend = {}, ShaderProgram* shader = nullptr);
    /// Sends the batch now (before changing GL state by hand).
    void flush();

    // --- clipping -------------------------------------------------------------------------------------------
    /// Restricts drawing to a rectangle in world coordinates, intersected with the current one.
    void pushScissor(const Rect& world);
    void popScissor();
    /// Stencil clipping: what is drawn between beginStencilMask and beginStencilContent marks the mask (pixels with
    /// alpha above the threshold); what is drawn after beginStencilContent shows only inside it (outside when
    /// inverted), until endStencil. Masks nest up to eight deep.
    void beginStencilMask(bool inverted, float alphaThreshold);
    void beginStencilContent();
    void endStencil();
    int stencilDepth() const { return targets_.empty() ? 0 : targets_.back().stencils; }

    // --- render targets -------------------------------------------------------------------------------------
    /// Draws into the target until popTarget; its world area is (0, 0)-(its size).
    void pushTarget(RenderTexture& target);
    void popTarget();
    /// Clears the current target (or the design area of the frame) to a colour.
    void clear(Color4 color);

    // --- state ----------------------------------------------------------------------------------------------
    ShaderCache& shaders() { return *shaders_; }
    /// The default program (position, texture, colour).
    ShaderProgram* defaultShader() const;
    /// A 1x1 white texture, for plain colour that still batches with pictures.
    Texture* whiteTexture() const { return white_.get(); }
    /// Framebuffer pixels per world unit in the current target.
    float pixelScale() const;

    /// Draw calls since the counter was last reset (resetStats), and since the last frame began.
    std::size_t drawCalls() const { return drawCalls_; }
    std::size_t frameDrawCalls() const { return drawCalls_ - frameStart_; }
    /// Of those, the draw calls sent without blending (pictures that hide what lies beneath them).
    std::size_t blendlessDrawCalls() const { return blendlessDrawCalls_; }
    /// Boxes of frames drawn over several boxes that were cleared before their drawings (a box whose first drawing
    /// writes it whole without blending is not).
    std::size_t boxClears() const { return boxClears_; }
    void resetStats() { drawCalls_ = blendlessDrawCalls_ = boxClears_ = 0; }
    /// This thread's processor seconds spent inside the GL driver while it takes batches and changes targets,
    /// counted while timing is on (a software rasteriser does its vertex and triangle set-up there, on the calling
    /// thread, which is no work of ours).
    void setDriverTiming(bool on) { timeDriver_ = on; }
    double driverSeconds() const { return driverSeconds_; }

    /// Reads pixels of the current target, rows from the top, RGBA.
    std::vector<std::uint8_t> readPixels(int x, int y, int w, int h);

private:
    struct Viewport {
        Rect world;   // the world rectangle shown
        Rect pixels;  // where it lands, framebuffer pixels from the bottom left
        Size fbSize;  // framebuffer size
        unsigned fbo = 0;
        std::vector<Rect> scissors;  // world rectangles, each already intersected with the one before
        int stencils = 0;            // masks in force (deeper ones than eight are counted but ignored)
    };
    Viewport& top() { return targets_.back(); }
    void applyTarget();
    void applyScissor();
    void applyStencil();
    void bindBatch(Texture* texture, ShaderProgram* shader, BlendFunc blend);
    void startFrame(Size design, Rect viewport, Size framebuffer, unsigned fbo, Color4 clear, Pass pass,
                    const PixelBox* clip);
    /// Takes a part of the frame's layout into both digests.
    void mixStructure(const void* data, std::size_t bytes);
    template <class T>
    void mixStructure(const T& value) {
        mixStructure(&value, sizeof value);
    }
    /// Takes drawn triangles (their box in world units) into the digests.
    void noteDrawing(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, float minX, float maxX,
                     float minY, float maxY);
    void setProjection(ShaderProgram* shader);
    /// Notes whether a drawing joining the batch shows what lies beneath it, so that a batch of opaque pictures at
    /// full opacity is sent without blending.
    void noteBlending(std::span<const Vertex> vertices);

    std::unique_ptr<ShaderCache> shaders_;
    std::unique_ptr<Texture> white_;
    unsigned vbo_ = 0, ibo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    Texture* batchTexture_ = nullptr;
    ShaderProgram* batchShader_ = nullptr;
    BlendFunc batchBlend_;
    bool batchShowsBeneath_ = false;
    std::size_t drawCalls_ = 0, frameStart_ = 0, blendlessDrawCalls_ = 0, boxClears_ = 0;
    bool timeDriver_ = false;
    double driverSeconds_ = 0;
    class DriverClock;

    std::vector<Viewport> targets_;
    bool drawingMask_ = false;
    float maskThreshold_ = 0;
    std::uint64_t projectionSerial_ = 0;
    std::uint64_t digest_ = 0, structure_ = 0, drawState_ = 0;
    int stencilEpoch_ = 0;
    std::vector<std::uint64_t> tiles_;
    int tileColumns_ = 0, tileRows_ = 0;
    std::optional<PixelBox> frameClip_;
    bool digestOnly_ = false;
    /// Between beginFrame and endFrame.
    bool inFrame_ = false;
};

}  // namespace nf::engine
