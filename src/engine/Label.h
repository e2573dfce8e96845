#pragma once
// Text: glyphs of a vector font rasterised into a shared atlas, or of a bitmap font. Lines wrap within a width (at
// spaces, and between any two CJK characters), align left, centre or right and top, middle or bottom inside the
// dimensions, and may have an outline and a shadow. The text measures itself, so callers can check for overflow.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace nf::engine {

class Font;
class BitmapFont;
class Texture;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextOutline {
    Color4 color{0, 0, 0, 255};
    float width = 1;  // in design units
};

struct TextShadow {
    Color4 color{0, 0, 0, 128};
    Vec2 offset{2, -2};
};

class Label : public Node {
public:
    Label();
    /// A label in a vector font ("" for the default font) at a size in design units. With a width in dimensions
    /// the text wraps in it; with a height it is aligned vertically in it.
    static std::shared_ptr<Label> create(std::string_view text, std::string_view font = {}, float size = 20,
                                         Size dimensions = {}, TextHAlign h = TextHAlign::Left,
                                         TextVAlign v = TextVAlign::Top);
    /// A label in a bitmap font (.fnt file); a width above 0 wraps.
    static std::shared_ptr<Label> createWithBMFont(std::string_view fntFile, std::string_view text,
                                                   TextHAlign h = TextHAlign::Left, float maxLineWidth = 0);

    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    /// A vector font by file or family name.
    void setFontName(std::string_view font);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setBMFontFilePath(std::string_view fntFile);
    const std::string& getBMFontFilePath() const { return bmFontName_; }
    bool isBitmapFont() const { return !bmFontName_.empty(); }

    /// Width 0: no wrapping; height 0: as tall as the text. The content size is the dimensions where given.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions({width, dimensions_.height}); }
    void setMaxLineWidth(float width) { setWidth(width); }
    void setHorizontalAlignment(TextHAlign h);
    TextHAlign getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlign v);
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    /// Extra space between lines, in design units (may be negative).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }

    /// The text's own colour, multiplied with the node's colour.
    void setTextColor(Color4 color) { textColor_ = color; }
    Color4 getTextColor() const { return textColor_; }
    void enableOutline(Color4 color, float width = 1);
    void disableOutline();
    const std::optional<TextOutline>& getOutline() const { return outline_; }
    void enableShadow(Color4 color = {0, 0, 0, 128}, Vec2 offset = {2, -2});
    void disableShadow();
    const std::optional<TextShadow>& getShadow() const { return shadow_; }

    /// The laid-out text's size (widest line, all lines); the content size may differ when dimensions are set.
    Size getTextSize() const;
    int getLineCount() const;
    /// The laid-out lines' texts, as wrapped (the spaces at a cut left out).
    const std::vector<std::string>& getLines() const { return lineTexts_; }
    /// True when the text does not fit the dimensions that were set (wider than the width, or taller than the height).
    bool overflows() const;
    /// Measures text without making a label.
    static Size measure(std::string_view text, std::string_view font, float size, float wrapWidth = 0,
                        float lineSpacing = 0);

    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

    /// One placed glyph, in the label's local space (y up).
    struct Quad {
        Rect box;
        Rect uv;  // texture coordinates, v from the top
        Texture* texture = nullptr;
        int layer = 0;  // 0 fill, 1 outline
    };

private:
    /// Lays the text out again at once, so that the content size is always current.
    void relayout();

    std::string text_;
    std::string fontName_;
    std::string bmFontName_;
    float fontSize_ = 20;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    float lineSpacing_ = 0;
    Color4 textColor_;
    std::optional<TextOutline> outline_;
    std::optional<TextShadow> shadow_;

    std::vector<Quad> quads_;
    /// The fonts' forgettings when the quads were made: their glyph pages are gone once it changed.
    std::uint64_t glyphsOf_ = 0;
    Size textSize_;
    int lines_ = 0;
    std::vector<std::string> lineTexts_;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace nf::engine
