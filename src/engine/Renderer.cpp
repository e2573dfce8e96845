#include "engine/Renderer.h"
#include "engine/RenderStats.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/EngineLog.h"
#include "engine/FramePart.h"
#include "engine/Occlusion.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderCache.h"
#include "engine/Texture.h"

namespace nf::engine {

namespace {
// Every renderer's vertices sent to GL, for the debugger panel's figures.
std::size_t g_verticesSent = 0;
}  // namespace

std::size_t verticesSent() { return g_verticesSent; }

namespace {

constexpr std::size_t kMaxBatchVertices = 65532;  // indices are 16 bits
constexpr int kMaxStencilDepth = 8;

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

// Folds bytes into a digest, eight at a time, each multiplied in and folded down; the tail is padded with zeros.
std::uint64_t fold(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    const auto take = [&h](std::uint64_t word) {
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    for (; bytes >= 8; p += 8, bytes -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        take(word);
    }
    if (bytes > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        take(word ^ (std::uint64_t(bytes) << 56));
    }
    return h;
}

template <class T>
std::uint64_t foldValue(std::uint64_t h, const T& value) {
    return fold(h, &value, sizeof value);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

namespace {

/// One draw call of a batch: its indices (a range of those sent) and, when it has one, its scissor.
struct BatchDraw {
    std::optional<Renderer::PixelBox> scissor;
    std::size_t first, count;
};

/// A frame drawn over several boxes in one walk. The walk's batches are kept rather than sent; as the frame ends each
/// goes out once, with a draw call for every box that any of its drawings reaches, that box as the scissor. Boxes that
/// do not overlap see, pixel for pixel, what the frame drawn whole puts there: the same triangles of the same batches,
/// in the same order, over the same clearing.
struct KeptFrame {
    /// One drawing of a batch: its pixels (a pixel wider on each side, the far ends excluded), the pixels it fills
    /// whole (an upright rectangle's; none for other shapes) and its indices.
    struct Item {
        int x0, y0, x1, y1;
        int filledX0, filledY0, filledX1, filledY1;
        std::uint32_t first, count;
    };
    struct Batch {
        Texture* texture;
        std::uint64_t textureRevision;
        ShaderProgram* shader;
        std::uint64_t shaderRevision;
        BlendFunc blend;
        bool opaque;
        std::optional<Renderer::PixelBox> scissor;
        std::size_t firstVertex, vertexCount, firstItem, itemCount;
    };

    const Renderer* renderer = nullptr;
    std::vector<Renderer::PixelBox> boxes;  // for the next frame begun (pending), then for the frame being kept
    bool pending = false, keeping = false;
    bool spoilt = false;                 // the walk did what cannot be kept: nothing of it is sent
    bool drawn = false;                  // the frame kept last was sent
    const Renderer* digested = nullptr;  // the renderer of the last digest pass, and whether that frame drew on its
    bool plain = false;                  // own target alone, unmasked, with no clearing or reading of its own
    Color4 clear;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices, sent;
    std::vector<Item> items, open;                  // open: the drawings of the batch being made
    std::uint64_t openTexture = 0, openShader = 0;  // the revisions its picture and program had at its first drawing
    std::vector<Batch> batches;
    std::vector<BatchDraw> draws;

    bool keepsFor(const Renderer* r) const { return keeping && renderer == r; }
};
thread_local KeptFrame keptFrame;

/// What a kept frame cannot keep (another target, a mask, a clearing or reading of its own, a program made or let go):
/// a digest pass notes that its frame cannot be kept; a kept walk is spoilt, and true tells the renderer to send
/// nothing more of it.
bool unkeepable(const Renderer* renderer, bool digestPass) {
    if (keptFrame.keepsFor(renderer)) {
        keptFrame.spoilt = true;
        return true;
    }
    if (digestPass && keptFrame.digested == renderer) keptFrame.plain = false;
    return false;
}

/// Keeps a drawing of the batch being made: its box in world units on a target showing the world rectangle at those
/// pixels, whether it is an upright rectangle filling that box, and its indices in the batch.
void keepDrawing(const Rect& world, const Rect& pixels, float minX, float maxX, float minY, float maxY, bool rectangle,
                 std::size_t first, std::size_t count) {
    const float sx = pixels.size.width / world.size.width, sy = pixels.size.height / world.size.height;
    const float x0 = pixels.origin.x + (minX - world.origin.x) * sx,
                x1 = pixels.origin.x + (maxX - world.origin.x) * sx;
    const float y0 = pixels.origin.y + (minY - world.origin.y) * sy,
                y1 = pixels.origin.y + (maxY - world.origin.y) * sy;
    const auto pixel = [](float at) { return static_cast<int>(std::floor(at)); };
    // A pixel that lies wholly inside the rectangle has its centre inside: one of the two triangles draws it.
    const auto inward = [](float at) { return static_cast<int>(std::ceil(at)); };
    KeptFrame::Item item{pixel(x0) - 1,
                         pixel(y0) - 1,
                         pixel(x1) + 2,
                         pixel(y1) + 2,
                         0,
                         0,
                         0,
                         0,
                         static_cast<std::uint32_t>(first),
                         static_cast<std::uint32_t>(count)};
    if (rectangle)
        item.filledX0 = inward(x0), item.filledY0 = inward(y0), item.filledX1 = pixel(x1), item.filledY1 = pixel(y1);
    keptFrame.open.push_back(item);
}

/// The pixels of a clipping rectangle (world units) on a target showing the world rectangle at those pixels.
Renderer::PixelBox scissorPixels(const Rect& world, const Rect& pixels, const Rect& r) {
    const float sx = pixels.size.width / world.size.width, sy = pixels.size.height / world.size.height;
    const float x0 = pixels.origin.x + (r.minX() - world.origin.x) * sx;
    const float y0 = pixels.origin.y + (r.minY() - world.origin.y) * sy;
    const float x1 = pixels.origin.x + (r.maxX() - world.origin.x) * sx;
    const float y1 = pixels.origin.y + (r.maxY() - world.origin.y) * sy;
    const auto ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0),
            std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
}

bool overlaps(const Renderer::PixelBox& a, const Renderer::PixelBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Renderer::PixelBox meet(const Renderer::PixelBox& a, const Renderer::PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool reaches(const KeptFrame::Item& item, const Renderer::PixelBox& box) {
    return overlaps(box, {item.x0, item.y0, item.x1 - item.x0, item.y1 - item.y0});
}

/// Whether the kept frame's first batch to reach a box writes every pixel of it without reading what is there: it
/// is drawn without blending, its scissor holds the box and one of its drawings fills the box whole. Such a box needs
/// no clearing first.
bool firstDrawingHides(const KeptFrame& k, const Renderer::PixelBox& box) {
    for (const KeptFrame::Batch& b : k.batches) {
        const Renderer::PixelBox region = b.scissor ? meet(box, *b.scissor) : box;
        if (region.width <= 0 || region.height <= 0) continue;
        const std::span<const KeptFrame::Item> items(k.items.data() + b.firstItem, b.itemCount);
        if (std::none_of(items.begin(), items.end(), [&](const auto& item) { return reaches(item, region); })) continue;
        return b.opaque && region == box && std::any_of(items.begin(), items.end(), [&](const auto& item) {
                   return item.filledX0 <= box.x && item.filledY0 <= box.y && item.filledX1 >= box.x + box.width &&
                          item.filledY1 >= box.y + box.height;
               });
    }
    return false;
}

/// Whether triangles drawn at normal blending would show anything of what lies beneath: a vertex below full opacity,
/// or a texel that their texture coordinates may read below it. Linear filtering reads the texels beside the ones a
/// drawing's coordinates span, so the region checked is one texel wider on each side (beyond the texture's edge a
/// read takes the edge's own texels).
bool showsBeneath(const Texture& texture, std::span<const Vertex> vertices) {
    if (std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a != 255; })) return true;
    if (texture.isOpaque()) return false;
    float u0 = vertices[0].u, u1 = u0, v0 = vertices[0].v, v1 = v0;
    for (const Vertex& at : vertices)
        u0 = std::min(u0, at.u), u1 = std::max(u1, at.u), v0 = std::min(v0, at.v), v1 = std::max(v1, at.v);
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    return !isOpaqueIn(texture, std::max(0.0f, u0 * w - 1), std::max(0.0f, v0 * h - 1), std::min(w, u1 * w + 1),
                       std::min(h, v1 * h + 1));
}

/// Pictures that hide what is beneath them need no blending, which saves much of a software rasteriser's work per
/// pixel; nor does blending that only replaces what is beneath.
bool drawsOpaque(BlendFunc blend, bool showsBeneath) {
    return blend == BlendFunc::opaque() || (blend == BlendFunc::normal() && !showsBeneath);
}

/// Sends a batch's triangles to GL with its program (already current and projected), picture and blending.
void sendBatch(unsigned vbo, unsigned ibo, Texture& texture, BlendFunc blend, bool opaque,
               std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
               std::span<const BatchDraw> draws) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.glId());
    // Alpha accumulates as coverage (so pictures drawn into a transparent target keep their own alpha).
    if (blend.src == BlendFunc::SRC_ALPHA)
        glBlendFuncSeparate(blend.src, blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(blend.src, blend.dst);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    if (opaque) glDisable(GL_BLEND);
    for (const BatchDraw& draw : draws) {
        if (draw.scissor) glScissor(draw.scissor->x, draw.scissor->y, draw.scissor->width, draw.scissor->height);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(draw.first * sizeof(std::uint16_t)));
    }
    if (opaque) glEnable(GL_BLEND);
}

}  // namespace

/// Adds the time of one stretch of GL calls to the renderer's driver seconds, when it counts them.
class Renderer::DriverClock {
public:
    explicit DriverClock(Renderer& renderer)
        : renderer_(renderer), start_(renderer.timeDriver_ ? threadSeconds() : 0) {}
    ~DriverClock() {
        if (renderer_.timeDriver_) renderer_.driverSeconds_ += threadSeconds() - start_;
    }
    DriverClock(const DriverClock&) = delete;
    DriverClock& operator=(const DriverClock&) = delete;

private:
    Renderer& renderer_;
    double start_;
};

Renderer::Renderer() : shaders_(std::make_unique<ShaderCache>()) {
    if (!shaders_->defaultProgram() || !shaders_->alphaTestProgram())
        throw std::runtime_error("the built-in shaders do not build (no usable OpenGL ES 2 context?)");
    shaders_->beforeChange = [this] {
        flush();
        if (unkeepable(this, false)) digestOnly_ = true;
    };
    const std::vector<std::uint8_t> white(4, 255);
    white_ = std::make_unique<Texture>(1, 1, white, "white");
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

ShaderProgram* Renderer::defaultShader() const { return shaders_->defaultProgram(); }

namespace {

/// The box that the next frame drawn on the window keeps to, for the renderer that was told.
struct NextClip {
    const Renderer* renderer = nullptr;
    Renderer::PixelBox box;
};
thread_local NextClip nextClip;

/// Reads pixels of the bound framebuffer, rows from the top, RGBA; (x, y) from the top left of one fbHeight high.
std::vector<std::uint8_t> readRows(int x, int y, int w, int h, int fbHeight) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4);
    if (rows.empty()) return rows;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> raw(rows.size());
    glReadPixels(x, fbHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int row = 0; row < h; ++row)
        std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - row) * stride, stride, rows.data() + row * stride);
    return rows;
}

}  // namespace

