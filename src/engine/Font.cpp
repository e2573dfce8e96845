#include "engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Texture.h"

namespace nf::engine {
namespace {
constexpr int kPageSize = 1024;
constexpr int kPadding = 1;
}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    /// The font file, read where the face asks: a mapped file would keep every page it ever touched (and the
    /// kernel maps its neighbours with each) among the process's own memory, most of a large CJK font in the end.
    std::FILE* file = nullptr;
    FT_StreamRec stream{};
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        if (file) std::fclose(file);
    }
};

namespace {

/// The face's reads: count bytes at offset into buffer, the bytes read; with a count of 0 a seek, 0 when it is
/// within the file.
unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    if (offset > stream->size) return count == 0 ? 1 : 0;
    if (count == 0) return 0;
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
    return static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

}  // namespace

std::unique_ptr<Font> Font::open(const std::string& path, std::string* error) {
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    font->face_ = std::make_unique<Face>();
    // The face reads the file as glyphs are asked for: large CJK fonts are not loaded whole.
    Face& face = *font->face_;
    face.file = std::fopen(path.c_str(), "rb");
    long size = -1;
    if (face.file && std::fseek(face.file, 0, SEEK_END) == 0) size = std::ftell(face.file);
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &face.stream;
    face.stream.size = size > 0 ? static_cast<unsigned long>(size) : 0;
    face.stream.descriptor.pointer = face.file;
    face.stream.read = &readFontFile;
    if (size <= 0 || FT_Init_FreeType(&face.library) != 0 || FT_Open_Face(face.library, &args, 0, &face.face) != 0) {
        if (error) *error = "not a font: " + path;
        return nullptr;
    }
    return font;
}

Font::~Font() = default;

namespace {
std::uint64_t glyphForgettings = 0;
}  // namespace

void Font::forgetGlyphs() {
    glyphs_.clear();
    pages_.clear();
    ++glyphForgettings;
}

std::uint64_t Font::forgettings() { return glyphForgettings; }

void Font::selectSize(int pixelSize) {
    if (currentSize_ == pixelSize) return;
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
    currentSize_ = pixelSize;
}

