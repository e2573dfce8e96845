/*
 * Lays out marked-up text as pieces (text, pictures, clips) on lines and makes a child node for
 * each piece that can be shown. Each change of text, font or box runs the whole chain again: parse
 * the markup, place the pieces, set the content size, rebuild the nodes. Placement first fills
 * lines from left to right with only horizontal positions, and gives heights and alignment once
 * all lines are known. Link areas come from the same boxes, and a tap is matched against them.
 * Faces are looked up in a table held by the current widget host.
 */
#include "widgets/QKRichText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Label.h"
#include "engine/LineBreaks.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "widgets/Look.h"
#include "widgets/QKMovieClip.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

// Reads the colour as red, green, blue, alpha from the highest byte down: 0xFF8000FF gives 255,
// 128, 0, 255. Zero means no colour given, so fully transparent black cannot be asked for.
std::optional<Color4> colorOf(std::uint32_t rgba) {
    if (rgba == 0) return std::nullopt;
    return Color4{static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                  static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

// The length is read from the first byte alone. A stray continuation byte (0x80 to 0xBF) counts as
// one, so a walk over malformed text still moves on; callers cut the length to the bytes left.
std::size_t codePointLength(unsigned char c) {
    return c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

/// A run's font file and size once its face is looked up.
struct Resolved {
    std::string file;
    float size;
};

// A face that is not registered is taken as the font file itself. The size is the style's in both
// cases, not the registered font's.
Resolved resolve(const RichStyle& style) {
    if (const RichFont* f = QKRichTextManager::find(style.face)) return {f->file, style.size};
    return {style.face, style.size};
}

/// A text piece cut into characters as the layout measures them.
std::vector<std::string> glyphsOf(const std::string& t) {
    // Joined again, the parts give the text byte for byte, which lets the layout trim a piece by
    // the byte sizes of its last characters.
    std::vector<std::string> glyphs;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t len = std::min(codePointLength(static_cast<unsigned char>(t[i])), t.size() - i);
        glyphs.push_back(t.substr(i, len));
        i += len;
    }
    return glyphs;
}

// The glyph must not be empty.
char32_t codePointOf(const std::string& glyph) { return engine::decodeUtf8(glyph).front(); }

/// How far a character moves the pen. A measured text ends without its trailing spaces, so a space alone measures
/// nothing; its advance is what it adds between two letters, as the label that draws the piece places it.
float advanceOf(const std::string& glyph, const Resolved& font) {
    const float own = WidgetHost::measureText(glyph, font.file, font.size).width;
    if (own > 0 || !engine::isSpace(codePointOf(glyph))) return own;
    // If "n n" measures 25 and "nn" 20, the space advances by 5.
    return WidgetHost::measureText("n" + glyph + "n", font.file, font.size).width -
           WidgetHost::measureText("nn", font.file, font.size).width;
}

}  // namespace

// The font belongs to the host that is current at the call; without a host nothing is registered.
// A second call with the same face replaces the first font.
void QKRichTextManager::addFont(std::string face, std::string file, std::uint32_t color, float size, FontEffect effect,
                                float effectSize, std::uint32_t effectColor) {
    auto* host = WidgetHost::current();
    if (!host) return;
    auto font = std::make_shared<RichFont>();
    font->file = std::move(file);
    font->color = colorOf(color);
    if (size > 0) font->size = size;
    font->effect = effect;
    font->effectSize = effectSize;
    // An effect without a colour of its own is drawn in opaque black.
    font->effectColor = colorOf(effectColor).value_or(Color4{0, 0, 0, 255});
    host->richFonts[std::move(face)] = std::move(font);
}

// The result points into the host's table, so it should be used at once and not kept: registering
// the face again can free it.
const RichFont* QKRichTextManager::find(std::string_view face) {
    auto* host = WidgetHost::current();
    if (!host || face.empty()) return nullptr;
    const auto it = host->richFonts.find(face);
    return it == host->richFonts.end() ? nullptr : it->second.get();
}

QKRichText::QKRichText() {
    setClassName("QKRichText");
    setAnchorPoint({0, 0});
}

std::shared_ptr<QKRichText> QKRichText::create(std::string markup) {
    auto r = create();
    r->setText(std::move(markup));
    return r;
}

std::shared_ptr<QKRichText> QKRichText::create(Size size) {
    auto r = create();
    r->setRichTextSize(size);
    return r;
}

void QKRichText::setText(std::string markup) {
    markup_ = std::move(markup);
    relayout();
}

void QKRichText::setFontSize(float size) {
    // A size of zero or less is ignored and the old one stays.
    if (size > 0) base_.size = size;
    relayout();
}

void QKRichText::setFontColor(Color4 color) {
    base_.color = color;
    relayout();
}

void QKRichText::setFontName(std::string face) {
    base_.face = std::move(face);
    relayout();
}

void QKRichText::setRichTextSize(Size size) {
    box_ = size;
    relayout();
}

void QKRichText::relayout() {
    RichParse parsed = parseRichText(markup_, base_);
    // Reported only when it differs from the last error, so resizing a text with faulty markup
    // does not repeat the same message at each layout.
    if (!parsed.error.empty() && parsed.error != error_)
        WidgetHost::reportError("QKRichText '" + getName() + "': " + parsed.error);
    error_ = std::move(parsed.error);
    document_ = std::move(parsed.document);
    // A full line is cut after the punctuation near its end rather than inside the words past it, unless that costs
    // the text a line more than a fixed height holds.
    placePieces(false);
    // Without a fixed width nothing wraps, and a single line has no cut to move, so the second
    // pass is skipped.
    if (box_.width > 0 && lines_ > 1) {
        const int plain = lines_;
        placePieces(true);
        // With 3 plain lines and 4 after pauses, the 4 stay only if a fixed height is set and
        // holds them; otherwise a third pass restores the plain cuts. Each pass starts from empty
        // pieces, so they do not add up.
        if (lines_ > plain && !(box_.height > 0 && laidOut_.height <= box_.height + 0.5f)) placePieces(false);
    }
    // Each side of the box left at zero takes the text's own measure: a box of 200 by 0 around
    // text 150 wide and 60 high gives 200 by 60.
    QKWidget::setContentSize(
        {box_.width > 0 ? box_.width : laidOut_.width, box_.height > 0 ? box_.height : laidOut_.height});
    if (!linkAreas_.empty()) setTouchEnabled(true);
    rebuildNodes();
}

// Builds the pieces, link areas, line count and text size from the parsed document. With pauses
// set, a full line may be cut earlier, where engine::pauseCut finds a better place.
void QKRichText::placePieces(bool pauses) {
    pieces_.clear();
    linkAreas_.clear();

    struct Line {
        // Indices into pieces_, not pointers, because that vector grows and may move while lines
        // are being filled. The width is also the pen's position, measured from the line's left
        // edge.
        std::vector<std::size_t> pieces;
        float width = 0, height = 0, left = 0, room = 0;
        TextHAlign align = TextHAlign::Left;
    };
    std::vector<Line> lines;
    // A wrapped paragraph's last line (the last before a break too) does not hold one or two characters alone: the
    // line above gives it what a label's would, when only text of the line above's last piece moves and the line fits.
    auto carryToLastLine = [&](std::size_t first) {
        // Both lines must belong to the text since the last break: with first at 2, at least four
        // lines are needed. Otherwise a line ended on purpose would lose characters to the next.
        if (box_.width <= 0 || lines.size() < first + 2) return;
        Line& last = lines.back();
        Line& above = lines[lines.size() - 2];
        if (last.pieces.empty() || above.pieces.empty()) return;
        std::vector<char32_t> lastText, aboveText;
        // A picture or clip on the last line means it is not short text, so nothing is carried. On
        // the line above, only the text after its last picture or clip is considered.
        for (std::size_t i : last.pieces) {
            if (pieces_[i].kind != Piece::Kind::Text) return;
            for (const std::string& g : glyphsOf(pieces_[i].content)) lastText.push_back(codePointOf(g));
        }
        for (std::size_t i : above.pieces) {
            if (pieces_[i].kind != Piece::Kind::Text)
                aboveText.clear();
            else
                for (const std::string& g : glyphsOf(pieces_[i].content)) aboveText.push_back(codePointOf(g));
        }
        Piece& from = pieces_[above.pieces.back()];
        const std::vector<std::string> glyphs = glyphsOf(from.content);
        std::size_t take = engine::lastLineCarry(aboveText, lastText, glyphs.size());
        if (from.whole && take > 0) take = glyphs.size();  // text kept on one line comes down whole or not at all
        if (take == 0 || glyphs.size() < take) return;
        const Resolved font = resolve(from.style);
        std::string moved;
        float carried = 0;
        for (std::size_t k = glyphs.size() - take; k < glyphs.size(); ++k) {
            moved += glyphs[k];
            carried += advanceOf(glyphs[k], font);
        }
        // The small tolerance absorbs rounding in the summed advances.
        if (last.width + carried > last.room + 0.01f) return;
        // The pieces already on the last line move right to free its start for the carried text.
        for (std::size_t i : last.pieces) pieces_[i].box.origin.x += carried;
        above.width -= carried;
        last.width += carried;
        if (glyphs.size() == take) {  // the whole piece comes down, in its place in reading order
            const std::size_t at = above.pieces.back();
            above.pieces.pop_back();
            // The piece that left may have been the tallest, so the height is taken afresh from
            // those that remain.
            above.height = 0;
            for (std::size_t i : above.pieces) above.height = std::max(above.height, pieces_[i].box.size.height);
            from.box.origin.x = 0;
            last.height = std::max(last.height, from.box.size.height);
            last.pieces.insert(last.pieces.begin(), at);
            return;
        }
        from.content.resize(from.content.size() - moved.size());
        from.box.size.width -= carried;
        // Text that matches the next piece in link, face, size and colour joins it; otherwise it
        // needs a piece of its own to keep its look and link.
        Piece& head = pieces_[last.pieces.front()];
        if (head.link == from.link && !head.whole && head.style.face == from.style.face &&
            head.style.size == from.style.size && head.style.color == from.style.color) {
            head.content.insert(0, moved);
            head.box.origin.x = 0;
            head.box.size.width += carried;
        } else {
            // The last line's pieces are the last laid out: the moved text goes before them, in reading order.
            const float height = from.box.size.height;
            Piece piece{Piece::Kind::Text, {{0, 0}, {carried, height}}, moved, from.link, from.style};
            const std::size_t at = last.pieces.front();
            // The insertion may move the vector's storage, so from and head must not be used after
            // it; that is why the height was read before. Pieces of earlier lines have lower
            // indices and keep them, while those of the last line go up by one.
            pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(at), std::move(piece));
            for (std::size_t& i : last.pieces) ++i;
            last.pieces.insert(last.pieces.begin(), at);
            last.height = std::max(last.height, height);
        }
    };
    const float unlimited = std::numeric_limits<float>::max();
    for (const RichParagraph& p : document_.paragraphs) {
        const float left = p.margin;
        // The margin counts on both sides: a box 200 wide with a margin of 20 leaves 160. The
        // floor of 1 keeps the room positive when the margins eat up the box.
        const float room = box_.width > 0 ? std::max(1.0f, box_.width - 2 * p.margin) : unlimited;
        auto newLine = [&] { lines.push_back({{}, 0, 0, left, room, p.align}); };
        // A wrapped line ends without the spaces before its cut, as a label's does.
        auto wrapLine = [&] {
            Line& line = lines.back();
            if (!line.pieces.empty() && pieces_[line.pieces.back()].kind == Piece::Kind::Text) {
                Piece& last = pieces_[line.pieces.back()];
                const Resolved font = resolve(last.style);
                const std::vector<std::string> glyphs = glyphsOf(last.content);
                // At least one character stays, even if the piece is all spaces, so that no piece
                // becomes empty.
                std::size_t keep = glyphs.size();
                float dropped = 0;
                while (keep > 1 && engine::isSpace(codePointOf(glyphs[keep - 1])))
                    dropped += advanceOf(glyphs[--keep], font);
                for (std::size_t k = keep; k < glyphs.size(); ++k)
                    last.content.resize(last.content.size() - glyphs[k].size());
                last.box.size.width -= dropped;
                line.width -= dropped;
            }
            newLine();
        };
        newLine();
        std::size_t first = lines.size() - 1;  // where the text since the paragraph's start or last break begins
        bool cells = false;                    // cells set their own widths: their lines are left as laid out
        float cellStart = 0, cellWidth = 0;
        // A space met where the line is full is dropped, and so are those after it: the line ends there, and what
        // comes next begins the next line, without a leading space.
        bool wrapDue = false;
        auto place = [&](Piece piece, Size size) {
            Line* line = &lines.back();
            const bool due = std::exchange(wrapDue, false);
            // A piece wider than the room still goes on an empty line, as a new line would hold it
            // no better. The pointer is fetched again because adding a line can move the others.
            if ((due || line->width + size.width > line->room) && !line->pieces.empty())
                wrapLine(), line = &lines.back();
            piece.box = {{line->width, 0}, size};
            line->width += size.width;
            line->height = std::max(line->height, size.height);
            line->pieces.push_back(pieces_.size());
            pieces_.push_back(std::move(piece));
        };
        for (const RichItem& item : p.items) {
            if (const auto* run = std::get_if<RichRun>(&item)) {
                const Resolved font = resolve(run->style);
                std::string piece;
                float pieceWidth = 0;
                auto flush = [&] {
                    if (piece.empty()) return;
                    // Only the height comes from measuring the piece; the width is the sum of the
                    // advances, which counts trailing spaces.
                    const float h = WidgetHost::measureText(piece, font.file, font.size).height;
                    place({Piece::Kind::Text, {}, piece, run->link, run->style, run->whole}, {pieceWidth, h});
                    piece.clear();
                    pieceWidth = 0;
                };
                // A Latin word moves to the next line whole; other text breaks between any two characters, but
                // punctuation that may not begin a line takes the character before it along.
                std::size_t wordStart = 0, lastStart = 0;
                // The starts are byte offsets into the piece being gathered: of the current word
                // and of the last character. The widths belong to the same stretches, so either
                // can be cut off and carried without measuring again.
                float wordWidth = 0, lastWidth = 0;
                const std::string& t = run->text;
                // In a room of 200 with 150 used, a run of 80 kept whole starts a new line. One of
                // 250 fits no line, so it stays and breaks like other text.
                if (run->whole && !wrapDue && !lines.back().pieces.empty()) {
                    float total = 0;
                    for (const std::string& g : glyphsOf(t)) total += advanceOf(g, font);
                    const Line& line = lines.back();
                    if (line.width + total > line.room && total <= line.room) wrapLine();
                }
                for (std::size_t i = 0; i < t.size();) {
                    const std::size_t len = std::min(codePointLength(static_cast<unsigned char>(t[i])), t.size() - i);
                    const std::string glyph = t.substr(i, len);
                    i += len;
                    const float w = advanceOf(glyph, font);
                    // Every one-byte character but the space counts, digits and ASCII punctuation
                    // included, so "end." moves as one word.
                    const bool latin = len == 1 && glyph[0] != ' ';
                    const Line& line = lines.back();
                    // The first character of an empty line is never too much, so each line takes
                    // at least one, however narrow the room.
                    const bool full =
                        line.width + pieceWidth + w > line.room && (pieceWidth > 0 || !line.pieces.empty());
                    if (engine::isSpace(codePointOf(glyph)) && (full || wrapDue)) {
                        // The flush must come before the flag is set: place would take the flag as
                        // an order to begin a new line for this very piece.
                        flush();
                        wrapDue = true;
                        wordStart = lastStart = 0, wordWidth = 0;
                        continue;
                    }
                    if (std::exchange(wrapDue, false)) {
                        wrapLine();
                        wordStart = lastStart = 0;
                    } else if (full) {
                        // When "hello wor" is full at the next "l", the word starts at byte 6, so
                        // "wor" goes down and "hello " stays, to lose its space in wrapLine. A
                        // word that starts the piece has offset 0 and is cut at the line's end.
                        const bool carryWord = latin && wordStart > 0 && wordStart < piece.size();
                        bool carryLast = !carryWord && lastStart > 0 && engine::noLineStart(glyph);
                        std::size_t from = carryWord ? wordStart : lastStart;
                        float carried = carryWord ? wordWidth : carryLast ? lastWidth : 0;
                        if (pauses && !carryWord) {
                            // What the line holds, this run's text last: a pause within the run may take the cut.
                            std::vector<char32_t> held;
                            for (std::size_t k : lines.back().pieces) {
                                if (pieces_[k].kind != Piece::Kind::Text)
                                    held.push_back(U'\uFFFC');
                                else
                                    for (const std::string& g : glyphsOf(pieces_[k].content))
                                        held.push_back(codePointOf(g));
                            }
                            // Positions in this list count characters, not bytes. Entries before
                            // this one belong to pieces already placed, which can no longer be
                            // cut.
                            const std::size_t before = held.size();
                            const std::vector<std::string> own = glyphsOf(piece);
                            for (const std::string& g : own) held.push_back(codePointOf(g));
                            const std::size_t cut = held.size() - (carryLast ? 1 : 0);
                            // What follows: this character and the next of the run.
                            std::vector<char32_t> after{codePointOf(glyph)};
                            if (i < t.size())
                                after.push_back(codePointOf(t.substr(
                                    i, std::min(codePointLength(static_cast<unsigned char>(t[i])), t.size() - i))));
                            const std::size_t at = engine::pauseCut(held, cut, after, before);
                            if (at < cut) {
                                // The cut counts characters and is turned into a byte offset here.
                                // With 2 entries before, 10 characters in the piece and a cut at
                                // 9, the first 7 stay and the last 3 are carried. The subtraction
                                // is unsigned, so the cut must not lie before this piece.
                                from = 0, carried = 0, carryLast = true;
                                for (std::size_t k = 0; k < own.size(); ++k)
                                    if (k < at - before)
                                        from += own[k].size();
                                    else
                                        carried += advanceOf(own[k], font);
                            }
                        }
                        const bool carry = carryWord || carryLast;
                        std::string word = carry ? piece.substr(from) : std::string();
                        if (carry) piece.erase(from), pieceWidth -= carried;
                        // The shortened piece has to be on the line before wrapLine, which trims
                        // the spaces at the end of the line's last piece.
                        flush();
                        wrapLine();
                        piece = std::move(word);
                        pieceWidth = carried;
                        wordStart = 0;  // a word longer than a line breaks where it must
                    }
                    if (latin)
                        wordWidth += w;
                    else
                        wordStart = piece.size() + glyph.size(), wordWidth = 0;
                    // Taken before the character is appended, so that the offset is where it
                    // begins.
                    lastStart = piece.size(), lastWidth = w;
                    piece += glyph;
                    pieceWidth += w;
                }
                flush();
            } else if (const auto* image = std::get_if<RichImage>(&item)) {
                Size size = WidgetHost::pictureSize(image->src).value_or(Size{base_.size, base_.size});
                // Each side is replaced on its own and the proportions are not kept: a 64 by 64
                // picture given only a width of 32 becomes 32 by 64.
                if (image->width > 0) size.width = image->width;
                if (image->height > 0) size.height = image->height;
                place({Piece::Kind::Image, {}, image->src, image->link, base_}, size);
            } else if (const auto* clip = std::get_if<RichClip>(&item)) {
                // A clip takes the size of its frames; one that cannot be read keeps a square of the font size.
                const auto movie = QKMovieClip::create(clip->src);
                Size size = movie ? movie->getMovieSize() : Size{};
                if (size.width <= 0 || size.height <= 0) size = {base_.size, base_.size};
                place({Piece::Kind::Clip, {}, clip->src, clip->link, base_}, size);
            } else if (std::holds_alternative<RichBreak>(item)) {
                // A space dropped at a full line has already asked for a new line; the break gives
                // it, and keeping the request would add a second one.
                wrapDue = false;
                if (!cells) carryToLastLine(first);
                if (lines.back().pieces.empty())
                    lines.back().height = WidgetHost::measureText("", base_.face, base_.size).height;
                newLine();
                first = lines.size() - 1, cells = false;
                cellStart = cellWidth = 0;
            } else if (const auto* cell = std::get_if<RichCell>(&item)) {
                cells = true;
                Line& line = lines.back();
                // The pen moves to the end of the previous cell before the next one begins: after
                // a cell of 80, text 50 wide puts the next at 80, and text 95 wide pushes it to
                // 95.
                if (cellWidth > 0) line.width = std::max(line.width, cellStart + cellWidth);
                cellStart = line.width;
                cellWidth = cell->width;
            }
        }
        if (!cells) carryToLastLine(first);
    }
    // Empty lines of text keep a line's height; a trailing empty line adds nothing.
    while (!lines.empty() && lines.back().pieces.empty() && lines.back().height == 0) lines.pop_back();
    float total = 0, widest = 0;
    for (auto& line : lines) {
        // A line still without a height gets one from the base font: size 20 gives 25.
        if (line.height == 0) line.height = std::ceil(base_.size * 1.25f);
        total += line.height;
        widest = std::max(widest, line.left + line.width);
    }
    // Spacing goes between lines only: three lines of 20 with a spacing of 4 make 68.
    if (lines.size() > 1) total += lineSpacing_ * (lines.size() - 1);
    const float height = box_.height > 0 ? box_.height : total;
    // The y axis points up, so the text hangs from the top edge. At height 100, a first line of 20
    // sits at y 80 and, with a spacing of 4, a second one at 56. Text too tall for a fixed height
    // runs below 0.
    float top = height;
    for (const auto& line : lines) {
        // Without a fixed width the room is the line's own width, so alignment shifts nothing.
        const float room = box_.width > 0 ? line.room : line.width;
        // A line that cells make wider than its room starts at the room's left edge, as a left-aligned one.
        const float shift = std::max(0.0f, line.align == TextHAlign::Center  ? (room - line.width) / 2
                                           : line.align == TextHAlign::Right ? room - line.width
                                                                             : 0);
        for (std::size_t i : line.pieces) {
            Piece& piece = pieces_[i];
            // Pieces share the line's bottom edge, so a small one beside a tall picture sits low.
            // A link that spans several pieces or lines gets an area for each.
            piece.box.origin = {line.left + shift + piece.box.origin.x, top - line.height};
            if (piece.link >= 0) linkAreas_.push_back({piece.link, piece.box});
        }
        top -= line.height + lineSpacing_;
    }
    lines_ = static_cast<int>(lines.size());
    laidOut_ = {widest, total};
}