void clipNextFrame(Renderer& renderer, int x, int y, int width, int height) {
    nextClip = {&renderer, {x, y, width, height}};
}

void clipNextFrame(Renderer& renderer, std::span<const Renderer::PixelBox> boxes) {
    if (boxes.size() == 1) {
        clipNextFrame(renderer, boxes[0].x, boxes[0].y, boxes[0].width, boxes[0].height);
        return;
    }
    keptFrame.renderer = &renderer;
    keptFrame.boxes.assign(boxes.begin(), boxes.end());
    keptFrame.pending = !boxes.empty();
}

bool drawsInOneWalk(const Renderer& renderer) { return keptFrame.digested == &renderer && keptFrame.plain; }

bool framePartsDrawn(const Renderer& renderer) { return keptFrame.renderer == &renderer && keptFrame.drawn; }

std::vector<std::uint8_t> readWindowPixels(Renderer& renderer, int width, int height) {
    renderer.flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return readRows(0, 0, width, height, height);
}

void Renderer::beginFrame(Size design, Rect viewport, Size framebuffer, Color4 clearColor, Pass pass) {
    if (pass == Pass::Draw && keptFrame.pending && keptFrame.renderer == this) {
        if (nextClip.renderer == this) nextClip = {};  // the boxes hold it
        startFrame(design, viewport, framebuffer, 0, clearColor, pass, nullptr);
        return;
    }
    if (pass == Pass::Draw && nextClip.renderer == this) {
        const PixelBox clip = std::exchange(nextClip, {}).box;
        startFrame(design, viewport, framebuffer, 0, clearColor, pass, &clip);
        return;
    }
    startFrame(design, viewport, framebuffer, 0, clearColor, pass, nullptr);
}