float Font::ascender(int pixelSize) {
    selectSize(pixelSize);
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

float Font::descender(int pixelSize) {
    selectSize(pixelSize);
    return -static_cast<float>(face_->face->size->metrics.descender) / 64.0f;
}

float Font::lineHeight(int pixelSize) {
    selectSize(pixelSize);
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

Glyph Font::place(int w, int h, const std::vector<std::uint8_t>& alpha) {
    Glyph g;
    if (w <= 0 || h <= 0) return g;
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return g;  // larger than a page: not drawn
    // A page grows glyph by glyph: once drawn, each new glyph goes up alone.
    const auto newPage = [] {
        return Page{std::make_shared<Texture>(kPageSize, kPageSize, std::vector<std::uint8_t>(), "glyphs")};
    };
    if (pages_.empty()) pages_.push_back(newPage());
    Page* page = &pages_.back();
    if (page->x + w + kPadding > kPageSize) {  // next shelf
        page->x = 0;
        page->y += page->rowHeight + kPadding;
        page->rowHeight = 0;
    }
    if (page->y + h + kPadding > kPageSize) {
        pages_.push_back(newPage());
        page = &pages_.back();
    }
    const int x = page->x + kPadding, y = page->y + kPadding;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    page->texture->update(x, y, w, h, rgba.data());
    page->x += w + kPadding;
    page->rowHeight = std::max(page->rowHeight, h + kPadding);
    g.texture = page->texture.get();
    g.uv = {{static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize},
            {static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize}};
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    return g;
}

std::optional<Font::Coverage> Font::rasterise(char32_t c, int pixelSize) {
    selectSize(pixelSize);
    FT_Face face = face_->face;
    // Unhinted: a font without hints of its own (the default one has none) would go through FreeType's auto-hinter,
    // two thirds of a glyph's time, for edges that the coverage's grey levels smooth anyway. The pen still steps by
    // whole pixels, as hinted advances do, so a text keeps its width within a pixel.
    if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
    Coverage coverage;
    coverage.advance = std::round(static_cast<float>(face->glyph->advance.x) / 64.0f);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return coverage;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bm = bitmapGlyph->bitmap;
        coverage.width = static_cast<int>(bm.width);
        coverage.height = static_cast<int>(bm.rows);
        coverage.left = bitmapGlyph->left;
        coverage.top = bitmapGlyph->top;
        coverage.alpha.resize(static_cast<std::size_t>(coverage.width) * coverage.height);
        for (int y = 0; y < coverage.height; ++y)
            for (int x = 0; x < coverage.width; ++x)
                coverage.alpha[static_cast<std::size_t>(y) * coverage.width + x] =
                    bm.buffer[static_cast<std::ptrdiff_t>(y) * bm.pitch + x];
    }
    FT_Done_Glyph(glyph);
    return coverage;
}

Glyph Font::place(const Coverage& coverage) {
    Glyph g = place(coverage.width, coverage.height, coverage.alpha);
    g.advance = coverage.advance;
    g.left = static_cast<float>(coverage.left);
    g.top = static_cast<float>(coverage.top);
    return g;
}

const Glyph& Font::glyph(char32_t c, int pixelSize, int outlinePx) {
    const auto key = std::make_tuple(c, pixelSize, outlinePx);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const auto fill = rasterise(c, pixelSize);
    if (!fill) return glyphs_.emplace(key, Glyph{}).first->second;
    if (outlinePx <= 0) return glyphs_.emplace(key, place(*fill)).first->second;
    // The outline is the fill grown by its width, as a round pen drawn along the glyph's edges would make it: a
    // fraction of the time of stroking the outline and rasterising the stroke. The fill, drawn over it next, is
    // kept from the same rasterising.
    const auto fillKey = std::make_tuple(c, pixelSize, 0);
    if (!glyphs_.contains(fillKey)) glyphs_.emplace(fillKey, place(*fill));
    Coverage outline;
    outline.alpha = grownCoverage(fill->alpha, fill->width, fill->height, outlinePx);
    const bool inked = !outline.alpha.empty();
    outline.width = inked ? fill->width + 2 * outlinePx : 0;
    outline.height = inked ? fill->height + 2 * outlinePx : 0;
    outline.left = fill->left - outlinePx;
    outline.top = fill->top + outlinePx;
    outline.advance = fill->advance;
    return glyphs_.emplace(key, place(outline)).first->second;
}

std::vector<std::uint8_t> grownCoverage(const std::vector<std::uint8_t>& alpha, int width, int height, int radius) {
    if (width <= 0 || height <= 0 || radius < 0 || alpha.size() < std::size_t(width) * std::size_t(height)) return {};
    const int w = width + 2 * radius, h = height + 2 * radius;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(w) * h);
    // A pixel of coverage a has the glyph's edge about 0.5 - a beyond its centre, so a pixel at distance d from it
    // lies radius + a - d inside the grown edge (its coverage, clamped to 0..1). Only the offsets within radius + 1
    // can reach a pixel.
    struct Offset {
        int dx, dy;
        float distance;
    };
    std::vector<Offset> offsets;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx)
            if (const float d = std::sqrt(float(dx * dx + dy * dy)); d < float(radius) + 1)
                offsets.push_back({dx, dy, d});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = alpha[static_cast<std::size_t>(y) * width + x];
            if (a == 0) continue;
            const float reach = float(radius) + float(a) / 255.0f;
            for (const Offset& o : offsets) {
                const float inside = reach - o.distance;
                if (inside <= 0) continue;
                const auto value = static_cast<std::uint8_t>(std::lround(std::min(inside, 1.0f) * 255.0f));
                std::uint8_t& out = grown[static_cast<std::size_t>(y + radius + o.dy) * w +
                                          static_cast<std::size_t>(x + radius + o.dx)];
                out = std::max(out, value);
            }
        }
    return grown;
}

}  // namespace nf::engine