void QKRichText::rebuildNodes() {
    for (auto& node : nodes_) removeRenderer(node.get());
    nodes_.clear();
    // Pieces hold only a clip's path, so the play settings are found by order. This relies on
    // placePieces keeping the document's order and making one piece for each clip.
    std::vector<const RichClip*> clips;  // the clip pieces' elements, in the same order
    for (const RichParagraph& p : document_.paragraphs)
        for (const RichItem& item : p.items)
            if (const auto* clip = std::get_if<RichClip>(&item)) clips.push_back(clip);
    std::size_t nextClip = 0;
    for (const Piece& piece : pieces_) {
        engine::NodePtr node;
        if (piece.kind == Piece::Kind::Text) {
            const RichFont* face = QKRichTextManager::find(piece.style.face);
            const Resolved font = resolve(piece.style);
            auto label = engine::Label::create(piece.content, font.file, font.size);
            // A colour registered with the face wins over the run's own.
            label->setTextColor(face && face->color ? *face->color : piece.style.color);
            if (face && face->effect == FontEffect::Shadow)
                label->enableShadow(face->effectColor, {face->effectSize, -face->effectSize});
            if (face && (face->effect == FontEffect::Border || face->effect == FontEffect::Strengthen))
                label->enableOutline(face->effectColor, std::max(1.0f, face->effectSize));
            node = label;
        } else if (piece.kind == Piece::Kind::Image) {
            auto sprite = engine::Sprite::create(piece.content);
            const Size own = sprite->getContentSize();
            // A picture without a size is left unscaled, which avoids a division by zero.
            if (own.width > 0 && own.height > 0)
                sprite->setScaleX(piece.box.size.width / own.width),
                    sprite->setScaleY(piece.box.size.height / own.height);
            look::shade(*sprite, *this);
            node = sprite;
        } else {
            const RichClip* clip = nextClip < clips.size() ? clips[nextClip] : nullptr;
            // Counted before the skip below, so that a clip that cannot be read leaves its gap and
            // the later ones still match their elements.
            ++nextClip;
            auto movie = QKMovieClip::create(piece.content);
            if (!movie || !clip) continue;
            movie->setZQFlagEnabled(NodeFlag::PrivateChild, true);  // drawn by the text, not one of its widgets
            movie->setSize(piece.box.size);
            if (clip->play && clip->anim.empty())
                movie->play();
            else if (clip->play)
                movie->play(clip->anim);
            node = movie;
        }
        // The boxes give lower left corners, so the nodes are anchored there.
        node->setAnchorPoint({0, 0});
        node->setPosition(piece.box.origin);
        node->setColor(getColor());
        addRenderer(node, look::kBackZ);
        nodes_.push_back(std::move(node));
    }
}

void QKRichText::onTouchEnded(const Touch& touch) {
    // Settled before the base handler runs, whose listeners may change the widget or drop the last
    // reference to it; the extra one keeps it alive to the end.
    const bool tap = releaseClicks(touch) && isEnabled();
    auto self = shared();
    QKWidget::onTouchEnded(touch);
    if (!tap) return;
    const Vec2 p = convertToNodeSpace(touch.point);
    for (const auto& area : linkAreas_) {
        if (!area.box.contains(p)) continue;
        // Copied because a handler may set a new text, which replaces the links and areas. The
        // names passed on point into this copy, and the loop ends after the event for the same
        // reason.
        const RichLink link = document_.links.at(area.link);
        fire(QKRICHTEXT_LINK, *this, std::string_view(link.name), std::string_view(link.data));
        return;
    }
}

void QKRichText::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKRichText&>(source);
    // These must be in place before setText, which lays the text out with them. The spacing is
    // written directly, so that the one layout covers it all.
    base_ = s.base_, box_ = s.box_, lineSpacing_ = s.lineSpacing_;
    setText(s.markup_);
}

}  // namespace nf