namespace {

/// What the digest pass of the frame being walked found hidden, and what its draw passes leave out. A thread walks one
/// frame at a time, so the frame begun last on the thread holds it.
struct FrameCover {
    const Renderer* renderer = nullptr;
    std::uint64_t startDigest = 0, startStructure = 0;  // both digests as the frame began, before anything was drawn
    std::size_t ownDrawings = 0;                        // on the frame's own target so far
    std::size_t covered = 0, hidden = 0;
    std::optional<Rect> solid;  // what the drawing being noted hides: all its box, or its opaque inside
};
thread_local FrameCover frameCover;

}  // namespace

std::size_t coveredDrawings(const Renderer& renderer) {
    return frameCover.renderer == &renderer ? frameCover.covered : 0;
}

void hideDrawings(Renderer& renderer, std::size_t n) {
    if (frameCover.renderer == &renderer) frameCover.hidden = n;
}

void Renderer::beginFrameInto(RenderTexture& picture, Size design, Rect viewport, Color4 clearColor,
                              const PixelBox& clip) {
    const Size size{static_cast<float>(picture.pixelWidth()), static_cast<float>(picture.pixelHeight())};
    startFrame(design, viewport, size, picture.framebuffer(), clearColor, Pass::Draw, &clip);
}

void Renderer::startFrame(Size design, Rect viewport, Size framebuffer, unsigned fbo, Color4 clearColor, Pass pass,
                          const PixelBox* clip) {
    // A frame over several boxes is clipped to the box that holds them all, and kept; its boxes are cleared as it ends.
    PixelBox bound;
    const bool keep = pass == Pass::Draw && keptFrame.pending && keptFrame.renderer == this;
    if (keep) {
        KeptFrame& k = keptFrame;
        k.pending = false, k.keeping = true, k.spoilt = false, k.drawn = false;
        k.clear = clearColor;
        int x1 = 0, y1 = 0;
        bound = k.boxes.front();
        for (const PixelBox& box : k.boxes) {
            x1 = std::max(x1, box.x + box.width), y1 = std::max(y1, box.y + box.height);
            bound.x = std::min(bound.x, box.x), bound.y = std::min(bound.y, box.y);
        }
        bound.width = x1 - bound.x, bound.height = y1 - bound.y;
        clip = &bound;
    }
    if (pass == Pass::Digest) keptFrame.digested = this, keptFrame.plain = true;
    targets_.clear();
    targets_.push_back({{{0, 0}, design}, viewport, framebuffer, fbo, {}, 0});
    frameClip_ = clip ? std::optional<PixelBox>(*clip) : std::nullopt;
    Viewport& v = targets_.back();
    if (clip && v.pixels.size.width > 0 && v.pixels.size.height > 0) {
        // The clip, in the world's units, is the outermost clipping rectangle: nothing is drawn outside it.
        const float wx = v.world.size.width / v.pixels.size.width, wy = v.world.size.height / v.pixels.size.height;
        v.scissors.push_back({{v.world.origin.x + (static_cast<float>(clip->x) - v.pixels.origin.x) * wx,
                               v.world.origin.y + (static_cast<float>(clip->y) - v.pixels.origin.y) * wy},
                              {static_cast<float>(clip->width) * wx, static_cast<float>(clip->height) * wy}});
    }
    digest_ = structure_ = 0;
    stencilEpoch_ = 0;
    drawingMask_ = false;
    mixStructure(design), mixStructure(viewport), mixStructure(framebuffer), mixStructure(clearColor);
    frameCover = {this, digest_, structure_, 0, 0, 0, std::nullopt};
    digestOnly_ = pass == Pass::Digest;
    inFrame_ = true;
    if (digestOnly_) {
        tileColumns_ = (static_cast<int>(framebuffer.width) + kTile - 1) / kTile;
        tileRows_ = (static_cast<int>(framebuffer.height) + kTile - 1) / kTile;
        tiles_.assign(static_cast<std::size_t>(tileColumns_) * tileRows_, 0);
        return;
    }
    frameStart_ = drawCalls_;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, static_cast<GLsizei>(framebuffer.width), static_cast<GLsizei>(framebuffer.height));
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x, clip->y, clip->width, clip->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    // No stencil clear here: each mask clears its own bit when it begins.
    if (!keep) glClear(GL_COLOR_BUFFER_BIT);
    applyTarget();
}

