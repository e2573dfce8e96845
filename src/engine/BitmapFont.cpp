/*
 * Turns .fnt text into a font in one pass: each line is split into a tag and values, and the tag
 * decides which of the font's tables it fills. Checks that span lines wait until the end of the
 * text, so page and char lines may come in either order. A failed check drops the half-built font
 * and returns null. Textures are not touched while parsing; page() asks the assets for them later,
 * and lookups only read the finished maps.
 */
#include "engine/BitmapFont.h"

#include <charconv>
#include <map>

#include "engine/Assets.h"

namespace nf::engine {
namespace {

// One line of the text form: a tag, then key=value pairs (values may be quoted).
struct FntLine {
    // These views point into the text given to parse, so a FntLine must not outlive that text.
    std::string_view tag;
    std::map<std::string_view, std::string_view> values;
};

// Splits in one left-to-right scan without copying. For char id=65 x=3 the tag is char and the
// values are id to 65 and x to 3. A blank line gives an empty tag, which parse passes over.
FntLine splitLine(std::string_view line) {
    FntLine out;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    out.tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        const std::string_view key = line.substr(keyStart, i - keyStart);
        // A word with no equals sign is skipped rather than treated as an error.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            // A quoted value may hold blanks, as in face="My Font"; without a closing quote it
            // runs to the end of the line.
            const std::size_t stop = end == std::string_view::npos ? line.size() : end;
            value = line.substr(i + 1, stop - i - 1);
            i = stop == line.size() ? stop : stop + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // When a key is repeated, the last value wins.
        out.values[key] = value;
    }
    return out;
}

// Succeeds only when the key exists and its whole value is an integer. For 12px it returns false
// although out already holds 12; with a missing key, out keeps what the caller put there.
bool number(const FntLine& line, std::string_view key, long& out) {
    const auto it = line.values.find(key);
    if (it == line.values.end()) return false;
    const auto [ptr, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), out);
    return ec == std::errc() && ptr == it->second.data() + it->second.size();
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& folder, std::string* error) {
    auto font = std::make_unique<BitmapFont>();
    int lineNo = 0;
    bool sawCommon = false;
    const auto fail = [&](const std::string& why) -> std::unique_ptr<BitmapFont> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The last line may lack a newline: find then gives npos and min turns it into the text's
        // size.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const FntLine line = splitLine(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        long v = 0;
        if (line.tag == "common") {
            long lh = 0, base = 0, w = 0, h = 0;
            if (!number(line, "lineHeight", lh) || !number(line, "base", base)) return fail("common without sizes");
            font->lineHeight_ = static_cast<float>(lh);
            font->base_ = static_cast<float>(base);
            if (number(line, "scaleW", w)) font->scaleW_ = static_cast<float>(w);
            if (number(line, "scaleH", h)) font->scaleH_ = static_cast<float>(h);
            sawCommon = true;
        } else if (line.tag == "page") {
            const auto file = line.values.find("file");
            // The upper limit on the id bounds the resize below to 256 entries.
            if (!number(line, "id", v) || file == line.values.end() || v < 0 || v > 255)
                return fail("page without id or file");
            if (file->second.find("..") != std::string_view::npos || file->second.starts_with('/'))
                return fail("page file outside the font's folder");
            // Page ids may arrive in any order or with gaps. If page 2 comes first, the table
            // grows to three entries and 0 and 1 stay empty until declared.
            if (font->pageFiles_.size() <= static_cast<std::size_t>(v)) font->pageFiles_.resize(v + 1);
            // Plain joining: folder must already end with its separator.
            font->pageFiles_[v] = folder + std::string(file->second);
        } else if (line.tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            if (!number(line, "id", id) || !number(line, "x", x) || !number(line, "y", y) ||
                !number(line, "width", w) || !number(line, "height", h) || !number(line, "xoffset", xo) ||
                !number(line, "yoffset", yo) || !number(line, "xadvance", xa))
                return fail("char without all of id x y width height xoffset yoffset xadvance");
            // The page is optional, so the result is ignored; a line without the key stays on page
            // 0.
            number(line, "page", page);
            if (id < 0 || w < 0 || h < 0 || page < 0) return fail("negative char field");
            font->chars_[static_cast<char32_t>(id)] = {
                {{static_cast<float>(x), static_cast<float>(y)}, {static_cast<float>(w), static_cast<float>(h)}},
                static_cast<float>(xo),
                static_cast<float>(yo),
                static_cast<float>(xa),
                static_cast<int>(page)};
        } else if (line.tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            // An incomplete kerning line is skipped, unlike a char line, which fails the parse.
            // The key is the ordered pair, so A then V says nothing about V then A.
            if (number(line, "first", first) && number(line, "second", second) && number(line, "amount", amount))
                font->kerning_[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] =
                    static_cast<float>(amount);
        }
    }
    if (!sawCommon) return fail("no common line");
    if (font->pageFiles_.empty()) return fail("no page");
    // Catches both a page number past the table and a gap left by the resize, so page indexes of
    // stored chars need no check against pageFiles_ later.
    for (const auto& [id, c] : font->chars_)
        if (static_cast<std::size_t>(c.page) >= font->pageFiles_.size() || font->pageFiles_[c.page].empty())
            return fail("char " + std::to_string(id) + " on a page that is not declared");
    // Keeps both page tables the same length; page() checks an index against pages_ and then uses
    // it in both.
    font->pages_.resize(font->pageFiles_.size());
    return font;
}

const BitmapFont::Char* BitmapFont::find(char32_t c) const {
    const auto it = chars_.find(c);
    return it == chars_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t a, char32_t b) const {
    const auto it = kerning_.find({a, b});
    return it == kerning_.end() ? 0 : it->second;
}

Texture* BitmapFont::page(Assets& assets, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    // Only a texture that was obtained is kept, so after a null result the next call asks the
    // assets again.
    if (!pages_[index]) pages_[index] = assets.texture(pageFiles_[index]);
    return pages_[index].get();
}

}  // namespace nf::engine
