/*
 * Turns HTML-like rich-text markup into a document of paragraphs holding runs, breaks, images,
 * clips and cells. A parser makes a single forward pass: it takes the text up to the next '<',
 * reads that tag and acts on it, while a stack of open tags carries the style, link and nobr state
 * that new text picks up. Items gather in a paragraph under construction, which moves into the
 * document when it ends. The first error stops the pass, and the caller gets its message together
 * with what was built until then.
 */
#include "widgets/RichMarkup.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/Utf8.h"

namespace nf {
namespace {

// Counts open tags without the base entry of the stack: 32 may be open at once and the 33rd fails.
constexpr std::size_t kMaxDepth = 32;

struct Attribute {
    std::string name, value;
};

struct Tag {
    std::string name;
    bool closing = false, selfClosing = false;
    std::vector<Attribute> attributes;
    // Keys were lowercased on reading, so callers must ask in lower case. The first of duplicate
    // attributes wins; an attribute written without a value is found with an empty string, while
    // null means it is absent.
    const std::string* find(std::string_view key) const {
        for (const auto& a : attributes)
            if (a.name == key) return &a.value;
        return nullptr;
    }
};

// The state in force inside one open tag. Opening a tag copies the entry below it and changes what
// the tag sets, so popping it brings the outer style, link and nobr state back without any undo
// work.
struct Open {
    std::string tag;
    RichStyle style;
    // Index into the document's links, -1 outside a link.
    int link = -1;
    bool whole = false;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // UTF-8 bytes can have where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Decodes the usual entities; anything else after "&" stays as written (descriptions use "&name&" markers).
std::string decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::size_t end = s.find(';', i);
        // No ';' close enough means no entity: the name may have at most 9 characters. Only the
        // '&' is copied here, so the scan goes on right behind it.
        if (end == std::string_view::npos || end - i > 10) {
            out += '&';
            continue;
        }
        const std::string_view name = s.substr(i + 1, end - i - 1);
        std::optional<unsigned long> cp;
        if (name == "lt")
            cp = '<';
        else if (name == "gt")
            cp = '>';
        else if (name == "amp")
            cp = '&';
        else if (name == "quot")
            cp = '"';
        else if (name == "apos")
            cp = '\'';
        else if (name == "nbsp")
            cp = 0xA0;
        else if (name.size() > 1 && name[0] == '#') {
            // Numeric forms: "&#65;" is read in base 10 and "&#x41;" in base 16, and both give 65,
            // an 'A'. The digits must be used up to the last one, so "&#6z;" stays as written.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long v = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
            if (!digits.empty() && r.ec == std::errc{} && r.ptr == digits.data() + digits.size()) cp = v;
        }
        // Going on just behind the '&', not behind the ';', lets an entity inside the failed name
        // still count: "&a&lt;" gives "&a<".
        if (!cp) {
            out += '&';
            continue;
        }
        engine::appendUtf8(out, *cp);
        // Skips the whole entity. Decoded output is not scanned again, so "&amp;lt;" ends as the
        // text "&lt;".
        i = end;
    }
    return out;
}

// Reads sizes and margins. The whole text must be a number once blanks and the unit are gone, so
// "50%" gives nothing, as do "-3" and 10001. Callers choose the outcome: a bad font size is an
// error, while a bad width, height or margin becomes 0.
std::optional<float> number(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isSpace(s.back()) || s.back() == 'x' || s.back() == 'p')) s.remove_suffix(1);  // "5px"
    float v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size() || v < 0 || v > 10000) return std::nullopt;
    return v;
}

class Parser {
public:
    // The bottom entry holds the base style and an empty tag name. It is never popped, so
    // stack_.back() is valid throughout. The text is only viewed and must outlive the parser.
    Parser(std::string_view text, const RichStyle& base) : s_(text) { stack_.push_back({"", base, -1}); }