void Renderer::endFrame() {
    flush();
    if (keptFrame.keepsFor(this)) {
        KeptFrame& k = keptFrame;
        k.keeping = false;
        // A picture or a program that changed after the walk had kept triangles that use it would show its new state
        // in them: such a frame is not sent.
        k.drawn =
            !k.spoilt && targets_.size() == 1 && std::all_of(k.batches.begin(), k.batches.end(), [](const auto& b) {
                return b.texture->revision() == b.textureRevision && b.shader->revision() == b.shaderRevision;
            });
        if (k.drawn) {
            DriverClock clock(*this);
            glEnable(GL_SCISSOR_TEST);
            for (const PixelBox& box : k.boxes) {
                if (firstDrawingHides(k, box)) continue;
                glScissor(box.x, box.y, box.width, box.height);
                glClear(GL_COLOR_BUFFER_BIT);
                ++boxClears_;
            }
            for (const KeptFrame::Batch& b : k.batches) {
                k.sent.clear();
                k.draws.clear();
                const std::span<const KeptFrame::Item> items(k.items.data() + b.firstItem, b.itemCount);
                for (const PixelBox& box : k.boxes) {
                    const PixelBox region = b.scissor ? meet(box, *b.scissor) : box;
                    if (region.width <= 0 || region.height <= 0) continue;
                    const std::size_t first = k.sent.size();
                    for (const KeptFrame::Item& item : items)
                        if (reaches(item, region))
                            k.sent.insert(k.sent.end(), k.indices.begin() + item.first,
                                          k.indices.begin() + item.first + item.count);
                    if (k.sent.size() > first) k.draws.push_back({region, first, k.sent.size() - first});
                }
                if (k.draws.empty()) continue;
                glUseProgram(b.shader->id());
                setProjection(b.shader);
                sendBatch(vbo_, ibo_, *b.texture, b.blend, b.opaque,
                          std::span<const Vertex>(k.vertices.data() + b.firstVertex, b.vertexCount), k.sent, k.draws);
                drawCalls_ += k.draws.size();
                if (b.opaque) blendlessDrawCalls_ += k.draws.size();
                g_verticesSent += b.vertexCount;
            }
        }
        k.vertices.clear(), k.indices.clear(), k.items.clear(), k.open.clear(), k.batches.clear();
    }
    digestOnly_ = false;
    inFrame_ = false;
}

void Renderer::mixStructure(const void* data, std::size_t bytes) {
    digest_ = fold(digest_, data, bytes);
    structure_ = fold(structure_, data, bytes);
}

