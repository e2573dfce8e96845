/*
 * Fills the numbered placeholders of catalogue texts and turns "#"-separated, colour-coded texts
 * into font markup. formatArgs scans a template once and takes the inserted values from FormatArg;
 * a {vN} goes through vipText, which calls back into format for levels without a text of their
 * own. The rich-text functions share paragraph(), which splits the text and joins what a per-piece
 * lambda returns, and they differ in the code they read at the start of a piece. A piece without a
 * readable code keeps its characters and the base style.
 */
#include "game/data/TextsFormat.h"

#include <array>
#include <cmath>
#include <vector>

#include "game/data/StringUtil.h"
#include "game/data/Texts.h"

namespace nf::data::stringUtils {
namespace {

// The level is floored only to choose the case: 16.5 reads as VIP16, while the template gets the
// number as passed. VIP_UNDER_15 has to use {p1}, because a {v1} there would call this function
// again with the same level, without end. A template that cannot be filled gives an empty text.
std::string vipText(double level) {
    switch (static_cast<int>(std::floor(level))) {
        case 16:
            return text("VIP16");
        case 17:
            return text("VIP17");
        case 18:
            return text("VIP18");
        default:  // up to 15, and anything above the highest level, through the template
            return format(text("VIP_UNDER_15"), level).value_or("");
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatArg::shown() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    if (const auto* n = std::get_if<double>(&value_)) return shortNumber(*n);
    return {};
}

std::optional<double> FormatArg::number() const {
    if (const auto* n = std::get_if<double>(&value_)) return *n;
    if (const auto* s = std::get_if<std::string>(&value_)) return toNumber(*s);
    return std::nullopt;
}

std::optional<std::string> formatArgs(std::string_view tmpl, std::span<const FormatArg> args) {
    std::size_t taken = 0;  // arguments up to, not including, the first absent one
    while (taken < args.size() && args[taken].present()) ++taken;
    std::string out;
    out.reserve(tmpl.size());
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        // A placeholder is exactly four characters, so N is one digit; anything else, such as
        // {p12} or a lone brace, is copied as it stands.
        const bool placeholder = tmpl[i] == '{' && i + 3 < tmpl.size() && (tmpl[i + 1] == 'p' || tmpl[i + 1] == 'v') &&
                                 isDigit(tmpl[i + 2]) && tmpl[i + 3] == '}';
        if (!placeholder) {
            out += tmpl[i];
            continue;
        }
        const auto n = static_cast<std::size_t>(tmpl[i + 2] - '0');
        // One bad number drops the whole result, not just the placeholder. With the arguments "a",
        // absent, "b", taken is 1: {p1} works, and {p3} fails although a third argument was
        // passed.
        if (n == 0 || n > taken) return std::nullopt;
        const FormatArg& arg = args[n - 1];
        if (tmpl[i + 1] == 'p') {
            out += arg.shown();
        } else {
            const auto level = arg.number();
            if (!level) return std::nullopt;
            out += vipText(*level);
        }
        // Together with the loop's own step this passes the four characters. Inserted text goes
        // straight to out and is not scanned, so a placeholder inside an argument stays literal.
        i += 3;
    }
    return out;
}

namespace {

constexpr std::string_view kParagraphOpen = R"(<p style="text-align:left; margin:5px" >)";
constexpr std::string_view kParagraphClose = "</p>";
constexpr std::string_view kFontClose = "</font>";
constexpr std::string_view kBaseTag = R"(<font color="#3D3D3D" face = "simhei">)";
// Has to match the colour written in kBaseTag: replaced() searches for it there, and without a
// match coloured pieces would keep the base colour.
constexpr std::string_view kBaseColour = "#3D3D3D";
constexpr std::string_view kWhiteTag = R"(<font color="#FFFFFF" fontSize="20" face = "simhei">)";

// Palette of richText and richText2; 9 to 14 are the quality colours.
constexpr std::array<std::string_view, 15> kPalette = {
    "#3D3D3D", "#FFFFFF", "#FF0000", "#FFA500", "#FFFF00", "#00FF00", "#006400", "#0000FF",
    "#A020F0", "#BEBDBD", "#1BD435", "#4858FF", "#BD0AE4", "#E78A06", "#FF4444",
};
constexpr std::array<std::string_view, 3> kPalette3 = {"#FFFFFF", "#FFF100", "#FF0000"};
constexpr std::array<std::string_view, 5> kSizes3 = {"20", "25", "30", "35", "40"};

// Changes the first occurrence only; a tag that lacks the searched part comes back unchanged.
std::string replaced(std::string_view tag, std::string_view what, std::string_view with) {
    std::string out(tag);
    const auto at = out.find(what);
    if (at != std::string::npos) out.replace(at, what.size(), with);
    return out;
}

// A number between two dashes from `from` ("-12-"); the offset after the closing dash.
std::optional<std::pair<int, std::size_t>> dashedNumber(std::string_view piece, std::size_t from) {
    // Read from 0, "-12-" gives 12 and offset 4. A missing dash, nothing between the dashes or a
    // non-digit gives no number.
    if (from >= piece.size() || piece[from] != '-') return std::nullopt;
    const auto close = piece.find('-', from + 1);
    if (close == std::string_view::npos || close == from + 1) return std::nullopt;
    int value = 0;
    for (std::size_t i = from + 1; i < close; ++i) {
        // The limit is tested before the multiplication, so value cannot pass 10009 and the int
        // cannot overflow.
        if (!isDigit(piece[i]) || value > 1000) return std::nullopt;
        value = value * 10 + (piece[i] - '0');
    }
    return std::pair{value, close + 1};
}

template <class Element>
std::string paragraph(std::string_view text, Element element) {
    std::string out(kParagraphOpen);
    for (const auto& piece : splitAll(text, "#")) out += element(std::string_view(piece));
    out += kParagraphClose;
    return out;
}

std::string element(std::string_view tag, std::string_view shown) {
    std::string out(tag);
    out += shown;
    out += kFontClose;
    return out;
}

// substr throws for an offset past the end; this gives an empty view instead, so a piece that is
// only a code yields an empty element.
std::string_view from(std::string_view piece, std::size_t offset) {
    return offset >= piece.size() ? std::string_view() : piece.substr(offset);
}

}  // namespace

std::string richText(std::string_view text) {
    return paragraph(text, [](std::string_view piece) {
        // A single digit keeps the index within 0 to 9, inside the palette of 15. "R2Stop#go"
        // gives Stop in #FF0000 and go in the base colour. A plain piece that happens to begin
        // with R and a digit is read as a code too.
        if (piece.size() >= 2 && piece[0] == 'R' && isDigit(piece[1]))
            return element(replaced(kBaseTag, kBaseColour, kPalette[static_cast<std::size_t>(piece[1] - '0')]),
                           from(piece, 2));
        return element(kBaseTag, piece);
    });
}

std::string richText2(std::string_view text) {
    return paragraph(text, [](std::string_view piece) {
        const auto code = piece.empty() || piece[0] != 'R' ? std::nullopt : dashedNumber(piece, 1);
        if (!code) return element(kBaseTag, piece);
        const int n = code->first;
        const std::string tag = n < static_cast<int>(kPalette.size())
                                    ? replaced(kBaseTag, kBaseColour, kPalette[static_cast<std::size_t>(n)])
                                    : std::string(kBaseTag);  // no palette entry: the base colour
        // The code before the text is four characters with a one-digit number ("R-5-") and five
        // with a two-digit one ("R-12-").
        return element(tag, from(piece, n < 10 ? 4 : 5));
    });
}

std::string richText3(std::string_view text) {
    return paragraph(text, [](std::string_view piece) {
        const auto colour = piece.empty() || piece[0] != 'R' ? std::nullopt : dashedNumber(piece, 1);
        // The dash that closes the colour also opens the size, so reading resumes one before the
        // returned offset: in "R-1-2-text" the colour returns offset 4 and the size is read from
        // 3.
        const auto size = colour ? dashedNumber(piece, colour->second - 1) : std::nullopt;
        if (!size) return element(kWhiteTag, piece);
        const int c = colour->first;
        const int s = size->first;
        std::string tag(kWhiteTag);
        // The size is looked at only under colour 1 or 2; any other colour keeps the white tag
        // with its size 20. "R-2-3-Hi" becomes #FF0000 at size 35.
        if (c > 0 && c < static_cast<int>(kPalette3.size())) {
            tag = replaced(tag, kPalette3[0], kPalette3[static_cast<std::size_t>(c)]);
            if (s > 0 && s < static_cast<int>(kSizes3.size()))
                tag = replaced(tag, R"(fontSize="20")",
                               std::string(R"(fontSize=")") + std::string(kSizes3[static_cast<std::size_t>(s)]) + "\"");
        }
        return element(tag, from(piece, c < 10 ? 6 : 7));
    });
}

}  // namespace nf::data::stringUtils