    // Works once per parser, since the result is moved out at the end.
    RichParse run() {
        while (pos_ < s_.size() && error_.empty()) {
            const std::size_t lt = s_.find('<', pos_);
            text(s_.substr(pos_, lt == std::string_view::npos ? std::string_view::npos : lt - pos_));
            if (lt == std::string_view::npos) break;
            pos_ = lt;
            Tag tag;
            if (!readTag(tag)) break;
            handle(tag);
        }
        // Reports the innermost tag still open. An earlier error is kept instead, since it is what
        // left the tags open.
        if (error_.empty() && stack_.size() > 1) fail("unclosed <" + stack_.back().tag + ">", s_.size());
        // Keeps text that follows the last paragraph, and gives even empty markup one paragraph,
        // so the document has at least one.
        if (!current().items.empty() || doc_.paragraphs.empty()) endParagraph();
        // A trailing empty paragraph adds nothing.
        if (doc_.paragraphs.size() > 1 && doc_.paragraphs.back().items.empty()) doc_.paragraphs.pop_back();
        return {std::move(doc_), std::move(error_)};
    }

private:
    RichParagraph& current() { return paragraph_; }
    void endParagraph() {
        doc_.paragraphs.push_back(std::move(paragraph_));
        // Sets up the next paragraph afresh after the move, with the alignment and margin now in
        // force.
        paragraph_ = RichParagraph{align_, margin_, {}};
    }
    void fail(std::string reason, std::size_t at) {
        // Only the first reason is kept. The void callers just return, and run() notices the
        // failure by the text being set.
        if (error_.empty()) error_ = reason + " at offset " + std::to_string(at);
    }

    void text(std::string_view raw) {
        if (raw.empty()) return;
        bool blank = true;
        for (char c : raw)
            if (!isSpace(c)) blank = false;
        // Tested before decoding, so a run of only "&nbsp;" survives. A plain blank between two
        // tags is dropped, even between two font tags on the same line.
        if (blank) return;  // layout whitespace between tags
        const std::string t = decode(raw);
        std::size_t start = 0;
        // Newlines inside text become breaks: "a\nb" gives a run, a break and a run. With "a\n"
        // start reaches t.size(), which is still a valid position; the empty piece adds no run and
        // the loop ends.
        while (start <= t.size()) {
            const std::size_t nl = t.find('\n', start);
            std::string piece = t.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            std::erase_if(piece, [](char c) { return c == '\r' || c == '\t'; });
            if (!piece.empty())
                current().items.push_back(RichRun{piece, stack_.back().style, stack_.back().link, stack_.back().whole});
            if (nl == std::string::npos) break;
            current().items.push_back(RichBreak{});
            start = nl + 1;
        }
    }