void Renderer::noteDrawing(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, float minX,
                           float maxX, float minY, float maxY) {
    const Viewport& v = targets_.back();
    const Rect& seen = v.scissors.empty() ? v.world : v.scissors.back();
    std::uint64_t h = fold(drawState_, vertices.data(), vertices.size_bytes());
    h = fold(h, indices.data(), indices.size_bytes());
    h = foldValue(h, seen);
    digest_ = foldValue(digest_, h);
    // What is drawn into another target counts for the whole frame; on the frame's own target, for the tiles it
    // covers, so that the frame loop can draw again only where something changed.
    if (targets_.size() != 1) {
        structure_ = foldValue(structure_, h);
        return;
    }
    if (!digestOnly_ || tiles_.empty() || keptFrame.keepsFor(this)) return;
    // A solid drawing hides the tiles it covers whole: their digests begin again with it.
    const std::optional<Rect> solid = std::exchange(frameCover.solid, std::nullopt);
    const float x0 = std::max(minX, seen.minX()), x1 = std::min(maxX, seen.maxX());
    const float y0 = std::max(minY, seen.minY()), y1 = std::min(maxY, seen.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    // In framebuffer pixels, a pixel wider on each side than the box.
    const float sx = v.pixels.size.width / v.world.size.width, sy = v.pixels.size.height / v.world.size.height;
    const auto pixel = [](float at) { return static_cast<int>(std::floor(at)); };
    const int px0 = pixel(v.pixels.origin.x + (x0 - v.world.origin.x) * sx) - 1;
    const int px1 = pixel(v.pixels.origin.x + (x1 - v.world.origin.x) * sx) + 1;
    const int py0 = pixel(v.pixels.origin.y + (y0 - v.world.origin.y) * sy) - 1;
    const int py1 = pixel(v.pixels.origin.y + (y1 - v.world.origin.y) * sy) + 1;
    // A drawing wholly beyond the framebuffer, which a clipping rectangle wider than the window lets through, shows
    // nowhere: it changes no tile (clamped, it would change those at the edge).
    if (px1 < 0 || py1 < 0 || px0 >= static_cast<int>(v.fbSize.width) || py0 >= static_cast<int>(v.fbSize.height))
        return;
    const int tx0 = std::clamp(px0 / kTile, 0, tileColumns_ - 1), tx1 = std::clamp(px1 / kTile, 0, tileColumns_ - 1);
    const int ty0 = std::clamp(py0 / kTile, 0, tileRows_ - 1), ty1 = std::clamp(py1 / kTile, 0, tileRows_ - 1);
    // The pixels it hides, within what can be seen.
    float bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
    if (solid) {
        bx0 = v.pixels.origin.x + (std::max(solid->minX(), x0) - v.world.origin.x) * sx;
        bx1 = v.pixels.origin.x + (std::min(solid->maxX(), x1) - v.world.origin.x) * sx;
        by0 = v.pixels.origin.y + (std::max(solid->minY(), y0) - v.world.origin.y) * sy;
        by1 = v.pixels.origin.y + (std::min(solid->maxY(), y1) - v.world.origin.y) * sy;
    }
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            std::uint64_t& tile = tiles_[static_cast<std::size_t>(ty) * tileColumns_ + tx];
            const float left = float(tx * kTile), right = std::min(float((tx + 1) * kTile), v.fbSize.width);
            const float bottom = float(ty * kTile), top = std::min(float((ty + 1) * kTile), v.fbSize.height);
            if (solid && left >= bx0 && right <= bx1 && bottom >= by0 && top <= by1) tile = 0;
            tile = foldValue(tile, h);
        }
}

namespace {

/// Counts a drawing on the frame's own target; true when it is one of the hidden ones, which is not sent.
bool hiddenDrawing(bool ownTarget) { return ownTarget && ++frameCover.ownDrawings <= frameCover.hidden; }

/// Whether a quad is an upright rectangle at full opacity of a part of its picture that is opaque throughout.
bool solidQuad(const Texture* texture, const Vertex (&quad)[4]) {
    if (!texture) return false;
    if (quad[0].x != quad[2].x || quad[1].x != quad[3].x || quad[0].y != quad[1].y || quad[2].y != quad[3].y)
        return false;
    if (std::any_of(quad, quad + 4, [](const Vertex& v) { return v.color.a != 255; })) return false;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float u0 = std::min(quad[0].u, quad[3].u), u1 = std::max(quad[0].u, quad[3].u);
    const float v0 = std::min(quad[0].v, quad[3].v), v1 = std::max(quad[0].v, quad[3].v);
    return isOpaqueIn(*texture, u0 * w, v0 * h, u1 * w, v1 * h);
}

/// The opaque inside of an upright rectangle at full opacity whose picture lies upright in it too (a popup's panel
/// with rounded corners, a bar with soft ends), in world units: what its picture's edges leave, scaled as drawn.
std::optional<Rect> opaqueInsideQuad(const Texture* texture, const Vertex (&quad)[4]) {
    if (!texture) return std::nullopt;
    if (quad[0].x != quad[2].x || quad[1].x != quad[3].x || quad[0].y != quad[1].y || quad[2].y != quad[3].y)
        return std::nullopt;
    if (quad[0].u != quad[2].u || quad[1].u != quad[3].u || quad[0].v != quad[1].v || quad[2].v != quad[3].v)
        return std::nullopt;
    if (std::any_of(quad, quad + 4, [](const Vertex& v) { return v.color.a != 255; })) return std::nullopt;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float u0 = std::min(quad[0].u, quad[1].u) * w, u1 = std::max(quad[0].u, quad[1].u) * w;
    const float v0 = std::min(quad[0].v, quad[2].v) * h, v1 = std::max(quad[0].v, quad[2].v) * h;
    const float x0 = std::min(quad[0].x, quad[1].x), x1 = std::max(quad[0].x, quad[1].x);
    const float y0 = std::min(quad[0].y, quad[2].y), y1 = std::max(quad[0].y, quad[2].y);
    if (u1 <= u0 || v1 <= v0 || x1 <= x0 || y1 <= y0) return std::nullopt;
    const auto in = opaqueInside(*texture, u0, v0, u1, v1);
    if (!in) return std::nullopt;
    // The picture's rows run from the top: its top lies at the quad's top unless it is drawn upside down.
    const bool leftIsLeft = (quad[1].u > quad[0].u) == (quad[1].x > quad[0].x);
    const bool topIsTop = (quad[2].v < quad[0].v) == (quad[2].y > quad[0].y);
    const float sx = (x1 - x0) / (u1 - u0), sy = (y1 - y0) / (v1 - v0);
    const float left = float(leftIsLeft ? in->left : in->right) * sx,
                right = float(leftIsLeft ? in->right : in->left) * sx;
    const float top = float(topIsTop ? in->top : in->bottom) * sy, bottom = float(topIsTop ? in->bottom : in->top) * sy;
    if (x1 - right <= x0 + left || y1 - top <= y0 + bottom) return std::nullopt;
    return Rect{{x0 + left, y0 + bottom}, {x1 - right - x0 - left, y1 - top - y0 - bottom}};
}

}  // namespace

void Renderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend, ShaderProgram* shader) {
    if (targets_.empty() || hiddenDrawing(targets_.size() == 1)) return;
    // Quads wholly outside what can be seen (the target, or the clipping rectangle) cost nothing further.
    const Viewport& v = targets_.back();
    const Rect& seen = v.scissors.empty() ? v.world : v.scissors.back();
    const float minX = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const float maxX = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const float minY = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    const float maxY = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    if (maxX <= seen.minX() || minX >= seen.maxX() || maxY <= seen.minY() || minY >= seen.maxY()) return;
    // On the frame's own target, with nothing that changes what a picture does to the pixels beneath it (blending
    // that keeps them, another program, masks), an opaque picture hides what lies under it.
    const bool plain = (blend == BlendFunc::normal() || blend == BlendFunc::opaque()) &&
                       (!shader || shader == shaders_->defaultProgram()) && !drawingMask_ && v.stencils == 0;
    if (digestOnly_ && targets_.size() == 1 && plain && !keptFrame.keepsFor(this)) {
        // A picture opaque throughout hides its whole box; one with soft or rounded edges, what lies inside them.
        frameCover.solid = solidQuad(texture, quad) ? std::optional(Rect{{minX, minY}, {maxX - minX, maxY - minY}})
                                                    : opaqueInsideQuad(texture, quad);
        if (const auto& hides = frameCover.solid; hides && hides->minX() <= v.world.minX() &&
                                                  hides->maxX() >= v.world.maxX() && hides->minY() <= v.world.minY() &&
                                                  hides->maxY() >= v.world.maxY()) {
            // Nothing drawn so far on the frame shows: the digests begin again from the frame's own layout.
            frameCover.covered = frameCover.ownDrawings - 1;
            digest_ = frameCover.startDigest, structure_ = frameCover.startStructure;
            std::fill(tiles_.begin(), tiles_.end(), 0);
        }
    }
    bindBatch(texture, shader, blend);
    noteDrawing(quad, {}, minX, maxX, minY, maxY);
    if (vertices_.size() + 4 > kMaxBatchVertices) flush();
    if (keptFrame.keepsFor(this)) {
        if (keptFrame.open.empty())
            keptFrame.openTexture = batchTexture_->revision(), keptFrame.openShader = batchShader_->revision();
        const bool rectangle =
            quad[0].x == quad[2].x && quad[1].x == quad[3].x && quad[0].y == quad[1].y && quad[2].y == quad[3].y;
        keepDrawing(v.world, v.pixels, minX, maxX, minY, maxY, rectangle, indices_.size(), 6);
    }
    noteBlending(quad);
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), quad, quad + 4);
    const std::uint16_t idx[6] = {base,
                                  static_cast<std::uint16_t>(base + 1),
                                  static_cast<std::uint16_t>(base + 2),
                                  static_cast<std::uint16_t>(base + 2),
                                  static_cast<std::uint16_t>(base + 1),
                                  static_cast<std::uint16_t>(base + 3)};
    indices_.insert(indices_.end(), idx, idx + 6);
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                             BlendFunc blend, ShaderProgram* shader) {
    if (vertices.empty() || indices.empty() || hiddenDrawing(targets_.size() == 1)) return;
    if (vertices.size() > kMaxBatchVertices) {
        engineLog(EngineLogLevel::Warning, "drawTriangles: too many vertices in one call; skipped");
        return;
    }
    bindBatch(texture, shader, blend);
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (const Vertex& at : vertices)
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x), minY = std::min(minY, at.y),
        maxY = std::max(maxY, at.y);
    noteDrawing(vertices, indices, minX, maxX, minY, maxY);
    if (vertices_.size() + vertices.size() > kMaxBatchVertices) flush();
    noteBlending(vertices);
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    const std::size_t first = indices_.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const std::uint16_t i : indices) {
        if (i >= vertices.size()) continue;  // a bad index would read outside the batch
        indices_.push_back(static_cast<std::uint16_t>(base + i));
    }
    if (keptFrame.keepsFor(this) && indices_.size() > first) {
        const Viewport& v = targets_.back();
        if (keptFrame.open.empty())
            keptFrame.openTexture = batchTexture_->revision(), keptFrame.openShader = batchShader_->revision();
        keepDrawing(v.world, v.pixels, minX, maxX, minY, maxY, false, first, indices_.size() - first);
    }
}

