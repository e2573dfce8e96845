#pragma once
// A vector font (TrueType/OpenType through FreeType) with its glyph atlas: glyphs are rasterised on first use, at
// whole pixel sizes, into shared pages of white with coverage as alpha, so text takes its colour from the vertices
// and one page's text batches into one draw call. Outlines are glyphs of their own, grown from their fill's coverage.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"

namespace nf::engine {

class Texture;

struct Glyph {
    Texture* texture = nullptr;   // null for blanks
    Rect uv;                      // in the page, 0..1, v from the top
    float left = 0, top = 0;      // bitmap's offset from the pen (top is above the baseline)
    float width = 0, height = 0;  // bitmap size in pixels
    float advance = 0;            // pen step in pixels
};

class Font {
public:
    /// Opens a font file; nullptr (with the reason in *error) when it cannot be read.
    static std::unique_ptr<Font> open(const std::string& path, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    /// A glyph at a pixel size, with an outline of outlinePx pixels when above 0 (the outline glyph covers the fill
    /// and its border). Characters the font lacks come back as its missing-glyph box.
    const Glyph& glyph(char32_t c, int pixelSize, int outlinePx = 0);
    /// Distance from the baseline to the top and bottom (positive down) of a line, in pixels.
    float ascender(int pixelSize);
    float descender(int pixelSize);
    float lineHeight(int pixelSize);
    /// Pages of the glyph atlas made so far.
    std::size_t pageCount() const { return pages_.size(); }
    /// Forgets every glyph and page: the glyphs asked for next are rasterised again. Labels laid out before lay
    /// themselves out again when next drawn (they compare the count of forgettings). Run between frames.
    void forgetGlyphs();
    /// How many times any font forgot its glyphs.
    static std::uint64_t forgettings();

private:
    Font() = default;
    struct Face;
    /// A glyph's coverage, one byte a pixel, with its offset from the pen and its advance.
    struct Coverage {
        std::vector<std::uint8_t> alpha;
        int width = 0, height = 0, left = 0, top = 0;
        float advance = 0;
    };
    void selectSize(int pixelSize);
    /// Nothing when the font cannot load the character at all.
    std::optional<Coverage> rasterise(char32_t c, int pixelSize);
    Glyph place(int w, int h, const std::vector<std::uint8_t>& alpha);
    Glyph place(const Coverage& coverage);

    std::string path_;
    std::unique_ptr<Face> face_;
    int currentSize_ = 0;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
    struct Page {
        std::shared_ptr<Texture> texture;
        int x = 0, y = 0, rowHeight = 0;
    };
    std::vector<Page> pages_;
};

/// Coverage (width by height, one byte a pixel) grown by radius pixels in every direction, as a round pen of that
/// radius drawn along its edges would cover it: width + 2 radius by height + 2 radius, the same picture moved by
/// radius each way. Empty for an empty picture.
std::vector<std::uint8_t> grownCoverage(const std::vector<std::uint8_t>& alpha, int width, int height, int radius);

}  // namespace nf::engine