    // Reads one tag from the '<' at pos_ and leaves pos_ just behind its '>'. Scanning character
    // by character, instead of searching for '>', allows a '>' inside a quoted value. False means
    // that fail() has been called.
    bool readTag(Tag& tag) {
        const std::size_t at = pos_;
        ++pos_;  // '<'
        if (pos_ < s_.size() && s_[pos_] == '/') tag.closing = true, ++pos_;
        const std::size_t nameStart = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
        // A literal '<' in text, as in "a < b", is thus an error and must be written "&lt;".
        if (pos_ == nameStart) {
            fail("a '<' that starts no tag", at);
            return false;
        }
        tag.name = lower(s_.substr(nameStart, pos_ - nameStart));
        for (;;) {
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (pos_ >= s_.size()) {
                fail("unterminated <" + tag.name + ">", at);
                return false;
            }
            const char c = s_[pos_];
            if (c == '>') {
                ++pos_;
                return true;
            }
            if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '>') {
                tag.selfClosing = true;
                pos_ += 2;
                return true;
            }
            const std::size_t keyStart = pos_;
            while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
            // Without this check a character that cannot start a key would leave pos_ in place and
            // the loop would never end.
            if (pos_ == keyStart) {
                fail("unexpected '" + std::string(1, c) + "' in <" + tag.name + ">", pos_);
                return false;
            }
            Attribute attr{lower(s_.substr(keyStart, pos_ - keyStart)), ""};
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (pos_ < s_.size() && s_[pos_] == '=') {
                ++pos_;
                while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
                if (pos_ < s_.size() && (s_[pos_] == '"' || s_[pos_] == '\'')) {
                    const char quote = s_[pos_++];
                    const std::size_t end = s_.find(quote, pos_);
                    if (end == std::string_view::npos) {
                        fail("unterminated attribute " + attr.name, keyStart);
                        return false;
                    }
                    attr.value = decode(s_.substr(pos_, end - pos_));
                    pos_ = end + 1;
                } else {
                    // An unquoted value ends at a blank, '>' or '/', so that "<br a=1/>" still
                    // closes itself. A value holding a slash, such as a path, needs quotes.
                    const std::size_t vs = pos_;
                    while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
                    attr.value = decode(s_.substr(vs, pos_ - vs));
                }
            }
            tag.attributes.push_back(std::move(attr));
        }
    }

    void handle(const Tag& tag) {
        // readTag has already moved on, so errors raised from here on give the offset just behind
        // the tag, whereas an unterminated tag is reported at its '<'.
        const std::size_t at = pos_;
        const std::string& n = tag.name;
        // Tags that are never put on the stack. With td, the cell is a marker in the item list and
        // its content simply follows as further items.
        const bool isVoid = n == "img" || n == "br" || n == "mc" || n == "td";
        if (n != "p" && n != "font" && n != "a" && n != "tr" && n != "nobr" && !isVoid) {
            fail("unknown tag <" + n + ">", at);
            return;
        }
        if (tag.closing) {
            if (isVoid) return;  // "</br>", "</img>": nothing to close
            // Tags must close in strict reverse order: "<p><a></p>" fails, because a is on top.
            // The size test keeps the base entry from being popped.
            if (stack_.size() < 2 || stack_.back().tag != n) {
                fail("</" + n + "> closes " + (stack_.size() < 2 ? "nothing" : "<" + stack_.back().tag + ">"), at);
                return;
            }
            stack_.pop_back();
            if (n == "p") {
                endParagraph();
                // endParagraph() has already begun the next paragraph with the old alignment and
                // margin, so they are reset and then written into it as well.
                align_ = TextHAlign::Left, margin_ = 0;
                paragraph_.align = align_, paragraph_.margin = margin_;
            }
            if (n == "tr") current().items.push_back(RichBreak{});
            return;
        }
        if (n == "br") {
            current().items.push_back(RichBreak{});
        } else if (n == "img") {
            const std::string* src = tag.find("src");
            if (!src || src->empty()) return fail("<img> without src", at);
            // A size of 0 stands for a width or height that is missing or unreadable.
            RichImage image{*src, 0, 0, stack_.back().link};
            if (const auto* w = tag.find("width")) image.width = number(*w).value_or(0);
            if (const auto* h = tag.find("height")) image.height = number(*h).value_or(0);
            current().items.push_back(image);
        } else if (n == "mc") {
            const std::string* src = tag.find("src");
            if (!src || src->empty()) return fail("<mc> without src", at);
            RichClip clip{*src, "", true, stack_.back().link};
            if (const auto* a = tag.find("anim")) clip.anim = *a;
            // Plays unless the value is exactly "false" or "0"; a missing attribute plays too.
            if (const auto* p = tag.find("play")) clip.play = !(*p == "false" || *p == "0");
            current().items.push_back(clip);
        } else if (n == "td") {
            RichCell cell;
            if (const auto* w = tag.find("width")) cell.width = number(*w).value_or(0);
            current().items.push_back(cell);
        } else {
            open(tag, at);
        }
    }

    void open(const Tag& tag, std::size_t at) {
        if (tag.selfClosing) return;  // "<font/>" opens and closes nothing
        if (stack_.size() > kMaxDepth) return fail("markup nested too deeply", at);
        // Starts as a copy of the enclosing state and is pushed only at the end, so a tag that
        // fails on the way leaves the stack as it was.
        Open next = stack_.back();
        next.tag = tag.name;
        if (tag.name == "p") {
            // Loose text before the tag becomes a paragraph of its own. This must come before
            // readStyle, or that text's successor would be set up from the old values alone; the
            // next lines then give the new paragraph its own style.
            if (!current().items.empty()) endParagraph();
            if (const auto* style = tag.find("style")) readStyle(*style);
            paragraph_.align = align_, paragraph_.margin = margin_;
        } else if (tag.name == "font") {
            if (const auto* face = tag.find("face")) next.style.face = *face;
            // Matches "fontSize" in the markup, as keys are in lower case. It takes precedence
            // over "size".
            const std::string* size = tag.find("fontsize");
            if (!size) size = tag.find("size");
            if (size) {
                const auto v = number(*size);
                if (!v || *v <= 0) return fail("bad fontSize \"" + *size + "\"", at);
                next.style.size = *v;
            }
            if (const auto* color = tag.find("color"); color && !parseRichColor(*color, next.style.color))
                return fail("bad color \"" + *color + "\"", at);
        } else if (tag.name == "a") {
            RichLink link;
            if (const auto* name = tag.find("name")) link.name = *name;
            if (const auto* data = tag.find("data"))
                link.data = *data;
            else if (const auto* href = tag.find("href"))
                link.data = *href;
            // The index is taken before the push, so it names the link about to be added. Text
            // inside refers to the link by this index.
            next.link = static_cast<int>(doc_.links.size());
            doc_.links.push_back(std::move(link));
        } else if (tag.name == "nobr") {
            next.whole = true;
        } else if (tag.name == "tr") {
            // A row starts on a new line, but a break is added only if one is needed: in
            // "<tr>a</tr><tr>b</tr>" the first closing tag has already added it, and the second
            // row adds none.
            if (!current().items.empty() && !std::holds_alternative<RichBreak>(current().items.back()))
                current().items.push_back(RichBreak{});
        }
        stack_.push_back(std::move(next));
    }

    /// "text-align:left margin:5px", entries split by blanks or semicolons; unknown entries are ignored.
    void readStyle(std::string_view style) {
        std::size_t i = 0;
        while (i < style.size()) {
            while (i < style.size() && (isSpace(style[i]) || style[i] == ';')) ++i;
            std::size_t j = i;
            while (j < style.size() && !isSpace(style[j]) && style[j] != ';') ++j;
            const std::string_view entry = style.substr(i, j - i);
            const std::size_t colon = entry.find(':');
            if (colon != std::string_view::npos) {
                const std::string key = lower(entry.substr(0, colon));
                const std::string value = lower(entry.substr(colon + 1));
                if (key == "text-align")
                    align_ = value == "center"  ? TextHAlign::Center
                             : value == "right" ? TextHAlign::Right
                                                : TextHAlign::Left;
                // An unreadable or negative margin counts as 0.
                if (key == "margin") margin_ = number(value).value_or(0);
            }
            i = j;
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::vector<Open> stack_;
    RichDocument doc_;
    RichParagraph paragraph_;
    TextHAlign align_ = TextHAlign::Left;
    float margin_ = 0;
    std::string error_;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Accepts "#RRGGBB" and "#RRGGBBAA" with blanks around them. On failure out is left untouched.
bool parseRichColor(std::string_view text, Color4& out) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 255 and is replaced only by a fourth pair of digits: "#FF8000" gives 255,
    // 128, 0, 255.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

RichParse parseRichText(std::string_view markup, const RichStyle& base) { return Parser(markup, base).run(); }

// Makes plain text fit to stand between tags. The '&' is escaped too, so a literal "&lt;" becomes
// "&amp;lt;" and decodes to what it was. Quotes are left alone, so the result is not meant for a
// quoted attribute value that may contain them.
std::string richEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace nf