void Renderer::bindBatch(Texture* texture, ShaderProgram* shader, BlendFunc blend) {
    if (!texture) texture = white_.get();
    if (drawingMask_) shader = maskThreshold_ < 1 ? shaders_->alphaTestProgram() : nullptr;
    if (!shader) shader = shaders_->defaultProgram();
    // Everything that decides what the next triangles do to the pixels beneath them.
    std::uint64_t state = foldValue(0, texture->revision());
    state = foldValue(state, shader->revision()), state = foldValue(state, blend);
    state = foldValue(state, drawingMask_ ? maskThreshold_ : -1.0f);
    state = foldValue(state, targets_.empty() ? 0 : top().stencils), state = foldValue(state, stencilEpoch_);
    drawState_ = state;
    if (texture == batchTexture_ && shader == batchShader_ && blend == batchBlend_) return;
    flush();
    batchTexture_ = texture;
    batchShader_ = shader;
    batchBlend_ = blend;
}

void Renderer::noteBlending(std::span<const Vertex> vertices) {
    // Once one drawing of the batch shows what lies beneath, the whole batch is blended: the rest need no look.
    if (digestOnly_ || batchShowsBeneath_ || batchBlend_ != BlendFunc::normal()) return;
    batchShowsBeneath_ =
        drawingMask_ || batchShader_ != shaders_->defaultProgram() || showsBeneath(*batchTexture_, vertices);
}

void Renderer::setProjection(ShaderProgram* shader) {
    if (shader->projectionSerial == projectionSerial_ || shader->mvpLocation() < 0) return;
    const Rect& w = top().world;
    const float sx = 2.0f / w.size.width, sy = 2.0f / w.size.height;
    const float m[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1 - w.origin.x * sx, -1 - w.origin.y * sy, 0, 1};
    glUniformMatrix4fv(shader->mvpLocation(), 1, GL_FALSE, m);
    shader->projectionSerial = projectionSerial_;
}

void Renderer::flush() {
    const bool showsBeneath = std::exchange(batchShowsBeneath_, false);
    if (indices_.empty() || targets_.empty() || digestOnly_) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    ShaderProgram* shader = batchShader_ ? batchShader_ : shaders_->defaultProgram();
    const bool opaque = drawsOpaque(batchBlend_, showsBeneath);
    if (keptFrame.keepsFor(this)) {  // the batch is sent as the frame ends
        KeptFrame& k = keptFrame;
        const Viewport& v = top();
        std::optional<PixelBox> scissor;
        if (!v.scissors.empty()) scissor = scissorPixels(v.world, v.pixels, v.scissors.back());
        for (KeptFrame::Item& item : k.open) item.first += static_cast<std::uint32_t>(k.indices.size());
        k.batches.push_back({batchTexture_, k.openTexture, shader, k.openShader, batchBlend_, opaque, scissor,
                             k.vertices.size(), vertices_.size(), k.items.size(), k.open.size()});
        k.vertices.insert(k.vertices.end(), vertices_.begin(), vertices_.end());
        k.indices.insert(k.indices.end(), indices_.begin(), indices_.end());
        k.items.insert(k.items.end(), k.open.begin(), k.open.end());
        k.open.clear();
        vertices_.clear();
        indices_.clear();
        return;
    }
    DriverClock clock(*this);
    glUseProgram(shader->id());
    setProjection(shader);
    if (drawingMask_ && shader == shaders_->alphaTestProgram())
        glUniform1f(shader->uniform("u_alphaThreshold"), maskThreshold_);
    const BatchDraw whole{std::nullopt, 0, indices_.size()};
    sendBatch(vbo_, ibo_, *batchTexture_, batchBlend_, opaque, vertices_, indices_, {&whole, 1});
    ++drawCalls_;
    if (opaque) ++blendlessDrawCalls_;
    g_verticesSent += vertices_.size();
    vertices_.clear();
    indices_.clear();
}

// --- targets and viewports ------------------------------------------------------------------------------------

void Renderer::applyTarget() {
    if (digestOnly_) return;
    DriverClock clock(*this);
    const Viewport& v = top();
    glBindFramebuffer(GL_FRAMEBUFFER, v.fbo);
    glViewport(static_cast<GLint>(std::lround(v.pixels.origin.x)), static_cast<GLint>(std::lround(v.pixels.origin.y)),
               static_cast<GLsizei>(std::lround(v.pixels.size.width)),
               static_cast<GLsizei>(std::lround(v.pixels.size.height)));
    ++projectionSerial_;
    applyScissor();
    applyStencil();
}

