#pragma once
// The batching OpenGL ES 2 renderer. Nodes hand it textured triangles already in world (design) coordinates;
// consecutive triangles that share texture, shader and blend mode go out in one draw call, so a thousand sprites of
// one atlas cost one call. Clipping (scissor rectangles and stencil masks) and render targets nest as stacks.
#include <cstddef>
#include <cstdint>
#include <memory>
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

    /// Starts drawing to the default framebuffer: the design area (0, 0)-(design) maps onto the viewport, given in
    /// framebuffer pixels from the bottom left. The rest of the framebuffer is cleared to the letterbox colour.
    void beginFrame(Size design, Rect viewport, Size framebuffer, Color4 clear = {0, 0, 0, 255});
    /// Sends what is batched.
    void endFrame();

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
    void resetStats() { drawCalls_ = 0; }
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
    void setProjection(ShaderProgram* shader);

    std::unique_ptr<ShaderCache> shaders_;
    std::unique_ptr<Texture> white_;
    unsigned vbo_ = 0, ibo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    Texture* batchTexture_ = nullptr;
    ShaderProgram* batchShader_ = nullptr;
    BlendFunc batchBlend_;
    std::size_t drawCalls_ = 0, frameStart_ = 0;
    bool timeDriver_ = false;
    double driverSeconds_ = 0;
    class DriverClock;

    std::vector<Viewport> targets_;
    bool drawingMask_ = false;
    float maskThreshold_ = 0;
    std::uint64_t projectionSerial_ = 0;
};

}  // namespace nf::engine
