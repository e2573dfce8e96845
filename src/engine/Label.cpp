/*
 * Lays out text as textured quads and draws them. Most setters end in relayout(), which picks the
 * font, wraps the text through wrapLines, measures the lines, sets the content size and places one
 * quad per visible glyph, plus one per outline. draw() then only transforms and tints these quads,
 * so colours and shadow need no new layout. Layout works in label units with y upwards, and takes
 * its fonts from Assets::current().
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Assets.h"
#include "engine/BitmapFont.h"
#include "engine/Font.h"
#include "engine/LineBreaks.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"

namespace nf::engine {
namespace {

// Lets the wrapping code serve vector and bitmap fonts alike: relayout() fills in the functions,
// and widths come out in label units.
struct Metrics {
    float lineHeight = 0;
    float ascender = 0;
    std::function<float(char32_t)> advance;
    std::function<float(char32_t, char32_t)> kern;  // added between two characters; may be empty
    float step(char32_t previous, char32_t c) const {
        // A previous of 0 marks the start of a line, where there is nothing to kern against.
        return advance(c) + (kern && previous ? kern(previous, c) : 0.0f);
    }
};

// Trailing spaces are left out, so they neither shift centred or right-aligned lines nor count as
// overflow. With advances of 10 for letters and 5 for a space, "ab " measures 20.
float lineWidth(const std::vector<char32_t>& line, const Metrics& m) {
    float w = 0;
    std::size_t end = line.size();
    while (end > 0 && isSpace(line[end - 1])) --end;
    for (std::size_t i = 0; i < end; ++i) w += m.step(i ? line[i - 1] : 0, line[i]);
    return w;
}

/// Gives a paragraph's last line what the line above must give it so as not to hold one or two characters alone,
/// when the longer line fits.
void carryToLastLine(std::vector<std::vector<char32_t>>& lines, std::size_t paragraph, float width, const Metrics& m) {
    // Needs two lines within the same paragraph: if it starts at index 3, there must be at least 5
    // lines. Otherwise characters would be pulled across a newline.
    if (width <= 0 || lines.size() < paragraph + 2) return;
    auto& last = lines.back();
    auto& above = lines[lines.size() - 2];
    const std::size_t take = lastLineCarry(above, last);
    if (take == 0) return;
    // Built aside, so both lines stay untouched when the longer one does not fit.
    std::vector<char32_t> longer(above.end() - static_cast<std::ptrdiff_t>(take), above.end());
    longer.insert(longer.end(), last.begin(), last.end());
    if (lineWidth(longer, m) > width + 0.01f) return;
    above.resize(above.size() - take);
    last = std::move(longer);
}

/// Splits text into lines of codepoints, wrapping in width when above 0; with `pauses`, a full line is cut after the
/// punctuation near its end rather than inside the words past it.
std::vector<std::vector<char32_t>> breakLines(const std::vector<char32_t>& text, float width, const Metrics& m,
                                              bool pauses) {
    // Starts with one empty line, so the result is never empty and lines.back() is valid
    // throughout.
    std::vector<std::vector<char32_t>> lines(1);
    std::size_t paragraph = 0;  // the index of the current paragraph's first line
    float pen = 0;
    std::size_t breakAt = 0;  // in the current line: a wrap may cut before this index (0: nowhere yet)
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        auto& line = lines.back();
        if (c == U'\n') {
            // Must run before paragraph moves on, while the finished paragraph's last line is
            // still at the back.
            carryToLastLine(lines, paragraph, width, m);
            paragraph = lines.size();
            lines.emplace_back();
            pen = 0, breakAt = 0;
            continue;
        }
        // Dropped, so "\r\n" breaks just once.
        if (c == U'\r') continue;
        const float adv = m.step(line.empty() ? 0 : line.back(), c);
        // The 0.01 absorbs rounding in the summed advances. An empty line takes any character, so
        // a glyph wider than the width still gets a line and the loop moves on. A space never
        // wraps; it may hang past the edge.
        if (width > 0 && pen + adv > width + 0.01f && !line.empty() && !isSpace(c)) {
            // Cut right here when a break may come before c; else at the last break; else force a cut, taking the
            // last character along when c is a closing mark that may not begin a line.
            const bool here = isSpace(line.back()) || ((isWide(c) || isWide(line.back())) && !noLineStart(c));
            // With width 50 and 10 per character, "ab cde" overflows at e. The last break is index
            // 3, after the space, so "ab" stays and "cd" moves down, where e joins it.
            std::size_t cut = here ? line.size() : breakAt > 0 ? breakAt : line.size();
            // The size check keeps a character on the upper line.
            if (!here && breakAt == 0 && noLineStart(c) && line.size() > 1) cut = line.size() - 1;
            // pauseCut sees the line, the planned cut and up to two characters from c on, and
            // returns the cut to use.
            if (pauses)
                cut = pauseCut(line, cut, std::span(text).subspan(i, std::min<std::size_t>(2, text.size() - i)));
            std::vector<char32_t> rest(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            line.resize(cut);
            while (!line.empty() && isSpace(line.back())) line.pop_back();
            while (!rest.empty() && isSpace(rest.front())) rest.erase(rest.begin());
            lines.push_back(std::move(rest));
            // Measured anew, because the first character of the new line no longer has a neighbour
            // to kern with.
            pen = 0;
            for (std::size_t k = 0; k < lines.back().size(); ++k)
                pen += m.step(k ? lines.back()[k - 1] : 0, lines.back()[k]);
            // The old index belonged to the line just cut and would point to the wrong place in
            // the new one.
            breakAt = 0;
        }
        auto& current = lines.back();
        // A break may come after a space, and before or after a wide character (but not before closing marks).
        if (!current.empty() && (isWide(c) || isWide(current.back())) && !noLineStart(c)) breakAt = current.size();
        current.push_back(c);
        pen += adv;
        // Set after the space is added, so the space stays on the upper line and is trimmed there.
        if (isSpace(c)) breakAt = current.size();
    }
    // The last paragraph has no newline after it to trigger this.
    carryToLastLine(lines, paragraph, width, m);
    return lines;
}

/// Each paragraph's lines, cut at its pauses where that costs it no line more, or where `room` lines (0: none
/// beyond what the plain cuts need) hold the whole text even so.
std::vector<std::vector<char32_t>> wrapLines(const std::vector<char32_t>& text, float width, const Metrics& m,
                                             std::size_t room) {
    // Without a width only newlines break lines, so both kinds of cut would give the same result.
    if (width <= 0) return breakLines(text, width, m, false);
    struct Paragraph {
        std::vector<std::vector<char32_t>> cut, plain;
    };
    std::vector<Paragraph> paragraphs;
    std::size_t cutTotal = 0;
    // Runs once more after each newline, so "a\n" yields two paragraphs, the second empty. The end
    // test comes before the step past the newline, which keeps from within the text.
    for (auto from = text.begin();;) {
        const auto end = std::find(from, text.end(), U'\n');
        const std::vector<char32_t> paragraph(from, end);
        Paragraph& p = paragraphs.emplace_back();
        p.cut = breakLines(paragraph, width, m, true);
        // A paragraph that fits on one line cannot get shorter, so plain stays empty, and the
        // choice below reads that as "use cut".
        if (p.cut.size() > 1) p.plain = breakLines(paragraph, width, m, false);
        cutTotal += p.cut.size();
        if (end == text.end()) break;
        from = end + 1;
    }
    const bool roomy = cutTotal <= room;
    std::vector<std::vector<char32_t>> lines;
    for (Paragraph& p : paragraphs) {
        // If a paragraph takes 3 lines cut at pauses and 2 plain, it keeps the 3 when the whole
        // text fits in room and falls back to the 2 otherwise.
        auto& chosen = roomy || p.plain.empty() || p.cut.size() <= p.plain.size() ? p.cut : p.plain;
        lines.insert(lines.end(), std::make_move_iterator(chosen.begin()), std::make_move_iterator(chosen.end()));
    }
    return lines;
}

}  // namespace

Label::Label() {
    setClassName("Label");
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Label> Label::create(std::string_view text, std::string_view font, float size, Size dimensions,
                                     TextHAlign h, TextVAlign v) {
    auto label = std::make_shared<Label>();
    // Fields are set directly instead of through the setters, so the text is laid out just once.
    label->text_ = std::string(text);
    label->fontName_ = std::string(font);
    label->fontSize_ = size;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->relayout();
    return label;
}

std::shared_ptr<Label> Label::createWithBMFont(std::string_view fntFile, std::string_view text, TextHAlign h,
                                               float maxLineWidth) {
    auto label = std::make_shared<Label>();
    label->text_ = std::string(text);
    label->bmFontName_ = std::string(fntFile);
    label->hAlign_ = h;
    // A height of 0 leaves the lines unbounded, and a width of 0 turns wrapping off.
    label->dimensions_ = {maxLineWidth, 0};
    label->relayout();
    return label;
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    relayout();
}
void Label::setFontName(std::string_view font) {
    fontName_ = std::string(font);
    // relayout() prefers a bitmap font when one is named, so without this the new font name would
    // have no effect.
    bmFontName_.clear();
    relayout();
}
void Label::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}
void Label::setBMFontFilePath(std::string_view fntFile) {
    bmFontName_ = std::string(fntFile);
    relayout();
}
void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}
void Label::setHorizontalAlignment(TextHAlign h) {
    hAlign_ = h;
    relayout();
}
void Label::setVerticalAlignment(TextVAlign v) {
    vAlign_ = v;
    relayout();
}
void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    relayout();
}
void Label::enableOutline(Color4 color, float width) {
    outline_ = TextOutline{color, width};
    // Outlines are glyphs of their own, placed during layout, so switching them needs new quads.
    relayout();
}
void Label::disableOutline() {
    outline_.reset();
    relayout();
}
// The shadow reuses the existing quads at draw time and needs no layout.
void Label::enableShadow(Color4 color, Vec2 offset) { shadow_ = TextShadow{color, offset}; }
void Label::disableShadow() { shadow_.reset(); }

Size Label::getTextSize() const { return textSize_; }
int Label::getLineCount() const { return lines_; }

bool Label::overflows() const {
    // Tolerates rounding: in a width of 100, text of 100.4 fits and 100.6 overflows. A dimension
    // of 0 sets no limit.
    constexpr float kSlack = 0.5f;
    return (dimensions_.width > 0 && textSize_.width > dimensions_.width + kSlack) ||
           (dimensions_.height > 0 && textSize_.height > dimensions_.height + kSlack);
}

Size Label::measure(std::string_view text, std::string_view font, float size, float wrapWidth, float lineSpacing) {
    // Runs the real layout on a temporary label, so the size matches what a label with these
    // settings would get. Without a current Assets the result is zero.
    Label label;
    label.text_ = std::string(text);
    label.fontName_ = std::string(font);
    label.fontSize_ = size;
    label.dimensions_ = {wrapWidth, 0};
    label.lineSpacing_ = lineSpacing;
    label.relayout();
    return label.textSize_;
}

void Label::relayout() {
    quads_.clear();
    // Noted before any glyph is fetched: if the fonts forget glyphs during this layout, the
    // numbers differ at the next draw and the label is laid out again.
    glyphsOf_ = Font::forgettings();
    textSize_ = {};
    lines_ = 0;
    lineTexts_.clear();
    Assets* assets = Assets::current();
    Font* font = nullptr;
    BitmapFont* bitmap = nullptr;
    if (assets) {
        if (!bmFontName_.empty())
            bitmap = assets->bitmapFont(bmFontName_);
        else
            font = assets->font(fontName_);
    }
    // Vector glyphs are rasterised in screen pixels and placed in design units.
    const float scale = font && assets ? assets->textScale() : 1.0f;
    const float unit = 1.0f / scale;
    // With a scale of 2, size 12 is rasterised at 24 pixels, and an advance of 14 pixels becomes 7
    // units. The floor of 1 keeps tiny sizes from rounding to 0.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    // A thin outline still gets one pixel: width 0.2 at scale 2 rounds to 0 and is raised to 1.
    // Bitmap fonts get none.
    const int outlinePx = outline_ && font ? std::max(1, static_cast<int>(std::lround(outline_->width * scale))) : 0;

    Metrics m;
    if (font) {
        m.lineHeight = font->lineHeight(px) * unit;
        m.ascender = font->ascender(px) * unit;
        m.advance = [font, px, unit](char32_t c) { return font->glyph(c, px).advance * unit; };
    } else if (bitmap) {
        m.lineHeight = bitmap->lineHeight();
        // Bitmap glyphs are placed from the top of the line by their yoffset, not from a baseline.
        m.ascender = 0;
        m.advance = [bitmap](char32_t c) {
            const auto* ch = bitmap->find(c);
            // A character the font lacks takes no advance and gets no quad below.
            return ch ? ch->xadvance : 0.0f;
        };
        m.kern = [bitmap](char32_t a, char32_t b) { return bitmap->kerning(a, b); };
    } else {
        // Without a font the label keeps its requested box but has no quads, so draw() returns
        // early.
        setContentSize({dimensions_.width, dimensions_.height});
        return;
    }

    // A fixed height may hold the lines a cut at a pause adds.
    const float step = m.lineHeight + lineSpacing_;
    // The first line needs only lineHeight, each further one a step. For height 100, line height
    // 20 and spacing 5, floor(80.5 / 25) + 1 = 4 lines, which take 20 + 3 * 25 = 95. The half unit
    // equals the slack in overflows().
    const std::size_t room =
        dimensions_.height >= m.lineHeight && step > 0
            ? static_cast<std::size_t>(std::floor((dimensions_.height - m.lineHeight + 0.5f) / step)) + 1
            : 0;
    const auto lines = wrapLines(decodeUtf8(text_), dimensions_.width, m, room);
    // Wrapping empty text still returns one empty line; it is counted as none, so the text height
    // is 0.
    lines_ = text_.empty() ? 0 : static_cast<int>(lines.size());
    for (std::size_t i = 0; lines_ > 0 && i < lines.size(); ++i) {
        std::string& line = lineTexts_.emplace_back();
        for (char32_t c : lines[i]) appendUtf8(line, c);
    }
    std::vector<float> widths;
    for (const auto& line : lines) widths.push_back(lineWidth(line, m));
    const float textWidth = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const float textHeight = lines_ == 0 ? 0 : m.lineHeight + step * static_cast<float>(lines_ - 1);
    textSize_ = {textWidth, textHeight};
    // A dimension of 0 shrinks to the text, while a set one stays even if the text is larger.
    const Size box{dimensions_.width > 0 ? dimensions_.width : textWidth,
                   dimensions_.height > 0 ? dimensions_.height : textHeight};
    setContentSize(box);

    // y grows upwards, so the top is the box height. A 60-high text in a 100-high box starts at 80
    // when centred and at 60 at the bottom; a text that is too tall spills evenly on both sides
    // when centred.
    float top = box.height;  // top of the first line
    if (vAlign_ == TextVAlign::Center) top = box.height - (box.height - textHeight) / 2;
    if (vAlign_ == TextVAlign::Bottom) top = textHeight;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        float pen = 0;
        if (hAlign_ == TextHAlign::Center) pen = (box.width - widths[i]) / 2;
        if (hAlign_ == TextHAlign::Right) pen = box.width - widths[i];
        const float lineTop = top - step * static_cast<float>(i);
        // Vector glyphs sit on whole pixels (within the label), so their bitmaps are not resampled.
        const auto snap = [&](float v) { return font ? std::round(v * scale) * unit : v; };
        const float baseline = snap(lineTop - m.ascender);
        char32_t previous = 0;
        for (char32_t c : lines[i]) {
            if (font) {
                const auto place = [&](const Glyph& glyph, int layer) {
                    // A glyph without an image, such as a space may be, adds no quad, but the pen
                    // still advances.
                    if (!glyph.texture) return;
                    quads_.push_back({{{snap(pen) + glyph.left * unit, baseline + (glyph.top - glyph.height) * unit},
                                       {glyph.width * unit, glyph.height * unit}},
                                      glyph.uv,
                                      glyph.texture,
                                      layer});
                };
                if (outlinePx > 0) place(font->glyph(c, px, outlinePx), 1);
                const Glyph& g = font->glyph(c, px);
                place(g, 0);
                // Only the fill glyph moves the pen, so an outline does not widen the text. The
                // pen itself stays unrounded, so snapping errors do not add up along the line.
                pen += g.advance * unit;
            } else if (const auto* ch = bitmap->find(c)) {
                pen += bitmap->kerning(previous, c);
                Texture* page = bitmap->page(*assets, ch->page);
                // The font's own page size comes first, as its glyph rectangles are measured
                // against it; the texture's size stands in when the font gives none.
                const Size pageSize = bitmap->pageSize().width > 0 ? bitmap->pageSize()
                                      : page
                                          ? Size{static_cast<float>(page->width()), static_cast<float>(page->height())}
                                          : Size{};
                if (page && pageSize.width > 0 && pageSize.height > 0 && ch->rect.size.width > 0) {
                    // Pixels become fractions of the page: a glyph 32 wide at x = 64 on a 256-wide
                    // page gets u = 0.25 and width 0.125.
                    const Rect uv{{ch->rect.minX() / pageSize.width, ch->rect.minY() / pageSize.height},
                                  {ch->rect.size.width / pageSize.width, ch->rect.size.height / pageSize.height}};
                    // yoffset counts down from the line's top: with the top at 50, an offset of 4
                    // and a height of 20, the quad's lower edge is at 26.
                    quads_.push_back(
                        {{{pen + ch->xoffset, lineTop - ch->yoffset - ch->rect.size.height}, ch->rect.size},
                         uv,
                         page,
                         0});
                }
                pen += ch->xadvance;
            }
            previous = c;
        }
    }
    // Outlines go under every fill, so neighbouring glyphs' borders never cover a letter.
    std::stable_sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) { return a.layer > b.layer; });
}

void Label::draw(Renderer& renderer, const Affine& parentTransform, float alpha) {
    // The quads refer to glyph textures, so once the fonts have forgotten glyphs they must be
    // rebuilt before use. An empty list holds nothing stale.
    if (glyphsOf_ != Font::forgettings() && !quads_.empty()) relayout();
    if (quads_.empty()) return;
    // Unrotated, unscaled text is moved onto whole framebuffer pixels.
    Affine transform = parentTransform;
    if (transform.b == 0 && transform.c == 0 && transform.a == 1 && transform.d == 1) {
        // With a pixel scale of 2, an offset of 10.3 becomes round(20.6) / 2 = 10.5.
        const float ps = renderer.pixelScale();
        transform.tx = std::round(transform.tx * ps) / ps;
        transform.ty = std::round(transform.ty * ps) / ps;
    }
    const Color3 node = displayedColor();
    // Multiplies by the node's colour, where 255 changes nothing: 200 under a node value of 128
    // gives 100. Opacity is clamped first, so the cast to a byte cannot overflow.
    const auto tint = [&](Color4 c) {
        return Color4{static_cast<std::uint8_t>(c.r * node.r / 255), static_cast<std::uint8_t>(c.g * node.g / 255),
                      static_cast<std::uint8_t>(c.b * node.b / 255),
                      static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a))};
    };
    const auto emit = [&](const Quad& q, Color4 color, Vec2 shift) {
        if (q.texture->flippedY()) return;
        const float x0 = q.box.minX() + shift.x, x1 = q.box.maxX() + shift.x;
        const float y0 = q.box.minY() + shift.y, y1 = q.box.maxY() + shift.y;
        // Each corner is transformed on its own, so rotated and skewed labels come out right.
        const Vec2 bl = transform.apply({x0, y0}), br = transform.apply({x1, y0});
        const Vec2 tl = transform.apply({x0, y1}), tr = transform.apply({x1, y1});
        // Texture v runs downwards while label y runs upwards, so the upper corners take the
        // smaller v.
        const float u0 = q.uv.minX(), u1 = q.uv.maxX(), vt = q.uv.minY(), vb = q.uv.maxY();
        const Vertex v[4] = {{bl.x, bl.y, color, u0, vb},
                             {br.x, br.y, color, u1, vb},
                             {tl.x, tl.y, color, u0, vt},
                             {tr.x, tr.y, color, u1, vt}};
        renderer.drawQuad(q.texture, v, BlendFunc{});
    };
    // A full pass before any fill or outline, so no glyph's shadow falls on a neighbouring letter.
    if (shadow_) {
        const Color4 shadow = tint(shadow_->color);
        for (const Quad& q : quads_) emit(q, shadow, shadow_->offset);
    }
    const Color4 fill = tint(textColor_);
    const Color4 border = outline_ ? tint(outline_->color) : fill;
    // relayout() sorted layer 1 to the front, so the borders are drawn first and the fills over
    // them.
    for (const Quad& q : quads_) emit(q, q.layer == 1 ? border : fill, {});
}

}  // namespace nf::engine