float Renderer::pixelScale() const {
    if (targets_.empty()) return 1;
    const Viewport& v = targets_.back();
    return v.world.size.width > 0 ? v.pixels.size.width / v.world.size.width : 1;
}

void Renderer::pushTarget(RenderTexture& target) {
    flush();
    if (unkeepable(this, digestOnly_ && inFrame_)) digestOnly_ = true;
    mixStructure(target.getTexture()->revision());
    // Drawing outside a frame changes pixels that a later frame may show: the target's picture has a new revision.
    // Inside a frame what is drawn into it is in the frame's digest already.
    if (!inFrame_) target.getTexture()->markChanged();
    if (targets_.empty() && !digestOnly_) {  // drawing outside a frame: set the state a frame would
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    const float scale = target.scale();
    const Size world{target.pixelWidth() / scale, target.pixelHeight() / scale};
    const Size pixels{static_cast<float>(target.pixelWidth()), static_cast<float>(target.pixelHeight())};
    targets_.push_back({{{0, 0}, world}, {{0, 0}, pixels}, pixels, target.framebuffer(), {}, 0});
    applyTarget();
}

void Renderer::popTarget() {
    flush();
    if (targets_.empty()) {
        engineLog(EngineLogLevel::Error, "popTarget without pushTarget");
        return;
    }
    targets_.pop_back();
    mixStructure(targets_.size());
    if (digestOnly_) return;
    if (targets_.empty()) {
        DriverClock clock(*this);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        applyTarget();
    }
}

void Renderer::clear(Color4 color) {
    flush();
    if (unkeepable(this, digestOnly_ && inFrame_)) digestOnly_ = true;
    mixStructure(color);
    if (targets_.empty() || digestOnly_) return;
    const Viewport& v = top();
    GLint x0 = static_cast<GLint>(std::lround(v.pixels.origin.x)),
          y0 = static_cast<GLint>(std::lround(v.pixels.origin.y));
    GLint x1 = x0 + static_cast<GLint>(std::lround(v.pixels.size.width));
    GLint y1 = y0 + static_cast<GLint>(std::lround(v.pixels.size.height));
    if (targets_.size() == 1 && frameClip_) {  // a frame drawn only in part clears only that part
        x0 = std::max(x0, frameClip_->x), y0 = std::max(y0, frameClip_->y);
        x1 = std::min(x1, frameClip_->x + frameClip_->width), y1 = std::min(y1, frameClip_->y + frameClip_->height);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

std::vector<std::uint8_t> Renderer::readPixels(int x, int y, int w, int h) {
    flush();
    if (unkeepable(this, digestOnly_ && inFrame_)) digestOnly_ = true;
    if (targets_.empty() || w <= 0 || h <= 0 || digestOnly_)
        return std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4);
    return readRows(x, y, w, h, static_cast<int>(top().fbSize.height));
}

// --- clipping -------------------------------------------------------------------------------------------------

void Renderer::pushScissor(const Rect& world) {
    flush();
    auto& list = top().scissors;
    list.push_back(list.empty() ? world : intersect(list.back(), world));
    applyScissor();
}

void Renderer::popScissor() {
    flush();
    auto& list = top().scissors;
    if (!list.empty()) list.pop_back();
    applyScissor();
}

void Renderer::applyScissor() {
    if (digestOnly_) return;
    const Viewport& v = top();
    if (v.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox box = scissorPixels(v.world, v.pixels, v.scissors.back());
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

void Renderer::applyStencil() {
    if (digestOnly_) return;
    const int depth = std::min(top().stencils, kMaxStencilDepth);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const GLuint mask = (1u << depth) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::beginStencilMask(bool inverted, float alphaThreshold) {
    flush();
    if (unkeepable(this, digestOnly_ && inFrame_)) digestOnly_ = true;
    const int level = top().stencils++;
    ++stencilEpoch_;
    mixStructure(level), mixStructure(inverted), mixStructure(alphaThreshold);
    if (level >= kMaxStencilDepth) {
        if (!digestOnly_)
            engineLog(EngineLogLevel::Warning, "clipping nested deeper than eight masks; the inner ones are ignored");
        return;
    }
    drawingMask_ = true;
    maskThreshold_ = alphaThreshold;
    if (digestOnly_) return;
    const GLuint bit = 1u << level;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // Every fragment of the mask fails the test and so writes the reference into this level's bit.
    glStencilFunc(GL_NEVER, static_cast<GLint>(inverted ? 0 : bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void Renderer::beginStencilContent() {
    flush();
    drawingMask_ = false;
    ++stencilEpoch_;
    mixStructure(top().stencils);
    if (digestOnly_) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencil();
}

void Renderer::endStencil() {
    flush();
    drawingMask_ = false;
    if (top().stencils > 0) --top().stencils;
    ++stencilEpoch_;
    mixStructure(-top().stencils);
    if (digestOnly_) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencil();
}

}  // namespace nf::engine
