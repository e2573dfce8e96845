#pragma once
// The rich-text markup: paragraphs (`p` with a style of text-align and margin), font runs (`font` with face,
// fontSize and a colour "#RRGGBB" or "#RRGGBBAA"), images (`img src`), animation clips (`mc src play anim`), links
// (`a name data`, around text or images), text kept on one line (`nobr`), line breaks (`br`) and table rows and
// cells (`tr`, `td width`). Texts come from data files, so the parser never trusts them: any fault gives a message
// with its offset, and the document parsed up to the fault.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "widgets/WidgetTypes.h"

namespace nf {

struct RichStyle {
    std::string face;
    float size = 20;
    Color4 color{255, 255, 255, 255};
};

struct RichRun {
    std::string text;
    RichStyle style;
    int link = -1;
    bool whole = false;  // kept on one line: it begins the next line rather than break, unless no line holds it
};
struct RichImage {
    std::string src;
    float width = 0, height = 0;  // 0: the picture's own
    int link = -1;
};
struct RichClip {
    std::string src, anim;
    bool play = true;
    int link = -1;
};
struct RichBreak {};
/// The start of a table cell: the next items begin at the cell's column.
struct RichCell {
    float width = 0;
};
using RichItem = std::variant<RichRun, RichImage, RichClip, RichBreak, RichCell>;

struct RichParagraph {
    TextHAlign align = TextHAlign::Left;
    float margin = 0;
    std::vector<RichItem> items;
};

struct RichLink {
    std::string name, data;
};

struct RichDocument {
    std::vector<RichParagraph> paragraphs;
    std::vector<RichLink> links;
};

struct RichParse {
    RichDocument document;
    /// Empty when the markup is sound; otherwise the first fault, as "reason at offset N".
    std::string error;
};

/// Parses markup; text outside any font run takes `base`.
RichParse parseRichText(std::string_view markup, const RichStyle& base);

/// "#RRGGBB" or "#RRGGBBAA"; false when malformed.
bool parseRichColor(std::string_view text, Color4& out);

/// A plain text for one run of markup: its "<", ">" and "&" become entities, so nothing in it is read as markup.
std::string richEscaped(std::string_view text);

}  // namespace nf
