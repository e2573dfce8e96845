/*
 * Fits a text into a given width by measuring it at falling sizes, then narrowing or cutting what
 * is still too wide. The label is measured for by its font name alone, and gets its size and text
 * at the end.
 */
#include "game/common/kit/FittedText.h"

#include "widgets/QKLabel.h"
#include "widgets/WidgetHost.h"

namespace nf::kit {
namespace {

constexpr float kSizeStep = 1;
constexpr std::string_view kEllipsis = "…";

float widthOf(const QKLabel& label, std::string_view text, float size) {
    return WidgetHost::measureText(text, label.getFontName(), size).width;
}

/// The text without its last whole UTF-8 character.
std::string dropLast(std::string text) {
    // Continuation bytes go until the lead byte has gone too, so no half character is left.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
    return text;
}

}  // namespace

void fitText(QKLabel& label, const std::string& text, FitRoom room) {
    float size = room.size;
    while (size > room.smallest && widthOf(label, text, size) > room.width) size -= kSizeStep;
    std::string shown = text;
    if (room.narrow) {
        const float width = widthOf(label, shown, size);
        // A width of 200 in a room of 150 scales to 0.75; a text that fits resets the scale a
        // longer one left.
        label.setScaleX(width > room.width ? room.width / width : 1);
    } else if (widthOf(label, shown, size) > room.width) {
        // The ellipsis is measured along with the text; if nothing fits beside it, it stands
        // alone.
        while (!shown.empty() && widthOf(label, shown + std::string(kEllipsis), size) > room.width)
            shown = dropLast(std::move(shown));
        shown += kEllipsis;
    }
    label.setFontSize(size);
    label.setText(std::move(shown));
}

}  // namespace nf::kit
